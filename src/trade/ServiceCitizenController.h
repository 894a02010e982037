// A townsperson who serves the hero after a talk: the trader and the repairer. Talking runs the
// citizen's conversation; when it ends, or at once when there is none or it does not open, the
// service starts. A service that follows a talk starts on the next frame, once the conversation's
// screen has closed, so that the two screens never overlap. While its screen is open the citizen
// stands facing the hero; it goes back to its walk once the screen has closed.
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

  // Serves this hero now: the citizen stops and faces the hero, and the service starts. The
  // citizen resumes its walk as soon as the service's screen is not open (also when it never
  // opened).
  void Serve(HeroController& hero);
  // The service for this hero now (the trader opens its stock, the repairer its work).
  virtual void StartService(HeroController& hero) = 0;
  // Whether the service is configured (a trader needs its stock tables).
  virtual bool serviceAvailable() const { return true; }
  // Whether this citizen's screen is open now (the trade screen with its stock, the repair screen).
  virtual bool serviceScreenOpen() const = 0;
  // Held for the hero by an open service screen.
  bool serving() const { return serving_; }

 protected:
  void Update(float deltaTime) override;

 private:
  void Serve(Node& hero);
  void EndService();

  Weak<Node> talkingHero_;   // the hero of the conversation under way
  Weak<Node> pendingHero_;   // served on the next frame
  Subscription dialogFinished_;
  bool serving_ = false;
};

}  // namespace lf
