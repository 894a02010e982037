// The player controller in the "Level" scene on the null back ends: a stored game on floor 1, the
// camera rig following the hero, the keyboard, controller and mouse through the controls, pausing
// and quitting from the pause screen, defeat and resurrection, the display's state (warnings, quick
// slots, stat points), the camera turning to a target and back, and a walk through a door.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "core/save/GameResources.h"
#include "game/player/DesktopPlayerInput.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerScreens.h"
#include "hero/controller/HeroComponents.h"
#include "hero/controller/HeroController.h"
#include "hero/controller/HeroView.h"
#include "hero/skills/HeroSkill.h"
#include "hero/skills/HeroSkillsController.h"
#include "level/controller/LevelController.h"
#include "level/controller/LevelTestRuntime.h"
#include "level/elements/Door.h"
#include "level/rooms/Room.h"
#include "platform/log/Log.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "presentation/camera/FollowingCamera.h"
#include "scenarios/base/RoomScenario.h"
#include "ui/framework/UINavigationController.h"
#include "ui/hud/UIHudScreen.h"
#include "ui/hud/UIJoystick.h"
#include "ui/modal/UIRestScreen.h"
#include "ui/modal/UICutsceneScreen.h"
#include "scenarios/boss/BossRoomScenario.h"
#include "scenarios/boss/BossScenarioStage.h"
#include "level/elements/Lever.h"
#include "creatures/controller/CreatureController.h"
#include "ui/screens/UIDefeatScreen.h"
#include "ui/screens/UIPauseScreen.h"

namespace lf {
namespace {

// A game stored in `store` as the app leaves it at its quit save point: the game's starting hero
// came down onto floor 1 from the town, the floor is generated and the hero stands in its room.
void StoreGame(KeyValueStore& store, bool deadHero = false) {
  test::LevelTestRuntime writer(store);
  GameResources* resources = GameResources::Instantiate(writer.runtime());
  Data::Hero hero;
  ASSERT_TRUE(CreateHeroRecord(writer.runtime(), hero));
  hero.location.level = 0;
  hero.location.transition = Data::Hero::Location::Transition{};
  hero.location.transition->level = Data::Hero::Location::TOWN;
  resources->data = Data(3);
  resources->data.StartGame(hero, 0, Data::Dungeon::LEVELS_COUNT);
  resources->data.dungeon().stage = Data::Dungeon::Stage::InProgress;
  ASSERT_TRUE(writer.runtime().LoadSceneNow("Level"));
  writer.Run(3);
  auto* level = writer.runtime().FindComponent<LevelController>();
  ASSERT_TRUE(level && level->started());
  level->Save();
  if (deadHero) {
    resources->data.dungeon().hero().injury = 1.0f;
    ASSERT_TRUE(resources->Save());
  }
  ASSERT_TRUE(store.HasKey(GameResources::DATA_KEY));
}

class PlayerLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreGame(store_);
    runtime_ = std::make_unique<test::LevelTestRuntime>(store_);
    ASSERT_TRUE(runtime_->runtime().LoadSceneNow("Level"));
    runtime_->Run(5);
    level_ = runtime_->runtime().FindComponent<LevelController>();
    player_ = runtime_->runtime().FindComponent<PlayerController>();
    ASSERT_NE(level_, nullptr);
    ASSERT_NE(player_, nullptr);
    ASSERT_TRUE(level_->started());
    hero_ = player_->hero();
    ASSERT_NE(hero_, nullptr);
    camera_ = player_->followingCamera.Get();
    ASSERT_NE(camera_, nullptr);
  }

  Runtime& runtime() { return runtime_->runtime(); }
  InputState& input() { return runtime_->input(); }
  void Run(int frames) { runtime_->Run(frames); }

  // Holds a key for some frames, then lets it go; the hero's travel.
  glm::vec3 Walk(Key key, int frames) {
    const glm::vec3 start = hero_->position();
    input().SetKey(key, true);
    Run(frames);
    input().SetKey(key, false);
    Run(2);
    return hero_->position() - start;
  }

