// Builds a quest room's mechanisms and its quest controller from its layout: each placement made
// from its template under a child "Quest" of the room, wired as the legend says, and the
// controller of the layout's kind on that child.
#pragma once

#include "level/rooms/Room.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "scenarios/quest/QuestRoomLayout.h"

namespace lf {

class QuestScenarioController;

// Builds the layout's mechanisms under `room` and answers its controller; nullptr (logged) when a
// template cannot be made. The room template gives the tiles' placement.
QuestScenarioController* BuildQuestRoom(Room& room, const RoomTemplate& roomTemplate, const QuestRoomLayout& layout);

// The room's controller of type T: the one it already holds, else the one its template's layout
// builds. Nothing (logged) when the room has neither, or its layout is of another kind.
template <typename T>
T* FindQuestController(Room& room) {
  if (T* found = room.node().GetComponentInChildren<T>(true)) return found;
  if (std::optional<QuestRoomLayout::Loaded> loaded = QuestRoomLayout::Load(room.runtime().resources(), room.node().name())) {
    BuildQuestRoom(room, loaded->room, loaded->layout);
    if (T* built = room.node().GetComponentInChildren<T>(true)) return built;
  }
  Log::Error("Room '" + room.node().name() + "' has no quest controller of its scenario");
  return nullptr;
}

}  // namespace lf
