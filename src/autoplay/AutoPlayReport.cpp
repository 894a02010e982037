/*
 * Turns the figures of a scripted run into an indented JSON document for a file and a few lines of
 * text for the console. Both forms read the same fields, which other code fills, and both name the
 * outcome through one function. The JSON is built at the moment of writing, so the fields need
 * their final values by then.
 */
#include "autoplay/AutoPlayReport.h"

#include <cstdio>
#include <fstream>

#include "platform/json/Json.h"

namespace lf {

// These words end up in the JSON and in the console summary alike. A value outside the enumerators
// falls past the switch to the question mark.
const char* OutcomeName(AutoPlayOutcome outcome) {
  switch (outcome) {
    case AutoPlayOutcome::Playing: return "playing";
    case AutoPlayOutcome::Completed: return "completed";
    case AutoPlayOutcome::GaveUp: return "died and gave up";
    case AutoPlayOutcome::Softlock: return "softlock";
    case AutoPlayOutcome::TimeLimit: return "time limit";
    case AutoPlayOutcome::Crashed: return "crashed";
  }
  return "?";
}

// Readers must treat "softlock" and "save" as optional keys; the others are written on every run,
// with empty arrays when no floor or death was logged.
std::string AutoPlayReport::ToJson() const {
  Json root = Json::object();
  root["seed"] = seed;
  root["outcome"] = OutcomeName(outcome);
  root["detail"] = detail;
  root["continued"] = continued;
  root["deepestFloor"] = deepestFloor;
  root["rooms"] = rooms;
  root["kills"] = kills;
  root["chests"] = chests;
  root["deaths"] = deaths;
  root["heroLevel"] = heroLevel;
  root["playSeconds"] = playSeconds;
  root["wallSeconds"] = wallSeconds;
  root["frames"] = frames;
  Json list = Json::array();
  for (const AutoPlayFloor& floor : floors) {
    list.push_back({{"floor", floor.floor},
                    {"heroLevel", floor.heroLevel},
                    {"playSeconds", floor.playSeconds},
                    {"wallSeconds", floor.wallSeconds}});
  }
  root["floors"] = std::move(list);
  root["town"] = {{"visits", townVisits},       {"coinsSpent", coinsSpent}, {"coinsEarned", coinsEarned},
                  {"bought", bought},           {"sold", sold},             {"repaired", repaired},
                  {"equipped", equipped},       {"portalScrolls", portalScrolls}, {"rests", rests}};
  Json deathList = Json::array();
  for (const AutoPlayDeath& death : deathLog) {
    deathList.push_back({{"floor", death.floor},
                         {"roomId", death.roomId},
                         {"roomType", death.roomType},
                         {"scenario", death.scenario},
                         {"creatures", death.creatures},
                         {"nearest", death.nearest},
                         {"heroLevel", death.heroLevel},
                         {"potions", death.potions},
                         {"food", death.food},
                         {"lowestCondition", death.lowestCondition},
                         {"playSeconds", death.playSeconds}});
  }
  root["deathLog"] = std::move(deathList);
  if (softlock) {
    root["softlock"] = {{"scene", softlock->scene},
                        {"floor", softlock->floor},
                        {"roomId", softlock->roomId},
                        {"roomType", softlock->roomType},
                        {"position", {softlock->position.x, softlock->position.y, softlock->position.z}},
                        {"scenarioCompleted", softlock->scenarioCompleted},
                        {"creatures", softlock->creatures},
                        {"lockedDoors", softlock->lockedDoors},
                        {"target", softlock->target}};
  }
  // The session fills this only for a softlock or a crash, so other outcomes leave the key out.
  if (!save.empty()) root["save"] = save;
  return root.dump(2) + "\n";
}

std::string AutoPlayReport::Summary() const {
  char line[768];
  // snprintf stops at 767 characters plus the terminator, so a very long detail costs the end of
  // the summary. The last figure counts 60 frames as one second: 36000 frames in 60 wall seconds
  // give 36000 / 60 / 60 = 10x, and without wall time it is 0 instead of a division by zero.
  std::snprintf(line, sizeof line,
                "autoplay seed %llu: %s%s%s\n  deepest floor %d, hero level %d, rooms %d, kills %d, chests %d, "
                "deaths %d\n  town visits %d: bought %d, sold %d, repaired %d (coins %d spent, %d earned), "
                "equipped %d, portal scrolls %d, rests %d\n  play %.0f s, wall %.1f s (this run %.0fx real time)\n",
                static_cast<unsigned long long>(seed), OutcomeName(outcome), detail.empty() ? "" : " - ",
                detail.c_str(), deepestFloor, heroLevel, rooms, kills, chests, deaths, townVisits, bought, sold, repaired,
                coinsSpent, coinsEarned, equipped, portalScrolls, rests, static_cast<double>(playSeconds),
                wallSeconds, wallSeconds > 0.0 ? static_cast<double>(frames) / 60.0 / wallSeconds : 0.0);
  return line;
}

bool AutoPlayReport::Write(const std::filesystem::path& path, std::string& error) const {
  // An earlier report at this path is replaced, and binary mode keeps the line ends as they are.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << ToJson();
  // Pushes the buffered text out before the check below; a failure first met in the destructor
  // would go unnoticed.
  out.flush();
  if (!out) error = "can't write the report " + path.string();
  return static_cast<bool>(out);
}

}  // namespace lf
