// The kind of a room template and of its scenario configuration (`Room::Type` in the rooms, which
// is this type): the floor configurations match scenarios to templates by it. Its values are the
// ones the floor configurations and room templates store.
#pragma once

namespace lf {

enum class RoomTemplateType : int { Universal = 0, Waves = 1, Boss = 2, Quest = 3, Exit = 4, Potral = 5 };

}  // namespace lf
