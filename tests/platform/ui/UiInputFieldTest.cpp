// Input fields: focus by click, typing with a length limit, deleting and moving the caret with
// repeating keys, submitting, placeholder, and the on-screen keyboard status.
#include "platform/ui/UiInputField.h"

#include <gtest/gtest.h>

#include "UiTestFixture.h"
#include "platform/ui/UiText.h"

namespace lf {
namespace {

using test::At;
using test::Stretch;

// Each test gets a new 800 × 600 screen with one field on it. The two handlers append each event
// to a vector, so a test can compare whole sequences of changes and submits, including how many
// there were.
class UiInputFieldTest : public test::UiFixture {
 protected:
  UiInputFieldTest() {
    UiCanvas* canvas = AddCanvas("Customization");
    // Screen pixels run down while the layout runs up, so the top edge is 600 - (400 + 40) = 160.
    // The tests tap (200, 180), which is inside, and (700, 500), which is outside.
    Node* node = AddWidget(canvas->node(), "Name", At(100, 400, 300, 40));  // pixels (100, 160)–(400, 200)
    field = node->AddComponent<UiInputField>();
    field->maxLength = 10;
    field->placeholder = "Hero's name";
    auto* label = AddWidget(*node, "Text", Stretch())->AddComponent<UiText>();
    placeholderView = AddWidget(*node, "Placeholder", Stretch())->AddComponent<UiText>();
    field->SetTextView(label);
    field->SetPlaceholderView(placeholderView);
    textView = label;
    subscriptions.Add(field->onChanged.Subscribe([this](UiInputField&, const std::string& t) { changes.push_back(t); }));
    subscriptions.Add(field->onSubmit.Subscribe([this](UiInputField&, const std::string& t) { submits.push_back(t); }));
    Frame();
  }
  // The text belongs to the one frame run here, because Frame() moves the input on to its next
  // frame afterwards. A field without focus at that moment leaves the text alone, and it is not
  // kept for later.
  void Type(const std::string& utf8) {
    input.AddText(utf8);
    Frame();
  }
  // Down and up take a frame of 1/60 s each, far below the half second after which a held key
  // repeats, so one call is one step.
  void Press(Key key) {
    input.SetKey(key, true);
    Frame();
    input.SetKey(key, false);
    Frame();
  }

