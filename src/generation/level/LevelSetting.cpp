#include "generation/level/LevelSetting.h"

#include <cctype>

namespace lf {
namespace {

std::optional<std::string> FirstWithMask(const std::vector<std::string>& names, int mask,
                                         const LevelSetting::DoorMaskLookup& doorMask) {
  for (const std::string& name : names) {
    if (doorMask(name) == mask) return name;
  }
  return std::nullopt;
}

std::vector<std::string> ReadNames(const JsonReader& reader, std::string_view key) {
  std::vector<std::string> names;
  reader.Array(key, [&](const JsonReader& element, std::size_t) {
    if (!element.value().is_string() || element.AsString().empty()) {
      element.Error("expected a room template name");
      return;
    }
    names.push_back(element.AsString());
  });
  return names;
}

int HexDigit(char c) {
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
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

glm::vec4 ReadLevelColor(const JsonReader& element, glm::vec4 fallback) {
  const std::string text = element.AsString();
  const bool shaped = element.value().is_string() && (text.size() == 7 || text.size() == 9) && text[0] == '#';
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t i = 1, c = 0; shaped && i + 1 < text.size(); i += 2, ++c) {
    const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) {
      element.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
      return fallback;
    }
    channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  if (!shaped) {
    element.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    return fallback;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

LevelSetting LevelSetting::Read(const JsonReader& reader) {
  LevelSetting setting;
  setting.id = reader.String("id", "", Presence::Required);
  setting.rooms = ReadNames(reader, "rooms");
  setting.startRooms = ReadNames(reader, "startRooms");
  setting.bossRooms = ReadNames(reader, "bossRooms");
  if (reader.Has("ambientColor")) {
    setting.ambientColor = ReadLevelColor(
        JsonReader(*reader.value().find("ambientColor"), reader.errors(), reader.ChildPath("ambientColor")),
        setting.ambientColor);
  }
  setting.energyConsuming = reader.Float("energyConsuming", 1.0f);
  return setting;
}

}  // namespace lf
