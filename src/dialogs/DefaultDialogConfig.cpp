// Speaker content and its lookup by topic and line.
#include "dialogs/DefaultDialogConfig.h"

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace lf {

// Both indices are checked while still signed, because -1 cast to std::size_t would become a huge
// index. With topics of 2 and 3 lines, (1, 2) gives the last line of the second topic and (1, 3)
// gives nothing.
std::optional<std::string> DefaultDialogConfig::GetText(int topicIndex, int textIndex) const {
  if (topicIndex < 0 || textIndex < 0 || topicIndex >= static_cast<int>(topics.size())) return std::nullopt;
  const Topic& topic = topics[static_cast<std::size_t>(topicIndex)];
  if (textIndex >= static_cast<int>(topic.texts.size())) return std::nullopt;
  return topic.texts[static_cast<std::size_t>(textIndex)];
}

bool DefaultDialogConfig::CheckTopic(int topicIndex) const {
  return topicIndex >= 0 && topicIndex < static_cast<int>(topics.size()) &&
         !topics[static_cast<std::size_t>(topicIndex)].texts.empty();
}

DefaultDialogConfig DefaultDialogConfig::Read(const JsonReader& reader) {
  DefaultDialogConfig config;
  config.id = reader.String("id", {}, Presence::Required);
  reader.Array("topics", [&](const JsonReader& topic, std::size_t) {
    Topic read;
    // Unlike id and topics, texts is not marked Required, and the topic is added whatever was
    // read. A topic can therefore end up without lines, which is the case CheckTopic turns down.
    topic.Array("texts", [&](const JsonReader& text, std::size_t) { read.texts.push_back(text.AsString()); });
    config.topics.push_back(std::move(read));
  }, Presence::Required);
  return config;
}

const DefaultDialogConfig* DefaultDialogConfig::Load(Resources& resources, const std::string& name) {
  JsonErrors errors;
  const std::shared_ptr<const DefaultDialogConfig> config =
      resources.Load<DefaultDialogConfig>(std::string(FOLDER) + name, errors);
  for (const JsonError& error : errors.all()) Log::Error(error.ToString());
  return config.get();  // the resources keep it for the run
}

}  // namespace lf
