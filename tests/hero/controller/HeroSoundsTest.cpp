// The hero's sounds: his view's wound, death, skill and footstep sounds (at the animator's step
// events, or by distance walked without them), the shipped hero's wiring of them, and the items'
// clips played through the sound manager when he picks things up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hero/controller/HeroController.h"
#include "hero/controller/HeroView.h"
#include "hero/skin/HeroSkinConfig.h"
#include "loot/LootWorldFixture.h"
#include "loot/world/LocationItems.h"
#include "loot/world/PickupItem.h"
#include "platform/animation/Animator.h"
#include "presentation/effects/PlayedClips.h"
#include "presentation/sound/SoundEffect.h"
#include "units/status/StatusEffectsController.h"

namespace lf {
namespace {

// Tests listen by counting how many copies of a clip are sounding at the moment. A clip plays on
// for a while, so Quiet has to come before an action whose sound is to be counted, or the previous
// one is counted again.
class HeroSoundsTest : public test::LootWorldTest {
 protected:
  long Sounding(const char* clip) { return test::Sounding(runtime_.audio(), runtime_.silentAudio(), clip); }
  void Quiet() { runtime_.Run(240); }  // whatever sounded has ended

  // A sound effect of one clip on a child of the view.
  SoundEffect* Sound(HeroView& view, const char* name, const char* clip) {
    Node* node = runtime().scene().CreateNode(name, &view.node());
    node->AddComponent<AudioSource>();
    auto* effect = node->AddComponent<SoundEffect>();
    effect->audioClips = {clip};
    return effect;
  }
  // A view without an animator, with its four sounds.
  HeroView& MakeView() {
    auto* view = runtime().scene().CreateNode("HeroView")->AddComponent<HeroView>();
    view->woundEffect = Sound(*view, "Wound", "HeroHurt");
    view->dieEffect = Sound(*view, "Death", "HeroDeath");
    view->skillEffect = Sound(*view, "Skill", "SkillKnockdown");
    view->stepEffect = Sound(*view, "Step", "Step");
    runtime_.Run(1);
    view->Init();
    return *view;
  }
};

TEST_F(HeroSoundsTest, WoundDeathAndSkillSoundOnceWhenTheyHappen) {
  HeroView& view = MakeView();
  const struct {
    const char* what;
    std::function<void()> act;
    const char* clip;
    long expected;
  } cases[] = {
      {"a blow that shows", [&] { view.Hit(0.4f, glm::vec3(0, 0, 1), false); }, "HeroHurt", 1},
      {"a blow of nothing", [&] { view.Hit(0.0f, glm::vec3(0, 0, 1), false); }, "HeroHurt", 0},
      {"death", [&] { view.Die(); }, "HeroDeath", 1},
      {"the skill", [&] { view.UseSkill(0); }, "SkillKnockdown", 1},
  };
  // The cases share one view and run in order, with death after the blows. Both blows use the same
  // clip, so without the silence before each case the blow of nothing could count the sound of the
  // one before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Quiet();
    c.act();
    EXPECT_EQ(Sounding(c.clip), c.expected);
  }
}

TEST_F(HeroSoundsTest, WithoutStepEventsStepsComeByDistanceWalkedWhileRunning) {
  HeroView& view = MakeView();
  view.stepDistance = 1.0f;
  Quiet();
  view.SetRunning(true);
  const auto walk = [&](float x) {
    view.node().SetPosition(glm::vec3(x, 0.0f, 0.0f));
    runtime_.Run(3);
  };
  walk(0.6f);
  EXPECT_EQ(Sounding("Step"), 0) << "not a whole step yet";
  walk(1.1f);
  EXPECT_EQ(Sounding("Step"), 1);
  Quiet();
  // A leap of 10.9 units in one go would be ten steps if it counted as walking; a move that large
  // must make no sound at all.
  walk(12.0f);
  EXPECT_EQ(Sounding("Step"), 0) << "a jump (teleport, respawn) is no walk";
  // The next move of 1.5 units is longer than a step, so only the fact that he is not running
  // keeps it silent.
  view.SetRunning(false);
  walk(13.5f);
  EXPECT_EQ(Sounding("Step"), 0) << "carried while standing";
}

// A body type's voice (Skins.json "audioConfig") replaces the view's wound, death and skill clips;
// a list it leaves empty keeps the template's, and a type out of range speaks with type 0's voice.
TEST_F(HeroSoundsTest, TheSkinsVoiceReplacesTheClipsItNames) {
  // Type 0 names skill and wound clips but no death clip; type 1 has no audioConfig at all.
  // Between them they cover a partly filled voice and an empty one.
  JsonErrors errors;
  const HeroSkinConfig skins = HeroSkinConfig::Read(JsonReader(Json::parse(R"({
    "skinColors": ["#ffffff"], "hairColors": ["#000000"],
    "skinConfigs": [
      {"defaultSkin": {"type": 0}, "hairMeshes": ["H"], "faceTextures": ["F"],
       "audioConfig": {"selectClip": "Hi", "chargeClips": ["Shout1", "Shout2"], "woundClips": ["Ouch"]}},
      {"defaultSkin": {"type": 1}, "hairMeshes": ["H"], "faceTextures": ["F"]}]})"), errors, "skins"));
  ASSERT_TRUE(errors.ok()) << errors.First();
  EXPECT_EQ(skins.AudioConfig(0).selectClip, "Hi");
  // Two types are configured, so 7 is beyond the end and gets type 0's clips.
  EXPECT_EQ(skins.AudioConfig(7).woundClips, std::vector<std::string>{"Ouch"}) << "out of range: type 0";
  EXPECT_TRUE(skins.AudioConfig(1).chargeClips.empty()) << "no voice";

  HeroView& view = MakeView();
  view.SetSoundEffects(skins.AudioConfig(0));
  EXPECT_EQ(view.woundEffect->audioClips, std::vector<std::string>{"Ouch"});
  EXPECT_EQ(view.skillEffect->audioClips, (std::vector<std::string>{"Shout1", "Shout2"}));
  EXPECT_EQ(view.dieEffect->audioClips, std::vector<std::string>{"HeroDeath"}) << "no death clips: the template's";
  // An empty voice changes nothing, so the clip set by the previous call stays; it does not go
  // back to the template's HeroHurt. Order matters when voices are applied to the same view one
  // after another.
  view.SetSoundEffects(skins.AudioConfig(1));
  EXPECT_EQ(view.woundEffect->audioClips, std::vector<std::string>{"Ouch"});
}

TEST_F(HeroSoundsTest, TheShippedHeroNamesHisSoundsAndStepsAtHisAnimationsEvents) {
  Node* node = runtime().Instantiate("Hero");
  ASSERT_NE(node, nullptr);
  HeroView* view = node->GetComponent<HeroView>();
  ASSERT_NE(view, nullptr);
  // Compares the template's own references and clips field by field. A sound that is not wired up
  // stops the test before its clips are read.
  const struct {
    const char* field;
    const Weak<SoundEffect>& effect;
    std::vector<std::string> clips;
  } sounds[] = {{"woundEffect", view->woundEffect, {"HeroHurt"}},
                {"dieEffect", view->dieEffect, {"HeroDeath"}},
                {"skillEffect", view->skillEffect, {"SkillKnockdown"}},
                {"stepEffect", view->stepEffect, {"Step"}}};
  for (const auto& sound : sounds) {
    SCOPED_TRACE(sound.field);
    ASSERT_TRUE(sound.effect);
    EXPECT_EQ(sound.effect->audioClips, sound.clips);
  }

  // The run cycle's "OnStep" events: steps while running, none while standing.
  view->Init();
  Quiet();
  EXPECT_EQ(Sounding("Step"), 0);
  view->SetRunning(true);
  bool stepped = false;
  // The step event falls somewhere in the run cycle, so each frame is checked until the first step
  // is heard, for at most 90 frames. One check at the end could miss a clip that had already
  // finished.
  for (int frame = 0; frame < 90 && !stepped; ++frame) {
    runtime_.Run(1);
    stepped = Sounding("Step") > 0;
  }
  EXPECT_TRUE(stepped);
}

TEST_F(HeroSoundsTest, PickedUpItemsSoundTheirClipThroughTheSoundManager) {
  JsonErrors errors;
  // The shipped catalogue replaces the test one, because the clips under test are named by the
  // real items. The hero is then given this same catalogue.
  WorldItems::Find(runtime())->SetCatalogue(ItemsResources::Load(runtime().resources(), errors));
  ASSERT_TRUE(errors.ok()) << errors.First();
  Data::Hero data;
  data.energy = 100.0f;
  Node* node = runtime().scene().CreateNode("Hero");
  node->AddComponent<StatusEffectsController>();
  node->AddComponent<HeroView>();
  auto* hero = node->AddComponent<HeroController>();
  for (EquipmentSlot type : {EquipmentSlot::Head, EquipmentSlot::MainHand, EquipmentSlot::Hand, EquipmentSlot::Body}) {
    hero->equipmentSlots.push_back({type, runtime().scene().CreateNode(std::string(SlotName(type)), node), ""});
  }
  hero->SetProgressSystem(std::make_shared<HeroProgressSystem>());
  hero->SetCatalogue(WorldItems::Find(runtime())->sharedCatalogue());
  hero->autoEquip = false;
  hero->Init(data);
  hero->InitLocation(*room_, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  room_->SetHero(*node);

  for (const auto& [item, clip] : {std::pair{"ItemPotionSmall", "ItemPickUp"}, std::pair{"ItemCoinGold", "Coin"}}) {
    SCOPED_TRACE(item);
    Quiet();
    auto* pickup = dynamic_cast<PickupItem*>(items().Instantiate(item, glm::vec3(0.5f, 0, 0), glm::quat(1, 0, 0, 0)));
    ASSERT_NE(pickup, nullptr);
    LocationItems::Of(*room_).AddItem(*pickup, false);
    pickup->Interact(hero->node());
    bool heard = false;
    // The sound comes with the delayed moment of taking, not with Interact, so every frame is
    // checked. Exactly one copy is asked for: the same clip started twice at once would not pass.
    for (int frame = 0; frame < 60 && !heard; ++frame) {
      runtime_.Run(1);
      heard = Sounding(clip) == 1;
    }
    EXPECT_TRUE(heard);
  }
}

}  // namespace
}  // namespace lf
