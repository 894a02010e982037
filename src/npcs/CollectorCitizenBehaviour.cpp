// Collecting quest items.
#include "npcs/CollectorCitizenBehaviour.h"

#include "hero/controller/HeroController.h"
#include "items/catalogue/ItemsResources.h"
#include "level/rooms/Location.h"
#include "loot/world/WorldItems.h"
#include "npcs/NpcController.h"
#include "npcs/QuestCitizenBehaviour.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "quests/DungeonQuest.h"
#include "quests/QuestBook.h"

namespace lf {

CollectionQuest* CollectorCitizenBehaviour::FindQuest() {
  if (!quest && !questName.empty()) {
    // A quest of another type counts as not found, since the cast gives nullptr.
    if (QuestBook* book = QuestBook::Find(runtime())) quest = dynamic_cast<CollectionQuest*>(book->Get(questName));
    if (!quest) Log::Error("Collection quest \"" + questName + "\" not found for " + node().name());
  }
  return quest;
}

void CollectorCitizenBehaviour::Init(NpcController& controller) {
  CitizenDefaultBehaviour::Init(controller);
  if (auto* puppet = controller.node().GetComponent<PuppetDialogController>()) puppet->topicProvider = this;
  CollectionQuest* q = FindQuest();
  Location* location = controller.location();
  // Once the quest is rewarded there is nothing left to watch for; talks still work and use the
  // finished topics.
  if (!q || q->IsRewarded() || !location) return;
  // One subscription for the scene: every placement of the hero re-aims the inventory watch.
  heroSet_ = location->onHeroSet.Subscribe([this](Location&, Node& hero) { WatchHero(hero); });
  // The hero may have been placed before the subscription above existed, so a hero already present
  // is handled directly.
  if (Node* hero = location->GetHero()) WatchHero(*hero);
}

void CollectorCitizenBehaviour::WatchHero(Node& heroNode) {
  HeroController* hero = heroNode.GetComponent<HeroController>();
  if (!hero) return;
  Weak<HeroController> weak(hero);
  // Assigning replaces the previous subscription, so only the latest hero's inventory is watched.
  inventoryUpdated_ = hero->inventory().onInventoryUpdated.Subscribe([this, weak](HeroInventoryController&) {
    if (HeroController* h = weak.Get()) UpdateBubble(*h);
  });
  UpdateBubble(*hero);
}

void CollectorCitizenBehaviour::UpdateBubble(HeroController& hero) {
  NpcController* npc = controller();
  CollectionQuest* q = FindQuest();
  if (!npc || !q) return;
  npc->ShowMessageBubble(!q->IsRewarded() && hero.inventory().CheckItems(q->items));
}

// Settles the whole exchange before the conversation opens: GetTopic only returns the topic_ left
// here. The cases go from finished quest, through no matching item, to handing in the first item
// found.
void CollectorCitizenBehaviour::OnDialogInit(Node& heroNode) {
  item_.clear();
  CollectionQuest* q = FindQuest();
  HeroController* hero = heroNode.GetComponent<HeroController>();
  if (!q || q->items.empty() || q->IsRewarded()) {
    // The + 1 makes max itself reachable: the default {3, 3} draws from 3 up to but excluding 4,
    // which gives 3.
    topic_ = runtime().random().Range(finishedTopic.min, finishedTopic.max + 1);
    return;
  }
  // A missing hero yields no cells and leaves through the start topic, so hero is valid below that
  // check.
  const std::vector<int> cells = hero ? hero->inventory().FindItems(q->items) : std::vector<int>{};
  if (cells.empty()) {
    topic_ = startTopic;
    return;
  }
  const Data::Item* record = hero->inventory().GetItemData(cells.front());
  // The name is copied out before the cell is emptied, because both HandInItem and item() need it
  // afterwards.
  item_ = record ? record->name : std::string();
  hero->inventory().RemoveItem(cells.front());
  const CollectionQuest::HandIn handIn = q->HandInItem(item_);
  Pay(*hero, handIn.coins, handIn.completed);
  topic_ = handIn.completed ? completeTopic : itemTopic;
  // RemoveItem ran before the quest recorded the hand-in, so the bubble is refreshed once more
  // against the final state.
  UpdateBubble(*hero);
}

void CollectorCitizenBehaviour::Pay(HeroController& hero, int coins, bool completed) {
  if (coins > 0 && hero.data()) hero.data()->money += coins;
  // quest is set here, because OnDialogInit has already resolved it through FindQuest.
  if (!completed || quest->rewardItem.empty()) return;
  // The reward goes straight into the backpack; with no room it lies at the hero's feet.
  WorldItems* maker = WorldItems::Find(runtime());
  const ItemsResources* catalogue = maker ? maker->catalogue() : nullptr;
  const ItemConfig* reward = catalogue ? catalogue->FindItemByName(quest->rewardItem) : nullptr;
  if (reward && hero.inventory().AddItem(Data::Item{reward->name, 0.0f, true, {}}) >= 0) return;
  // Also reached when the catalogue is absent or has no entry for the reward, not only when the
  // backpack is full.
  if (NpcController* npc = controller()) GiveRewardItem(*npc, hero.node(), quest->rewardItem);
}

void CollectorCitizenBehaviour::Release() {
  // Both handlers capture this, so they are disconnected before the base class winds down.
  heroSet_ = Subscription();
  inventoryUpdated_ = Subscription();
  CitizenDefaultBehaviour::Release();
}

void CollectorCitizenBehaviour::Configure(const ComponentConfig& config) {
  CitizenDefaultBehaviour::Configure(config);
  const JsonReader& f = config.fields();
  questName = f.String("quest", questName);
  startTopic = f.Int("startTopic", startTopic);
  itemTopic = f.Int("itemTopic", itemTopic);
  completeTopic = f.Int("completeTopic", completeTopic);
  if (f.Has("finishedTopic")) finishedTopic = Range::Int::Read(f.Object("finishedTopic"));
}

}  // namespace lf
