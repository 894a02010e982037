/*
 * Checks room templates from their JSON text to a playable room. The format tests read small grids
 * and compare the parsed doors, elements and error texts. The ShippedRooms tests load the real
 * template library once per test, build a template into a scene, initialise the room and then ask
 * the navigation surface whether places can be reached. Spawn must come before any look at the
 * surface, and a test that builds several rooms clears each one before the next. Other tests run
 * the content validators and compare the lines they report.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "level/elements/Door.h"
#include "level/elements/Portal.h"
#include "level/elements/RoomElementGates.h"
#include "level/elements/RoomElementLight.h"
#include "level/rooms/Room.h"
#include "level/rooms/RoomTestRuntime.h"
#include "level/roomtemplates/RoomTemplateBuilder.h"
#include "level/roomtemplates/RoomTemplateLibrary.h"
#include "level/roomtemplates/RoomTemplateValidation.h"
#include "platform/log/Log.h"
#include "platform/nav_agents/NavMeshSource.h"
#include "scenarios/base/RoomScenarioConfig.h"

namespace lf {
namespace {

// The path given to the reader becomes the prefix of the reported errors, which is why the
// expected texts below begin with rooms/caves/Test.json. The last argument is the template's name.
RoomTemplate ReadTemplate(const std::string& text, JsonErrors& errors) {
  const Json json = Json::parse(text);
  return RoomTemplate::Read(JsonReader(json, errors, "rooms/caves/Test.json"), "Test");
}

TEST(RoomTemplateFormat, TheGridGivesDoorsByTheirBorderAndTheMaskFromThem) {
  JsonErrors errors;
  const RoomTemplate room = ReadTemplate(R"({"look": "caves", "grid": [
      "##D##",
      "#.o.#",
      "D.h.#",
      "#.,.#",
      "##D##"]})", errors);
  ASSERT_TRUE(errors.ok()) << errors.First();
  // Doors come in reading order, row by row from the top: column 2 of row 0 is Up, column 0 of row
  // 2 is Left, and column 2 of row 4 is Down.
  ASSERT_EQ(room.doors.size(), 3u);
  EXPECT_EQ(room.doors[0].direction, Direction::Up);
  EXPECT_EQ(room.doors[1].direction, Direction::Left);
  EXPECT_EQ(room.doors[2].direction, Direction::Down);
  EXPECT_EQ(room.doorMask(), 1 + 4 + 8);
  // Row 0 is the Up side (+z); the grid is centred on the origin.
  EXPECT_EQ(room.TileCenter(2, 0), glm::vec3(0.0f, 0.0f, 4.0f));
  // The text sets no tile size, and the results show 2 m tiles: column 0 lies two tiles left of
  // the middle column 2, so x = (0 - 2) × 2 = -4.
  EXPECT_EQ(room.TileCenter(0, 2), glm::vec3(-4.0f, 0.0f, 0.0f));
}

TEST(RoomTemplateFormat, EveryProblemNamesTheFileAndField) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The grid rows and columns in these messages count from 0. The first door on a side is accepted
  // and the next one is reported, so "#DD#" names column 2 and not column 1.
  const Case cases[] = {
      {R"({"grid": ["#D#", "#.#", "###"]})", "rooms/caves/Test.json.look: missing"},
      {R"({"look": "caves", "grid": ["#D#", "#.", "###"]})", "rooms/caves/Test.json.grid[1]: has 2 columns, the first row has 3"},
      {R"({"look": "caves", "grid": ["#D#", "#?#", "###"]})", "rooms/caves/Test.json.grid[1] column 1: unknown tile '?'"},
      {R"({"look": "caves", "grid": ["D##", "#.#", "###"]})", "rooms/caves/Test.json.grid[0] column 0: a door must lie on the border"},
      {R"({"look": "caves", "grid": ["####", "#..#", "####"]})", "rooms/caves/Test.json.grid: a room needs at least one door"},
      {R"({"look": "caves", "grid": ["#DD#", "#..#", "####"]})", "rooms/caves/Test.json.grid[0] column 2: a second door on the Up side"},
      {R"({"look": "caves", "grid": ["#D#", "#P#", "###"]})", "rooms/caves/Test.json.elements: the grid has 1 'P' tiles but only 0 portal entries"},
      {R"({"look": "caves", "grid": ["#D#", "#P#", "###"], "elements": [{"kind": "portal", "destination": "sideways"}]})",
       "rooms/caves/Test.json.elements[0].destination: expected \"up\", \"down\" or \"town\""},
      {R"({"look": "caves", "grid": ["#D#", "#.#", "###"], "elements": [{"kind": "lever"}]})",
       "rooms/caves/Test.json.elements[0]: more lever entries than 'L' tiles in the grid (0)"},
      {R"({"look": "caves", "role": "special", "grid": ["#D#", "D.#", "###"]})", "rooms/caves/Test.json.grid: a special room has exactly one door, found 2"},
      {R"({"look": "caves", "type": "arena", "grid": ["#D#", "#.#", "###"]})", "rooms/caves/Test.json.type: expected"},
      {R"({"look": "caves", "tileSize": 9, "grid": ["#D#", "#.#", "###"]})", "rooms/caves/Test.json.tileSize: must lie in 1..4 metres"},
  };
  for (const Case& c : cases) {
    JsonErrors errors;
    ReadTemplate(c.text, errors);
    ASSERT_FALSE(errors.ok()) << c.text;
    // rfind with position 0 tests for a prefix, so an expected text may stop early, as "type:
    // expected" does before the list of allowed values. Only the first error of a text is
    // compared.
    EXPECT_EQ(errors.First().rfind(c.error, 0), 0u) << errors.First();
  }
}

// Entries are matched to tiles separately for each kind. The first portal entry takes the P at
// column 1 and the second the P at column 5, although a torch entry stands between them. The
// result lists both portals before the torch, so its order is neither that of the entries nor that
// of the tiles. The points area has no letter in the grid and names its own tile.
TEST(RoomTemplateFormat, ElementEntriesParameteriseTheirTilesInReadingOrder) {
  JsonErrors errors;
  const RoomTemplate room = ReadTemplate(R"({"look": "caves", "grid": [
      "#*#D###",
      "#P...P#",
      "#######"],
      "elements": [{"kind": "portal", "destination": "up"}, {"kind": "torch", "startValue": false},
                   {"kind": "portal", "destination": "town", "entrance": true},
                   {"kind": "pointsArea", "tile": {"col": 3, "row": 1}, "spawnGrid": {"rows": 1, "cols": 3, "size": {"x": 6, "y": 2}}}]})",
                                         errors);
  ASSERT_TRUE(errors.ok()) << errors.First();
  ASSERT_EQ(room.elements.size(), 4u);
  EXPECT_EQ(room.elements[0].destination, Destination::Up);
  EXPECT_EQ(room.elements[0].tile.col, 1);
  EXPECT_EQ(room.elements[1].destination, Destination::Town);
  EXPECT_TRUE(room.elements[1].entrance);
  EXPECT_EQ(room.elements[2].kind, RoomTemplate::Element::Kind::Torch);
  EXPECT_FALSE(room.elements[2].startValue);
  EXPECT_EQ(room.elements[3].kind, RoomTemplate::Element::Kind::PointsArea);
  EXPECT_EQ(room.elements[3].spawnGrid.cols, 3);
}

// Holds the runtime, the loaded library and the records a room needs for Init. The record and
// configurations are members because the room receives them by reference and must find them alive
// after Spawn returns.
class ShippedRooms : public ::testing::Test {
 protected:
  ShippedRooms() {
    JsonErrors errors;
    library_ = RoomTemplateLibrary::Load(runtime_.resources(), errors);
    EXPECT_TRUE(errors.ok()) << errors.First();
    // One configuration for each room type from 0 to 5, so that Spawn can initialise a template by
    // its own type.
    for (int type = 0; type <= 5; ++type) scenarios_.Add(std::make_unique<BaseRoomScenarioConfig>(static_cast<Room::Type>(type)));
  }

  // Builds and initialises the template as the floor driver does.
  Room* Spawn(const RoomTemplate& room) {
    // The template's look must exist in the library, since the result of FindLook is dereferenced
    // directly.
    Room* built = BuildRoom(runtime_.scene(), room, *library_.FindLook(room.look));
    // A fresh record for each room keeps the state of an earlier one, such as its cache, out of
    // the next.
    data_ = Data::Room(3, {1, 2});
    data_.cache = Data::Room::Cache{};
    // No door or portal is used in these tests, so both exit callbacks stay null.
    built->Init(provider_, data_, levelConfig_, scenarios_, room.type, nullptr, nullptr);
    return built;
  }
  void Clear(Room* room) {
    room->node().SetActive(false);
    room->Remove();
    // Remove leaves the room in the scene until the frame ends. Ending it here makes sure the old
    // room is gone before the next template is built.
    runtime_.runtime().EndOfFrame();
  }

  struct NoFloor : DungeonDataProvider {
    float time() const override { return 0.0f; }
    std::vector<Data::Room*> FindRooms(std::span<const Data::Room::Type>) override { return {}; }
    void TeleportToRoom(Data::Room&) override {}
    void Complete() override {}
  };

  test::RoomTestRuntime runtime_;
  RoomTemplateLibrary library_;
  RoomScenarioConfigs scenarios_;
  DungeonLevelConfig levelConfig_;
  NoFloor provider_;
  Data::Room data_;
};

TEST_F(ShippedRooms, ContentIsValidAndEveryLookHasEveryMask) {
  const std::vector<std::string> lines = ValidateRoomTemplates(runtime_.resources());
  // The streamed message is evaluated only when the check fails, which means lines has an entry,
  // so front() is not called on an empty vector.
  EXPECT_TRUE(lines.empty()) << lines.front();
  EXPECT_EQ(library_.looks().size(), 3u);
  // General templates are named after their mask: CavesRoom07 has doors Up, Right and Down.
  for (const RoomTemplate* room : library_.templates()) {
    const std::size_t at = room->name.find("Room");
    if (room->role != RoomRole::General || at == std::string::npos) continue;
    // Exactly two characters after "Room" are read, so "CavesRoom05Narrow" still gives 5. For
    // "CavesRoom07" the text "07" becomes 7 = 1 + 2 + 4.
    EXPECT_EQ(room->doorMask(), std::stoi(room->name.substr(at + 4, 2))) << room->name;
  }
  // The special rooms carry the masks the floor configurations state.
  const std::pair<const char*, int> specials[] = {{"CavesTownExit", 4},      {"CavesLavaQuest", 1},
                                                  {"CavesAdditionalExit", 2}, {"TempleLeverQuest", 8},
                                                  {"TempleAdditionalExit", 1}, {"DungeonGatewayQuest", 4},
                                                  {"DungeonAdditionalExit", 8}, {"DungeonFinalRoom", 1}};
  for (const auto& [name, mask] : specials) EXPECT_EQ(library_.DoorMask(name), mask) << name;
  EXPECT_FALSE(library_.DoorMask("NoSuchRoom").has_value());
}

// Writes a level file with several deliberate mistakes into a temporary folder and checks it
// against the shipped templates. The whole list is compared, so the order of the reported lines
// counts as well as their text.
TEST_F(ShippedRooms, FloorsAreCheckedForTheirTemplates) {
  test::TempDir content;
  std::filesystem::create_directories(content.path() / "Levels");
  std::string rooms;
  // Lists CavesRoom01 to CavesRoom14, with a leading zero below 10. These fill indices 0 to 13, so
  // the unknown CavesRoom99 appended after them is reported at index 14, and mask 15 has no room.
  for (int mask = 1; mask <= 14; ++mask) rooms += std::string(mask > 1 ? ", " : "") + "\"CavesRoom" + (mask < 10 ? "0" : "") + std::to_string(mask) + "\"";
  std::ofstream(content.path() / "Levels" / "Level1.json")
      << R"({"setting": {"id": "level1.title", "rooms": [)" << rooms << R"(, "CavesRoom99"],
            "startRooms": ["CavesRoom03"], "bossRooms": ["CavesBossU"]},
          "mazeConfig": {"gridSize": 9, "keyRooms": 4, "maxRooms": 10},
          "scenarios": [{"type": 0}, {"type": 1}, {"type": 4}],
          "specialRoom": {"template": "CavesTownExit", "type": 4, "mask": 2}})";
  Resources resources(content.path());
  const std::vector<std::string> lines = ValidateLevelRoomTemplates(resources, library_);
  const std::vector<std::string> expected = {
      "Levels/Level1.json.setting.rooms[14]: no room template \"CavesRoom99\"",
      "Levels/Level1.json.setting.startRooms[0]: \"CavesRoom03\" is a general template, expected start",
      "Levels/Level1.json.setting.bossRooms[0]: the floor has no scenario for \"CavesBossU\" (type 2)",
      "Levels/Level1.json.setting.rooms: no room template with door mask 15",
      "Levels/Level1.json.specialRoom.mask: 2 but the template \"CavesTownExit\" has door mask 4"};
  EXPECT_EQ(lines, expected);
}

TEST_F(ShippedRooms, FindRoomMatchesTemplatesByTheirDoorMask) {
  LevelSetting setting;
  setting.rooms = {"CavesRoom03", "CavesRoom05Narrow", "CavesRoom05"};
  setting.bossRooms = {"CavesBossL"};
  // Both CavesRoom05Narrow and CavesRoom05 have mask 5 = Up + Down; the one listed first in the
  // setting wins.
  EXPECT_EQ(setting.FindRoom(5, Data::Room::Type::Default, library_.DoorMaskLookup()), "CavesRoom05Narrow");
  // The Boss type makes the search use bossRooms, where the door on the Left side gives mask 8.
  EXPECT_EQ(setting.FindRoom(8, Data::Room::Type::Boss, library_.DoorMaskLookup()), "CavesBossL");
  EXPECT_FALSE(setting.FindRoom(9, Data::Room::Type::Default, library_.DoorMaskLookup()).has_value());
}

TEST_F(ShippedRooms, EveryTemplateBuildsARoomWhoseSurfaceConnectsEveryDoorAndPortal) {
  for (const RoomTemplate* room : library_.templates()) {
    // Created anew for each template, so a captured line belongs to the room being built and can
    // explain a missing surface.
    LogCapture log;
    Room* built = Spawn(*room);
    EXPECT_EQ(built->node().name(), room->name);
    EXPECT_EQ(built->mask(), room->doorMask()) << room->name;
    const NavMesh* surface = runtime_.navigation().navMesh();
    ASSERT_NE(surface, nullptr) << room->name << ": " << (log.lines().empty() ? "" : log.lines().front().text);
    std::vector<glm::vec3> targets;
    for (Door* door : built->GetDoors()) targets.push_back(door->spawnPoint());
    for (Portal* portal : built->GetPortals()) targets.push_back(portal->spawnPoint());
    ASSERT_FALSE(targets.empty());
    // Paths from the first target to each other one are enough: if all of them reach the first,
    // they also connect to each other through it. A room with a single target skips this loop.
    for (std::size_t i = 1; i < targets.size(); ++i) {
      const auto path = surface->CalculatePath(targets[0], targets[i]);
      ASSERT_TRUE(path.has_value()) << room->name << " target " << i;
      // A path can exist and still stop short of its goal, so having a value is not enough and
      // complete is checked too.
      EXPECT_TRUE(path->complete) << room->name << ": no way from the first door to target " << i;
    }
    EXPECT_FALSE(built->GetSpawnPoints().empty()) << room->name;
    Clear(built);
  }
}

TEST_F(ShippedRooms, TheBuilderMakesTheTemplatesElementsAndSpots) {
  const RoomTemplate* room = library_.Find("CavesBossU");
  ASSERT_NE(room, nullptr);
  Room* built = Spawn(*room);
  EXPECT_EQ(built->type, Room::Type::Boss);
  ASSERT_NE(built->FindDoor(Direction::Up), nullptr);
  EXPECT_EQ(built->FindDoor(Direction::Down), nullptr);
  ASSERT_NE(built->FindPortal(Destination::Down), nullptr);
  EXPECT_NE(built->FindPortal(Destination::Down)->view(), nullptr);  // made from its template by Init
  EXPECT_NE(built->FindDoor(Direction::Up)->view(), nullptr);
  int bosses = 0, chests = 0;
  for (SpawnSpot* spot : built->GetSpawnSpots()) {
    // The comparison adds 1 for a match and 0 otherwise.
    bosses += spot->type == SpawnSpot::Type::Boss;
    chests += spot->type == SpawnSpot::Type::Chest;
  }
  EXPECT_EQ(bosses, 1);
  EXPECT_EQ(chests, 2);
  std::vector<RoomElementLight*> torches;
  built->node().GetComponentsInChildren(torches);
  EXPECT_EQ(torches.size(), 8u);
  for (RoomElementLight* torch : torches) EXPECT_NE(torch->view(), nullptr);
  // The interactable elements: the door and the portal.
  EXPECT_EQ(built->GetElements().size(), 2u);
  // An arriving hero stands inside the room, in front of the door.
  const glm::vec3 arrival = built->FindDoor(Direction::Up)->spawnPoint();
  // Row 0 has the largest z and the door is in column 7 of that row. The hero must therefore stand
  // more than 1 m towards smaller z, clear of the door's tile centre.
  EXPECT_LT(arrival.z, room->TileCenter(7, 0).z - 1.0f);
  EXPECT_TRUE(runtime_.navigation().navMesh()->SamplePosition(arrival, 0.5f).has_value());
}

TEST_F(ShippedRooms, ClosedGatesCutTheSurfaceUntilTheyOpen) {
  const RoomTemplate* room = library_.Find("TempleLeverQuest");
  ASSERT_NE(room, nullptr);
  Room* built = Spawn(*room);
  std::vector<RoomElementGates*> gates;
  built->node().GetComponentsInChildren(gates);
  ASSERT_EQ(gates.size(), 1u);
  // Two tiles in the same column, one on each side of the gates, so a complete path between them
  // has to pass the gates or find a way round.
  const glm::vec3 north = room->TileCenter(6, 2), south = room->TileCenter(6, 7);
  // The same surface object is asked throughout, so the changes below come from the gates altering
  // it, not from building a new one.
  const NavMesh& surface = *runtime_.navigation().navMesh();
  // The way is open at first, because the gates cut the surface only after their own Init and a
  // true stage trigger.
  EXPECT_TRUE(surface.CalculatePath(north, south)->complete);
  gates[0]->Init();
  gates[0]->SetStageTrigger(true);
  EXPECT_FALSE(surface.CalculatePath(north, south)->complete);
  gates[0]->SetStageTrigger(false);  // the bars sink, then the way is free
  EXPECT_FALSE(surface.CalculatePath(north, south)->complete);
  // Lets 90 frames pass so that the bars finish sinking, which is when the surface opens again.
  runtime_.Run(90);
  EXPECT_TRUE(surface.CalculatePath(north, south)->complete);
}

TEST_F(ShippedRooms, ThickWallsHaveNoSurfaceInsideThem) {
  // A 3x3 block of wall in the middle of an open floor: nothing walkable lies inside it, so a point
  // at its heart finds no surface nearby and one near its edge snaps to the floor outside it.
  JsonErrors errors;
  const Json json = Json::parse(R"({"look": "caves", "tileSize": 2, "grid": [
      "##D####",
      "#.....#",
      "#.###.#",
      "#.###.#",
      "#.###.#",
      "#.....#",
      "#######"]})");
  const RoomTemplate room = RoomTemplate::Read(JsonReader(json, errors, "ThickWall.json"), "ThickWall");
  ASSERT_TRUE(errors.ok()) << errors.First();
  Spawn(room);
  const NavMesh* surface = runtime_.navigation().navMesh();
  ASSERT_NE(surface, nullptr);
  const glm::vec3 heart = room.TileCenter(3, 3);
  // The block is 3 tiles of 2 m wide, so its centre is 3 m from the nearest open tile, twice the
  // search distance of 1.5 m.
  EXPECT_FALSE(surface->SamplePosition(heart, 1.5f).has_value());
  EXPECT_FALSE(surface->IsOnSurface(heart));
  // Sampled points anywhere over the block land only on the open floor around it.
  const glm::vec3 first = room.TileCenter(2, 2), last = room.TileCenter(4, 4);
  const float half = room.tileSize * 0.5f;
  // Widens the outer tile centres by half a tile: centres at -2 and 2 give edges at -3 and 3. The
  // min and max are needed because z falls as the row number grows, so the first row has the
  // larger z.
  const float minX = std::min(first.x, last.x) - half, maxX = std::max(first.x, last.x) + half;
  const float minZ = std::min(first.z, last.z) - half, maxZ = std::max(first.z, last.z) + half;
  // Nine steps on each axis give 81 points, 0.75 m apart, and include the edges and corners of the
  // block.
  for (int i = 0; i <= 8; ++i) {
    for (int j = 0; j <= 8; ++j) {
      const glm::vec3 p(minX + (maxX - minX) * i / 8.0f, 0.0f, minZ + (maxZ - minZ) * j / 8.0f);
      // A distance of 4 m is more than the 3 m from the centre to the block's edge, so a point in
      // the middle must find floor too.
      const auto snapped = surface->SamplePosition(p, 4.0f);
      ASSERT_TRUE(snapped.has_value()) << p.x << ", " << p.z;
      // The margin of 1 cm lets a point lie on the block's edge without counting as inside it.
      const bool inside = snapped->x > minX + 0.01f && snapped->x < maxX - 0.01f && snapped->z > minZ + 0.01f &&
                          snapped->z < maxZ - 0.01f;
      EXPECT_FALSE(inside) << "(" << p.x << ", " << p.z << ") snapped into the wall at (" << snapped->x << ", "
                           << snapped->z << ")";
      // Whatever it snaps to is reachable from the door.
      const auto path = surface->CalculatePath(room.TileCenter(2, 1), *snapped);
      ASSERT_TRUE(path.has_value());
      EXPECT_TRUE(path->complete) << snapped->x << ", " << snapped->z;
    }
  }
}

// The grid has a door but no floor tile. The reader accepts it, so the failure appears only when
// Init tries to build the surface. The room still exists afterwards, with no spawn points, and the
// first log line must contain the template's name.
TEST_F(ShippedRooms, ARoomWhoseSurfaceCannotBeBuiltIsReportedByName) {
  JsonErrors errors;
  const Json json = Json::parse(R"({"look": "caves", "tileSize": 1, "grid": ["#D#", "###", "###"]})");
  const RoomTemplate room = RoomTemplate::Read(JsonReader(json, errors, "Solid.json"), "SolidRock");
  ASSERT_TRUE(errors.ok()) << errors.First();
  LogCapture log;
  Room* built = Spawn(room);
  EXPECT_EQ(runtime_.navigation().navMesh(), nullptr);
  ASSERT_FALSE(log.lines().empty());
  EXPECT_NE(log.lines().front().text.find("SolidRock"), std::string::npos) << log.lines().front().text;
  EXPECT_TRUE(built->GetSpawnPoints().empty());
}

}  // namespace
}  // namespace lf