  void Press(Key key) {
    input().SetKey(key, true);
    Run(1);
    input().SetKey(key, false);
    Run(1);
  }

  // The scene's screen of that kind (the floor scene carries the pause and defeat screens).
  template <typename Screen>
  Screen* SceneScreen() {
    Screen* screen = runtime().FindComponent<Screen>(true);
    EXPECT_NE(screen, nullptr);
    return screen;
  }

  MemoryStore store_;
  std::unique_ptr<test::LevelTestRuntime> runtime_;
  LevelController* level_ = nullptr;
  PlayerController* player_ = nullptr;
  HeroController* hero_ = nullptr;
  FollowingCamera* camera_ = nullptr;
};

TEST_F(PlayerLevelTest, TheStoredGameShowsTheHeroFollowedByTheCamera) {
  EXPECT_EQ(runtime().Service<LevelPlayerController>(), player_);
  EXPECT_EQ(&hero_->node(), level_->hero());
  EXPECT_EQ(camera_->source(), level_->hero());
  EXPECT_NEAR(glm::length(camera_->pivot()->position() - hero_->position()), 0.0f, 1e-3f)
      << "placed: the pivot snapped onto the hero";
  Node* view = camera_->gameCamera.Get();
  ASSERT_NE(view, nullptr);
  const float pitch = PitchDegrees(*view);
  EXPECT_GE(pitch, 50.0f);
  EXPECT_LE(pitch, 60.0f);
  EXPECT_NEAR(glm::dot(glm::normalize(camera_->pivot()->position() - view->position()), view->forward()), 1.0f, 1e-3f)
      << "the camera looks at the pivot";

  const PlayerDisplayState& display = player_->display();
  EXPECT_TRUE(display.shown);
  EXPECT_TRUE(player_->playing());
  EXPECT_EQ(display.floorIndex, 0);
  EXPECT_FALSE(display.locationTitle.empty());
  EXPECT_FLOAT_EQ(display.healthRate, 1.0f);
  EXPECT_FALSE(display.healthWarning);
  // The starting backpack: two small potions and a loaf of bread.
  ASSERT_EQ(display.quickSlots.count(0), 1u);
  ASSERT_EQ(display.quickSlots.count(1), 1u);
  EXPECT_EQ(display.quickSlots.at(0).name, "ItemPotionSmall");
  EXPECT_EQ(display.quickSlots.at(1).name, "ItemFoodBread");
  EXPECT_EQ(display.equipmentConditions.size(), hero_->equipmentSlots.size());
  EXPECT_TRUE(display.skillAvailable) << "a weapon is worn: the knockdown is ready";
}

