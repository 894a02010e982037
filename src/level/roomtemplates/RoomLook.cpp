/*
 * Reads the "looks" object of a JSON document into a map from look name to RoomLook.
 */
#include "level/roomtemplates/RoomLook.h"

namespace lf {

RoomLook RoomLook::Read(const JsonReader& reader, std::string name) {
  RoomLook look;
  look.name = std::move(name);
  // Each read passes the field's present value as its fallback, so the defaults are kept in the
  // struct alone.
  look.floor = reader.Color("floor", look.floor);
  look.path = reader.Color("path", look.path);
  look.wall = reader.Color("wall", look.wall);
  look.wallTop = reader.Color("wallTop", look.wallTop);
  look.pillar = reader.Color("pillar", look.pillar);
  look.water = reader.Color("water", look.water);
  look.lava = reader.Color("lava", look.lava);
  look.trap = reader.Color("trap", look.trap);
  look.lavaLight = reader.Color("lavaLight", look.lavaLight);
  look.door = reader.String("door", look.door);
  look.portal = reader.String("portal", look.portal);
  look.lever = reader.String("lever", look.lever);
  look.gate = reader.String("gate", look.gate);
  look.torch = reader.String("torch", look.torch);
  return look;
}

RoomLooks RoomLooks::Read(const JsonReader& reader) {
  RoomLooks result;
  const JsonReader looks = reader.Object("looks", Presence::Required);
  // Anything but an object gives an empty map here.
  if (!looks.value().is_object()) return result;
  for (const auto& [name, value] : looks.value().items()) {
    // The child reader shares the parent's error list and carries its own path, so a problem
    // inside "caves" is reported under that look.
    result.looks.emplace(name, RoomLook::Read(JsonReader(value, reader.errors(), looks.ChildPath(name)), name));
  }
  return result;
}

}  // namespace lf
