// The conversation controllers: topics chosen by kind and quest state, lines in order, one finish
// per conversation, and no dialog when there is nothing to say.
#include <gtest/gtest.h>

#include "core/save/GameResources.h"
#include "dialogs/DefaultDialogController.h"
#include "dialogs/PhrasesDialogController.h"
#include "dialogs/PuppetDialogController.h"
#include "dialogs/QuestDialogController.h"
#include "platform/scene/Scene.h"
#include "quests/DungeonQuest.h"
#include "support/GameTestRuntime.h"

namespace lf {
namespace {

// Holds each kind of conversation by hand and checks which topic was picked and where it ends.
// Speaker builds the configs, and each of their lines is its own address, so the text alone tells
// which topic and line the controller chose. A conversation opens with InitDialog, which answers
// false when there is nothing to say, and GetDialog then hands out lines until one is compelted().
// Controllers take configs, quests and topic providers by address, so the tests keep these as
// locals that live as long as the talk.
DefaultDialogConfig Speaker(int topics, int lines) {
  DefaultDialogConfig config;
  config.id = "npc.test";
  for (int t = 0; t < topics; ++t) {
    DefaultDialogConfig::Topic topic;
    // Speaker(2, 2) gives "t0.0", "t0.1", "t1.0" and "t1.1"; with lines at 0 the topics exist but
    // are empty.
    for (int i = 0; i < lines; ++i) topic.texts.push_back("t" + std::to_string(t) + "." + std::to_string(i));
    config.topics.push_back(topic);
  }
  return config;
}

// Lines until the end.
std::vector<std::string> Talk(DialogController& controller) {
  std::vector<std::string> lines;
  // The limit of ten keeps a controller that never ends from hanging the test; it shows up as a
  // wrong number of lines instead. Topics built for Talk must therefore stay shorter than ten
  // lines.
  for (int i = 0; i < 10; ++i) {
    const Dialog line = controller.GetDialog();
    if (line.compelted()) break;
    lines.push_back(line.text);
  }
  controller.GetDialog();  // asking past the end raises nothing more
  return lines;
}

TEST(DialogConfig, TextsByTopicAndLineAnswerNothingOutOfRange) {
  const DefaultDialogConfig config = Speaker(2, 2);
  struct Case {
    int topic, line;
    std::optional<std::string> text;
  };
  // Topics and lines both run from 0 to 1 here. The cases take the first and last valid pair, then
  // step one past the end and one below zero on each index in turn.
  for (const Case& c : {Case{0, 0, "t0.0"}, Case{1, 1, "t1.1"}, Case{1, 2, std::nullopt}, Case{2, 0, std::nullopt},
                        Case{-1, 0, std::nullopt}, Case{0, -1, std::nullopt}}) {
    EXPECT_EQ(config.GetText(c.topic, c.line), c.text) << c.topic << "," << c.line;
  }
  // A topic that exists but has no lines is refused just like an index past the end.
  DefaultDialogConfig empty = Speaker(1, 0);
  EXPECT_FALSE(empty.CheckTopic(0));
  EXPECT_TRUE(config.CheckTopic(1));
  EXPECT_FALSE(config.CheckTopic(2));
  // An empty text is itself the mark of the end, so a line without text would cut a conversation
  // short.
  EXPECT_TRUE(Dialog{""}.compelted());
  EXPECT_TRUE(Dialog::Empty().compelted());
}

TEST(DialogControllers, ADefaultSpeakerSpeaksOneWholeTopicThenFinishesOnce) {
  test::GameTestRuntime game;
  Node* node = game.scene().CreateNode("Speaker");
  auto* controller = node->AddComponent<DefaultDialogController>();
  const DefaultDialogConfig config = Speaker(3, 2);
  controller->config = &config;
  int finishes = 0;
  auto subscription = controller->onDialogFinish.Subscribe([&](DialogController&) { ++finishes; });
  ASSERT_TRUE(controller->InitDialog(*node));
  std::vector<std::string> lines = Talk(*controller);
  ASSERT_EQ(lines.size(), 2u);
  // Any of the three topics may be chosen, so the test reads the choice from the first line: "t1"
  // from "t1.0". Two characters are enough while topic numbers have one digit.
  const std::string topic = lines[0].substr(0, 2);
  EXPECT_EQ(lines[0], topic + ".0");
  EXPECT_EQ(lines[1], topic + ".1");
  // Talk has already asked once more past the end, so a count of one also shows that the extra
  // call raised no second finish.
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(controller->talking());

  // A config without topics leaves nothing to choose from, even on a controller that has talked
  // before.
  DefaultDialogConfig none;
  controller->config = &none;
  EXPECT_FALSE(controller->InitDialog(*node));
}

TEST(DialogControllers, AQuestSpeakerFollowsItsQuestsState) {
  test::GameTestRuntime game;
  Data data(3);
  data.StartGame(Data::Hero{}, 0, Data::Dungeon::LEVELS_COUNT);
  // The quest reaches the data through this callback, which holds a reference, so data must be
  // declared before the quest and outlive it.
  DungeonQuest quest("QuestTest", [&data] { return &data; });
  Node* node = game.scene().CreateNode("Giver");
  auto* controller = node->AddComponent<QuestDialogController>();
  const DefaultDialogConfig config = Speaker(3, 1);
  controller->config = &config;
  // The config has topics to offer, so the missing quest is the only reason for the refusal.
  EXPECT_FALSE(controller->InitDialog(*node)) << "no quest";
  controller->quest = &quest;

  // The steps act on one quest and build on each other: open, then completed, then finished. Their
  // order cannot be changed.
  struct Step {
    const char* state;
    std::function<void()> change;
    std::string line;
  };
  const std::vector<Step> steps{{"open", [] {}, "t0.0"},
                                {"complete", [&] { quest.Complete(); }, "t1.0"},
                                {"rewarded", [&] { quest.Finish(); }, "t2.0"}};
  for (const Step& step : steps) {
    step.change();
    ASSERT_TRUE(controller->InitDialog(*node)) << step.state;
    EXPECT_EQ(controller->GetDialog().text, step.line) << step.state;
    // Each topic has a single line, so the second call is already the end.
    EXPECT_TRUE(controller->GetDialog().compelted()) << step.state;
  }
  // A finished topic without lines opens no dialog.
  controller->finishedQuestTopic = {5, 5};
  // The quest is still finished here; only the topic asked for has moved, to 5, where the config
  // has 0 to 2.
  EXPECT_FALSE(controller->InitDialog(*node));
}

TEST(DialogControllers, PhrasesAndPuppetSpeakersOpenNoDialogWithNothingToSay) {
  test::GameTestRuntime game;
  Node* node = game.scene().CreateNode("Speaker");
  auto* phrases = node->AddComponent<PhrasesDialogController>();
  EXPECT_FALSE(phrases->InitDialog(*node));
  phrases->phrases = {"first", "second"};
  ASSERT_TRUE(phrases->InitDialog(*node));
  EXPECT_EQ(phrases->GetDialog().text, "first");  // not a key: shown as it is, in list order
  EXPECT_EQ(phrases->GetDialog().text, "second");
  EXPECT_TRUE(phrases->GetDialog().compelted());

  // The test changes the topic through this object while the puppet holds its address, so the next
  // InitDialog sees the new number.
  struct Fixed : DialogTopicProvider {
    int topic = 0;
    int GetTopic() override { return topic; }
  } provider;
  Node* other = game.scene().CreateNode("Puppet");
  auto* puppet = other->AddComponent<PuppetDialogController>();
  const DefaultDialogConfig config = Speaker(2, 1);
  puppet->config = &config;
  EXPECT_FALSE(puppet->InitDialog(*other)) << "no provider";
  puppet->topicProvider = &provider;
  provider.topic = 1;
  ASSERT_TRUE(puppet->InitDialog(*other));
  EXPECT_EQ(puppet->GetDialog().text, "t1.0");
  // The provider is asked again when a dialog opens; 4 lies outside topics 0 and 1, so none opens.
  provider.topic = 4;
  EXPECT_FALSE(puppet->InitDialog(*other));
}

}  // namespace
}  // namespace lf
