// The kind of a room template and of its scenario configuration. It stands here until the room
// templates exist; its values are the ones the floor configurations store.
#pragma once

namespace lf {

enum class RoomTemplateType : int { Universal = 0, Waves = 1, Boss = 2, Quest = 3, Exit = 4, Potral = 5 };

}  // namespace lf
