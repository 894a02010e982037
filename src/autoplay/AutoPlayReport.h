// What a scripted game found: how it ended, how deep it went, the counts, and per floor the hero's
// level and the play and wall time spent there; a softlock carries where the hero stood, the room's
// scenario state and the save document.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace lf {

enum class AutoPlayOutcome {
  Playing,    // not over yet
  Completed,  // the final screen, or the floor asked for by --until
  GaveUp,     // died too often
  Softlock,   // no progress for the softlock span
  TimeLimit,  // the game-time limit passed
  Crashed,    // the runtime reported a fatal error
};
const char* OutcomeName(AutoPlayOutcome outcome);

struct AutoPlayFloor {
  int floor = 0;             // 1-based
  int heroLevel = 0;         // on arrival
  float playSeconds = 0.0f;  // game time spent on the floor
  double wallSeconds = 0.0;  // real time spent on it
};

// A death: where the hero fell and what stood around it, for telling the player's faults from the
// floors' balance.
struct AutoPlayDeath {
  int floor = 0;    // 1-based; 0 in the town
  int roomId = -1;
  int roomType = -1;
  std::string scenario;  // the room's kind of scenario: plain, waves, universal, boss, quest, items
  int creatures = 0;     // living creatures in the room
  std::string nearest;   // the templates of the (up to three) nearest creatures
  int heroLevel = 0;
  int potions = 0, food = 0;  // left in the quick slots
  float lowestCondition = 1.0f;  // of the worn pieces
  float playSeconds = 0.0f;      // the game's play time
};

struct AutoPlaySoftlock {
  std::string scene;
  int floor = 0;    // 1-based; 0 in the town
  int roomId = -1;  // -1: not in a room
  int roomType = -1;
  glm::vec3 position{0.0f};
  bool scenarioCompleted = false;
  int creatures = 0;    // living creatures in the room
  int lockedDoors = 0;
  std::string target;   // what the player was after
};

struct AutoPlayReport {
  std::uint64_t seed = 0;
  AutoPlayOutcome outcome = AutoPlayOutcome::Playing;
  std::string detail;  // a line on why it ended
  bool continued = false;  // the run went on with a stored game
  int deepestFloor = 0;  // 1-based, 0 before the first floor
  int rooms = 0, kills = 0, chests = 0, deaths = 0;
  int heroLevel = 1;
  float playSeconds = 0.0f;
  double wallSeconds = 0.0;
  long frames = 0;
  std::vector<AutoPlayFloor> floors;
  // Shopping, mending and gear: coins paid to the trader and the smith, coins got for sales, and
  // the counts of deals, pieces put on, portal scrolls read, rests and town visits.
  int coinsSpent = 0, coinsEarned = 0;
  int bought = 0, sold = 0, repaired = 0, equipped = 0, portalScrolls = 0, rests = 0, townVisits = 0;
  std::vector<AutoPlayDeath> deathLog;
  std::optional<AutoPlaySoftlock> softlock;
  std::string save;  // the save document at the end (kept for a softlock or a crash)

  std::string ToJson() const;
  // Two or three lines for the console.
  std::string Summary() const;
  bool Write(const std::filesystem::path& path, std::string& error) const;
};

}  // namespace lf
