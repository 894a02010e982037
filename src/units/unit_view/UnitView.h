// The presentation side of a unit: drives its animator through the named parameters "Hit", "Die"
// (triggers), "Run" and "Stun" (bools), shows floating texts one after another, plays blood and
// block effects and the wound and death sounds, and reports the animation's moments back: attack and hit-reaction states entered
// and left, and the event at which a blow lands ("OnHit"; "OnAttackApply" for weapon blows).
// Controllers call the view; the view never changes game state.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/object/AObject.h"
#include "platform/events/Event.h"
#include "platform/scene/Weak.h"
#include "units/unit_view/AnimationStateBehaviour.h"

namespace lf {

class Animator;
class AnimatorComponent;
class SoundEffect;
struct AnimationEvent;

class UnitView : public AObject {
 public:
  struct Message {
    std::string text;
    glm::vec4 color{1.0f};
    float size = 1.0f;
  };

  static constexpr glm::vec4 CRIT_COLOR{1.0f, 0.5f, 0.25f, 1.0f};
  static constexpr float CRIT_SIZE = 1.25f;
  static constexpr float MAX_SHOWN_DAMAGE = 999999.0f;

  Event<UnitView&, bool> onAttackState;
  Event<UnitView&, bool> onHitState;
  Event<UnitView&> onHit;              // the moment a blow lands (animation event "OnHit")
  Event<UnitView&, int> onAttackApply;  // a weapon blow lands (animation event "OnAttackApply")

  Weak<AnimatorComponent> animator;
  std::string hitEffect;  // HitEffect template; without it no messages are shown
  float hitEffectDelay = 0.1f;
  std::string bloodEffect;  // Effect templates, may be empty
  std::string blockEffect;
  Weak<SoundEffect> woundEffect;  // played on a hit that shows; may be empty
  Weak<SoundEffect> dieEffect;    // played on death; may be empty

  const glm::vec4& critColor() const { return critColor_; }
  bool isAttacking() const { return isAttacking_; }
  bool isHitting() const { return isHitting_; }
  virtual bool visible() const { return visible_; }
  virtual void SetVisible(bool value) { visible_ = value; }

  // Binds the attack and hit hooks and the animation events to the animator (again when called
  // again, e.g. after the model changed; a new animator resets the attack count and ends the
  // attack and hit states reported from the old one).
  virtual void Init();
  // n = ⌈damage⌉ (at most MAX_SHOWN_DAMAGE); nothing at all when n ≤ 0 or damage is not a number. Else trigger "Hit", queue n (critical: critColor at
  // size 1.25, else white at 1), blood at the unit's position + up looking along direction, the
  // wound sound.
  virtual void Hit(float damage, const glm::vec3& direction, bool critical);
  // Queues the localised "block"; the block effect at the position + up.
  virtual void Block();
  virtual void OnAttackState(bool value);
  virtual void OnHitState(bool value);
  virtual void OnHit();
  // Trigger "Die" and the death sound.
  void Die();
  // "Run" = false, "Stun" = value.
  void Stun(bool value);
  void ShowMessage(const std::string& text, float size = 1.0f);
  void ShowMessage(const std::string& text, const glm::vec4& color, float size = 1.0f);

  std::size_t queuedMessages() const { return hitTextQueue_.size(); }
  Animator* animatorState() const;
  const AttackStateBehaviour& attackHook() const { return *attackHook_; }

  void Configure(const ComponentConfig& config) override;

 protected:
  void Start() override;
  void FixedUpdate(float fixedDeltaTime) override;
  // Animation events by function name; subclasses add their own and call the base.
  virtual void OnAnimationEvent(const AnimationEvent& event);
  // "woundEffect" and "dieEffect": paths of nodes with a SoundEffect. Views whose templates name
  // their sounds this way read them (a creature's view names clips under the same keys).
  void ConfigureSounds(const ComponentConfig& config);
  // Reads the path `key` into `effect`; the node must hold a SoundEffect.
  static void ConfigureSound(const ComponentConfig& config, const char* key, Weak<SoundEffect>& effect);
  static void PlaySound(SoundEffect* effect);

 private:

  glm::vec4 critColor_ = CRIT_COLOR;
  bool isAttacking_ = false;
  bool isHitting_ = false;
  bool visible_ = false;
  bool initialized_ = false;
  std::deque<Message> hitTextQueue_;
  float timer_ = 0.0f;
  std::unique_ptr<AttackStateBehaviour> attackHook_ = std::make_unique<AttackStateBehaviour>();
  std::unique_ptr<HitStateBehaviour> hitHook_ = std::make_unique<HitStateBehaviour>();
  Animator* boundAnimator_ = nullptr;  // the animator the hooks were last attached to
  Subscription events_;
};

}  // namespace lf
