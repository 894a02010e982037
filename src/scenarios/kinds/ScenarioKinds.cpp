/*
 * Maps each kind name to the function that reads its configuration, and checks a floor's scenario
 * entries against such a map and against the names the content knows. Both checks build the
 * configurations with FromLevel and then walk them by index. They add what they find to the
 * caller's errors and carry on, so one run reports several mistakes. They complement each other:
 * the reference check drops reading errors, so running it alone would hide them.
 */
#include "scenarios/kinds/ScenarioKinds.h"

#include "generation/level/DungeonLevelConfig.h"
#include "platform/json/JsonReader.h"
#include "scenarios/boss/BossScenarioConfig.h"
#include "scenarios/combat/CombatScenarioConfigs.h"
#include "scenarios/exits/ItemsScenarioConfig.h"
#include "scenarios/quest/QuestScenarioConfigs.h"

namespace lf {

const RoomScenarioConfigs::Kinds& GameScenarioKinds() {
  // Built on the first call and shared by later ones, so callers may keep the returned reference
  // while the program runs.
  static const RoomScenarioConfigs::Kinds kinds = [] {
    RoomScenarioConfigs::Kinds made;
    made["default"] = &DefaultScenarioConfig::Read;
    made["waves"] = &WavesScenarioConfig::Read;
    made["universal"] = &UniversalScenarioConfig::Read;
    made["boss"] = &BossScenarioConfig::Read;
    // The exit and portal kinds share one reader that must also be told the room type; the lambdas
    // supply it, because a reader in this map takes only the entry.
    made["exit"] = [](const JsonReader& entry) { return ItemsScenarioConfig::Read(entry, Room::Type::Exit); };
    made["portal"] = [](const JsonReader& entry) { return ItemsScenarioConfig::Read(entry, Room::Type::Potral); };
    made["cavesQuest"] = &CavesQuestConfig::Read;
    made["templeQuest"] = &TempleQuestConfig::Read;
    made["dungeonQuest"] = &DungeonQuestConfig::Read;
    made["finalQuest"] = &FinalQuestConfig::Read;
    return made;
  }();
  return kinds;
}

void ValidateScenarioKinds(const DungeonLevelConfig& config, const RoomScenarioConfigs::Kinds& kinds,
                           const std::string& file, JsonErrors& errors) {
  // Reading them as the floor driver does reports the unknown kinds and the readers' errors.
  const RoomScenarioConfigs configs = RoomScenarioConfigs::FromLevel(config, kinds, errors, file);
  for (std::size_t i = 0; i < config.scenarios.size(); ++i) {
    const RoomScenarioConfig* made = configs.At(static_cast<int>(i));
    // An entry that gave no configuration has no type to compare and is skipped. Otherwise the
    // type written in the entry must equal the one its configuration serves: kind "exit" on an
    // entry of type Potral is reported under that entry's ".type".
    if (made && made->type() != config.scenarios[i].type) {
      errors.Add(file + ".scenarios[" + std::to_string(i) + "].type",
                 "the kind serves rooms of type " + std::to_string(static_cast<int>(made->type())));
    }
  }
}

namespace {

// Reports the names that `known` refuses under "<entry>.<field>" (with "[i]" for lists).
class ReferenceCheck {
 public:
  // The errors are held by reference and must outlive the check; the entry's path is kept as the
  // prefix of each report.
  ReferenceCheck(std::string entry, JsonErrors& errors) : entry_(std::move(entry)), errors_(errors) {}

  // An empty name counts as not given and passes, so optional fields need no test by the caller.
  void One(const ScenarioNameCheck& known, const std::string& field, const std::string& name) const {
    if (!name.empty() && !known(name)) errors_.Add(entry_ + "." + field, "no template or item \"" + name + "\"");
  }
  // The index is added to the field before One sees it: an unknown second name in "loot.items" is
  // reported under "loot.items[1]".
  void All(const ScenarioNameCheck& known, const std::string& field, const std::vector<std::string>& names) const {
    for (std::size_t i = 0; i < names.size(); ++i) One(known, field + "[" + std::to_string(i) + "]", names[i]);
  }

 private:
  std::string entry_;
  JsonErrors& errors_;
};

}  // namespace

void ValidateScenarioReferences(const DungeonLevelConfig& config, const RoomScenarioConfigs::Kinds& kinds,
                                const ScenarioNameCheck& isTemplate, const ScenarioNameCheck& isItem,
                                const std::string& file, JsonErrors& errors) {
  JsonErrors ignored;  // reading errors are ValidateScenarioKinds' to report
  const RoomScenarioConfigs configs = RoomScenarioConfigs::FromLevel(config, kinds, ignored, file);
  for (std::size_t i = 0; i < configs.size(); ++i) {
    const ReferenceCheck check(file + ".scenarios[" + std::to_string(i) + "]", errors);
    const RoomScenarioConfig* entry = configs.At(static_cast<int>(i));
    // The names sit in different fields for each configuration class, so the class decides what is
    // checked. A null entry fails each cast and is passed over. So is a class without a branch
    // here, without any report, which means that a new kind that names templates or items needs
    // its own branch.
    if (const auto* plain = dynamic_cast<const DefaultScenarioConfig*>(entry)) {
      check.One(isItem, "item", plain->item);
      check.All(isItem, "loot.items", plain->loot.items);
      // The pack's index goes into the field and All adds the index within the list, so the first
      // name of the second pack is reported under "packs[1].list[0]".
      for (std::size_t p = 0; p < plain->packs.size(); ++p) {
        check.All(isTemplate, "packs[" + std::to_string(p) + "].list", plain->packs[p].list);
      }
    } else if (const auto* waves = dynamic_cast<const WavesScenarioConfig*>(entry)) {
      check.One(isItem, "item", waves->item);
      check.One(isTemplate, "trigger", waves->trigger);
      check.All(isTemplate, "creatures", waves->waves.creatures);
    } else if (const auto* universal = dynamic_cast<const UniversalScenarioConfig*>(entry)) {
      check.One(isItem, "item", universal->item);
      check.One(isTemplate, "trapTrigger", universal->trapTrigger);
      check.All(isTemplate, "creatures", universal->waves.creatures);
      check.All(isItem, "loot.items", universal->loot.items);
    } else if (const auto* boss = dynamic_cast<const BossScenarioConfig*>(entry)) {
      check.One(isItem, "item", boss->item);
      check.One(isTemplate, "boss", boss->boss);
      check.One(isTemplate, "lever", boss->lever);
    } else if (const auto* items = dynamic_cast<const ItemsScenarioConfig*>(entry)) {
      check.All(isItem, "items", items->items);
    } else if (const auto* caves = dynamic_cast<const CavesQuestConfig*>(entry)) {
      check.One(isItem, "item", caves->item);
    } else if (const auto* temple = dynamic_cast<const TempleQuestConfig*>(entry)) {
      check.One(isTemplate, "npc", temple->npc);
    } else if (const auto* final = dynamic_cast<const FinalQuestConfig*>(entry)) {
      check.One(isTemplate, "boss", final->boss);
    }
  }
}

}  // namespace lf
