// The shipped "Town" scene played headless: a new hero starts in the square, walks to a quest giver,
// talks through the whole conversation page by page, and walks into the first dungeon entrance.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/save/GameResources.h"
#include "dialogs/DialogController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerScreens.h"
#include "hero/controller/HeroController.h"
#include "npcs/CitizenController.h"
#include "npcs/CitizenDefaultBehaviour.h"
#include "platform/scene/Scene.h"
#include "quests/DungeonQuest.h"
#include "quests/QuestBook.h"
#include "support/GameTestRuntime.h"
#include "town/Town.h"
#include "town/TownController.h"
#include "town/TownDungeonEntrance.h"
#include "ui/dialog/UIDialogScreen.h"

namespace lf {
namespace {

// The player's screens as the game joins the dialog screen to them.
class DialogSeam : public PlayerScreens {
 public:
  explicit DialogSeam(UIDialogScreen& screen) : screen_(screen) {}
  bool ShowDialog(HeroController& hero, Node& partner) override {
    return screen_.Open(hero.node(), partner, [this] { onScreenClosed.Raise(); });
  }

 private:
  UIDialogScreen& screen_;
};

// Walks the hero toward the node until the element is what the use button would take.
bool WalkUpTo(test::GameTestRuntime& game, HeroController& hero, Node& target, const InteractableElement& element) {
  for (int frame = 0; frame < 1200; ++frame) {
    if (hero.interactableElement() == &element) return true;
    if (frame % 20 == 0) hero.MoveTo(target.position());
    game.Run(1);
  }
  return false;
}

TEST(TownScene, ANewHeroTalksToAQuestGiverAndWalksIntoTheFirstEntrance) {
  test::GameTestRuntime game;
  ASSERT_TRUE(game.runtime().LoadSceneNow("Town"));
  game.Run(3);
  auto* driver = game.runtime().FindComponent<TownController>();
  ASSERT_NE(driver, nullptr);
  ASSERT_TRUE(driver->started());
  GameResources* resources = GameResources::Find(game.runtime());
  ASSERT_NE(resources, nullptr);
  EXPECT_EQ(resources->data.dungeon().stage, Data::Dungeon::Stage::InProgress);

  Node* start = game.scene().FindNode("StartSpot");
  ASSERT_NE(start, nullptr);
  HeroController* hero = driver->hero()->GetComponent<HeroController>();
  ASSERT_NE(hero, nullptr);
  EXPECT_LT(glm::distance(hero->position(), start->position()), 0.5f);
  EXPECT_EQ(driver->town()->title(), "Town square");

  auto* screen = game.runtime().FindComponent<UIDialogScreen>(true);
  ASSERT_NE(screen, nullptr);
  DialogSeam seam(*screen);
  game.runtime().SetService<PlayerScreens>(&seam);

  Node* elder = game.scene().FindNode("Elder");
  ASSERT_NE(elder, nullptr);
  auto* citizen = elder->GetComponent<CitizenController>();
  ASSERT_NE(citizen, nullptr);
  ASSERT_TRUE(WalkUpTo(game, *hero, *elder, *citizen));

  auto* player = game.runtime().FindComponent<PlayerController>();
  ASSERT_NE(player, nullptr);
  player->OnUsePressed();
  game.Run(2);
  ASSERT_TRUE(screen->show());
  EXPECT_TRUE(player->screenOpen());
  // The elder has a quest that is not complete: the start topic, three lines.
  std::vector<std::string> pages{screen->currentPage()};
  for (int tap = 0; tap < 20 && screen->show(); ++tap) {
    screen->Advance();
    game.Run(1);
    if (screen->show()) pages.push_back(screen->currentPage());
  }
  game.Run(30);
  EXPECT_FALSE(screen->show());
  EXPECT_FALSE(player->screenOpen());
  ASSERT_GE(pages.size(), 3u);
  for (const std::string& page : pages) EXPECT_FALSE(page.empty());
  EXPECT_NE(pages.front(), pages.back());
  // The elder goes back to idling once the talk is over.
  auto* behaviour = elder->GetComponent<CitizenDefaultBehaviour>();
  ASSERT_NE(behaviour, nullptr);
  EXPECT_TRUE(behaviour->timer() > 0.0f || behaviour->action() != nullptr);

  Node* entranceNode = game.scene().FindNode("EntranceFloor1");
  ASSERT_NE(entranceNode, nullptr);
  auto* entrance = entranceNode->GetComponent<TownDungeonEntrance>();
  ASSERT_NE(entrance, nullptr);
  ASSERT_TRUE(WalkUpTo(game, *hero, *entranceNode, *entrance));
  player->OnUsePressed();
  const Data::Hero::Location& location = resources->data.dungeon().hero().location;
  EXPECT_EQ(location.level, 0);
  ASSERT_TRUE(location.transition.has_value());
  EXPECT_EQ(location.transition->level, Data::Hero::Location::TOWN);
  ASSERT_TRUE(game.runtime().pendingScene().has_value());
  EXPECT_EQ(*game.runtime().pendingScene(), "Level");
  game.runtime().SetService<PlayerScreens>(nullptr);
}

TEST(TownScene, TheScholarTakesOneRelicPerTalkAndPaysInTheSameStep) {
  test::GameTestRuntime game;
  ASSERT_TRUE(game.runtime().LoadSceneNow("Town"));
  game.Run(3);
  auto* driver = game.runtime().FindComponent<TownController>();
  ASSERT_NE(driver, nullptr);
  HeroController* hero = driver->hero()->GetComponent<HeroController>();
  ASSERT_NE(hero, nullptr);
  Node* scholar = game.scene().FindNode("Scholar");
  ASSERT_NE(scholar, nullptr);
  auto* citizen = scholar->GetComponent<CitizenController>();
  EXPECT_FALSE(citizen->messageBubbleShown());
  for (const char* relic : {"ItemQuestAmber", "ItemQuestIdol", "ItemQuestSeal"}) {
    ASSERT_GE(hero->inventory().AddItem(Data::Item{relic, 0.0f, true, {}}), 0);
  }
  // The hero is placed again (as through a door): the scholar looks at the backpack anew.
  driver->town()->SetHero(hero->node());
  EXPECT_TRUE(citizen->messageBubbleShown()) << "the hero carries relics";

  // No dialog screen is joined to the player here: the talks never open, and still every
  // hand-over is paid at once (nothing is lost when no dialog shows).
  const std::vector<std::string> relics{"ItemQuestAmber", "ItemQuestIdol", "ItemQuestSeal"};
  struct Talk {
    int coins;
    bool rewarded;
  };
  const std::vector<Talk> talks{{40, false}, {60, false}, {0, true}};
  DungeonQuest* quest = nullptr;
  for (std::size_t i = 0; i < talks.size(); ++i) {
    const int money = hero->data()->money;
    citizen->Interact(hero->node());
    EXPECT_EQ(hero->data()->money - money, talks[i].coins) << i;
    EXPECT_FALSE(hero->inventory().CheckItems({relics[i]})) << "taken: " << relics[i];
    if (!quest) quest = QuestBook::Find(game.runtime())->Get("QuestRelics");
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->IsRewarded(), talks[i].rewarded) << i;
  }
  EXPECT_FLOAT_EQ(quest->GetProgress(), 1.0f);
  EXPECT_TRUE(hero->inventory().CheckItems({"ItemSwordRunic"})) << "the reward went into the backpack";
  game.Run(1);
  EXPECT_FALSE(citizen->messageBubbleShown());

  // Afterwards nothing more is taken.
  ASSERT_GE(hero->inventory().AddItem(Data::Item{"ItemQuestAmber", 0.0f, true, {}}), 0);
  citizen->Interact(hero->node());
  EXPECT_TRUE(hero->inventory().CheckItems({"ItemQuestAmber"}));
}

}  // namespace
}  // namespace lf
