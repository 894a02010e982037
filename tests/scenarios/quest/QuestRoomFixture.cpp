/*
 * Builds quest rooms for the tests, from a shipped template or from JSON text, and puts the hero
 * at the first door. EnterQuest and EnterText both configure the scenario, read the template and
 * its look, and hand over to Build. They also remember which source was used, so that Reenter can
 * leave and build the same room again. The remaining helpers work on the current room and its
 * scenario, so one of the two must be called first.
 */
#include "scenarios/quest/QuestRoomFixture.h"

#include "core/save/GameResources.h"
#include "hero/controller/HeroController.h"
#include "level/elements/Door.h"
#include "level/roomtemplates/RoomTemplateBuilder.h"
#include "level/roomtemplates/RoomTemplateLibrary.h"
#include "quests/QuestBook.h"
#include "scenarios/quest/QuestRoomBuilder.h"

namespace lf::test {

QuestRoomTest::QuestRoomTest(std::uint64_t seed) : ScenarioTest(seed) {
  GameResources* resources = GameResources::Instantiate(runtime_.runtime());
  resources->data.StartGame(Data::Hero{}, 0, Data::Dungeon::LEVELS_COUNT);
}

// An empty json means a shipped template. The order matters: the layout must be in place before
// Init, and the hero is placed and handed to the room after it. The two empty callbacks mean that
// requests to go in a direction or to a destination do nothing here.
Room* QuestRoomTest::Build(const RoomTemplate& room, const RoomLook& look, const std::string& json) {
  room_ = BuildRoom(runtime_.scene(), room, look);
  if (!json.empty()) {
    // A text template is not among the content: its layout is built here, before the room's
    // initialisation, where the scenario then finds its controller.
    JsonErrors errors;
    const Json parsed = Json::parse(json);
    const std::optional<QuestRoomLayout> layout = QuestRoomLayout::Read(JsonReader(parsed, errors, "test"), room);
    EXPECT_TRUE(errors.ok()) << errors.First();
    if (layout) BuildQuestRoom(*room_, room, *layout);
  }
  runtime_.Run(1);
  room_->Init(dungeon_, data_, levelConfig_, scenarios_, [](Direction) {}, [](Destination) {});
  const std::vector<Door*> doors = room_->GetDoors();
  // A room without doors falls back to its own position, so it can still be entered.
  const glm::vec3 arrival = doors.empty() ? room_->position() : doors.front()->spawnPoint();
  hero_->InitLocation(*room_, arrival, glm::quat(1, 0, 0, 0));
  room_->SetHero(hero_->node());
  runtime_.runtime().EndOfFrame();
  return room_;
}

Room* QuestRoomTest::EnterQuest(const std::string& templateName, const std::string& entry) {
  // One of the two members is set and the other cleared, which is how Reenter knows the source of
  // the room.
  templateName_ = templateName;
  templateJson_.clear();
  Configure(Room::Type::Quest, entry);
  JsonErrors errors;
  const RoomTemplateLibrary library = RoomTemplateLibrary::Load(runtime_.resources(), errors);
  const RoomTemplate* found = library.Find(templateName);
  const RoomLook* look = found ? library.FindLook(found->look) : nullptr;
  // The look is searched for only when the template exists, so this one message covers both a
  // missing template and a missing look.
  if (!found || !look) {
    ADD_FAILURE() << "no template " << templateName;
    return nullptr;
  }
  return Build(*found, *look, {});
}

Room* QuestRoomTest::EnterText(const std::string& templateJson, const std::string& entry) {
  templateJson_ = templateJson;
  templateName_.clear();
  Configure(Room::Type::Quest, entry);
  JsonErrors errors;
  const Json parsed = Json::parse(templateJson);
  const RoomTemplate room = RoomTemplate::Read(JsonReader(parsed, errors, "test"), "TestQuestRoom");
  EXPECT_TRUE(errors.ok()) << errors.First();
  const RoomTemplateLibrary library = RoomTemplateLibrary::Load(runtime_.resources(), errors);
  const RoomLook* look = library.FindLook(room.look);
  if (!look) {
    ADD_FAILURE() << "no look " << room.look;
    return nullptr;
  }
  return Build(room, *look, templateJson);
}

Room* QuestRoomTest::Reenter() {
  Leave();
  if (!templateName_.empty()) {
    // The entry is recovered from the level configuration and copied into a string first, because
    // entering the room configures the level again.
    const std::string entry = levelConfig_.scenarios.front().config.dump();
    // The member is passed by reference to a method that assigns it to itself. EnterQuest must
    // therefore never clear templateName_ before that assignment, or the name would be lost; the
    // same holds for templateJson_ in EnterText.
    return EnterQuest(templateName_, entry);
  }
  const std::string entry = levelConfig_.scenarios.front().config.dump();
  return EnterText(templateJson_, entry);
}

// Returns as soon as the lever has accepted the pull, while it may still be turning; call Settle
// to wait for the end of the turn. False means that the lever refused and nothing was done.
bool QuestRoomTest::Pull(QuestRoomLever& lever) {
  if (!lever.interactable()) return false;
  lever.Interact(hero_->node());
  return true;
}

// Steps until no lever in the room is moving, and returns at once if none is. When the time runs
// out it returns without reporting a failure, so callers check the outcome themselves.
void QuestRoomTest::Settle(float seconds) {
  for (float waited = 0.0f; waited < seconds; waited += STEP) {
    std::vector<QuestRoomLever*> levers;
    if (room_) room_->node().GetComponentsInChildren(levers, true);
    bool moving = false;
    for (const QuestRoomLever* lever : levers) moving = moving || lever->isMoving();
    if (!moving) return;
    Wait(STEP);
  }
}

void QuestRoomTest::PlaceHero(const glm::vec3& position) { hero_->Relocate(position, hero_->rotation()); }

DungeonQuest* QuestRoomTest::Quest(const std::string& name) {
  QuestBook* book = QuestBook::Find(runtime_.runtime());
  return book ? book->Get(name) : nullptr;
}

// Resets the counts and subscribes to the current scenario, so it must be called again after
// Reenter. The result refers to a member, so an earlier reference shows the new counts too.
QuestRoomTest::Events& QuestRoomTest::Watch() {
  events_ = {};
  watched_.clear();
  watched_.push_back(scenario()->onStarted.Subscribe([this](RoomScenario&) { ++events_.started; }));
  watched_.push_back(scenario()->onFinished.Subscribe([this](RoomScenario&) { ++events_.finished; }));
  watched_.push_back(scenario()->onUpdated.Subscribe([this](RoomScenario&, float p) { events_.updates.push_back(p); }));
  return events_;
}

}  // namespace lf::test
