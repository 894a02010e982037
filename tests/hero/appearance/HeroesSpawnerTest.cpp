// Making the hero of a stored game: the template list, the record's skin and gear on the model,
// an id outside the list; and the boot migration that gives an unfinished game's hero the default
// skin, seen on the hero spawned afterwards.
#include "core/data/Data.h"
#include "core/save/DefaultSkinPatch.h"
#include "core/save/GameResources.h"
#include "hero/appearance/AppearanceFixture.h"
#include "hero/appearance/HeroesSpawner.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"

namespace lf {
namespace {

using test::AppearanceTest;

// Spawns heroes from the template list and checks what they show. StoredGame writes a whole game
// as text, and the tests load it back before spawning, so the hero is built from what survives
// saving and loading. The migration test puts the same text in the runtime's store, applies the
// patch there, and only then loads the record and spawns.
class HeroesSpawnerTest : public AppearanceTest {
 protected:
  // The list is loaded for each test. A failure is recorded with EXPECT because GoogleTest's
  // ASSERT macros cannot be used in a constructor.
  HeroesSpawnerTest() {
    JsonErrors errors;
    spawner_ = runtime().resources().Load<HeroesSpawner>(HeroesSpawner::PATH, errors);
    EXPECT_TRUE(spawner_) << errors.First();
  }
  // A stored game (the document's text) whose hero has this skin and wears a helmet.
  static std::string StoredGame(const Data::Hero::Skin& skin, Data::Dungeon::Stage stage) {
    Data data(3);
    Data::Hero hero;
    hero.skin = skin;
    hero.energy = 50.0f;
    hero.Equip(hero.inventory.AddItem("ItemHelmetIron", 0.0f, "", false), 0);
    data.StartGame(hero, 0, 15);
    // Set after StartGame, because the stage belongs to the dungeon of the started game.
    data.dungeon().stage = stage;
    return data.Save();
  }
  std::shared_ptr<const HeroesSpawner> spawner_;
};

TEST_F(HeroesSpawnerTest, TheHeroOfAStoredGameShowsItsSkinAndGear) {
  LoadResult<Data> loaded = Data::Load(StoredGame({1, 3, 2, 1, 2}, Data::Dungeon::Stage::InProgress));
  // Stops the test on a failed load, before the value is dereferenced.
  ASSERT_TRUE(loaded) << loaded.error;
  Data& data = *loaded.value;
  HeroController* hero = spawner_->Spawn(runtime(), 0, data.dungeon().hero(), {1, 0, 2}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(hero, nullptr);
  runtime_.Run(1);
  EXPECT_EQ(hero->node().name(), "Hero");
  EXPECT_EQ(hero->position(), glm::vec3(1, 0, 2));
  EXPECT_NE(Find(hero->node(), "HeroBodySlender.Body"), nullptr);
  EXPECT_NE(Find(hero->node(), "FaceSharp.Head"), nullptr);
  EXPECT_EQ(ColorOf(hero->node(), "SkinFace"), skins_->skinColors[3]);
  EXPECT_NE(hero->slotView(0), nullptr);
  EXPECT_FALSE(Shown(hero->node().Find("Model/Body/Head/Hair"))) << "the stored helmet is on";
}

TEST_F(HeroesSpawnerTest, AnIdOutsideTheListIsAnError) {
  LogCapture log;
  Data::Hero data;
  // The two ids lie just outside either end of the list.
  for (int id : {-1, static_cast<int>(spawner_->heroes.size())}) {
    EXPECT_EQ(spawner_->Spawn(runtime(), id, data, glm::vec3(0.0f), glm::quat(1, 0, 0, 0)), nullptr) << id;
  }
  EXPECT_TRUE(log.Contains("HeroesSpawner: no hero -1 among the 1 listed"));
  // With one hero listed, the size used as an id is 1. Adding a hero to the list changes the count
  // in both messages and the id in this one.
  EXPECT_TRUE(log.Contains("HeroesSpawner: no hero 1 among the 1 listed"));
  // Id 0 is within this list, so the null result must come from the template name that cannot be
  // found.
  HeroesSpawner broken{{"SkinnedNothing"}};
  EXPECT_EQ(broken.Spawn(runtime(), 0, glm::vec3(0.0f), glm::quat(1, 0, 0, 0)), nullptr) << "a missing template";
}

TEST_F(HeroesSpawnerTest, TheMigrationResetsAnUnfinishedGamesSkinAndTheHeroShowsTheDefault) {
  struct Case {
    Data::Dungeon::Stage stage;
    bool reset;
  };
  for (const Case& c : {Case{Data::Dungeon::Stage::InProgress, true}, Case{Data::Dungeon::Stage::Completed, false}}) {
    // Type 1, so the chosen skin differs in build from the default of type 0 and the body alone
    // shows whether the reset happened.
    const Data::Hero::Skin chosen{1, 3, 2, 1, 2};
    runtime().store().SetString(GameResources::DATA_KEY, StoredGame(chosen, c.stage));
    // The first case leaves this key at 1; deleting it lets the second case start as a store the
    // patch has not touched.
    runtime().store().DeleteKey("patch.default.skin");
    auto* patch = runtime().scene().CreateNode("Boot")->AddComponent<DefaultSkinPatch>();
    patch->id = "patch.default.skin";
    patch->Apply();
    runtime_.Run(1);
    // The patch is marked as done in both cases, also when a completed game's skin is left alone.
    EXPECT_EQ(runtime().store().GetInt("patch.default.skin"), 1);

    LoadResult<Data> loaded = Data::Load(runtime().store().GetString(GameResources::DATA_KEY));
    ASSERT_TRUE(loaded);
    Data::Hero& record = loaded.value->dungeon().hero();
    EXPECT_EQ(record.skin, c.reset ? skins_->GetDefaultSkinData(0) : chosen);
    HeroController* hero = spawner_->Spawn(runtime(), 0, record, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    ASSERT_NE(hero, nullptr);
    runtime_.Run(1);
    EXPECT_EQ(Find(hero->node(), "HeroBodyBroad.Body") != nullptr, c.reset);
    EXPECT_EQ(hero->slotView(0) != nullptr, true) << "the gear is untouched";
    // The hero and the patch node are removed, with a frame to let them go, so the next case
    // starts without them.
    hero->node().Destroy();
    patch->node().Destroy();
    runtime_.Run(1);
  }
}

}  // namespace
}  // namespace lf
