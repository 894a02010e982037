// The clips of a promotional sequence: each one acts on the scene when it starts, or on every frame
// it plays. A clip's settings are read from the sequence's JSON; its scene references (nodes named
// in the scene) are resolved when the sequence is built, so a clip whose reference is missing
// simply does nothing.
#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "level/elements/InteractableElement.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/scene/Weak.h"

namespace lf {

class CreatureHealthBar;
class Node;
class Runtime;
class UIHudScreen;

class TimelineClip {
 public:
  virtual ~TimelineClip() = default;
  float start = 0.0f;     // seconds into the sequence
  float duration = 0.0f;  // seconds it plays

  // Scene references by node name; called once the sequence's scene exists.
  virtual void Resolve(Runtime& /*runtime*/) {}
  virtual void OnStart(Runtime& /*runtime*/) {}
  // Every frame while it plays; `share` is the time into the clip over its duration, 0..1.
  virtual void OnFrame(Runtime& /*runtime*/, float /*share*/) {}
};

// An effect from its template at the target's position and rotation.
class VideoEffectBehaviour : public TimelineClip {
 public:
  std::string effect;
  std::string targetName;
  Weak<Node> target;
  void Resolve(Runtime& runtime) override;
  void OnStart(Runtime& runtime) override;
};

// A floating message: a hit-text effect one unit above the target, with its colour, text and size.
class VideoMessageBehaviour : public TimelineClip {
 public:
  std::string hitEffect;
  std::string targetName;
  Weak<Node> target;
  std::string text = "Text";
  glm::vec4 color{1.0f};
  float size = 1.0f;
  void Resolve(Runtime& runtime) override;
  void OnStart(Runtime& runtime) override;
};

// A creature's health bar held at a rate.
class VideoHealthBarBehaviour : public TimelineClip {
 public:
  std::string healthBarName;  // the node holding the bar, or one above it
  Weak<CreatureHealthBar> healthBar;
  float rate = 1.0f;
  void Resolve(Runtime& runtime) override;
  void OnFrame(Runtime& runtime, float share) override;
};

// A staged heads-up display: shown or hidden, its caption, stat-points and use buttons, bars,
// equipment wear, scenario panel and quick slots.
class VideoHUDBehaviour : public TimelineClip {
 public:
  Weak<UIHudScreen> hud;  // the scene's
  bool show = true;
  std::string title;
  bool showStatsPointsButton = false;
  std::vector<float> equipmentsStats;
  bool showUseButton = false;
  InteractionType interactionType = InteractionType::Exit;
  float healthRate = 1.0f;
  float energyRate = 1.0f;
  std::vector<int> quickSlots;  // how many of each slot's kind the staged backpack holds
  bool scenarioPanel = false;
  float scenarioProgress = 1.0f;
  void Resolve(Runtime& runtime) override;
  void OnStart(Runtime& runtime) override;
};

// The game's time scale: set when the clip starts, or with `interval`, timeScale × curve(share)
// every frame it plays (and left as last set when it ends).
class VideoTimeBehaviour : public TimelineClip {
 public:
  float timeScale = 1.0f;
  bool interval = false;
  AnimationCurve curve = AnimationCurve::Constant(1.0f);
  void OnStart(Runtime& runtime) override;
  void OnFrame(Runtime& runtime, float share) override;
};

}  // namespace lf
