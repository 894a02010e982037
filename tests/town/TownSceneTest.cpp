// The shipped "Town" scene played headless: a new hero starts in the square, walks to a quest giver,
// talks through the whole conversation page by page, and walks into the first dungeon entrance; the
// trader and the smith wait for the hero behind their screens.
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
#include "trade/ServiceCitizenController.h"
#include "ui/dialog/UIDialogScreen.h"
#include "ui/trade/UIRepairScreen.h"
#include "ui/trade/UITradeScreen.h"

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

// The trader and the smith serve the hero after their talk: while the trade or repair screen is up
// they stand still facing the hero (their walk would otherwise take them away behind it), and once
// it closes they go back to their walk.
TEST(TownScene, AServingTownspersonStandsFacingTheHeroUntilTheScreenCloses) {
  struct Case {
    const char* citizen;
    bool trade;  // the trade screen, else the repair screen
  };
  for (const Case& c : {Case{"Trader", true}, Case{"Smith", false}}) {
    SCOPED_TRACE(c.citizen);
    test::GameTestRuntime game;
    ASSERT_TRUE(game.runtime().LoadSceneNow("Town"));
    game.Run(3);
    auto* driver = game.runtime().FindComponent<TownController>();
    ASSERT_NE(driver, nullptr);
    HeroController* hero = driver->hero()->GetComponent<HeroController>();
    auto* player = game.runtime().FindComponent<PlayerController>();
    ASSERT_TRUE(hero && player);
    Node* node = game.scene().FindNode(c.citizen);
    ASSERT_NE(node, nullptr);
    auto* service = node->GetComponent<ServiceCitizenController>();
    auto* behaviour = node->GetComponent<CitizenDefaultBehaviour>();
    ASSERT_TRUE(service && behaviour);
    ASSERT_TRUE(WalkUpTo(game, *hero, *node, *service));

    player->OnUsePressed();
    game.Run(2);
    // Through the talk, if one opens, to the service's screen.
    auto* dialog = game.runtime().FindComponent<UIDialogScreen>(true);
    for (int tap = 0; tap < 40 && dialog && dialog->show(); ++tap) {
      dialog->Advance();
      game.Run(1);
    }
    game.Run(2);
    UICanvasController* screen = nullptr;
    if (c.trade) {
      screen = game.runtime().FindComponent<UITradeScreen>(true);
    } else {
      screen = game.runtime().FindComponent<UIRepairScreen>(true);
    }
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->show());
    EXPECT_TRUE(service->serving());

    // Longer than its longest idle time and its walk's longest rest together: it would have set off.
    const glm::vec3 place = node->position();
    for (int second = 0; second < 20; ++second) {
      game.Run(60);
      ASSERT_TRUE(screen->show());
      EXPECT_LT(glm::distance(node->position(), place), 0.05f) << "walked off after " << second + 1 << " s";
    }
    glm::vec3 toHero = hero->position() - node->position();
    toHero.y = 0.0f;
    glm::vec3 facing = node->forward();
    facing.y = 0.0f;
    EXPECT_GT(glm::dot(glm::normalize(toHero), glm::normalize(facing)), 0.95f) << "faces the hero";
    EXPECT_TRUE(behaviour->held());
    EXPECT_EQ(behaviour->action(), nullptr);

    screen->Close();
    game.Run(30);  // the screen fades out
    EXPECT_FALSE(screen->show());
    EXPECT_FALSE(service->serving());
    EXPECT_FALSE(behaviour->held());
    EXPECT_TRUE(behaviour->timer() > 0.0f || behaviour->action() != nullptr) << "back to its walk";
  }
}

}  // namespace
}  // namespace lf
