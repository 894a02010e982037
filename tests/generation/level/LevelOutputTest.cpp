// The preview forms of a floor: the save document's JSON of a level, text and picture.
#include "generation/level/LevelOutput.h"

#include <gtest/gtest.h>

#include "generation/level/LevelGenerator.h"

namespace lf {
namespace {

Data::Level GeneratedFloor(std::uint64_t seed, LevelGenerator::SpecialRoom kind) {
  LevelGenerator generator;
  Random random(seed);
  LevelGenerationResult result = generator.Generate({11, 5, 18}, kind, Direction::Right, random);
  EXPECT_TRUE(result.ok()) << result.error;
  return result.level.value_or(Data::Level());
}

TEST(LevelOutputTest, JsonIsTheLevelAsTheSaveDocumentWritesIt) {
  Data::Level level = GeneratedFloor(3, LevelGenerator::SpecialRoom::Quest);
  ASSERT_GE(level.rooms.size(), 2u);
  level.rooms[1].visited = true;
  level.rooms[1].cache = Data::Room::Cache{"", 2, R"({"wave":1})"};

  Data data;
  data.dungeon().AddLevel(level, 4);
  const std::optional<Json> document = json::Parse(data.Save());
  ASSERT_TRUE(document);
  EXPECT_EQ(LevelToJson(level), json::Dump((*document)["dungeons"][0]["levels"][4]));
  EXPECT_EQ(LevelToJson(Data::Level()), R"({"rooms":[]})");
}

TEST(LevelOutputTest, TextShowsEachRoomByItsRole) {
  Data::Level level;
  LevelGenerator::GenerateRooms(Layout(), level.rooms);
  EXPECT_EQ(LevelToText(level), "");

  level.rooms = {Data::Room(0, {0, 0}), Data::Room(1, {0, 1}), Data::Room(2, {1, 1}), Data::Room(3, {2, 1})};
  level.rooms[0].type = Data::Room::Type::Start;
  level.rooms[1].type = Data::Room::Type::Default;
  level.rooms[2].type = Data::Room::Type::Boss;
  level.rooms[3].type = Data::Room::Type::Special;
  EXPECT_EQ(LevelToText(level), "oB*\nS..\n");
}

TEST(LevelOutputTest, ImageColoursRoomsByRoleAndDrawsTheirConnections) {
  // (0, 0) Start joined to (1, 0) Boss; (0, 1) Exit lies beside the Start but has no connection.
  Data::Level level;
  level.rooms = {Data::Room(0, {0, 0}), Data::Room(1, {0, 1}), Data::Room(2, {1, 0})};
  level.rooms[0].type = Data::Room::Type::Start;
  level.rooms[1].type = Data::Room::Type::Exit;
  level.rooms[2].type = Data::Room::Type::Boss;
  level.rooms[0].connections = {{{1, 0}, Direction::Right}};
  level.rooms[2].connections = {{{0, 0}, Direction::Left}};
  const int cell = 10;
  const PreviewImage image = RenderLevelImage(level, cell);
  ASSERT_EQ(image.width, 2 * cell);
  ASSERT_EQ(image.height, 2 * cell);
  // Image rows run from the top: grid y = 1 is the top row.
  const auto centre = [&](int x, int y) { return image.At(x * cell + cell / 2, (1 - y) * cell + cell / 2); };
  EXPECT_NE(centre(0, 0), centre(1, 0));
  EXPECT_NE(centre(0, 0), centre(0, 1));
  EXPECT_EQ(centre(1, 1), PREVIEW_BACKGROUND);
  EXPECT_NE(image.At(cell - 1, cell + cell / 2), PREVIEW_BACKGROUND);  // Start to Boss
  EXPECT_NE(image.At(cell, cell + cell / 2), PREVIEW_BACKGROUND);
  EXPECT_EQ(image.At(cell / 2, cell - 1), PREVIEW_BACKGROUND);  // Start and Exit are not joined
  EXPECT_EQ(image.At(cell / 2, cell), PREVIEW_BACKGROUND);
}

}  // namespace
}  // namespace lf
