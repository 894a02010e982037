// Signposts.
#include "town/TownSignpost.h"

#include "core/localization/Localizator.h"
#include "platform/scene/ComponentConfig.h"
#include "town/TownElements.h"

namespace lf {

// The match is exact and case-sensitive. Anything else gives nullopt, which lets Configure report
// the bad field.
std::optional<TownSignpost::Direction> TownSignpost::ParseDirection(std::string_view text) {
  if (text == "north") return Direction::North;
  if (text == "west") return Direction::West;
  if (text == "south") return Direction::South;
  if (text == "east") return Direction::East;
  return std::nullopt;
}

std::string TownSignpost::Text(Runtime& runtime) const {
  std::string text;
  for (const Pointer& pointer : pointers) {
    // The break goes in front of every entry but the first, so two pointers give two lines with no
    // trailing break.
    if (!text.empty()) text += "\n";
    // The direction's enum value is the index, so DIRECTION_TAGS has to keep the order of the
    // enum.
    text += Localizator::GetTextByTag(runtime, DIRECTION_TAGS[static_cast<int>(pointer.direction)]) + ": " +
            Localizator::GetTextByTag(runtime, pointer.text);
  }
  return text;
}

void TownSignpost::Interact(Node& hero) {
  if (pointers.empty()) return;
  HeroSay(hero, Text(runtime()));
}

void TownSignpost::Configure(const ComponentConfig& config) {
  TownInteractableElement::Configure(config);
  config.fields().Array("pointers", [&](const JsonReader& entry, std::size_t) {
    Pointer pointer;
    // A missing direction reads as north and parses normally, so just an unknown word reaches the
    // field error below.
    const std::string direction = entry.String("direction", "north");
    if (const std::optional<Direction> parsed = ParseDirection(direction)) {
      pointer.direction = *parsed;
    } else {
      entry.FieldError("direction", "expected \"north\", \"west\", \"south\" or \"east\"");
    }
    pointer.text = entry.String("text", {}, Presence::Required);
    pointers.push_back(std::move(pointer));
  });
}

}  // namespace lf
