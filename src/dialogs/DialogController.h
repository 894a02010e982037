// Base of the conversation controllers, a component on the speaker's node. The dialog screen pulls
// lines with GetDialog until an empty one comes; by then the controller has raised onDialogFinish,
// which the speaker's behaviour uses to react (turn back, reward, open the trade screen).
#pragma once

#include <string>

#include "dialogs/Dialog.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"

namespace lf {

class ComponentRegistry;
class Node;

class DialogController : public Component {
 public:
  Event<DialogController&> onDialogFinish;

  // The speaker's name key ("" for none).
  virtual std::string id() const { return {}; }
  // Prepares a conversation with the hero; false: nothing to say, no dialog opens.
  virtual bool InitDialog(Node& hero);
  // The next line, or an empty one once the conversation is over (onDialogFinish raised first).
  virtual Dialog GetDialog();
  // Raises onDialogFinish once for the running conversation.
  virtual void FinishDialog();

  // A conversation was prepared (InitDialog answered true) and has not finished yet. The speaker
  // uses it to tell a dialog that never opened from one that is running.
  bool talking() const { return talking_; }

 protected:
  // Subclasses call this when their InitDialog answers true.
  bool Begin() {
    talking_ = true;
    return true;
  }

 private:
  bool talking_ = false;
};

// "DefaultDialogController", "QuestDialogController", "PhrasesDialogController",
// "PuppetDialogController".
void RegisterDialogComponents(ComponentRegistry& registry);

}  // namespace lf
