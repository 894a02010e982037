// World items on a real room: chests, breakable props, random items and loot placement.
#include <algorithm>

#include <gtest/gtest.h>

#include "loot/LootWorldFixture.h"
#include "loot/effects/SpawnItemEffect.h"
#include "loot/world/Chest.h"
#include "loot/world/LocationItems.h"
#include "loot/world/LootDrop.h"
#include "loot/world/PickupItem.h"
#include "loot/world/RandomItem.h"
#include "loot/world/Tip.h"
#include "platform/nav_agents/NavMeshSource.h"
#include "platform/resources/Resources.h"
#include "platform/log/Log.h"
#include "presentation/effects/PlayedClips.h"
#include "quests/QuestBook.h"

namespace lf {
namespace {

// The one who uses the items: takes everything at once and remembers what it was told to say.
class TestPicker : public Component, public ItemPicker {
 public:
  // Both overloads share one counter and run the callback before returning, so whatever an item
  // does on being taken has happened by the time Interact returns. An empty callback is skipped.
  bool PickUp(PickupItem&, std::function<void()> callback) override {
    ++pickUps;
    if (callback) callback();
    return true;
  }
  void PickUp(std::function<void()> callback) override {
    ++pickUps;
    if (callback) callback();
  }
  // The view may not outlive the call, so the tag is copied into a string.
  void SayTag(std::string_view tag) override { said.emplace_back(tag); }
  // Only the speaker is noted and no conversation starts, so a test that needs the texts must
  // drive the dialog itself.
  void Dialog(Node& speaker) override { dialogs.push_back(&speaker); }

  int pickUps = 0;
  std::vector<std::string> said;
  std::vector<Node*> dialogs;
};

// Adds a picker to the loot fixture, with helpers that put items in the room and list what lies
// there. Tests act through Interact or Hit, run frames, then compare the room's list.
class LootWorld : public test::LootWorldTest {
 protected:
  LootWorld() { picker_ = runtime().scene().CreateNode("Picker")->AddComponent<TestPicker>(); }

  // The node is moved before its component is added and the item joins the room's list last, so
  // the room never lists an item still at the default position.
  template <typename T>
  T* Add(const glm::vec3& at) {
    Node* node = runtime().scene().CreateNode("Test" + std::to_string(++count_));
    node->SetPosition(at);
    T* item = node->AddComponent<T>();
    LocationItems::Of(*room_).AddItem(*item, false);
    return item;
  }
  Chest* AddChest(const glm::vec3& at, std::vector<Loot::Element> items, int count) {
    auto* chest = Add<Chest>(at);
    chest->loot.range = 3.0f;
    chest->loot.count = count;
    chest->loot.items = std::move(items);
    return chest;
  }
  // Keeps the room's order, on which tests rely when they look for a dummy or an opened chest at
  // the back. The pointers are plain, so a list taken before an item is removed must not be used
  // for it afterwards.
  std::vector<Item*> Loose() {
    std::vector<Item*> found;
    for (Item* item : LocationItems::Of(*room_).GetItems()) {
      if (!dynamic_cast<Chest*>(item)) found.push_back(item);
    }
    return found;
  }

