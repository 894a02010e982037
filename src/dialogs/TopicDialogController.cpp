// Lines of one topic, in order.
#include "dialogs/TopicDialogController.h"

#include "platform/scene/ComponentConfig.h"

namespace lf {

// Both indices are set before the check, so topicIndex() reports the requested topic even when
// this returns false.
bool TopicDialogController::BeginTopic(int topic) {
  topicIndex_ = topic;
  textIndex_ = 0;
  if (!config || !config->CheckTopic(topic)) return false;
  return Begin();
}

Dialog TopicDialogController::GetDialog() {
  if (config && talking()) {
    // An empty result means the topic has no line at this index; control then falls through to
    // finish the dialog, as it does without a config.
    if (std::optional<std::string> text = config->GetText(topicIndex_, textIndex_)) {
      ++textIndex_;
      return Dialog{*text};
    }
  }
  FinishDialog();
  return Dialog::Empty();
}

void TopicDialogController::Configure(const ComponentConfig& componentConfig) {
  const std::string name = componentConfig.fields().String("dialog");
  // Without a name, a config that was set directly stays in place.
  if (!name.empty()) {
    config = DefaultDialogConfig::Load(componentConfig.resources(), name);
    if (!config) componentConfig.fields().FieldError("dialog", "no dialog content \"" + name + "\"");
  }
}

}  // namespace lf
