// The conversation of the controllers that speak one topic of a DefaultDialogConfig: the topic is
// chosen by the subclass in InitDialog, then its lines come in order.
#pragma once

#include <string>

#include "dialogs/DefaultDialogConfig.h"
#include "dialogs/DialogController.h"

namespace lf {

class TopicDialogController : public DialogController {
 public:
  // The speaker's content; set directly or by "dialog" (a file of content/dialogs).
  const DefaultDialogConfig* config = nullptr;

  std::string id() const override { return config ? config->id : std::string(); }
  Dialog GetDialog() override;

  int topicIndex() const { return topicIndex_; }
  void Configure(const ComponentConfig& config) override;

 protected:
  // Starts the topic when it has lines (false otherwise: no dialog).
  bool BeginTopic(int topic);

 private:
  int topicIndex_ = 0;
  int textIndex_ = 0;
};

}  // namespace lf
