// A speaker whose topic is chosen by someone else (a collector's behaviour) through a provider.
#pragma once

#include "dialogs/TopicDialogController.h"

namespace lf {

class DialogTopicProvider {
 public:
  virtual ~DialogTopicProvider() = default;
  virtual int GetTopic() = 0;
};

class PuppetDialogController : public TopicDialogController {
 public:
  DialogTopicProvider* topicProvider = nullptr;  // set at run time by the one who chooses

  // False without a provider or when its topic has no lines.
  bool InitDialog(Node& hero) override;
};

}  // namespace lf
