// The menu's hero preview: a stored hero's look and gear, a look being edited, the questions of
// the customisation screen, the cast gesture and the slow sway.
#include <algorithm>

#include "hero/appearance/AppearanceFixture.h"
#include "hero/appearance/HeroPreviewController.h"
#include "hero/appearance/HeroPreviewView.h"
#include "platform/log/Log.h"

namespace lf {
namespace {

using test::AppearanceTest;

// Puts a HeroPreviewController on a bare stage node, feeds it records through Init, skins through
// Setup and the gesture through Select, then reads the result from the view it makes. MakePreview
// comes first in each test, because View reads preview_. Looks, gear and colours are looked up
// under the view's Model node and compared with the skin catalogue in skins_, not with fixed
// colour values. The sway and turn tests step frames and measure how far Model's forward direction
// has moved.
class HeroPreviewTest : public AppearanceTest {
 protected:
  HeroPreviewController& MakePreview() {
    Node* stage = runtime().scene().CreateNode("HeroStage");
    preview_ = stage->AddComponent<HeroPreviewController>();
    return *preview_;
  }
  // Called only after Setup or Init has given the controller a hero to show. The missing-template
  // test, where no view is expected, asks previewView() directly instead.
  HeroPreviewView& View() {
    HeroPreviewView* view = preview_->previewView();
    EXPECT_NE(view, nullptr);
    return *view;
  }
  HeroPreviewController* preview_ = nullptr;
};

TEST_F(HeroPreviewTest, AStoredHeroIsShownWithTheirLookAndGear) {
  Data::Hero data;
  // The order is type, body colour, face, hair, hair colour, so the 2 here is the index checked
  // against skinColors[2] below.
  data.skin = {0, 2, 1, 1, 3};  // scar, crop
  data.Equip(data.inventory.AddItem("ItemSwordIron", 0.0f, "", false), 1);
  data.Equip(data.inventory.AddItem("ItemShieldIron", 0.0f, "", false), 2);
  data.Equip(data.inventory.AddItem("ItemArmorIron", 0.0f, "", false), 3);
  // The index AddItem returns is not passed to Equip, so the helmet stays in the backpack and slot
  // 0 must remain empty.
  data.inventory.AddItem("ItemHelmetIron", 0.0f, "", false);  // carried, not worn
  HeroPreviewController& preview = MakePreview();
  preview.Init(data);
  runtime_.Run(1);
  HeroPreviewView& view = View();
  Node& model = *view.node().Find("Model");
  EXPECT_NE(Find(model, "FaceScar.Head"), nullptr);
  EXPECT_NE(Find(model, "HairCrop.Hair"), nullptr);
  EXPECT_EQ(ColorOf(model, "SkinFace"), skins_->skinColors[2]);
  ASSERT_NE(view.SlotView(1), nullptr);
  EXPECT_EQ(view.SlotView(1)->name(), "ItemWornSwordIron");
  ASSERT_NE(view.SlotView(2), nullptr);
  EXPECT_EQ(view.SlotView(3)->name(), "ItemWornArmorIron");
  EXPECT_EQ(view.SlotView(0), nullptr) << "a carried helmet is not shown";
  // The expected colour is read from the worn armour's own Torso part, so the check holds when the
  // armour is recoloured.
  EXPECT_EQ(ColorOf(model, "ClothTorso"), ColorOf(*view.SlotView(3), "Torso"));

  // Another hero (the customisation was left): the old gear goes.
  preview.Init(Data::Hero{});
  // The view and model references were taken before the second Init and are used again below, so
  // the controller must keep its preview hero and change what it wears.
  runtime_.Run(1);
  EXPECT_EQ(view.SlotView(1), nullptr);
  EXPECT_TRUE(FindAll(model, "ItemWornSwordIron").empty());
  EXPECT_NE(ColorOf(model, "ClothTorso"), ColorOf(model, "SkinFace"));
}

TEST_F(HeroPreviewTest, EditingALookShowsItAtOnce) {
  HeroPreviewController& preview = MakePreview();
  preview.Setup(preview.GetDefaultSkinData(0));
  runtime_.Run(1);
  Node& model = *View().node().Find("Model");
  EXPECT_NE(Find(model, "HeroBodyBroad.Body"), nullptr);
  // Type 1, body colour 4, face 3, hair 3, hair colour 5. The type changes along with everything
  // else, so the build has to be swapped too, and the tail must take hairColors[5].
  preview.Setup({1, 4, 3, 3, 5});  // slender, paint, ponytail
  runtime_.Run(1);
  EXPECT_EQ(Find(model, "HeroBodyBroad.Body"), nullptr);
  EXPECT_NE(Find(model, "HeroBodySlender.Body"), nullptr);
  EXPECT_NE(Find(model, "WarPaint"), nullptr);
  EXPECT_EQ(ColorOf(model, "HairTail"), skins_->hairColors[5]);
  // The count starts from the stage node, where a second hero made by the second Setup would show
  // up.
  EXPECT_EQ(FindAll(preview_->node(), "HeroPreview").size(), 1u)
      << "one preview hero, made once";
}

TEST_F(HeroPreviewTest, TheCustomisationScreensQuestionsAreTheCatalogues) {
  HeroPreviewController& preview = MakePreview();
  // Neither Setup nor Init is called here: the answers must come from the catalogue without a hero
  // on the stage.
  HeroCustomizationProvider& provider = preview;
  EXPECT_EQ(provider.bodyColorCount(), static_cast<int>(skins_->skinColors.size()));
  EXPECT_EQ(provider.hairColorCount(), static_cast<int>(skins_->hairColors.size()));
  for (int type : {0, 1}) {
    EXPECT_EQ(provider.GetFaceCount(type), static_cast<int>(skins_->skinConfigs[type].faceTextures.size()));
    EXPECT_EQ(provider.GetHairCount(type), static_cast<int>(skins_->skinConfigs[type].hairMeshes.size()));
    EXPECT_EQ(provider.GetDefaultSkinData(type), skins_->GetDefaultSkinData(type));
  }
  EXPECT_EQ(provider.GetFaceCount(9), provider.GetFaceCount(0)) << "type 0's for a type out of range";
  // The generator is copied before the provider draws, so both start from the same state and must
  // give the same skin. Copied after the draw, it would give the next one.
  Random expected(runtime().random());
  const Data::Hero::Skin random = provider.GetRandomSkinData();
  EXPECT_EQ(random, skins_->GetRandomSkinData(expected)) << "drawn from the game's generator";
}

TEST_F(HeroPreviewTest, SelectPlaysTheGestureAndItsMomentOnce) {
  HeroPreviewController& preview = MakePreview();
  preview.Setup(preview.GetDefaultSkinData(1));
  int casts = 0;
  auto subscription = View().onCast.Subscribe([&](HeroPreviewView&) { ++casts; });
  preview.Select();
  // Ninety frames are a second and a half, long enough for the cast moment to come and for a
  // wrongly repeated one to be counted.
  runtime_.Run(90);
  EXPECT_EQ(casts, 1);
  EXPECT_EQ(View().selectClip(), skins_->skinConfigs[1].audioConfig.selectClip);
}

TEST_F(HeroPreviewTest, ThePreviewSwaysAboutItsFacingAndNeverShowsItsBack) {
  HeroPreviewController& preview = MakePreview();
  preview.Setup(preview.GetDefaultSkinData(0));
  ASSERT_GT(View().swayAngle, 0.0f) << "the menu's preview keeps the face in view";
  Node& model = *View().node().Find("Model");
  // Taken before any frame has run, so it is the facing the sway swings about.
  const glm::vec3 facing = model.forward();
  float widest = 0.0f;
  for (int frame = 0; frame < 60 * 20; ++frame) {  // twenty seconds: several sways
    runtime_.Run(1);
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN;
    // hence the clamp. The angle has no sign, so swings to either side count alike.
    const float angle = glm::degrees(std::acos(glm::clamp(glm::dot(facing, model.forward()), -1.0f, 1.0f)));
    widest = std::max(widest, angle);
  }
  EXPECT_LE(widest, View().swayAngle + 0.5f);
  // The lower bound catches a preview that stands still or swings too little. With a swayAngle of
  // 30, for example, the widest angle must lie between 29 and 30.5.
  EXPECT_GE(widest, View().swayAngle - 1.0f) << "it sways the whole way";
}

TEST_F(HeroPreviewTest, WithoutASwayThePreviewTurnsRoundSlowly) {
  HeroPreviewController& preview = MakePreview();
  preview.Setup(preview.GetDefaultSkinData(0));
  // A sway angle of zero selects the steady turn.
  View().swayAngle = 0.0f;
  Node& model = *View().node().Find("Model");
  const glm::vec3 before = model.forward();
  runtime_.Run(60);  // one second
  const float turned = glm::degrees(std::acos(glm::clamp(glm::dot(before, model.forward()), -1.0f, 1.0f)));
  // After one second the angle turned equals the speed in degrees per second. The measured angle
  // cannot exceed 180, so the comparison works only for speeds below that.
  EXPECT_NEAR(turned, View().turnSpeed, 2.0f);
  // Without this, a speed of zero and a hero standing still would pass the check above.
  EXPECT_GT(View().turnSpeed, 0.0f);
}

TEST_F(HeroPreviewTest, WithoutItsTemplateThePreviewDoesNothingAndSaysWhy) {
  HeroPreviewController& preview = MakePreview();
  // Replaced before the first Setup, so none of the three calls below has a hero to work on and
  // each must cope with that.
  preview.heroTemplate = "NoSuchHero";
  LogCapture log;
  preview.Setup({0, 0, 0, 0, 0});
  preview.Select();
  preview.Init(Data::Hero{});
  EXPECT_EQ(preview.previewView(), nullptr);
  EXPECT_FALSE(log.lines().empty());
}

}  // namespace
}  // namespace lf
