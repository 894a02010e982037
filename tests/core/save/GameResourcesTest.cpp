/*
 * Checks how the saved game travels between the key-value store and the GameResources component,
 * and how a one-time patch rewrites the skin in it. The fixture puts small templates and
 * catalogues in place, a helper writes a stored game as text, and the tests then acquire or
 * instantiate the holder and compare its tree in memory with what the store holds. The recurring
 * rule is that stored text which would be lost or changed must first be copied under a second key,
 * and that a failed copy blocks the write. Several checks therefore depend on order: the backup is
 * inspected before Save is called, and again after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/save/DefaultSkinPatch.h"
#include "core/save/GameResources.h"
#include "core/scenes/CoreComponents.h"
#include "platform/log/Log.h"
#include "platform/scene/RuntimeTestFixture.h"

namespace lf {
namespace {

// The runtime, the store and the component registry come from RuntimeFixture; this class adds only
// the content that the save code looks up.
class GameResourcesTest : public ::testing::Test, public test::RuntimeFixture {
 protected:
  GameResourcesTest() {
    RegisterCoreComponents(registry_);
    WriteContent("templates/GameResources.json", R"({"components": [{"type": "GameResources"}]})");
    // The list lengths set the index limits: two skin colours allow bodyColor 0 and 1, while the
    // single hair colour, hair mesh and face allow only 0. The default bodyColor is 1 on purpose,
    // so the default skin {0, 1, 0, 0, 0} can be told apart from an all-zero one.
    WriteContent("heroes/Skins.json", R"({"skinColors": ["#ffffff", "#a08060"], "hairColors": ["#000000"],
        "skinConfigs": [{"defaultSkin": {"type": 0, "bodyColor": 1}, "hairMeshes": ["a"], "faceTextures": ["b"]}]})");
    WriteContent("scenes/Next.json", R"({"objects": []})");
  }

  // A stored game with one hero whose skin is not the default one.
  void StoreGame(Data::Dungeon::Stage stage) {
    Data data(3);
    Data::Hero hero;
    hero.title = "Ada";
    // Every index is valid in the catalogue, so loading leaves this skin as it is; it differs from
    // the default only in bodyColor, 0 instead of 1.
    hero.skin = {0, 0, 0, 0, 0};
    data.StartGame(hero, 0, 15);
    data.dungeon().stage = stage;
    store_.SetString(GameResources::DATA_KEY, data.Save());
  }
};

TEST_F(GameResourcesTest, AcquireCreatesLoadsAndSurvivesSceneLoads) {
  StoreGame(Data::Dungeon::Stage::InProgress);
  // Starts as the opposite of the expected answer, so the check below passes only if Acquire
  // writes the flag.
  bool loaded = false;
  GameResources* resources = GameResources::Acquire(runtime(), &loaded);
  ASSERT_NE(resources, nullptr);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(resources->node().name(), "GameResources");
  EXPECT_EQ(resources->data.dungeon().hero().title, "Ada");

  resources->data.dungeon().hero().location.MoveToLevel(3);  // a transition lives in memory only
  // Nothing was saved after the move, so a holder rebuilt from the store would have lost the
  // transition. Finding the same pointer with the transition still set shows that the object
  // itself outlived the scene.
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
  // One Save means one flush, so the document does not wait in the store for a later write-out.
  EXPECT_EQ(store_.flushCount(), 1);
  auto reread = Data::Load(store_.GetString(GameResources::DATA_KEY));
  ASSERT_TRUE(reread);
  EXPECT_EQ(reread.value->dungeon().hero().money, 42);
}

TEST_F(GameResourcesTest, UnreadableDocumentIsKeptAsideAndTheGameStartsAfresh) {
  StoreGame(Data::Dungeon::Stage::InProgress);
  std::string whole = store_.GetString(GameResources::DATA_KEY);
  // Half of a valid document leaves its brackets open, which makes the text unparsable rather than
  // merely incomplete.
  std::string truncated = whole.substr(0, whole.size() / 2);
  store_.SetString(GameResources::DATA_KEY, truncated);

  LogCapture log;
  // Starts true so that Acquire has to clear it; the holder is still returned, with an empty game
  // in it.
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
  // Load runs again on the same holder while the unreadable key is already taken, so the new text
  // goes to the same key with ".2" appended.
  EXPECT_FALSE(resources->Load());
  EXPECT_EQ(store_.GetString(GameResources::UNREADABLE_KEY), truncated);
  EXPECT_EQ(store_.GetString(std::string(GameResources::UNREADABLE_KEY) + ".2"), "{\"dungeons\": 5}");
}

TEST_F(GameResourcesTest, DocumentStoredAsANumberIsKeptAside) {
  // The key exists but holds an integer, not text. The copy is kept in text form, which is why
  // \"12\" is expected and not an empty string.
  store_.SetInt(GameResources::DATA_KEY, 12);
  GameResources* resources = GameResources::Instantiate(runtime());
  EXPECT_FALSE(resources->Load());
  EXPECT_EQ(store_.GetString(GameResources::UNREADABLE_KEY), "12");
}

// A stored game with the hero in the town, written by hand so that it can hold what the writer never writes.
std::string Document(const std::string& slot0, const std::string& slot1 = "{}", const std::string& rest = "") {
  // Builds three slots, of which the last is empty in each document. The rest argument is pasted
  // after selectedSlot and must bring its own leading comma: Document("{}", HERO_IN_TOWN) selects
  // slot 0 while the hero sits in slot 1, and a rest of ,"version":7 adds one more top-level key.
  return R"({"dungeons":[)" + slot0 + "," + slot1 + R"(,{}],"selectedSlot":0)" + rest + "}";
}
// Most hero fields are left out. Loading this from slot 0 reports no repairs, so absent fields
// alone do not count as damage.
const std::string HERO_IN_TOWN = R"({"heroes":[{"title":"Ada","location":{"level":-1}}],"stage":1})";

TEST_F(GameResourcesTest, AGameInAnotherSlotIsMovedToSlotZeroAndTheStoredTextIsKeptFirst) {
  // Slot 0 is selected but empty, and the only hero is in slot 1, so loading has to move the game
  // before dungeon().hero() can reach it.
  const std::string stored = Document("{}", HERO_IN_TOWN);
  store_.SetString(GameResources::DATA_KEY, stored);
  LogCapture log;
  GameResources* resources = GameResources::Instantiate(runtime());
  ASSERT_TRUE(resources->Load());
  EXPECT_EQ(resources->data.selectedSlot, 0);
  EXPECT_EQ(resources->data.dungeon().hero().title, "Ada");
  ASSERT_EQ(resources->repairs().size(), 1u);
  EXPECT_NE(resources->repairs()[0].find("moved to slot 0"), std::string::npos);
  // Checked before Save: the copy has to exist as soon as Load has changed the tree, because the
  // next Save replaces the original text.
  EXPECT_EQ(store_.GetString(GameResources::BACKUP_KEY), stored);
  EXPECT_FALSE(resources->setAside());
  ASSERT_TRUE(resources->Save());
  EXPECT_EQ(Data::Load(store_.GetString(GameResources::DATA_KEY)).value->dungeons[0].heroes[0].title, "Ada");
  EXPECT_EQ(store_.GetString(GameResources::BACKUP_KEY), stored);
}

TEST_F(GameResourcesTest, ADocumentWithoutAnyHeroIsSetAsideWithTheUnreadableTag) {
  // This is well-formed JSON with a known layout, but no slot has a hero to play, so it is handled
  // like an unreadable document.
  const std::string stored = Document(R"({"heroIndex":2,"time":5.0})");
  store_.SetString(GameResources::DATA_KEY, stored);
  LogCapture log;
  GameResources* resources = GameResources::Instantiate(runtime());
  EXPECT_FALSE(resources->Load());
  EXPECT_TRUE(resources->setAside());
  EXPECT_FALSE(resources->hasSavedData());
  EXPECT_EQ(store_.GetString(GameResources::UNREADABLE_KEY), stored);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find(GameResources::UNREADABLE_TAG), std::string::npos);
}

TEST_F(GameResourcesTest, AStoreThatCannotWriteKeepsTheUnreadableOriginalInPlaceAndNothingIsSavedOverIt) {
  store_.SetString(GameResources::DATA_KEY, "{\"dungeons\": 5}");
  // Switched on only after the broken document is stored; otherwise there would be nothing for
  // Load to preserve.
  store_.SetFailWrites(true);
  GameResources* resources = GameResources::Instantiate(runtime());
  EXPECT_FALSE(resources->Load());
  // The copy failed, so the holder must not claim that it was set aside. The original key is then
  // the only place where the text exists.
  EXPECT_FALSE(resources->setAside());
  EXPECT_EQ(store_.GetString(GameResources::DATA_KEY), "{\"dungeons\": 5}");
  EXPECT_FALSE(store_.HasKey(GameResources::UNREADABLE_KEY));

  // The scene starts a new game; while the original cannot be kept, it is not written over.
  resources->data.StartGame(Data::Hero(), 0, 15);
  EXPECT_FALSE(resources->Save());
  store_.SetFailWrites(false);
  EXPECT_EQ(store_.GetString(GameResources::DATA_KEY), "{\"dungeons\": 5}");
  // Once the store writes again the original is kept aside first, then the new game is saved.
  ASSERT_TRUE(resources->Save());
  // The original text can only be here if Save copied it before writing the new game over the data
  // key.
  EXPECT_EQ(store_.GetString(GameResources::UNREADABLE_KEY), "{\"dungeons\": 5}");
  EXPECT_TRUE(Data::Load(store_.GetString(GameResources::DATA_KEY)).ok());
}

TEST_F(GameResourcesTest, AStoredGameThatCannotBeCopiedIsNotReplacedBySave) {
  StoreGame(Data::Dungeon::Stage::InProgress);
  const std::string stored = store_.GetString(GameResources::DATA_KEY);
  GameResources* resources = GameResources::Instantiate(runtime());
  store_.SetFailWrites(true);
  // The failure has to be remembered by the holder: the later Save is expected to make this copy
  // itself although nobody asks for it again.
  EXPECT_FALSE(resources->KeepStoredCopy("a new game replaces it"));
  // The tree in memory no longer has anything of the old game, so the store holds its only copy.
  resources->data = Data(3);
  resources->data.StartGame(Data::Hero(), 0, 15);
  store_.SetFailWrites(false);
  store_.SetString("probe", "x");  // the store writes again, but the copy was never made
  ASSERT_TRUE(resources->Save());
  EXPECT_EQ(store_.GetString(GameResources::BACKUP_KEY), stored);
  EXPECT_NE(store_.GetString(GameResources::DATA_KEY), stored);
}

TEST_F(GameResourcesTest, KeysThisVersionDoesNotKnowAreKeptUnderTheBackupKeyBeforeTheFirstSave) {
  const std::string stored = Document(HERO_IN_TOWN, "{}", R"(,"version":7)");
  store_.SetString(GameResources::DATA_KEY, stored);
  GameResources* resources = GameResources::Instantiate(runtime());
  ASSERT_TRUE(resources->Load());
  // No repair was needed, so the unknown key by itself must be what causes the backup.
  EXPECT_TRUE(resources->repairs().empty());
  EXPECT_EQ(store_.GetString(GameResources::BACKUP_KEY), stored);
  ASSERT_TRUE(resources->Save());
  // The writer puts out only the fields it knows and drops "version", which leaves the backup as
  // the one place that still has it.
  EXPECT_EQ(store_.GetString(GameResources::DATA_KEY).find("version"), std::string::npos);
  EXPECT_EQ(store_.GetString(GameResources::BACKUP_KEY), stored);
}

TEST_F(GameResourcesTest, ValuesThatAreNotFiniteAreSavedWithTheirLastGoodValues) {
  StoreGame(Data::Dungeon::Stage::InProgress);
  GameResources* resources = GameResources::Instantiate(runtime());
  ASSERT_TRUE(resources->Load());
  // A reference into the holder's own tree, so the bad values below reach Save and its corrections
  // can be read back through the same name.
  Data::Hero& hero = resources->data.dungeon().hero();
  hero.injury = 0.25f;
  ASSERT_TRUE(resources->Save());  // the last good injury is now 0.25
  // Three fields go bad before one Save, yet a single log line is expected for them, and it has to
  // give the path of the injury field.
  hero.injury = std::nanf("");
  hero.location.position.x = INFINITY;
  hero.location.rotation.w = -INFINITY;
  LogCapture log;
  ASSERT_TRUE(resources->Save());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("dungeons[0].heroes[0].injury"), std::string::npos);
  const Data::Hero stored = Data::Load(store_.GetString(GameResources::DATA_KEY)).value->dungeon().hero();
  EXPECT_EQ(stored.injury, 0.25f);
  // These two were not changed between loading and the bad values, so their last good values are
  // the loaded ones: 0 for x and 1 for w.
  EXPECT_EQ(stored.location.position.x, 0.0f);
  EXPECT_EQ(stored.location.rotation.w, 1.0f);
  EXPECT_EQ(hero.injury, 0.25f);  // the tree in memory holds the kept value too
  log.Clear();
  // The previous Save replaced the bad values in memory as well, so this one finds nothing to
  // correct and stays silent.
  ASSERT_TRUE(resources->Save());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(GameResourcesTest, SkinIndicesBeyondTheCatalogueAreResetToTheDefaultSkin) {
  struct Case {
    Data::Hero::Skin stored;
    Data::Hero::Skin loaded;
  };
  // The catalogue: one body type (default bodyColor 1), 2 skin colours, 1 hair colour, 1 hair, 1 face.
  const Case cases[] = {
      {{0, 1, 0, 0, 0}, {0, 1, 0, 0, 0}},
      {{0, 2, 0, 0, 0}, {0, 1, 0, 0, 0}},
      {{0, 0, 1, 1, 1}, {0, 0, 0, 0, 0}},
      {{3, 0, 0, 0, 0}, {0, 1, 0, 0, 0}},
  };
  // In order: bodyColor 1 is the last valid index and stays; 2 is past the end and becomes the
  // default 1; the three trailing ones each exceed a list of one and become 0, while the valid
  // bodyColor 0 is kept and not turned into the default; type 3 has no configuration, so the whole
  // default skin is taken, including bodyColor 1.
  for (const Case& c : cases) {
    Data data(3);
    Data::Hero hero;
    hero.location.level = Data::Hero::Location::TOWN;
    hero.skin = c.stored;
    data.StartGame(hero, 0, 15);
    store_.SetString(GameResources::DATA_KEY, data.Save());
    GameResources* resources = GameResources::Instantiate(runtime());
    ASSERT_TRUE(resources->Load());
    EXPECT_EQ(resources->data.dungeon().hero().skin, c.loaded) << c.stored.type << c.stored.bodyColor;
    // A repair is reported exactly when the skin changed, so a valid skin must load without one.
    EXPECT_EQ(resources->repairs().empty(), c.stored == c.loaded);
    resources->Remove();
    // Lets the removal take effect, so the next case does not meet the holder of this one.
    runtime().EndOfFrame();
  }
}

// Shares the catalogue and StoreGame with the save tests, since the patch works on the same stored
// document.
class DefaultSkinPatchTest : public GameResourcesTest {
 protected:
  DefaultSkinPatch* MakePatch() {
    auto* patch = runtime().scene().CreateNode("Boot")->AddComponent<DefaultSkinPatch>();
    // The id doubles as the store key of the patch's marker, which is set to 1 once the patch has
    // run.
    patch->id = "patch.skin";
    return patch;
  }
  // Reads the skin from the stored text and not from a holder, so a change that was never saved
  // would be noticed.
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

  // Puts the all-zero skin back, so a second run of the patch would show up as bodyColor 1.
  StoreGame(Data::Dungeon::Stage::InProgress);
  patch->Apply();  // already applied: nothing changes
  EXPECT_EQ(StoredSkin(), (Data::Hero::Skin{0, 0, 0, 0, 0}));
}

TEST_F(DefaultSkinPatchTest, LeavesAFinishedGameAloneButMarksItself) {
  StoreGame(Data::Dungeon::Stage::Completed);
  DefaultSkinPatch* patch = MakePatch();
  patch->Apply();
  EXPECT_EQ(StoredSkin(), (Data::Hero::Skin{0, 0, 0, 0, 0}));
  // The marker is set even though nothing was changed, so the patch will not touch a later game
  // either.
  EXPECT_TRUE(patch->applied());
}

TEST_F(DefaultSkinPatchTest, WithNoStoredGameOnlyMarksItself) {
  DefaultSkinPatch* patch = MakePatch();
  patch->Apply();
  EXPECT_TRUE(patch->applied());
  // The patch must not leave an empty document behind, which would look like a stored game.
  EXPECT_FALSE(store_.HasKey(GameResources::DATA_KEY));
  EXPECT_EQ(store_.GetInt("patch.skin"), 1);
}

}  // namespace
}  // namespace lf