TEST_F(PlayerLevelTest, TheKeysAndTheStickWalkRelativeToTheCamera) {
  struct Case {
    const char* name;
    float yaw;       // the rig turned about world up
    Key key;
    glm::vec3 along;  // the floor direction expected, before the turn
  };
  const Case cases[] = {
      {"W away from the camera", 0.0f, Key::W, {0.0f, 0.0f, 1.0f}},
      {"D to the camera's right", 0.0f, Key::D, {1.0f, 0.0f, 0.0f}},
      {"Up arrow with the rig turned", 90.0f, Key::Up, {0.0f, 0.0f, 1.0f}},
      {"A with the rig turned", 90.0f, Key::A, {-1.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::quat turn = glm::angleAxis(glm::radians(c.yaw), glm::vec3(0.0f, 1.0f, 0.0f));
    camera_->pivot()->SetRotation(turn);
    const glm::vec3 expected = turn * c.along;
    // Back and forth so the hero stays in the open middle of the room.
    glm::vec3 travel = Walk(c.key, 20);
    travel.y = 0.0f;
    ASSERT_GT(glm::length(travel), 0.3f);
    EXPECT_GT(glm::dot(glm::normalize(travel), expected), 0.9f);
    const Key back = c.key == Key::W ? Key::S : c.key == Key::D ? Key::A : c.key == Key::Up ? Key::Down : Key::D;
    Walk(back, 20);
  }
  // The controller's left stick, pushed up, walks like W.
  camera_->pivot()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  const glm::vec3 start = hero_->position();
  input().SetGamepadConnected(true);
  input().SetGamepadAxis(GamepadAxis::LeftY, 1.0f);
  Run(20);
  input().SetGamepadAxis(GamepadAxis::LeftY, 0.0f);
  Run(2);
  const glm::vec3 travel = hero_->position() - start;
  EXPECT_GT(travel.z, 0.3f);
  // Let go, the hero stands.
  const glm::vec3 stopped = hero_->position();
  Run(10);
  EXPECT_LT(glm::length(hero_->position() - stopped), 0.05f);
}

TEST_F(PlayerLevelTest, AttackAndSkillReachTheHeroFromKeysAndButtons) {
  HeroView* view = hero_->view();
  ASSERT_NE(view, nullptr);
  Press(Key::Space);
  Run(3);
  EXPECT_TRUE(view->isAttacking()) << "Space attacks";
  Run(90);
  EXPECT_FALSE(view->isAttacking());
  // The controller's West button uses the skill: its cooldown starts and the button goes grey.
  HeroSkill* skill = hero_->skillsController()->activeSkill();
  ASSERT_NE(skill, nullptr);
  ASSERT_TRUE(skill->ready());
  input().SetGamepadConnected(true);
  input().SetGamepadButton(GamepadButton::West, true);
  Run(1);
  input().SetGamepadButton(GamepadButton::West, false);
  Run(2);
  EXPECT_FALSE(skill->ready());
  EXPECT_FALSE(player_->display().skillAvailable);
  EXPECT_LT(player_->display().skillProgress, 1.0f);
}

TEST_F(PlayerLevelTest, ThePauseScreenStopsTimeUntilResumedAndQuitSavesForTheMenu) {
  auto* pause = SceneScreen<UIPauseScreen>();
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(player_->pauseScreen.Get(), pause) << "found in the scene";
  EXPECT_FALSE(pause->show());
  const int settle = 30;  // the screens fade in and out in unscaled time
  // Escape, pressed and released with no screen up, pauses (once the display has faded in: the
  // back key is the display's, and it ignores the key while it appears).
  Run(settle);
  Press(Key::Escape);
  EXPECT_TRUE(pause->show());
  EXPECT_FLOAT_EQ(runtime().timeScale(), 0.0f);
  EXPECT_FALSE(player_->playing());
  // While paused the keys do not walk the hero.
  const glm::vec3 paused = hero_->position();
  Walk(Key::W, settle);
  EXPECT_EQ(hero_->position(), paused);
  EXPECT_TRUE(pause->show()) << "the press that opened it did not close it";
  // Escape again resumes through the screen (it takes the back key while it is up).
  Press(Key::Escape);
  EXPECT_FLOAT_EQ(runtime().timeScale(), 1.0f);
  Run(settle);
  EXPECT_FALSE(pause->show());
  EXPECT_TRUE(player_->playing());
  // The pause key and the resume button.
  Press(Key::P);
  Run(settle);
  ASSERT_TRUE(pause->show());
  ASSERT_FLOAT_EQ(runtime().timeScale(), 0.0f);
  pause->onResumeClicked.Raise(*pause);
  EXPECT_FLOAT_EQ(runtime().timeScale(), 1.0f);
  Run(settle);
  EXPECT_FALSE(pause->show());
  // Quit: unpaused, saved once the screen is hidden, then the menu loads.
  Press(Key::P);
  Run(settle);
  ASSERT_FLOAT_EQ(runtime().timeScale(), 0.0f);
  store_.DeleteKey(GameResources::DATA_KEY);
  pause->onQuitClicked.Raise(*pause);
  EXPECT_FLOAT_EQ(runtime().timeScale(), 1.0f);
  Run(settle);
  EXPECT_TRUE(store_.HasKey(GameResources::DATA_KEY)) << "saved before leaving";
  EXPECT_EQ(runtime().FindComponent<LevelController>(), nullptr) << "the menu replaced the floor";
  EXPECT_FLOAT_EQ(runtime().timeScale(), 1.0f);
}

TEST_F(PlayerLevelTest, DeathShowsTheDefeatScreenWhoseConfirmationResurrectsInTown) {
  auto* defeat = SceneScreen<UIDefeatScreen>();
  ASSERT_NE(defeat, nullptr);
  EXPECT_FALSE(defeat->show());
  hero_->Hit(hero_->health() * 0.8f);  // into the warning
  EXPECT_TRUE(player_->display().healthWarning);
  hero_->Hit(hero_->health() * 2.0f);
  ASSERT_FALSE(hero_->alive());
  EXPECT_TRUE(defeat->show());
  EXPECT_FALSE(player_->display().healthWarning) << "warnings stop on death";
  EXPECT_FALSE(player_->playing());
  Run(70);  // the button unlocks after a second
  ASSERT_TRUE(defeat->buttonEnabled());
  defeat->Confirm();
  Run(120);  // the fade
  GameResources* resources = GameResources::Find(runtime());
  ASSERT_NE(resources, nullptr);
  EXPECT_EQ(resources->data.dungeon().hero().location.level, Data::Hero::Location::TOWN);
  EXPECT_EQ(runtime().FindComponent<LevelController>(), nullptr) << "the town replaced the floor";
}

TEST_F(PlayerLevelTest, WithoutADefeatScreenTheHeroRisesAfterTheDelay) {
  player_->defeatScreen = nullptr;
  player_->resurrectDelay = 0.5f;
  hero_->Hit(hero_->health() * 2.0f);
  Run(10);
  EXPECT_NE(runtime().FindComponent<LevelController>(), nullptr);
  Run(40);
  EXPECT_EQ(GameResources::Find(runtime())->data.dungeon().hero().location.level, Data::Hero::Location::TOWN);
}

TEST_F(PlayerLevelTest, WarningsStartOnceBelowTheRateAndStopAbove) {
  struct Step {
    float rate;
    bool warning;
  };
  const Step steps[] = {{0.2f, true}, {0.1f, true}, {0.3f, false}, {0.25f, false}, {0.24f, true}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.rate);
    hero_->onHealthUpdated.Raise(*hero_, step.rate);
    hero_->onEnergyUpdated.Raise(*hero_, step.rate);
    EXPECT_EQ(player_->display().healthWarning, step.warning);
    EXPECT_EQ(player_->display().energyWarning, step.warning);
    EXPECT_FLOAT_EQ(player_->display().healthRate, step.rate);
  }
}

// Supplies are not drunk yet (the hero has no supply use), so a potion "used" leaves the backpack
// as a use does: removed, then the backpack's change is raised.
void Consume(HeroInventoryController& inventory, int cell) {
  inventory.RemoveItem(cell);
  inventory.onInventoryUpdated.Raise(inventory);
}

TEST_F(PlayerLevelTest, QuickSlotsOfferTheWeakestAndEmptyAfterTheLast) {
  HeroInventoryController& inventory = hero_->inventory();
  // A potion of 150 and the small ones of the start (30 each): slot 0 offers a 30.
  ASSERT_GE(inventory.AddItem(Data::Item{"ItemPotionLarge"}), 0);
  inventory.onInventoryUpdated.Raise(inventory);
  ASSERT_EQ(player_->display().quickSlots.count(0), 1u);
  EXPECT_EQ(player_->display().quickSlots.at(0).name, "ItemPotionSmall");
  EXPECT_TRUE(player_->quickSlots().enabled(0));
  // Each use offers the next weakest: the other small ones, then the large one, then nothing.
  std::vector<std::string> expected(inventory.FindItems(ItemKind::HealthPotion).size() - 2, "ItemPotionSmall");
  expected.push_back("ItemPotionLarge");
  for (const std::string& name : expected) {
    SCOPED_TRACE(name);
    const int used = player_->display().quickSlots.at(0).slot;
    Consume(inventory, used);
    ASSERT_EQ(player_->display().quickSlots.count(0), 1u);
    EXPECT_NE(player_->display().quickSlots.at(0).slot, used);
    EXPECT_EQ(player_->display().quickSlots.at(0).name, name);
  }
  Consume(inventory, player_->display().quickSlots.at(0).slot);
  EXPECT_EQ(player_->display().quickSlots.count(0), 0u) << "the last potion is gone";
  EXPECT_FALSE(player_->quickSlots().enabled(0));
  EXPECT_TRUE(inventory.FindItems(ItemKind::HealthPotion).empty());
  // An empty slot's key does nothing; the food slot is untouched.
  const std::vector<int> food = inventory.FindItems(ItemKind::Food);
  Press(Key::Digit1);
  EXPECT_EQ(inventory.FindItems(ItemKind::Food), food);
  ASSERT_EQ(player_->display().quickSlots.count(1), 1u);
  EXPECT_EQ(player_->display().quickSlots.at(1).name, "ItemFoodBread");
  // A cell emptied and filled with another item is described anew.
  const int bread = player_->display().quickSlots.at(1).slot;
  hero_->data()->inventory.items[static_cast<std::size_t>(bread)] = Data::Item{"ItemFoodHam"};
  inventory.onInventoryUpdated.Raise(inventory);
  EXPECT_EQ(player_->display().quickSlots.at(1).slot, bread);
  EXPECT_EQ(player_->display().quickSlots.at(1).name, "ItemFoodHam");
}

TEST_F(PlayerLevelTest, ALevelUpLightsTheStatPointsButtonUntilTheDisplayAppearsAgain) {
  EXPECT_FALSE(player_->display().statsPointsAvailable);
  hero_->AddExp(100000);
  EXPECT_TRUE(player_->display().statsPointsAvailable);
  EXPECT_TRUE(player_->display().statsPointsBlink);
  player_->OnHudAppear();
  EXPECT_TRUE(player_->display().statsPointsAvailable);
  EXPECT_FALSE(player_->display().statsPointsBlink);
}

TEST_F(PlayerLevelTest, AttentionTurnsTheCameraToTheTargetAndBack) {
  Node* target = runtime().scene().CreateNode("Point");
  target->SetPosition(hero_->position() + glm::vec3(4.0f, 0.0f, 3.0f));
  hero_->GetAttention(*target, 1.0f);
  EXPECT_EQ(camera_->target(), target);
  EXPECT_FALSE(player_->playing()) << "a cutscene holds the controls";
  Run(40);
  EXPECT_LT(glm::length(camera_->pivot()->position() - target->position()), 0.3f);
  Run(40);  // over a second: the camera goes back
  EXPECT_EQ(camera_->target(), nullptr);
  EXPECT_TRUE(player_->playing());
  Run(90);
  EXPECT_LT(glm::length(camera_->pivot()->position() - hero_->position()), 0.05f);
}

TEST_F(PlayerLevelTest, ABossIsIntroducedOnTheCutsceneAndTheCameraComesBack) {
  const Data::Room::Type bossType[] = {Data::Room::Type::Boss};
  const std::vector<Data::Room*> rooms = level_->FindRooms(bossType);
  ASSERT_FALSE(rooms.empty()) << "the first floor has a boss room";
  level_->TeleportToRoom(*rooms.front());
  Run(30);
  auto* scenario = dynamic_cast<BossRoomScenario*>(level_->currentRoom()->scenario());
  ASSERT_NE(scenario, nullptr);
  ASSERT_NE(scenario->scenarioStage(), nullptr);
  Lever* lever = scenario->scenarioStage()->lever.Get();
  ASSERT_NE(lever, nullptr);
  lever->Interact(hero_->node());
  // The lever turns, then the boss comes.
  for (int frame = 0; frame < 120 && !scenario->boss(); ++frame) Run(1);
  Node* boss = scenario->boss();
  ASSERT_NE(boss, nullptr);
  auto* cutscene = runtime().FindComponent<UICutsceneScreen>(true);
  ASSERT_NE(cutscene, nullptr);
  EXPECT_TRUE(cutscene->show());
  EXPECT_EQ(cutscene->titleView->text, boss->GetComponent<CreatureController>()->title());
  EXPECT_EQ(camera_->target(), boss);
  EXPECT_FALSE(player_->playing()) << "the introduction holds the controls";
  // The emotion ends within the longest introduction; then the play goes on, with the boss's bar.
  for (int frame = 0; frame < 7 * 60 && !player_->playing(); ++frame) Run(1);
  EXPECT_TRUE(player_->playing());
  EXPECT_EQ(camera_->target(), nullptr) << "the camera follows the hero again";
  EXPECT_TRUE(player_->display().scenarioPanel);
  Run(30);
  EXPECT_FALSE(cutscene->show());
}

TEST_F(PlayerLevelTest, TheMouseWalksTowardThePointerAndAClickWalksThere) {
  const glm::ivec2 size = runtime_->render().screenSize();
  ASSERT_GT(size.x, 0);
  const glm::vec2 right(size.x * 0.8f, size.y * 0.5f);
  const glm::vec3 start = hero_->position();
  input().PointerDown(MOUSE_POINTER, PointerKind::Mouse, right);
  Run(20);
  input().PointerUp(MOUSE_POINTER, right);
  Run(2);
  EXPECT_GT(hero_->position().x - start.x, 0.3f) << "toward the pointer, to the right of the view";
  // A click on the floor to the left walks there by itself.
  DesktopPlayerInput* desktop = runtime().FindComponent<DesktopPlayerInput>();
  ASSERT_NE(desktop, nullptr);
  const glm::vec2 left(size.x * 0.35f, size.y * 0.5f);
  const std::optional<glm::vec3> point = desktop->FloorPoint(left, hero_->position().y);
  ASSERT_TRUE(point.has_value());
  input().PointerDown(MOUSE_POINTER, PointerKind::Mouse, left);
  Run(1);
  input().PointerUp(MOUSE_POINTER, left);
  Run(90);
  EXPECT_LT(glm::length(glm::vec2(hero_->position().x - point->x, hero_->position().z - point->z)), 0.5f);
}

TEST_F(PlayerLevelTest, ARelocationClosesTheDisplayAndThePlacementSnapsTheCamera) {
  hero_->onRelocate.Raise(*hero_);
  EXPECT_FALSE(player_->display().shown);
  EXPECT_FALSE(player_->playing()) << "no controls on the way";
  Room* room = level_->currentRoom();
  const glm::vec3 there = hero_->position() + glm::vec3(2.0f, 0.0f, 1.0f);
  player_->Relocate(*room, there, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_NEAR(glm::length(hero_->position() - there), 0.0f, 1e-3f);
  EXPECT_EQ(camera_->pivot()->position(), hero_->position()) << "no glide across a relocation";
  EXPECT_TRUE(player_->display().shown);
  EXPECT_EQ(room->GetHero(), &hero_->node());
}

TEST_F(PlayerLevelTest, TheRoomScenarioReportsToTheDisplayUntilItFinishes) {
  RoomScenario* scenario = level_->currentRoom()->scenario();
  ASSERT_NE(scenario, nullptr);
  scenario->onUpdated.Raise(*scenario, 0.5f);
  EXPECT_TRUE(player_->display().scenarioPanel);
  EXPECT_FLOAT_EQ(player_->display().scenarioProgress, 0.5f);
  scenario->onFinished.Raise(*scenario);
  EXPECT_FALSE(player_->display().scenarioPanel);
  scenario->onUpdated.Raise(*scenario, 0.8f);  // no longer watched
  EXPECT_FALSE(player_->display().scenarioPanel);
  EXPECT_FLOAT_EQ(player_->display().scenarioProgress, 0.5f);
}

// A rest screen that is over at once.
class InstantRest : public PlayerScreens {
 public:
  bool ShowRest(std::function<void()> rested) override {
    ++shown;
    rested();
    onScreenClosed.Raise();
    return true;
  }
  int shown = 0;
};

TEST_F(PlayerLevelTest, ARestFillsHealthAndEnergyToTheHerosOwnLimit) {
  InstantRest rest;
  runtime().SetService<PlayerScreens>(&rest);
  // A limit above 100: the rest fills to it, not by a fixed amount.
  hero_->energyConfig.maxLimit = 180.0f;
  hero_->RestoreEnergy(-1000.0f);
  hero_->SetHealthRate(0.3f);
  hero_->Rest();
  runtime().SetService<PlayerScreens>(nullptr);
  EXPECT_EQ(rest.shown, 1);
  EXPECT_FLOAT_EQ(hero_->energy(), 180.0f);
  EXPECT_FLOAT_EQ(hero_->healthRate(), 1.0f);
  EXPECT_FLOAT_EQ(player_->display().energyRate, 1.0f);
  EXPECT_FALSE(player_->screenOpen()) << "the rest screen closed itself";
}

TEST_F(PlayerLevelTest, TheFloorsRestScreenCoversThePlayUntilTheRestIsOver) {
  auto* rest = runtime().FindComponent<UIRestScreen>(true);
  ASSERT_NE(rest, nullptr);
  hero_->RestoreEnergy(-1000.0f);
  hero_->Rest();
  Run(2);
  EXPECT_TRUE(rest->show());
  EXPECT_FALSE(player_->playing()) << "no control reaches the hero while it rests";
  // The rest lasts as long as its theme; a minute of frames is more than enough.
  for (int frame = 0; frame < 3600 && rest->show(); ++frame) Run(1);
  EXPECT_FALSE(rest->show());
  EXPECT_FLOAT_EQ(hero_->energyRate(), 1.0f);
  Run(30);
  EXPECT_TRUE(player_->playing()) << "the display is back and the play goes on";
}

TEST_F(PlayerLevelTest, TheDisplayShowsTheHerosCoinsAsTheyChange) {
  Run(1);
  EXPECT_EQ(player_->display().coins, hero_->inventory().GetCoins());
  hero_->AddMoney(37);
  Run(1);
  EXPECT_EQ(player_->display().coins, hero_->inventory().GetCoins());
}

TEST(PlayerController, AHeroStoredDeadIsPlacedUnderTheDefeatScreen) {
  MemoryStore store;
  StoreGame(store, true);
  test::LevelTestRuntime runtime(store);
  ASSERT_TRUE(runtime.runtime().LoadSceneNow("Level"));
  runtime.Run(5);
  auto* player = runtime.runtime().FindComponent<PlayerController>();
  auto* defeat = runtime.runtime().FindComponent<UIDefeatScreen>(true);
  ASSERT_NE(player, nullptr);
  ASSERT_NE(defeat, nullptr);
  ASSERT_NE(player->hero(), nullptr);
  EXPECT_FALSE(player->hero()->alive());
  EXPECT_TRUE(defeat->show());
  EXPECT_FALSE(player->display().shown) << "the defeat screen instead of the display";
  EXPECT_FALSE(player->playing());
}

// The scripted player of the door walk: holds the keys that steer the hero toward a point, seen
// from the camera (W away from it, D to its right).
void SteerToward(InputState& input, const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 d = to - from;
  input.SetKey(Key::D, d.x > 0.2f);
  input.SetKey(Key::A, d.x < -0.2f);
  input.SetKey(Key::W, d.z > 0.2f);
  input.SetKey(Key::S, d.z < -0.2f);
}

TEST_F(PlayerLevelTest, TheKeysWalkTheHeroThroughADoor) {
  LogCapture log;
  Room* first = level_->currentRoom();
  ASSERT_NE(first, nullptr);
  const std::vector<Door*> doors = first->GetDoors();
  ASSERT_FALSE(doors.empty());
  Door* door = doors.front();
  const Data::Room::Coordinate next = *first->data()->GetConnectedRoomCoordinate(door->direction());
  // Walk up to the door until the use button offers it, then press E.
  int frames = 0;
  for (; frames < 1200; ++frames) {
    if (dynamic_cast<Door*>(hero_->interactableElement()) == door) break;
    SteerToward(input(), hero_->position(), door->node().position());
    Run(1);
  }
  SteerToward(input(), hero_->position(), hero_->position());
  ASSERT_EQ(dynamic_cast<Door*>(hero_->interactableElement()), door) << "the door was not reached";
  EXPECT_GT(frames, 20) << "walked there, not placed beside it";
  EXPECT_EQ(player_->display().useButton, InteractionType::Exit);
  Press(Key::E);
  for (int i = 0; i < 300 && level_->currentRoom() == first; ++i) Run(1);
  Run(3);
  Room* second = level_->currentRoom();
  ASSERT_NE(second, first);
  EXPECT_EQ(second->data()->coordinate, next);
  EXPECT_EQ(second->GetHero(), &hero_->node());
  // Placed in the new room: the camera snapped onto the hero and the display is up again.
  EXPECT_NEAR(glm::length(camera_->pivot()->position() - hero_->position()), 0.0f, 0.05f);
  EXPECT_TRUE(player_->display().shown);
  EXPECT_TRUE(player_->playing());
  // The keys still walk the hero in the new room.
  EXPECT_GT(glm::length(Walk(Key::S, 15)), 0.2f);
  for (const auto& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

glm::vec2 CentreOf(const Node& node) {
  const std::optional<ScreenRect> rect = ScreenRectOf(node);
  EXPECT_TRUE(rect.has_value());
  return rect ? glm::vec2(rect->x + rect->width * 0.5f, rect->y + rect->height * 0.5f) : glm::vec2(0.0f);
}

TEST_F(PlayerLevelTest, TouchesOnTheDisplayWalkTheHeroAndAttack) {
  auto* hud = runtime().FindComponent<UIHudScreen>(true);
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->show()) << "the display is up once the hero is placed";
  UIJoystick* stick = hud->moveJoystick.Get();
  ASSERT_NE(stick, nullptr);
  Run(30);  // the display has faded in
  constexpr PointerId FINGER = 1;
  const glm::vec2 centre = CentreOf(stick->node());
  const glm::vec3 start = hero_->position();
  input().PointerDown(FINGER, PointerKind::Touch, centre);
  Run(1);
  // Up the screen (y grows downward): away from the camera, which looks along +z.
  input().PointerMove(FINGER, PointerKind::Touch, centre - glm::vec2(0.0f, 60.0f));
  Run(40);
  const glm::vec3 travel = hero_->position() - start;
  EXPECT_GT(travel.z, 1.0f) << "the joystick pushed up walks the hero away from the camera";
  EXPECT_LT(std::fabs(travel.x), 0.5f * travel.z);
  input().PointerUp(FINGER, centre - glm::vec2(0.0f, 60.0f));
  Run(3);
  const glm::vec3 stopped = hero_->position();
  Run(20);
  EXPECT_LT(glm::length(hero_->position() - stopped), 0.2f) << "letting go stops the hero";

  UICustomButton* attack = hud->attackButton.Get();
  ASSERT_NE(attack, nullptr);
  const glm::vec2 button = CentreOf(attack->node());
  input().PointerDown(FINGER + 1, PointerKind::Touch, button);
  Run(1);
  input().PointerUp(FINGER + 1, button);
  Run(3);
  ASSERT_NE(hero_->view(), nullptr);
  EXPECT_TRUE(hero_->view()->isAttacking()) << "a tap on the attack button attacks";
}

TEST_F(PlayerLevelTest, TheDisplayShowsWhatTheControllerDecides) {
  auto* hud = runtime().FindComponent<UIHudScreen>(true);
  ASSERT_NE(hud, nullptr);
  // Covered by the pause screen and uncovered again: the display comes back up with the state.
  player_->OnPausePressed();
  Run(30);
  EXPECT_FALSE(hud->show());
  SceneScreen<UIPauseScreen>()->onResumeClicked.Raise(*SceneScreen<UIPauseScreen>());
  Run(30);
  EXPECT_TRUE(hud->show());
  EXPECT_EQ(runtime().FindComponent<UINavigationController>()->Contains(*hud), true);
}

}  // namespace
}  // namespace lf
