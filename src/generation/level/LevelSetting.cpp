/*
 * Reads a floor's look and its template lists, and picks the template that fits a room's door mask
 * and type. The choice is the first match and not a random one, so the order of names in the JSON
 * sets their priority.
 */
#include "generation/level/LevelSetting.h"

#include <cctype>

namespace lf {
namespace {

std::optional<std::string> FirstWithMask(const std::vector<std::string>& names, int mask,
                                         const LevelSetting::DoorMaskLookup& doorMask) {
  for (const std::string& name : names) {
    // An empty optional never equals an int, so a name that is no template is passed over, even
    // for mask 0.
    if (doorMask(name) == mask) return name;
  }
  return std::nullopt;
}

std::vector<std::string> ReadNames(const JsonReader& reader, std::string_view key) {
  std::vector<std::string> names;
  reader.Array(key, [&](const JsonReader& element, std::size_t) {
    // The string test must come before AsString. A bad element is reported and dropped, and the
    // remaining names keep their order.
    if (!element.value().is_string() || element.AsString().empty()) {
      element.Error("expected a room template name");
      return;
    }
    names.push_back(element.AsString());
  });
  return names;
}

}  // namespace

std::optional<std::string> LevelSetting::FindRoom(int mask, Data::Room::Type type,
                                                  const DoorMaskLookup& doorMask) const {
  std::optional<std::string> found;
  if (type == Data::Room::Type::Boss) found = FirstWithMask(bossRooms, mask, doorMask);
  if (type == Data::Room::Type::Start) found = FirstWithMask(startRooms, mask, doorMask);
  if (!found) found = FirstWithMask(rooms, mask, doorMask);
  return found;
}

LevelSetting LevelSetting::Read(const JsonReader& reader) {
  LevelSetting setting;
  setting.id = reader.String("id", "", Presence::Required);
  setting.rooms = ReadNames(reader, "rooms");
  setting.startRooms = ReadNames(reader, "startRooms");
  setting.bossRooms = ReadNames(reader, "bossRooms");
  setting.ambientColor = reader.Color("ambientColor", setting.ambientColor);
  setting.energyConsuming = reader.Float("energyConsuming", 1.0f);
  return setting;
}

}  // namespace lf
