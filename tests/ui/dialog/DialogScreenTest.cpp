// Paging a conversation: cuts between whole UTF-8 characters, every line paged, the callback once
// the speaker runs out.
#include <gtest/gtest.h>

#include "dialogs/DefaultDialogConfig.h"
#include "dialogs/QuestDialogController.h"
#include "dialogs/TopicDialogController.h"
#include "platform/scene/Scene.h"
#include "quests/DungeonQuest.h"
#include "ui/framework/UINavigationController.h"
#include "platform/text/Utf8.h"
#include "platform/ui/UiText.h"
#include "support/GameTestRuntime.h"
#include "ui/dialog/DialogPaging.h"
#include "ui/dialog/UIDialogScreen.h"

namespace lf {
namespace {

TEST(DialogPaging, CutsFallBetweenWholeCharacters) {
  struct Case {
    std::string text;
    int visible;
    std::string shown;
    std::string rest;
  };
  const std::vector<Case> cases{
      {"Hello there", 5, "Hello", "there"},          // the space before the next page is dropped
      {"Привет, мир", 6, "Привет", ", мир"},          // two bytes a letter: never half of one
      {"Ёж   и  уж", 2, "Ёж", "и  уж"},
      {"€€€", 2, "€€", "€"},                          // three bytes a character
      {"a😀b", 2, "a😀", "b"},                         // four bytes
      {"short", 99, "short", ""},
      {"no font measures", 0, "no font measures", ""},  // nothing measured: all at once, paging ends
      {"ab\xff" "cd", 3, "ab\xff", "cd"},             // a malformed byte counts as one character
      {"ab\xe2\x82" "cd", 3, "ab\xe2", "\x82" "cd"},  // a truncated sequence: one character per byte
  };
  for (const Case& c : cases) {
    const DialogPage page = PageText(c.text, c.visible);
    EXPECT_EQ(page.shown, c.shown) << c.text;
    EXPECT_EQ(page.rest, c.rest) << c.text;
    EXPECT_EQ(CountCodePoints(page.shown), std::min(c.visible <= 0 ? CountCodePoints(c.text) : c.visible,
                                                    CountCodePoints(c.text)))
        << c.text;
  }
}

class DialogScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.scene().CreateNode("Screens")->AddComponent<UINavigationController>();
    Node* node = game.runtime().Instantiate("UIDialogScreen");
    ASSERT_NE(node, nullptr);
    screen = node->GetComponent<UIDialogScreen>();
    ASSERT_NE(screen, nullptr);
    speaker = game.scene().CreateNode("Speaker");
    controller = speaker->AddComponent<QuestDialogController>();
    controller->config = &config;
    config.id = "npc.elder";
    game.Run(2);
  }

  // Taps until the callback; the pages seen on the way.
  std::vector<std::string> TalkThrough(int& callbacks) {
    std::vector<std::string> pages;
    EXPECT_TRUE(controller->InitDialog(*speaker));
    screen->Show(*controller, [&] { ++callbacks; });
    for (int tap = 0; tap < 200 && callbacks == 0; ++tap) {
      pages.push_back(screen->currentPage());
      screen->Advance();
      game.Run(1);
    }
    return pages;
  }

  test::GameTestRuntime game;
  UIDialogScreen* screen = nullptr;
  Node* speaker = nullptr;
  QuestDialogController* controller = nullptr;
  DefaultDialogConfig config;
};

TEST_F(DialogScreenTest, EveryLineIsPagedSoNothingOfALongLineIsLost) {
  std::string longLine;
  for (int i = 0; i < 120; ++i) longLine += "Слово word ";
  config.topics = {{{"first line", longLine, longLine}}};
  DungeonQuest quest("QuestPaging", {});
  controller->quest = &quest;
  int callbacks = 0;
  const std::vector<std::string> pages = TalkThrough(callbacks);
  EXPECT_EQ(callbacks, 1);
  EXPECT_GT(pages.size(), 3u) << "the long lines did not fit on one page each";
  EXPECT_EQ(pages.front(), "first line");
  // Joined back, the pages give every line whole: later lines were paged as the first.
  std::string joined;
  for (std::size_t i = 1; i < pages.size(); ++i) joined += pages[i];
  std::string expected = longLine + longLine;
  auto squeeze = [](std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
  };
  EXPECT_EQ(squeeze(joined), squeeze(expected));
  for (const std::string& page : pages) {
    for (char32_t c : DecodeUtf8(page)) EXPECT_NE(c, REPLACEMENT_CHARACTER) << "a page cut a character";
  }
  ASSERT_NE(screen->titleText.Get(), nullptr);
  EXPECT_EQ(screen->titleText->text, "Elder Hadrik :");
}

TEST_F(DialogScreenTest, ASpeakerWithoutLinesCallsBackAtOnceAndShowsNothing) {
  config.topics = {};
  int callbacks = 0;
  screen->Show(*controller, [&] { ++callbacks; });
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(screen->show());
  EXPECT_FALSE(screen->Open(*speaker, *speaker, [] {})) << "no quest: no dialog";
}

}  // namespace
}  // namespace lf
