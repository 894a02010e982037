/*
 * Checks the quest content and returns its faults as readable messages. An unreadable file ends
 * the check at once, while faults found in reading are collected and the quests that were read are
 * still examined. Template names go through the caller's lookup, or through the resources when
 * none is given.
 */
#include "quests/QuestValidation.h"

#include "platform/resources/Resources.h"
#include "quests/QuestsConfig.h"

namespace lf {

std::vector<std::string> ValidateQuestContent(Resources& resources, const TemplateLookup& exists) {
  std::vector<std::string> errors;
  const std::string file = resources.DisplayName(QuestsConfig::PATH);
  const Json* json = resources.LoadJson(QuestsConfig::PATH);
  if (!json) {
    errors.push_back(file + ": cannot be read");
    return errors;
  }
  JsonErrors read;
  QuestsConfig config = QuestsConfig::Read(JsonReader(*json, read, file));
  for (const JsonError& error : read.all()) errors.push_back(error.ToString());

  TemplateLookup known = exists ? exists : TemplateLookup([&resources](std::string_view name) {
    return resources.Exists("templates/" + std::string(name));
  });
  auto check = [&](const std::string& field, const std::string& name) {
    // An empty name means no template and is accepted.
    if (!name.empty() && !known(name)) errors.push_back(field + ": unknown template \"" + name + "\"");
  };
  for (std::size_t i = 0; i < config.quests.size(); ++i) {
    const QuestConfig& quest = config.quests[i];
    const std::string path = file + ".quests[" + std::to_string(i) + "]";
    check(path + ".rewardItem", quest.rewardItem);
    check(path + ".progressRewardItem", quest.progressRewardItem);
    for (std::size_t j = 0; j < quest.items.size(); ++j) check(path + ".items[" + std::to_string(j) + "]", quest.items[j]);
    // Three amounts for two items are reported. Fewer amounts than items are allowed, because
    // GetProgressReward falls back to the first amount.
    if (quest.progressRewards.size() > quest.items.size() && !quest.items.empty()) {
      errors.push_back(path + ".progressRewards: " + std::to_string(quest.progressRewards.size()) +
                       " amounts for " + std::to_string(quest.items.size()) + " items");
    }
  }
  return errors;
}

}  // namespace lf
