// A speaker who chats: a topic drawn uniformly from all of its topics.
#pragma once

#include "dialogs/TopicDialogController.h"

namespace lf {

class DefaultDialogController : public TopicDialogController {
 public:
  // False only when the speaker has no topics at all (or the drawn one has no lines).
  bool InitDialog(Node& hero) override;
};

}  // namespace lf
