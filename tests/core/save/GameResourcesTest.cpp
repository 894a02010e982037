#include <gtest/gtest.h>

#include "core/save/DefaultSkinPatch.h"
#include "core/save/GameResources.h"
#include "core/scenes/CoreComponents.h"
#include "platform/log/Log.h"
#include "platform/scene/RuntimeTestFixture.h"

namespace lf {
namespace {

class GameResourcesTest : public ::testing::Test, public test::RuntimeFixture {
 protected:
  GameResourcesTest() {
    RegisterCoreComponents(registry_);
    WriteContent("templates/GameResources.json", R"({"components": [{"type": "GameResources"}]})");
    WriteContent("heroes/Skins.json", R"({"skinColors": ["#ffffff", "#a08060"], "hairColors": ["#000000"],
        "skinConfigs": [{"defaultSkin": {"type": 0, "bodyColor": 1}, "hairMeshes": ["a"], "faceTextures": ["b"]}]})");
    WriteContent("scenes/Next.json", R"({"objects": []})");
  }

  // A stored game with one hero whose skin is not the default one.
  void StoreGame(Data::Dungeon::Stage stage) {
    Data data(3);
    Data::Hero hero;
    hero.title = "Ada";
    hero.skin = {0, 0, 0, 0, 0};
    data.StartGame(hero, 0, 15);
    data.dungeon().stage = stage;
    store_.SetString(GameResources::DATA_KEY, data.Save());
  }
};

TEST_F(GameResourcesTest, AcquireCreatesLoadsAndSurvivesSceneLoads) {
  StoreGame(Data::Dungeon::Stage::InProgress);
  bool loaded = false;
  GameResources* resources = GameResources::Acquire(runtime(), &loaded);
  ASSERT_NE(resources, nullptr);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(resources->node().name(), "GameResources");
  EXPECT_EQ(resources->data.dungeon().hero().title, "Ada");

  resources->data.dungeon().hero().location.MoveToLevel(3);  // a transition lives in memory only
  ASSERT_TRUE(runtime().LoadSceneNow("Next"));
  GameResources* found = GameResources::Find(runtime());
  EXPECT_EQ(found, resources);
  EXPECT_TRUE(found->data.dungeon().hero().location.transition.has_value());
}

TEST_F(GameResourcesTest, SaveWritesTheWholeDocumentAndFlushes) {
  GameResources* resources = GameResources::Acquire(runtime());
  Data::Hero hero;
  hero.money = 42;
  resources->data.StartGame(hero, 0, 15);
  ASSERT_TRUE(resources->Save());
  EXPECT_EQ(store_.flushCount(), 1);
  auto reread = Data::Load(store_.GetString(GameResources::DATA_KEY));
  ASSERT_TRUE(reread);
  EXPECT_EQ(reread.value->dungeon().hero().money, 42);
}

TEST_F(GameResourcesTest, UnreadableDocumentIsKeptAsideAndTheGameStartsAfresh) {
  StoreGame(Data::Dungeon::Stage::InProgress);
  std::string whole = store_.GetString(GameResources::DATA_KEY);
  std::string truncated = whole.substr(0, whole.size() / 2);
  store_.SetString(GameResources::DATA_KEY, truncated);

  LogCapture log;
  bool loaded = true;
  GameResources* resources = GameResources::Acquire(runtime(), &loaded);
  EXPECT_FALSE(loaded);
  EXPECT_TRUE(resources->data.dungeon().heroes.empty());
  EXPECT_FALSE(resources->hasSavedData());
  EXPECT_EQ(store_.GetString(GameResources::UNREADABLE_KEY), truncated);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("game.resources.data.unreadable"), std::string::npos);

  // A second broken document does not overwrite the first backup.
  store_.SetString(GameResources::DATA_KEY, "{\"dungeons\": 5}");
  EXPECT_FALSE(resources->Load());
  EXPECT_EQ(store_.GetString(GameResources::UNREADABLE_KEY), truncated);
  EXPECT_EQ(store_.GetString(std::string(GameResources::UNREADABLE_KEY) + ".2"), "{\"dungeons\": 5}");
}

TEST_F(GameResourcesTest, DocumentStoredAsANumberIsKeptAside) {
  store_.SetInt(GameResources::DATA_KEY, 12);
  GameResources* resources = GameResources::Instantiate(runtime());
  EXPECT_FALSE(resources->Load());
  EXPECT_EQ(store_.GetString(GameResources::UNREADABLE_KEY), "12");
}

class DefaultSkinPatchTest : public GameResourcesTest {
 protected:
  DefaultSkinPatch* MakePatch() {
    auto* patch = runtime().scene().CreateNode("Boot")->AddComponent<DefaultSkinPatch>();
    patch->id = "patch.skin";
    return patch;
  }
  Data::Hero::Skin StoredSkin() {
    return Data::Load(store_.GetString(GameResources::DATA_KEY)).value->dungeon().hero().skin;
  }
};

TEST_F(DefaultSkinPatchTest, GivesAnUnfinishedGameTheDefaultSkinOnce) {
  StoreGame(Data::Dungeon::Stage::InProgress);
  DefaultSkinPatch* patch = MakePatch();
  patch->Apply();
  EXPECT_EQ(StoredSkin(), (Data::Hero::Skin{0, 1, 0, 0, 0}));
  EXPECT_TRUE(patch->applied());
  runtime().EndOfFrame();
  EXPECT_EQ(GameResources::Find(runtime()), nullptr);  // the temporary holder is gone

  StoreGame(Data::Dungeon::Stage::InProgress);
  patch->Apply();  // already applied: nothing changes
  EXPECT_EQ(StoredSkin(), (Data::Hero::Skin{0, 0, 0, 0, 0}));
}

TEST_F(DefaultSkinPatchTest, LeavesAFinishedGameAloneButMarksItself) {
  StoreGame(Data::Dungeon::Stage::Completed);
  DefaultSkinPatch* patch = MakePatch();
  patch->Apply();
  EXPECT_EQ(StoredSkin(), (Data::Hero::Skin{0, 0, 0, 0, 0}));
  EXPECT_TRUE(patch->applied());
}

TEST_F(DefaultSkinPatchTest, WithNoStoredGameOnlyMarksItself) {
  DefaultSkinPatch* patch = MakePatch();
  patch->Apply();
  EXPECT_TRUE(patch->applied());
  EXPECT_FALSE(store_.HasKey(GameResources::DATA_KEY));
  EXPECT_EQ(store_.GetInt("patch.skin"), 1);
}

}  // namespace
}  // namespace lf
