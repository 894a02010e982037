/*
 * Turns the quest list from JSON into plain records, and a record into a live quest object. Read
 * reports bad fields through the reader and goes on, so one pass can collect errors from the whole
 * list, and the records it returns may still be faulty. MakeQuest relies on the record it gets and
 * only fills in an empty id.
 */
#include "quests/QuestsConfig.h"

#include <set>

namespace lf {

namespace {

std::optional<DungeonQuest::Kind> ParseKind(std::string_view text) {
  if (text == "Plain") return DungeonQuest::Kind::Plain;
  if (text == "Collection") return DungeonQuest::Kind::Collection;
  if (text == "Resurrect") return DungeonQuest::Kind::Resurrect;
  return std::nullopt;
}

}  // namespace

// The pointer leads into quests and is good only until that vector changes. With a repeated name
// the first record wins.
const QuestConfig* QuestsConfig::Find(std::string_view name) const {
  for (const QuestConfig& quest : quests) {
    if (quest.name == name) return &quest;
  }
  return nullptr;
}

QuestsConfig QuestsConfig::Read(const JsonReader& reader) {
  QuestsConfig config;
  std::set<std::string, std::less<>> names;
  reader.Array("quests", [&](const JsonReader& entry, std::size_t) {
    QuestConfig quest;
    quest.name = entry.String("name", {}, Presence::Required);
    // Tells an empty name from a missing one, which the Required read above covers.
    if (entry.Has("name") && quest.name.empty()) entry.FieldError("name", "must not be empty");
    // Nameless quests skip this test, so two of them are not also reported as duplicates.
    if (!quest.name.empty() && !names.insert(quest.name).second) {
      entry.FieldError("name", "quest \"" + quest.name + "\" is defined twice");
    }
    std::string kind = entry.String("kind", "Plain");
    if (auto parsed = ParseKind(kind)) {
      quest.kind = *parsed;
    } else {
      // The record keeps Plain here, so the collection checks below are skipped for it.
      entry.FieldError("kind", "unknown kind \"" + kind + "\" (Plain, Collection or Resurrect)");
    }
    quest.id = entry.String("id", quest.name);
    quest.rewardItem = entry.String("rewardItem");
    entry.Array("items", [&](const JsonReader& item, std::size_t) {
      std::string name = item.AsString();
      if (name.empty()) item.Error("must name a quest item template");
      // Pushed even when empty, so a list holding just one empty name is not also reported as
      // having no items.
      quest.items.push_back(std::move(name));
    });
    quest.progressRewardItem = entry.String("progressRewardItem");
    entry.Array("progressRewards", [&](const JsonReader& amount, std::size_t) {
      int value = amount.AsInt(0);
      if (value < 0) amount.Error("must be at least 0");
      quest.progressRewards.push_back(value);
    });
    if (quest.kind == DungeonQuest::Kind::Collection) {
      if (quest.items.empty()) entry.FieldError("items", "a collection quest needs at least one item");
      if (quest.progressRewards.empty()) entry.FieldError("progressRewards", "a collection quest needs at least one amount");
    }
    config.quests.push_back(std::move(quest));
  });
  return config;
}

std::unique_ptr<DungeonQuest> MakeQuest(const QuestConfig& config, QuestDataSource source) {
  std::unique_ptr<DungeonQuest> quest;
  // Each kind needs a case that makes a quest, since the pointer is used right after the switch.
  switch (config.kind) {
    case DungeonQuest::Kind::Collection: {
      auto collection = std::make_unique<CollectionQuest>(config.name, std::move(source));
      collection->items = config.items;
      collection->progressRewardItem = config.progressRewardItem;
      collection->progressRewards = config.progressRewards;
      quest = std::move(collection);
      break;
    }
    case DungeonQuest::Kind::Resurrect:
      quest = std::make_unique<ResurrectQuest>(config.name, std::move(source));
      break;
    case DungeonQuest::Kind::Plain:
      quest = std::make_unique<DungeonQuest>(config.name, std::move(source));
      break;
  }
  quest->rewardItem = config.rewardItem;
  // Read fills in a missing id, but a record built by hand may still have none.
  quest->id = config.id.empty() ? config.name : config.id;
  return quest;
}

}  // namespace lf
