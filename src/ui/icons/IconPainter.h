// The interface's icons, drawn by code at start (the repository holds no image files): white and
// grey shapes on transparency, so the widgets tint them. Each is a pure function of its name and
// its edge in pixels.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/render/Image.h"

namespace lf {

struct IconPainter {
  // Every icon's name, "icons/<name>" as templates write them: "icons/attack", "icons/skill",
  // "icons/use.exit" ... (the use kinds in InteractionType order), "icons/inventory",
  // "icons/stats", "icons/pause", "icons/coin", "icons/potion", "icons/food", "icons/joystick.base",
  // "icons/joystick.knob", "icons/equipment.head" ... (the equipment slots in their order),
  // "icons/heart", "icons/bolt", and the round button shapes "icons/disc", "icons/ring", and the
  // arrows "icons/arrow.up", ".left", ".down", ".right" (the interface does not rotate images).
  static std::span<const std::string_view> Names();
  // The use button's icon name of each InteractionType (Exit 0 .. Rest 5).
  static std::span<const std::string_view> UseIconNames();

  // A size × size RGBA picture of the icon; nothing for an unknown name or a size below 1.
  static std::optional<Image> Paint(std::string_view name, int size);
};

}  // namespace lf
