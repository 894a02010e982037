// Quest markers over the townsfolk who have a reward waiting.
#include "town/QuestMarker.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "hero/controller/HeroController.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "quests/DungeonQuest.h"
#include "quests/QuestBook.h"

namespace lf {

bool QuestMarker::RewardWaits(DungeonQuest& quest, HeroInventoryController* inventory) {
  if (quest.IsRewarded()) return false;
  // A collector pays in the same step as the last item reaches it, so "complete" never waits
  // there: what waits is the next item the hero brings.
  if (auto* collection = dynamic_cast<CollectionQuest*>(&quest)) {
    return inventory && !collection->items.empty() && inventory->CheckItems(collection->items);
  }
  return quest.IsComplete();
}

DungeonQuest* QuestMarker::FindQuest() {
  if (!quest && !questName.empty()) {
    if (QuestBook* book = QuestBook::Find(runtime())) quest = book->Get(questName);
    if (!quest) Log::Error("Quest marker " + node().name() + ": quest \"" + questName + "\" not found");
  }
  return quest;
}

void QuestMarker::Init(Node* hero) {
  hero_ = hero;
  if (!follow.empty() && !followed_.Get()) {
    followed_ = runtime().scene().FindNode(follow);
    if (!followed_.Get()) Log::Error("Quest marker " + node().name() + ": no node \"" + follow + "\" to follow");
  }
  questUpdated_ = Subscription();
  inventoryUpdated_ = Subscription();
  if (DungeonQuest* q = FindQuest()) {
    questUpdated_ = q->onUpdated.Subscribe([this](DungeonQuest&) { Refresh(); });
  }
  if (HeroController* controller = hero ? hero->GetComponent<HeroController>() : nullptr) {
    inventoryUpdated_ = controller->inventory().onInventoryUpdated.Subscribe([this](HeroInventoryController&) { Refresh(); });
  }
  Follow();
  Refresh();
}

// Hidden until the town has told it about the hero: a scene's first frame shows no stray sign.
void QuestMarker::Awake() { SetShown(false); }

bool QuestMarker::giverGone() const { return !follow.empty() && !followed_.Get(); }

void QuestMarker::Refresh() {
  DungeonQuest* q = FindQuest();
  HeroController* controller = hero_.Get() ? hero_.Get()->GetComponent<HeroController>() : nullptr;
  SetShown(q && !giverGone() && RewardWaits(*q, controller ? &controller->inventory() : nullptr));
}

void QuestMarker::SetShown(bool shown) {
  shown_ = shown;
  // The children are the sign; this node stays active so that it keeps following its giver.
  for (Node* child : node().children()) child->SetActive(shown);
}

void QuestMarker::Follow() {
  if (const Node* giver = followed_.Get()) SetPosition(giver->position() + offset);
}

void QuestMarker::Update(float deltaTime) {
  Follow();
  if (shown_ && giverGone()) SetShown(false);  // a townsperson who has left has nothing to give
  if (!shown_) return;
  time_ += deltaTime;
  // A slow bob and turn catch the eye without reading as a threat.
  const float bob = bobPeriod > 0.0f ? std::sin(time_ * glm::two_pi<float>() / bobPeriod) * bobHeight : 0.0f;
  const float turn = spinPeriod > 0.0f ? std::fmod(time_ / spinPeriod, 1.0f) * glm::two_pi<float>() : 0.0f;
  const glm::quat spin = glm::angleAxis(turn, glm::vec3(0.0f, 1.0f, 0.0f));
  for (Node* child : node().children()) {
    child->SetLocalPosition(glm::vec3(0.0f, bob, 0.0f));
    child->SetLocalRotation(spin);
  }
}

void QuestMarker::OnDestroy() {
  questUpdated_ = Subscription();
  inventoryUpdated_ = Subscription();
}

void QuestMarker::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  questName = f.String("quest", questName, Presence::Required);
  follow = f.String("follow", follow);
  offset = f.Vector3("offset", offset);
  bobHeight = f.Float("bobHeight", bobHeight);
  bobPeriod = f.Float("bobPeriod", bobPeriod);
  spinPeriod = f.Float("spinPeriod", spinPeriod);
}

}  // namespace lf
