/*
 * Exercises what happens around scene changes: the pool of reusable nodes, the pause, the requests
 * to load a scene and the boot sequence. Scene requests are only noted when made and carried out
 * at the end of the frame, so the tests step the runtime before looking at the active scene. The
 * pool lives inside a scene and is lost with it, while the pause is runtime state and carries
 * over.
 */
#include <gtest/gtest.h>

#include "core/save/GameResources.h"
#include "core/scenes/CoreComponents.h"
#include "core/scenes/Game.h"
#include "core/scenes/SceneResources.h"
#include "platform/scene/RuntimeTestFixture.h"

namespace lf {
namespace {

class ScenesTest : public ::testing::Test, public test::RuntimeFixture {
 protected:
  ScenesTest() {
    RegisterCoreComponents(registry_);
    // The template's inner name differs from its file name, so the pool test can tell which of the
    // two the copies receive.
    WriteContent("templates/Spark.json", R"({"name": "NotTheName"})");
    WriteContent("scenes/Menu.json", R"({"objects": []})");
    WriteContent("scenes/Town.json", R"({"objects": []})");
  }
};

TEST_F(ScenesTest, PoolReusesIdleInstancesAndMakesNewCopiesNamedLikeTheTemplate) {
  Node* first = SceneResources::Pop(runtime(), "Spark", {1, 0, 0}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "Spark");
  first->SetActive(false);
  SceneResources::Push(runtime(), *first);

  // One idle instance is in the pool: this call takes it, and the next finds the pool empty and
  // has to build a copy.
  Node* reused = SceneResources::Pop(runtime(), "Spark", {2, 0, 0}, glm::quat(1, 0, 0, 0));
  Node* fresh = SceneResources::Pop(runtime(), "Spark", {3, 0, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(reused, first);
  EXPECT_FALSE(reused->activeSelf());  // returned as it was; the caller activates it
  EXPECT_EQ(reused->position(), glm::vec3(2, 0, 0));
  EXPECT_NE(fresh, first);
  EXPECT_EQ(fresh->name(), "Spark");
}

TEST_F(ScenesTest, PoolDiesWithItsSceneAndTheNextSceneStartsAFreshOne) {
  Node* spark = SceneResources::Pop(runtime(), "Spark", {}, glm::quat(1, 0, 0, 0));
  SceneResources::Push(runtime(), *spark);
  // A weak reference becomes empty when its node is destroyed, so it can be tested after the scene
  // is gone, where a raw pointer would dangle.
  Weak<Node> pushed(spark);
  ASSERT_TRUE(runtime().LoadSceneNow("Town"));
  EXPECT_FALSE(pushed);
  Node* next = SceneResources::Pop(runtime(), "Spark", {}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(runtime().scene().FindComponent<SceneResources>()->IdleCount("Spark"), 0u);
}

TEST_F(ScenesTest, PauseIsNotCounted) {
  Game::SetPause(runtime(), true);
  Game::SetPause(runtime(), true);
  EXPECT_EQ(runtime().timeScale(), 0.0f);
  // Two pauses are undone by one release, so callers cannot nest pauses and expect the outer one
  // to hold.
  Game::SetPause(runtime(), false);
  EXPECT_EQ(runtime().timeScale(), 1.0f);
}

TEST_F(ScenesTest, PauseSurvivesASceneLoad) {
  Game::SetPause(runtime(), true);
  SceneLoader::LoadTown(runtime());
  runtime().Frame(0.02f);
  EXPECT_EQ(runtime().activeSceneName(), "Town");
  EXPECT_EQ(runtime().timeScale(), 0.0f);
}

TEST_F(ScenesTest, LoadersAskForTheirScenesAtTheEndOfTheFrame) {
  ASSERT_TRUE(runtime().LoadSceneNow("Town"));
  SceneLoader::LoadMenu(runtime());
  EXPECT_FALSE(SceneLoader::isMenuLoaded(runtime()));
  runtime().EndOfFrame();
  EXPECT_TRUE(SceneLoader::isMenuLoaded(runtime()));
  // Index 2 stands for Town here. The Restart below replaces this pending request, as only one
  // scene can be pending.
  Game::LoadScene(runtime(), 2);
  EXPECT_EQ(runtime().pendingScene(), "Town");
  Game::Restart(runtime());
  EXPECT_EQ(runtime().pendingScene(), "Menu");
}

// The real boot scene: migrations run, then the menu loads; a stored game is left readable.
class BootTest : public ::testing::Test {
 protected:
  // Uses the game's real content directory instead of files written by the test, so broken boot
  // content fails here.
  BootTest() : resources_(test::ContentDir()) { RegisterCoreComponents(registry_); }
  ComponentRegistry registry_;
  MemoryStore store_;
  Resources resources_;
};

TEST_F(BootTest, BootRunsTheMigrationsThenLoadsTheMenu) {
  Runtime runtime(store_, resources_, registry_);
  ASSERT_TRUE(runtime.LoadSceneNow("Boot"));
  // A single frame must be enough for the patch to run and for the requested menu to be loaded at
  // its end.
  runtime.Frame(1.0f / 60.0f);
  EXPECT_EQ(runtime.activeSceneName(), "Menu");
  EXPECT_EQ(store_.GetInt("patch.default.skin"), 1);
  EXPECT_EQ(GameResources::Find(runtime), nullptr);  // the menu loads the document itself
  EXPECT_EQ(runtime.settings().targetFrameRate, 60);
}

}  // namespace
}  // namespace lf
