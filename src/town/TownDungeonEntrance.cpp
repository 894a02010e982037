// Entrances to the dungeon.
#include "town/TownDungeonEntrance.h"

#include "platform/log/Log.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "quests/DungeonQuest.h"
#include "quests/QuestBook.h"
#include "town/TownElements.h"

namespace lf {

glm::vec3 TownDungeonEntrance::spawnPoint() const { return node().TransformPoint(point); }

void TownDungeonEntrance::Interact(Node& hero) { Enter(hero); }

void TownDungeonEntrance::Enter(Node& hero) {
  // This class sets the flag and does not clear it, so interactable() stays false once the hero
  // has gone in, even when no callback was given.
  used_ = true;
  AnnounceRelocation(hero, false);
  if (callback_) callback_(*this);
}

void TownDungeonEntrance::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  point = f.Vector3("point", point);
  level = f.Int("level", level);
}

DungeonQuest* TownDungeonQuestEntrance::FindQuest() {
  // A quest that is found is kept in the field and not looked up again. A failed lookup leaves it
  // null, so the next call searches and logs again. With neither a quest nor a name it returns
  // null silently, which open() treats as shut.
  if (!quest && !questName.empty()) {
    if (QuestBook* book = QuestBook::Find(runtime())) quest = book->Get(questName);
    if (!quest) Log::Error("Quest \"" + questName + "\" not found for " + node().name());
  }
  return quest;
}

bool TownDungeonQuestEntrance::open() {
  DungeonQuest* q = FindQuest();
  return q && q->IsComplete();
}

void TownDungeonQuestEntrance::Interact(Node& hero) {
  if (open()) {
    // Goes through the base class so that the used mark, the relocation and the callback match a
    // plain entrance.
    Enter(hero);
    return;
  }
  HeroSay(hero, DrawPhrase(runtime(), phrases));
}

void TownDungeonQuestEntrance::Configure(const ComponentConfig& config) {
  TownDungeonEntrance::Configure(config);
  const JsonReader& f = config.fields();
  questName = f.String("quest", questName);
  f.Array("phrases", [&](const JsonReader& phrase, std::size_t) { phrases.push_back(phrase.AsString()); });
}

}  // namespace lf
