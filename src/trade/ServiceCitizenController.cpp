// Serving after the talk.
#include "trade/ServiceCitizenController.h"

#include "dialogs/DialogController.h"
#include "hero/controller/HeroController.h"
#include "npcs/NpcBehaviour.h"
#include "platform/scene/Node.h"

namespace lf {

bool ServiceCitizenController::interactable() const {
  return !hidden() && node().activeInHierarchy() && serviceAvailable();
}

void ServiceCitizenController::Init(Location& location) {
  CitizenController::Init(location);
  dialogFinished_ = Subscription();
  if (DialogController* dialog = dialogController()) {
    dialogFinished_ = dialog->onDialogFinish.Subscribe([this](DialogController&) {
      // The conversation's screen closes after this event: serve once it is gone.
      pendingHero_ = talkingHero_;
      talkingHero_ = nullptr;
    });
  }
}

void ServiceCitizenController::Interact(Node& hero) {
  if (!interactable()) return;
  talkingHero_ = &hero;
  pendingHero_ = nullptr;
  // Held from the start of the talk to the end of the service, so that it does not set off between
  // the two screens.
  if (NpcBehaviour* b = behaviour()) b->Hold(hero);
  serving_ = true;
  CitizenController::Interact(hero);
  const DialogController* dialog = dialogController();
  if (!dialog || !dialog->talking()) {
    // No conversation, or it had nothing to say (or already ended inside the call): serve now.
    talkingHero_ = nullptr;
    pendingHero_ = nullptr;
    Serve(hero);
  }
}

void ServiceCitizenController::Update(float /*deltaTime*/) {
  if (Node* hero = pendingHero_.Get()) {
    pendingHero_ = nullptr;
    Serve(*hero);
    return;  // the screen opened in this frame; it is watched from the next one
  }
  // Held while talking (the hero is not yet served) or while the service's screen is up.
  if (serving_ && !talkingHero_ && !pendingHero_ && !serviceScreenOpen()) EndService();
}

void ServiceCitizenController::Serve(Node& hero) {
  HeroController* controller = hero.GetComponent<HeroController>();
  if (!controller || !controller->alive()) {
    EndService();
    return;
  }
  Serve(*controller);
}

void ServiceCitizenController::Serve(HeroController& hero) {
  if (NpcBehaviour* b = behaviour()) b->Hold(hero.node());
  serving_ = true;
  StartService(hero);
}

void ServiceCitizenController::EndService() {
  if (!serving_) return;
  serving_ = false;
  if (NpcBehaviour* b = behaviour()) b->Resume();
}

void ServiceCitizenController::Release() {
  dialogFinished_ = Subscription();
  talkingHero_ = nullptr;
  pendingHero_ = nullptr;
  serving_ = false;
  CitizenController::Release();
}

}  // namespace lf
