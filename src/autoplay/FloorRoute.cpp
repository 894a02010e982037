#include "autoplay/FloorRoute.h"

#include <deque>
#include <map>

namespace lf {

std::optional<FloorStep> FindFloorStep(const Data::Level& floor, int fromRoom, const std::set<int>& avoid,
                                       const std::function<bool(const Data::Room&)>& wanted) {
  const Data::Room* start = floor.GetRoomById(fromRoom);
  if (!start) return std::nullopt;
  // For every room reached: the direction of the first door from the start, and the way's length.
  std::map<int, std::pair<Direction, int>> reached;
  std::deque<const Data::Room*> open{start};
  reached[start->id] = {Direction::Up, 0};
  while (!open.empty()) {
    const Data::Room* at = open.front();
    open.pop_front();
    const auto [first, length] = reached.at(at->id);
    if (at != start && wanted(*at)) return FloorStep{first, at->id, length};
    if (at != start && avoid.contains(at->id)) continue;  // reached, but the way does not go on through it
    for (const Data::Room::Connection& next : at->connections) {
      const Data::Room* room = floor.GetRoomByCoordinate(next.coordinate);
      if (!room || reached.contains(room->id)) continue;
      if (avoid.contains(room->id) && !wanted(*room)) continue;
      reached[room->id] = {at == start ? next.direction : first, length + 1};
      open.push_back(room);
    }
  }
  return std::nullopt;
}

}  // namespace lf
