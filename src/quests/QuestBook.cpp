/*
 * Finds or creates the single quest book and fills it with live quests. Find tries the remembered
 * instance, then the scenes, then builds a new one, and remembers the result. Only a newly built
 * book is initialised from content here.
 */
#include "quests/QuestBook.h"

#include "core/save/GameResources.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"

namespace lf {

QuestBook* QuestBook::Find(Runtime& runtime) {
  Weak<QuestBook>& remembered = runtime.Remembered<QuestBook>();
  if (QuestBook* book = remembered.Get(); book && !book->destroying()) return book;
  QuestBook* book = runtime.FindComponent<QuestBook>(true);
  if (!book || book->destroying()) {
    Node* node = runtime.scene().CreateNode(NAME);
    runtime.DontDestroyOnLoad(*node);
    book = node->AddComponent<QuestBook>();
    JsonErrors errors;
    std::shared_ptr<const QuestsConfig> config = runtime.resources().Load<QuestsConfig>(QuestsConfig::PATH, errors);
    for (const JsonError& error : errors.all()) Log::Error(error.ToString());
    // The save holder is looked up on each call, so quests follow the current one. The runtime
    // must outlive the quests that keep this pointer.
    Runtime* owner = &runtime;
    book->Init(config ? *config : QuestsConfig{}, [owner]() -> Data* {
      GameResources* resources = GameResources::Find(*owner);
      return resources ? &resources->data : nullptr;
    });
  }
  remembered = book;
  return book;
}

void QuestBook::Init(const QuestsConfig& config, QuestDataSource source) {
  // Destroys the previous quests, so pointers obtained from Get before this call are no longer
  // valid.
  quests_.clear();
  for (const QuestConfig& quest : config.quests) quests_.push_back(MakeQuest(quest, source));
}

DungeonQuest* QuestBook::Get(std::string_view name) const {
  for (const auto& quest : quests_) {
    if (quest->name() == name) return quest.get();
  }
  return nullptr;
}

}  // namespace lf
