// The town content checks on a small content folder with one fault of each kind.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/resources/Resources.h"
#include "support/TestSupport.h"
#include "town/TownValidation.h"

namespace lf {
namespace {

// The folders are made first because opening an output stream does not create them. The stream is
// a temporary, so the file is flushed and closed before the next statement.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// Looks for a piece of text in any error, so neither the order of the errors nor their full
// wording matters.
bool Reports(const std::vector<std::string>& errors, const std::string& part) {
  for (const std::string& error : errors) {
    if (error.find(part) != std::string::npos) return true;
  }
  return false;
}

TEST(TownValidation, EachContentFaultIsReportedWithItsFileAndField) {
  test::TempDir dir;
  // The only two localisation keys there are; any other speaker, line or area title in the content
  // below is unknown.
  Write(dir.path() / "localization/town.json",
        R"({"name": "town", "fields": [{"tag": "npc.a", "values": ["A", "А"]}, {"tag": "line.a", "values": ["Hi", "Привет"]}]})");
  Write(dir.path() / "quests/Quests.json", R"({"quests": [{"name": "QuestKnown", "kind": "Plain"}]})");
  Write(dir.path() / "dialogs/Good.json", R"({"id": "npc.a", "topics": [{"texts": ["line.a"]}]})");
  // Three faults in one file: an unknown speaker, an unknown second line, and a second topic with
  // no lines, which is reported as topics[1].
  Write(dir.path() / "dialogs/Bad.json", R"({"id": "npc.nobody", "topics": [{"texts": ["line.a", "line.missing"]}, {"texts": []}]})");
  // Paired and Back name each other and are sound. OneWay also names Back, but Back leads to
  // Paired, so there is no way back to OneWay. Level 0 is floor 1 and fits; level 15 is floor 16,
  // one past the last.
  Write(dir.path() / "scenes/Town.json", R"({"objects": [{"name": "Town", "children": [
    {"name": "Paired", "components": [{"type": "TownDoor", "connection": "Back"}]},
    {"name": "Back", "components": [{"type": "TownDoor", "connection": "Paired"}]},
    {"name": "Lonely", "components": [{"type": "TownDoor"}]},
    {"name": "Astray", "components": [{"type": "TownDoor", "connection": "Nowhere"}]},
    {"name": "OneWay", "components": [{"type": "TownDoor", "connection": "Back"}]},
    {"name": "Floor1", "components": [{"type": "TownDungeonEntrance", "level": 0}]},
    {"name": "Floor16", "components": [{"type": "TownDungeonEntrance", "level": 15}]},
    {"name": "Shut", "components": [{"type": "TownDungeonQuestEntrance", "level": 3, "quest": "QuestLost"}]},
    {"name": "Giver", "components": [{"type": "QuestCitizenBehaviour", "quest": "QuestKnown"},
                                     {"type": "QuestDialogController", "quest": "QuestKnown", "dialog": "Missing"}]},
    {"name": "Square", "components": [{"type": "TownLocation", "id": "town.area.none", "items": ["ItemNothing"]}]}
  ]}, {"name": "QuestMarkers", "children": [
    {"name": "KnownMarker", "components": [{"type": "QuestMarker", "quest": "QuestKnown", "follow": "Giver"}]},
    {"name": "LostMarker", "components": [{"type": "QuestMarker", "quest": "QuestGone", "follow": "Giver"}]},
    {"name": "BlankMarker", "components": [{"type": "QuestMarker", "follow": "Giver"}]}
  ]}]})");
  Resources resources(dir.path());
  TownContentLookups lookups;
  // Items are looked up through this callback and not in the folder; it knows one name, so the
  // square's ItemNothing has to be reported.
  lookups.itemExists = [](std::string_view name) { return name == "ItemKnown"; };
  const std::vector<std::string> errors = ValidateTownContent(resources, lookups);

  struct Expected {
    const char* what;
    const char* part;
  };
  // Each part is worded closely enough to belong to one fault. The two marker faults are told
  // apart by their path: children[1] is LostMarker, whose quest does not exist, and children[2] is
  // BlankMarker, which names none.
  for (const Expected& e : {Expected{"door without connection", "door \"Lonely\" has no pair"},
                            Expected{"door to no door", "\"Astray\" leads to \"Nowhere\", which is no door"},
                            Expected{"door whose pair leads elsewhere", "\"OneWay\" leads to \"Back\", which does not lead back"},
                            Expected{"floor out of range", "floor 16, outside 1-15"},
                            Expected{"unknown quest", "no quest \"QuestLost\""},
                            Expected{"marker of an unknown quest",
                                     "scenes/Town.json.objects[1].children[1].components[0].quest: no quest \"QuestGone\""},
                            Expected{"marker of no quest",
                                     "scenes/Town.json.objects[1].children[2].components[0].quest: a quest is needed"},
                            Expected{"unknown dialog file", "no dialog content \"Missing\""},
                            Expected{"unknown area title", "\"town.area.none\" is no localisation key"},
                            Expected{"unknown item", "no item \"ItemNothing\""},
                            Expected{"unknown speaker name", "\"npc.nobody\" is no localisation key"},
                            Expected{"unknown line", "\"line.missing\" is no localisation key"},
                            Expected{"topic without lines", "topics[1].texts: a topic without lines"}}) {
    EXPECT_TRUE(Reports(errors, e.part)) << e.what;
  }
  // What is right raises nothing.
  for (const char* fine : {"\"Paired\"", "Floor1", "\"QuestKnown\"", "Good.json"}) {
    // Back is left out of this list because the error about OneWay rightly names it. Floor1 is
    // also the beginning of Floor16, so this check holds only while the floor error does not quote
    // that node's name.
    EXPECT_FALSE(Reports(errors, fine)) << fine;
  }
  // Errors name the file and the field.
  EXPECT_TRUE(Reports(errors, "scenes/Town.json.objects[0].children[2].components[0].connection"));
}

}  // namespace
}  // namespace lf
