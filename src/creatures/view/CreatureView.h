// The creature's presentation: drives its animator through the creature parameters ("AttackType",
// "Attack", "LongAttack", "Defend", "Cast", "Emotion", "Appear", "Speed"), turns the animation's
// events ("OnHit", "OnCast", "OnEmotion", "OnLongAttack") and the states tagged "Attack", "Cast" and
// "Emotion" back into the callbacks the creature's actions gave it, plays the creature's sounds and
// effects and shows or hides its body.
//
// Attack, Cast and Emotion make the animator take the transition (and run its state hooks) in the
// same call, without advancing time: an action polled every frame sees `isAttacking` (or
// `isEmotion`) at its next poll and never starts a second attack in the next frame.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/math/Range.h"
#include "platform/events/Event.h"
#include "platform/scene/Weak.h"
#include "units/unit_view/AnimationStateBehaviour.h"
#include "units/unit_view/UnitView.h"

namespace lf {

class CreatureAttackEffect;
class CreatureView;
class Animator;
class MeshRenderer;

// The hooks of the states tagged "Cast" (leaving it runs the pending completion) and "Emotion"
// (entering and leaving it is the emotion state).
class CastStateBehaviour : public AnimationStateBehaviour {
 public:
  static constexpr const char* TAG = "Cast";
  CastStateBehaviour() : AnimationStateBehaviour(TAG) {}
  void OnStateEnter() override;
  void OnStateExit() override;
};

class EmotionStageBehaviour : public AnimationStateBehaviour {
 public:
  static constexpr const char* TAG = "Emotion";
  EmotionStageBehaviour() : AnimationStateBehaviour(TAG) {}
  void OnStateEnter() override;
  void OnStateExit() override;
};

class CreatureView : public UnitView {
 public:
  using Callback = std::function<void()>;

  Event<CreatureView&, bool> onEmotionState;

  std::string spawnEffect;    // effect templates, may be empty
  std::string healingEffect;
  Weak<CreatureAttackEffect> longAttackEffect;
  Weak<Node> meshRenderer;    // the body: every MeshRenderer on it and below
  std::string aggroEffect;    // sound clip names, may be empty
  std::string woundEffect;
  std::string dieEffect;
  Range::Float speedRange{0.0f, 3.5f};

  bool isEmotion() const { return isEmotion_; }
  bool visible() const override;
  void SetVisible(bool value) override;

  // The base binding, then the cast and emotion hooks on the same animator.
  void Init() override;

  void Attack(int type, Callback hit, Callback complete);
  void LongAttack(int type, bool value, Callback hit);
  void Defend(bool value);
  void Cast(Callback cast, Callback complete);
  void Emotion(Callback emotion);
  void Appear();
  void Spawn();
  void Aggro();
  void Heal(float value);
  // "Speed" = speedRange.Rate(value).
  void SetSpeed(float value);
  // "Speed" = rate as it stands (a charge sets its own rate).
  void SetSpeedParameter(float rate);
  // A clip once through the audio service, when there is one and the clip is named.
  void PlayActionSound(const std::string& clip);
  // The death animation and sound.
  void Die();
  // The hit reaction of the base, then the wound sound when the blow showed.
  void Hit(float damage, const glm::vec3& direction, bool critical) override;

  void OnAttackState(bool value) override;
  void OnHit() override;
  void OnCast();
  // Entering a cast state (true) or leaving it (false, which runs the pending completion once,
  // unless the cast asked for last has not begun its own state yet).
  void OnCastState(bool value);
  void OnEmotion();
  void OnEmotionState(bool value);
  void OnLongAttack(int value);

  void Configure(const ComponentConfig& config) override;

 protected:
  // The view's own fields; a derived view names the further fields it reads itself.
  void ConfigureView(const ComponentConfig& config, std::initializer_list<std::string_view> extraFields);
  void Awake() override;
  void OnAnimationEvent(const AnimationEvent& event) override;
  // The transition a parameter just set asks for, with its hooks, now.
  void CheckTransitions();

 private:
  static void Run(const Callback& callback);
  void CollectRenderers();

  bool isEmotion_ = false;
  bool castPending_ = false;  // a cast asked for whose state has not begun yet
  bool visible_ = true;
  float speedParameter_ = -1.0f;  // the last "Speed" sent, so an unchanged one is not sent again
  Callback completeCallback_;
  Callback hitCallback_;
  Callback castCallback_;
  Callback emotionCallback_;
  std::vector<Weak<MeshRenderer>> renderers_;
  bool renderersCollected_ = false;
  Animator* hooked_ = nullptr;  // the animator the cast and emotion hooks are attached to
  std::unique_ptr<CastStateBehaviour> castHook_ = std::make_unique<CastStateBehaviour>();
  std::unique_ptr<EmotionStageBehaviour> emotionHook_ = std::make_unique<EmotionStageBehaviour>();
};

}  // namespace lf