  TestPicker* picker_ = nullptr;
  // Incremented before use, so the nodes are named Test1, Test2 and so on, and no two helpers'
  // nodes in a test share a name.
  int count_ = 0;
};

TEST_F(LootWorld, AChestOpensOnceAndItsLootLiesInTheRoomOnSeparateSpots) {
  Chest* chest = AddChest({0, 0, 0}, {{"TestSword", 1}, {"TestShield", 1}, {"TestHelmet", 1}}, 3);
  // The dummy comes on top of the count: 3 drawn items and 1 dummy make the 4 expected below, with
  // the dummy last.
  chest->dummyPrefab = "TestRelic";
  int opened = 0;
  auto subscription = chest->onOpened.Subscribe([&](Chest&) { ++opened; });
  EXPECT_EQ(chest->interactionType(), InteractionType::Search);
  chest->Interact(*picker_);
  chest->Interact(*picker_);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(picker_->pickUps, 1) << "the second use finds a disabled chest";
  runtime_.Run(1);

  std::vector<Item*> loose = Loose();
  ASSERT_EQ(loose.size(), 4u) << "three unique items and the dummy";
  std::set<std::string> names;
  // Stops before the dummy at the back, which has its own check. Writing i + 1 < size avoids the
  // unsigned wrap that size - 1 would give on an empty list.
  for (std::size_t i = 0; i + 1 < loose.size(); ++i) {
    names.insert(loose[i]->templateName());
    EXPECT_TRUE(loose[i]->interactable());
    const float distance = glm::length(loose[i]->position() - glm::vec3(0.0f));
    EXPECT_GE(distance, 1.0f - 1e-4f) << "a chest throws its loot beyond its inner radius";
    // Looking only at j < i compares each pair once: 3 items give 3 pairs.
    for (std::size_t j = 0; j < i; ++j) EXPECT_GT(glm::length(loose[i]->position() - loose[j]->position()), 0.1f);
  }
  EXPECT_EQ(names.size(), 3u);
  EXPECT_EQ(loose.back()->templateName(), "TestRelic");
}

TEST_F(LootWorld, AChestWithNoPlaceForItsLootStaysShutWithIt) {
  LogCapture log;
  // Far enough out that no spot is found within the range of 3. The refusal must leave the chest
  // as it was, contents included, or a later try would have nothing to throw.
  Chest* chest = AddChest({40, 0, 40}, {{"TestSword", 1}}, 1);
  chest->Interact(*picker_);
  runtime_.Run(1);
  EXPECT_TRUE(log.Contains("No place for loot!"));
  EXPECT_FALSE(chest->opened());
  EXPECT_FALSE(chest->removed());
  EXPECT_TRUE(chest->interactable()) << "it can be tried again";
  EXPECT_EQ(chest->loot.items.size(), 1u);
}

TEST_F(LootWorld, ChestLootFlyingOutIsSavedWhereItLandsAndJoinsTheRoomEitherWay) {
  for (const char* effect : {"", "ChestSpawnItem"}) {
    SCOPED_TRACE(effect);
    Chest* chest = AddChest({0, 0, 0}, {{"TestSword", 1}}, 1);
    chest->spawnItemEffect = effect;
    chest->Interact(*picker_);
    std::vector<Item*> loose = Loose();
    ASSERT_EQ(loose.size(), 1u) << "listed by the room at once, so the room saves it";
    Item* item = loose[0];
    // Taken before any frame runs, so the later checks compare the flight against the spot chosen
    // at the start.
    const glm::vec3 landing = item->restingPosition();
    if (std::string(effect).empty()) {
      EXPECT_TRUE(item->interactable());
    } else {
      EXPECT_FALSE(item->interactable()) << "not taken in flight";
      EXPECT_LT(glm::length(item->position() - glm::vec3(0.0f)), 1e-4f) << "starts at the chest";
      runtime_.Run(20);
      EXPECT_GT(glm::length(item->position()), 0.1f);
      // Were the resting position to follow the moving item, a save made in flight would store a
      // point in the air.
      EXPECT_EQ(item->restingPosition(), landing) << "saved where it will land";
      // 20 and 60 frames make 80 since the opening, by which time the item must be down and can be
      // taken.
      runtime_.Run(60);
      EXPECT_TRUE(item->interactable());
      EXPECT_LT(glm::length(item->position() - landing), 1e-5f);
    }
    // Both passes use the same room. Without this the second would find two swords and fail its
    // check for one.
    item->Remove();
    runtime_.Run(1);
  }
}

// A room's items saved while one still flies out of a chest: it is saved where it lands, with its
// wear and data, and laid out there again (without the flight) in a new room.
TEST_F(LootWorld, SavedItemsKeepTheirLandingSpotWearAndData) {
  Chest* chest = AddChest({0, 0, 0}, {{"TestSword", 1}}, 1);
  chest->spawnItemEffect = "ChestSpawnItem";
  chest->Interact(*picker_);
  std::vector<Item*> loose = Loose();
  ASSERT_EQ(loose.size(), 1u);
  // Wear and data are changed while the sword flies, so the save has to read the item as it is
  // now, not as it was dropped.
  loose[0]->SetCondition(0.4f);
  loose[0]->SetData(R"({"strength":2})");
  const glm::vec3 landing = loose[0]->restingPosition();
  runtime_.Run(5);
  // Guards the test itself: had the sword already landed, its current and landing positions would
  // agree and the saved position would prove nothing.
  ASSERT_GT(glm::length(loose[0]->position() - landing), 1e-3f) << "still in the air";
  const std::vector<Data::Scenario::Element> saved = LocationItems::Of(*room_).SaveItems();
  ASSERT_EQ(saved.size(), 1u) << "the chest itself is gone from the list once opened";
  EXPECT_EQ(saved[0].name, "TestSword");
  EXPECT_EQ(saved[0].value, 0.4f);
  EXPECT_EQ(saved[0].data, R"({"strength":2})");
  EXPECT_LT(glm::length(saved[0].position - landing), 1e-5f);

  // The room is emptied first, so the single item found after loading can only be the loaded one.
  loose[0]->Remove();
  runtime_.Run(1);
  std::vector<Data::Scenario::Element> again = saved;
  again.push_back(Data::Scenario::Element{"NoSuchItem", 0.0f, "", glm::vec3(1, 0, 0), glm::quat(1, 0, 0, 0)});
  // The result counts the items laid out, not the elements given: two go in, one is unknown, and 1
  // comes back.
  EXPECT_EQ(LocationItems::Of(*room_).LoadItems(again, items()), 1) << "an unknown name is skipped";
  loose = Loose();
  ASSERT_EQ(loose.size(), 1u);
  EXPECT_TRUE(loose[0]->interactable()) << "laid out without the flight";
  EXPECT_LT(glm::length(loose[0]->position() - landing), 1e-5f);
  EXPECT_EQ(loose[0]->condition(), 0.4f);
  EXPECT_EQ(loose[0]->data(), R"({"strength":2})");
}

TEST_F(LootWorld, MoreItemsThanSpotsPlacesWhatFitsAndNothingMore) {
  Loot loot;
  loot.range = 0.0f;  // only the centre itself
  loot.count = 4;
  loot.items = {{"TestSword", 1}};
  // Called directly, with no chest or crate around it. Four items are asked for and one spot
  // exists, so one is returned and the room lists the same one.
  std::vector<Item*> made = DropLoot(*room_, loot, {1, 0, 1}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(made.size(), 1u);
  EXPECT_EQ(Loose().size(), 1u);
}

TEST_F(LootWorld, ABreakableBreaksOnceWhateverTheBlowAndDropsOnce) {
  auto* crate = Add<BreakableItem>({2, 0, 2});
  crate->loot.range = 1.5f;
  crate->loot.count = 1;
  crate->loot.items = {{"TestSword", 1}};
  EXPECT_FALSE(crate->interactable());
  int removed = 0;
  auto subscription = crate->onRemove.Subscribe([&](Item&) { ++removed; });
  // One query meeting two of its colliders strikes twice in a row; the first is a pure status blow.
  crate->Hit(Damage(0.0f, glm::vec3(0.0f), false));
  // No frame runs between the blows, so the second reaches a crate that is already broken. It must
  // neither raise onRemove again nor drop a second sword.
  crate->Hit(Damage(5.0f, glm::vec3(0.0f), false));
  EXPECT_TRUE(crate->broken());
  EXPECT_EQ(removed, 1);
  runtime_.Run(1);
  EXPECT_EQ(Loose().size(), 1u);
}

TEST_F(LootWorld, AQuestChestOpensOnlyOnceItsQuestIsRewarded) {
  Data tree(1);
  tree.dungeons[0].heroes.emplace_back();
  QuestsConfig quests;
  quests.quests.push_back({"QuestTest"});
  // The book gets a function that returns the tree, and the lambda holds the tree by reference, so
  // the tree must stay alive for as long as the book may ask for it.
  QuestBook::Find(runtime())->Init(quests, [&tree] { return &tree; });
  // Made with Add because AddChest builds a plain Chest, which has no quest or phrases.
  auto* chest = Add<ChestQuest>({0, 0, 0});
  chest->quest = "QuestTest";
  chest->phrases = {"questchest.locked"};
  chest->loot.range = 3.0f;
  chest->loot.items = {{"TestSword", 1}};

  // Two tries on the locked chest: each is answered with the phrase, and the refusal does not use
  // the chest up as opening does.
  chest->Interact(*picker_);
  chest->Interact(*picker_);
  EXPECT_EQ(picker_->said, (std::vector<std::string>{"questchest.locked", "questchest.locked"}));
  EXPECT_FALSE(chest->opened());
  EXPECT_TRUE(chest->interactable());

  // Nothing but the quest changes between the refused tries and the one that opens.
  QuestBook::Find(runtime())->Get("QuestTest")->Finish();
  chest->Interact(*picker_);
  EXPECT_TRUE(chest->opened());
}

TEST_F(LootWorld, AnUnopenedChestDestroyedWithItsRoomIsNeverCountedOpened) {
  Chest* chest = AddChest({0, 0, 0}, {{"TestSword", 1}}, 1);
  int opened = 0, removed = 0;
  auto a = chest->onOpened.Subscribe([&](Chest&) { ++opened; });
  auto b = chest->onRemove.Subscribe([&](Item&) { ++removed; });
  // The chest goes without having been used. If this raised either event, a listener counting
  // opened chests would count one nobody touched.
  room_->Remove();
  runtime_.Run(1);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(removed, 0);
}

TEST_F(LootWorld, ARandomItemBecomesAMemberOfItsSetAndNeverAnEmptyEntry) {
  RandomItem placeholder;
  placeholder.set = "TestSet";
  // The choice depends on the generator, so one seed could hit the right member by luck; fifty
  // make that very unlikely.
  for (std::uint64_t seed = 1; seed <= 50; ++seed) {
    Random random(seed);
    EXPECT_EQ(placeholder.Choose(random, catalogue_.get()), "TestSword");
  }
  // A placeholder that was given no set answers with an empty name instead of failing.
  RandomItem empty;
  Random random(1);
  EXPECT_EQ(empty.Choose(random, catalogue_.get()), "");
}

TEST_F(LootWorld, CoinsAreWorthTheirAmountTimesTheMultiplier) {
  Item* made = items().Instantiate("TestCoin", {0, 0, 0}, glm::quat(1, 0, 0, 0));
  auto* coin = dynamic_cast<Coin*>(made);
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->GetQuality(), ItemQuality::Yellow);
  std::set<int> seen;
  // With multiplier 3 the amounts 1 and 2 become 3 and 6. Two hundred draws make it practically
  // sure that both turn up, and the exact set also rules out other values.
  for (int i = 0; i < 200; ++i) seen.insert(coin->GetCount(runtime().random(), 3));
  EXPECT_EQ(seen, (std::set<int>{3, 6}));
}

TEST_F(LootWorld, ATipIsReadAgainAndAgainAndTellsItsTextsInOrder) {
  auto* tip = Add<Tip>({1, 0, 0});
  // The controller sits on the tip's own node, which is the node the picker receives as speaker.
  auto* dialog = tip->node().AddComponent<TipsDialogController>();
  dialog->texts = {"tip.first", "tip.second"};
  tip->dropEffect = "ChestSpawnItem";  // any pooled effect stands for the glow here
  // Called after the effect is named, since the glow expected on the next line comes from it.
  tip->Init(*room_, true);
  EXPECT_TRUE(tip->glowing());
  tip->Interact(*picker_);
  tip->Interact(*picker_);
  EXPECT_EQ(picker_->dialogs, (std::vector<Node*>{&tip->node(), &tip->node()}));
  EXPECT_FALSE(tip->glowing()) << "read once, the glow is gone";
  EXPECT_TRUE(tip->interactable());

  int finished = 0;
  auto subscription = dialog->onDialogFinish.Subscribe([&](TipsDialogController&) { ++finished; });
  // The picker only noted the talks, so the dialog is started by hand here. Two calls give the
  // texts in order; the third gives nothing and raises the finish event once.
  ASSERT_TRUE(tip->dialogController()->InitDialog());
  EXPECT_EQ(dialog->GetDialog(), std::optional<std::string>("tip.first"));
  EXPECT_EQ(dialog->GetDialog(), std::optional<std::string>("tip.second"));
  EXPECT_EQ(dialog->GetDialog(), std::nullopt);
  EXPECT_EQ(finished, 1);
  // With no texts there is nothing to tell, and starting reports false.
  TipsDialogController empty;
  EXPECT_FALSE(empty.InitDialog());
}

TEST_F(LootWorld, LootLandsOnlyOnFloorReachableFromItsSource) {
  // A piece of surface cut off from the room's floor by a gap (as under a thick wall): the
  // surface query finds it, but nothing thrown from the room's floor may land there.
  Node* island = runtime().scene().CreateNode("Island", &room_->node());
  island->SetLocalPosition({9.5f, -0.1f, 0.0f});
  island->SetLocalScale({3.0f, 0.2f, 3.0f});
  island->AddComponent<NavMeshSource>();
  // Built after the island is added, so the mesh holds both pieces of surface.
  NavMeshBuildResult built = BuildNavMesh(room_->node(), "TestRoom");
  ASSERT_TRUE(built.navMesh);
  runtime_.navigation().SetNavMesh(std::move(built.navMesh));

  Loot loot;
  // From x = 5 a range of 4 reaches x = 9, beyond the 7 that marks the island, so distance alone
  // would not keep loot off it.
  loot.range = 4.0f;
  const glm::vec3 source(5.0f, 0.0f, 0.0f);
  const auto onIsland = [](const glm::vec3& spot) { return spot.x > 7.0f; };
  const std::vector<glm::vec3> surface = room_->GetSpotsAround(source, loot.range, 1.0f, LOOT_GRID_STEP);
  ASSERT_TRUE(std::any_of(surface.begin(), surface.end(), onIsland)) << "the fixture has surface spots on the island";

  // Same source, range and inner radius as the surface query above, so the missing island spots
  // are due to reachability.
  const std::vector<glm::vec3> spots = LootSpots(*room_, loot, source, 1.0f);
  EXPECT_FALSE(spots.empty());
  EXPECT_TRUE(std::none_of(spots.begin(), spots.end(), onIsland));
  for (const glm::vec3& spot : spots) {
    EXPECT_GE(glm::length(spot - source), 1.0f - 1e-4f);
  }

  // A crate breaking by the gap drops everything on its own side.
  auto* crate = Add<BreakableItem>(source);
  crate->loot.range = 4.0f;
  // Six drops from three entries, so entries repeat. Losing the island's spots must not reduce the
  // number dropped.
  crate->loot.count = 6;
  crate->loot.items = {{"TestSword", 1}, {"TestShield", 1}, {"TestHelmet", 1}};
  crate->Hit(Damage(1.0f, source, false));
  runtime_.Run(1);
  const std::vector<Item*> dropped = Loose();
  EXPECT_EQ(dropped.size(), 6u);
  for (Item* item : dropped) EXPECT_FALSE(onIsland(item->position())) << item->templateName();
  // The mesh belongs to this test's island, so navigation is not left holding it.
  runtime_.navigation().SetNavMesh(nullptr);
}

TEST_F(LootWorld, TheShippedChestsCratesAndUrnsBuildAndOpenWithTheRealCatalogue) {
  JsonErrors errors;
  std::shared_ptr<ItemsResources> real = ItemsResources::Load(runtime().resources(), errors);
  ASSERT_TRUE(real) << errors.First();
  // Set before anything is built, so the templates below meet the real catalogue and not the
  // fixture's.
  items().SetCatalogue(real);
  LogCapture log;
  for (const char* name : {"ChestWooden", "ChestWoodenOpen", "ChestStone", "ChestStoneOpen", "ChestIron", "ChestIronOpen",
                           "ChestQuestRelics", "CrateWooden", "UrnClay", "CoinPile", "ChestSpawnItem",
                           "CrateWoodenBreak", "UrnClayBreak", "UrnSand", "UrnSandBreak", "CrateIron",
                           "CrateIronBreak", "Hero"}) {
    Node* node = runtime().Instantiate(name, glm::vec3(40, 0, 40));
    ASSERT_NE(node, nullptr) << name;
    node->Destroy();
  }
  runtime_.Run(1);
  // Only errors fail the test; lines of other levels pass.
  for (const auto& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;

  auto* chest = dynamic_cast<Chest*>(items().Instantiate("ChestWooden", {0, 0, 0}, glm::quat(1, 0, 0, 0)));
  ASSERT_NE(chest, nullptr);
  ASSERT_TRUE(chest->openAnimation) << "the lid";
  LocationItems::Of(*room_).AddItem(*chest, false);
  bool opened = false;
  auto subscription = chest->onOpened.Subscribe([&](Chest&) { opened = true; });
  chest->Interact(*picker_);
  // Five frames fall within the lid's movement. The 120 after them cover the rest of it and the
  // flight of the loot, which must be takeable by then.
  runtime_.Run(5);
  EXPECT_FALSE(opened) << "the lid opens first";
  runtime_.Run(120);
  ASSERT_TRUE(opened) << "after the lid";
  // The opened chest that replaces the closed one is not a Chest, so Loose keeps it: 3 items and 1
  // opened chest make 4.
  std::vector<Item*> loose = Loose();
  ASSERT_EQ(loose.size(), 4u) << "three items and the opened chest";
  EXPECT_EQ(loose.back()->templateName(), "ChestWoodenOpen");
  for (std::size_t i = 0; i + 1 < loose.size(); ++i) {
    EXPECT_NE(real->FindItemByName(loose[i]->templateName()), nullptr) << loose[i]->templateName();
    EXPECT_TRUE(loose[i]->interactable()) << "landed";
  }

  auto* urn = dynamic_cast<BreakableItem*>(items().Instantiate("UrnClay", {3, 0, 3}, glm::quat(1, 0, 0, 0)));
  ASSERT_NE(urn, nullptr);
  LocationItems::Of(*room_).AddItem(*urn, false);
  urn->Hit(Damage(1.0f, glm::vec3(0.0f), false));
  runtime_.Run(1);
}

// The shipped chest sounds its opening and the shipped crate its breaking, once each; the chest's
// sound goes on after the chest has made way for its loot.
TEST_F(LootWorld, TheShippedChestAndCrateSoundTheirOpeningAndBreakingOnce) {
  JsonErrors errors;
  items().SetCatalogue(ItemsResources::Load(runtime().resources(), errors));
  ASSERT_TRUE(errors.ok()) << errors.First();
  const auto sounding = [&](const char* clip) { return test::Sounding(runtime_.audio(), runtime_.silentAudio(), clip); };
  const struct {
    const char* item;
    const char* clip;
  } cases[] = {{"ChestWooden", "ChestOpen"}, {"CrateWooden", "CrateBreak"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    runtime_.Run(240);  // what sounded before has ended
    // A baseline of zero, so the 1 counted later can only come from this case's item.
    ASSERT_EQ(sounding(c.clip), 0);
    Item* item = items().Instantiate(c.item, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(item, nullptr);
    LocationItems::Of(*room_).AddItem(*item, false);
    // The handle is empty for the crate, where the cast fails, and becomes empty once the chest is
    // destroyed. The check for the lid below relies on both.
    Weak<Chest> chest(dynamic_cast<Chest*>(item));  // both go once used: not looked at again
    if (auto* crate = dynamic_cast<BreakableItem*>(item)) {
      crate->Hit(Damage(1.0f, glm::vec3(0.0f), false));
    } else {
      item->Interact(*picker_);
    }
    runtime_.Run(1);
    EXPECT_EQ(sounding(c.clip), 1);
    // A sound started again in these frames would raise the count to 2.
    runtime_.Run(5);
    EXPECT_EQ(sounding(c.clip), 1) << "once";
    if (chest) {
      // Stops at the first frame without the chest, so the sound is checked right after its
      // removal, before it has time to end.
      for (int frame = 0; frame < 60 && chest; ++frame) runtime_.Run(1);
      ASSERT_FALSE(chest) << "removed once the lid is up";
      EXPECT_EQ(sounding(c.clip), 1) << "still heard";
    }
  }
}

}  // namespace
}  // namespace lf