  UiInputField* field = nullptr;
  UiText* textView = nullptr;
  UiText* placeholderView = nullptr;
  std::vector<std::string> changes, submits;
  // Declared last and so destroyed first, before the vectors that the handlers write to.
  SubscriptionSet subscriptions;
};

TEST_F(UiInputFieldTest, ClickFocusesAndTypingStopsAtMaxLength) {
  Type("ignored");  // not focused yet
  EXPECT_EQ(field->text(), "");
  EXPECT_FALSE(events().textInputActive());
  EXPECT_TRUE(placeholderView->node().activeSelf());
  EXPECT_EQ(placeholderView->text, "Hero's name");

  Tap({200, 180});
  EXPECT_TRUE(field->keyboardActive());
  EXPECT_TRUE(events().textInputActive());
  Type("Арагорн");
  // The name already takes 7 of the 10 code points, so only the space, the t and the h still fit.
  // The limit counts code points, not bytes: each Cyrillic letter takes two bytes in UTF-8.
  Type(" the\tBold");  // a tab is not a printable character
  EXPECT_EQ(field->text(), "Арагорн th");  // 10 code points
  EXPECT_EQ(field->caret(), 10);
  EXPECT_EQ(textView->text, field->text());
  EXPECT_FALSE(placeholderView->node().activeSelf());
  // One change is raised for each typed piece with the whole text after the cut, not one for each
  // character.
  EXPECT_EQ(changes, (std::vector<std::string>{"Арагорн", "Арагорн th"}));
}

TEST_F(UiInputFieldTest, BackspaceAndArrowsEditAtTheCaret) {
  Tap({200, 180});
  Type("Lanrn");
  // The caret goes from 5 to 3, so "te" lands between "Lan" and "rn" and leaves the caret at 5.
  Press(Key::Left);
  Press(Key::Left);
  Type("te");
  EXPECT_EQ(field->text(), "Lantern");
  // The caret moves to 6, behind the r, and Backspace removes the character before it. The caret
  // steps back with it to 5.
  Press(Key::Right);
  Press(Key::Backspace);
  EXPECT_EQ(field->text(), "Lanten");
  EXPECT_EQ(field->caret(), 5);
}

TEST_F(UiInputFieldTest, HeldBackspaceRepeatsInUnscaledTime) {
  runtime().SetTimeScale(0.0f);  // typing a name while the game stands still
  Tap({200, 180});
  Type("Wanderer");
  input.SetKey(Key::Backspace, true);
  Frame(0.1f);  // deletes one at once
  EXPECT_EQ(field->text(), "Wandere");
  // The key is still down, but not yet for the half second that the first repeat waits for.
  Frame(0.3f);
  EXPECT_EQ(field->text(), "Wandere");
  Frame(0.3f);  // held past half a second: the repeat starts
  EXPECT_EQ(field->text(), "Wander");
  for (int i = 0; i < 3; ++i) Frame(0.1f);  // one repeat per frame at most
  EXPECT_EQ(field->text(), "Wan");
  input.SetKey(Key::Backspace, false);
  Frame(0.1f);
  EXPECT_EQ(field->text(), "Wan");
}

TEST_F(UiInputFieldTest, EnterSubmitsAndAPressElsewhereEndsEditing) {
  Tap({200, 180});
  Type("Mira");
  Press(Key::Enter);
  EXPECT_EQ(submits, std::vector<std::string>{"Mira"});
  // Submitting ends the editing too, so the field has to be tapped again before it takes more
  // text.
  EXPECT_FALSE(field->keyboardActive());

  Tap({200, 180});
  EXPECT_TRUE(field->keyboardActive());
  Tap({700, 500});  // on nothing
  EXPECT_FALSE(events().textInputActive());
  Type("x");
  EXPECT_EQ(field->text(), "Mira");
}

TEST_F(UiInputFieldTest, DrawsABlinkingCaretAtTheEndOfTheText) {
  Tap({200, 180});
  Type("Ab");
  // Counts the quads without a texture. No image is on this canvas, so the caret is the only one
  // that can be counted.
  const auto caretQuads = [&] {
    int count = 0;
    for (const ScreenQuad& quad : quads()) count += quad.texture ? 0 : 1;  // glyphs are textured
    return count;
  };
  EXPECT_EQ(caretQuads(), 1);
  const ScreenQuad* caret = nullptr;
  for (const ScreenQuad& quad : quads()) caret = quad.texture ? caret : &quad;
  const TextLayout& layout = textView->layout();
  // The caret's middle sits where the second glyph ends: the field's left edge at pixel 100, plus
  // the glyph's position and its advance. At one pixel per unit the layout needs no further
  // scaling.
  EXPECT_NEAR(caret->rect.x + caret->rect.width * 0.5f, 100.0f + layout.glyphs[1].position.x + layout.glyphs[1].advance, 0.01f);
  Frame(0.6f);  // the second half of the blink
  EXPECT_EQ(caretQuads(), 0);
  field->Deactivate();
  Frame(0.5f);
  EXPECT_EQ(caretQuads(), 0);
}

TEST_F(UiInputFieldTest, SetTextCutsToMaxLengthWithoutRaisingChanged) {
  // "Bartholomew" has 11 letters, so the cut falls inside the first word. Text set from code stays
  // out of onChanged, which hears only about typing here.
  field->SetText("Bartholomew the Third");
  EXPECT_EQ(field->text(), "Bartholome");
  EXPECT_TRUE(changes.empty());
  field->interactable = false;
  Tap({200, 180});
  EXPECT_FALSE(field->keyboardActive());
}

}  // namespace
}  // namespace lf
