// Talking citizens.
#include "npcs/CitizenController.h"

#include "dialogs/DialogController.h"
#include "level/rooms/Location.h"
#include "loot/world/Item.h"
#include "npcs/NpcBehaviour.h"
#include "platform/scene/ComponentConfig.h"

namespace lf {

void CitizenController::Awake() {
  NpcController::Awake();
  dialogController_ = node().GetComponent<DialogController>();
}

bool CitizenController::interactable() const {
  return !hidden_ && dialogController_ && node().activeInHierarchy();
}

void CitizenController::Init(Location& location) {
  NpcController::Init(location);
  location.AddElement(*this);
  // Comes after the base Init has stored the location, because behaviours read
  // controller.location() in their own Init.
  if (NpcBehaviour* b = behaviour()) b->Init(*this);
}

void CitizenController::Interact(Node& hero) {
  NpcBehaviour* b = behaviour();
  // The behaviour goes first: it stops the walk and may choose the topic that the conversation,
  // opened by the next call, will ask for.
  if (b) b->Dialog(hero);
  if (auto* speaker = hero.GetComponent<ItemPicker>()) speaker->Dialog(node());
  // The conversation opens inside the hero's dialog event; when it did not, nobody will finish it.
  const DialogController* dialog = dialogController_.Get();
  if (b && (!dialog || !dialog->talking())) b->DialogAborted();
}

void CitizenController::Release() {
  NpcController::Release();
  if (NpcBehaviour* b = behaviour()) b->Release();
}

void CitizenController::Hide() {
  // Nothing in this class clears the flag, so the citizen stays non-interactable even if its node
  // is activated again. A behaviour may call Hide from inside its own Init, before its setup is
  // complete.
  hidden_ = true;
  node().SetActive(false);
  Release();
}

void CitizenController::Configure(const ComponentConfig& config) {
  NpcController::Configure(config);
  interactionRange = config.fields().Float("interactionRange", interactionRange);
}

}  // namespace lf
