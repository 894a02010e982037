// A townsperson who serves the hero after a talk: the trader and the repairer. Talking runs the
// citizen's conversation; when it ends, or at once when there is none or it does not open, the
// service starts. A service that follows a talk starts on the next frame, once the conversation's
// screen has closed, so that the two screens never overlap.
#pragma once

#include "npcs/CitizenController.h"
#include "platform/events/Event.h"

namespace lf {

class HeroController;

class ServiceCitizenController : public CitizenController {
 public:
  // Not hidden, visible, and able to serve; a conversation is not needed.
  bool interactable() const override;
  void Interact(Node& hero) override;

  // Joins the location and subscribes to the end of the conversation.
  void Init(Location& location) override;
  void Release() override;

  // The service for this hero now (the trader opens its stock, the repairer its work).
  virtual void StartService(HeroController& hero) = 0;
  // Whether the service is configured (a trader needs its stock tables).
  virtual bool serviceAvailable() const { return true; }

 protected:
  void Update(float deltaTime) override;

 private:
  void Serve(Node& hero);

  Weak<Node> talkingHero_;   // the hero of the conversation under way
  Weak<Node> pendingHero_;   // served on the next frame
  Subscription dialogFinished_;
};

}  // namespace lf
