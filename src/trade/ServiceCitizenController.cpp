// Serving after the talk.
#include "trade/ServiceCitizenController.h"

#include "dialogs/DialogController.h"
#include "hero/controller/HeroController.h"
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
  Node* hero = pendingHero_.Get();
  if (!hero) return;
  pendingHero_ = nullptr;
  Serve(*hero);
}

void ServiceCitizenController::Serve(Node& hero) {
  HeroController* controller = hero.GetComponent<HeroController>();
  if (!controller || !controller->alive()) return;
  StartService(*controller);
}

void ServiceCitizenController::Release() {
  dialogFinished_ = Subscription();
  talkingHero_ = nullptr;
  pendingHero_ = nullptr;
  CitizenController::Release();
}

}  // namespace lf
