// The special buttons: silent while disabled, state sprites by index, switches with their states.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UIActionButton.h"
#include "ui/framework/UIBlinkButton.h"
#include "ui/framework/UIStateButton.h"
#include "ui/framework/UIToggleImageButton.h"
#include "ui/framework/UIToggleStageButton.h"

namespace lf {
namespace {

using test::At;
using test::Stretch;

// Builds one special button per test on a shared canvas and checks what a player would notice of
// it: raised events, sprite names, colours, positions and texts. AddButton puts the image and the
// UiButton on the node before the component under test, all inside one build block. The tests fill
// in the component's public fields after that block has ended, so the setters have to work with
// references that arrive late. The button is then driven by a tap, by Press or by its setters, and
// the result is read back from the widgets.
class ButtonsTest : public test::ScreenFixture {
 protected:
  template <typename T>
  T* AddButton(const std::string& name) {
    // The first call makes the canvas and later calls in the same test reuse it, so it has to be
    // there before the build block opens.
    canvas = canvas ? canvas : AddCanvas("Canvas");
    Scene& scene = runtime().scene();
    scene.BeginBuild();
    Node* node = AddWidget(canvas->node(), name, At(100, 100, 200, 100));
    node->AddComponent<UiImage>();
    node->AddComponent<UiButton>();
    T* button = node->AddComponent<T>();
    scene.EndBuild();
    return button;
  }

  UiCanvas* canvas = nullptr;
};

TEST_F(ButtonsTest, DownAndUpAreRaisedOnlyWhileInteractable) {
  auto* button = AddButton<UICustomButton>("Button");
  int downs = 0, ups = 0, clicks = 0;
  Subscription a = button->onButtonDown.Subscribe([&](UICustomButton&) { ++downs; });
  Subscription b = button->onButtonUp.Subscribe([&](UICustomButton&) { ++ups; });
  Subscription c = button->onClick().Subscribe([&](UiButton&) { ++clicks; });
  Tap({200, 450});  // the middle of the button (screen y down: 600 - 150)
  EXPECT_EQ(std::make_tuple(downs, ups, clicks), std::make_tuple(1, 1, 1));

  button->SetDisable(true);
  EXPECT_TRUE(button->disable());
  Tap({200, 450});
  // Press goes around the pointer, so the disabled state has to stop it separately from the tap
  // above.
  button->Press();
  EXPECT_EQ(std::make_tuple(downs, ups, clicks), std::make_tuple(1, 1, 1));

  button->SetDisable(false);
  // One Press counts as a whole down, up and click, which takes each counter from 1 to 2.
  button->Press();
  EXPECT_EQ(std::make_tuple(downs, ups, clicks), std::make_tuple(2, 2, 2));
}

TEST_F(ButtonsTest, AStateButtonShowsNoSpriteForAnIndexOutOfRange) {
  auto* button = AddButton<UIStateButton>("Language");
  button->view = button->node().GetComponent<UiImage>();
  button->sprites = {"flag_en", "flag_ru"};
  struct Case {
    int index;
    std::string sprite;
  };
  // Index 2 is one past the end and follows index 1, so a sprite left over from "flag_ru" would
  // fail the check; the name has to become empty.
  for (const Case& c : {Case{0, "flag_en"}, Case{1, "flag_ru"}, Case{2, ""}, Case{-1, ""}}) {
    button->SetState(c.index);
    EXPECT_EQ(button->view->spriteName, c.sprite) << c.index;
  }
}

TEST_F(ButtonsTest, AToggleImageButtonSwapsItsIcon) {
  auto* button = AddButton<UIToggleImageButton>("Music");
  button->iconView = button->node().GetComponent<UiImage>();
  button->iconEnable = "music_on";
  button->iconDisable = "music_off";
  button->SetEnable(false);
  EXPECT_EQ(button->iconView->spriteName, "music_off");
  button->SetEnable(true);
  EXPECT_EQ(button->iconView->spriteName, "music_on");
}

TEST_F(ButtonsTest, AToggleStageButtonAppliesItsStateButLeavesTheTitle) {
  auto* button = AddButton<UIToggleStageButton>("Sound");
  Node& node = button->node();
  button->background = node.GetComponent<UiImage>();
  button->toggle = AddImage(node, "Knob", At(0, 0, 40, 40));
  button->label = AddWidget(node, "State", At(0, 0, 60, 40))->AddComponent<UiText>();
  button->title = AddWidget(node, "Title", At(0, 0, 60, 40))->AddComponent<UiText>();
  button->title->text = "Sound";
  // A state lists the text key, the background colour, the knob's position and the label's
  // position. Switched on, the knob sits at 20 and the label at -20; switched off, they trade
  // sides.
  button->enableState = {"sound.on", {0, 1, 0, 1}, {20, 0}, {-20, 0}};
  button->disableState = {"sound.off", {0.5f, 0.5f, 0.5f, 1}, {-20, 0}, {20, 0}};

  button->SetEnable(false);
  EXPECT_EQ(button->background->color, glm::vec4(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(button->toggle->node().GetComponent<UiRect>()->layout.anchoredPosition, glm::vec2(-20, 0));
  EXPECT_EQ(button->label->node().GetComponent<UiRect>()->layout.anchoredPosition, glm::vec2(20, 0));
  EXPECT_EQ(button->label->text, "sound.off");  // no table here: the key itself
  button->SetEnable(true);
  EXPECT_EQ(button->background->color, glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(button->toggle->node().GetComponent<UiRect>()->layout.anchoredPosition, glm::vec2(20, 0));
  EXPECT_EQ(button->label->text, "sound.on");
  EXPECT_EQ(button->title->text, "Sound");
}

TEST_F(ButtonsTest, AnActionButtonFindsItsLabelAndABlinkButtonRestartsItsBlink) {
  auto* action = AddButton<UIActionButton>("Resume");
  EXPECT_EQ(action->text(), "");
  Scene& scene = runtime().scene();
  scene.BeginBuild();
  Node* holder = AddWidget(canvas->node(), "Labelled", At(0, 0, 100, 40));
  holder->AddComponent<UiButton>();
  // The label is only a child of the holder and nobody assigns it to the action button, which has
  // to find it by itself.
  AddWidget(*holder, "Label", Stretch())->AddComponent<UiText>();
  auto* labelled = holder->AddComponent<UIActionButton>();
  scene.EndBuild();
  labelled->SetText("Продолжить");
  EXPECT_EQ(holder->Find("Label")->GetComponent<UiText>()->text, "Продолжить");

  auto* blinking = AddButton<UIBlinkButton>("Points");
  // The animation joins the node after the blink button was built, so SetBlink must reach a
  // component that was not there at that time.
  auto* blink = blinking->node().AddComponent<UIBlinkAnimation>();
  blink->highlightColor = {1, 0, 0, 1};
  blinking->SetBlink(true);
  EXPECT_TRUE(blink->isPlaying());
  blinking->SetBlink(false);
  EXPECT_FALSE(blink->isPlaying());
}

}  // namespace
}  // namespace lf
