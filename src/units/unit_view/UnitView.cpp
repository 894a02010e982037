/*
 * Turns calls such as Hit, Block and Die into animator parameters, effects, sounds and queued
 * texts, and raises events when the animator reports back. Texts wait in a queue that FixedUpdate
 * empties one at a time, spaced by a delay. Init ties the hooks and the event subscription to the
 * current animator, and Start runs it unless a caller already has. The animator is looked up at
 * each use, so without one the triggers are skipped while texts, effects and sounds still go out.
 */
#include "units/unit_view/UnitView.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "core/localization/Localizator.h"
#include "platform/animation/Animator.h"
#include "platform/animation_nodes/AnimatorComponent.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "presentation/effects/Effect.h"
#include "presentation/effects/HitEffect.h"
#include "presentation/sound/SoundEffect.h"

namespace lf {
namespace {

constexpr glm::vec3 UP{0.0f, 1.0f, 0.0f};
const glm::quat IDENTITY{1.0f, 0.0f, 0.0f, 0.0f};

// Gives the rotation that turns +z onto the direction. A length near zero returns the identity,
// since dividing by it would give no usable axis. Within about 2.6 degrees of vertical (dot above
// 0.999) UP can't serve as the up vector, so the shortest arc is used: (0, 3, 0) normalises to (0,
// 1, 0) and goes that way.
glm::quat LookRotation(const glm::vec3& direction) {
  const float length = glm::length(direction);
  if (length < 1e-6f) return IDENTITY;
  glm::vec3 forward = direction / length;
  // quatLookAt looks along -z; our forward axis is +z.
  if (std::fabs(glm::dot(forward, UP)) > 0.999f) return glm::rotation(glm::vec3(0, 0, 1), forward);
  return glm::quatLookAtRH(-forward, UP);
}

}  // namespace

void UnitView::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  hitEffect = f.String("hitEffect", hitEffect);
  hitEffectDelay = f.Float("hitEffectDelay", hitEffectDelay);
  bloodEffect = f.String("bloodEffect", bloodEffect);
  blockEffect = f.String("blockEffect", blockEffect);
  if (hitEffectDelay < 0.0f) f.FieldError("hitEffectDelay", "must not be negative");
  // A null node clears the animator, and Init then searches from the view's own node.
  config.NodeReference("animator", [this](Node* node) { animator = node ? node->GetComponentInChildren<AnimatorComponent>(true) : nullptr; });
}

Animator* UnitView::animatorState() const {
  AnimatorComponent* component = animator.Get();
  return component ? component->animator() : nullptr;
}

void UnitView::Start() {
  if (!initialized_) Init();
}

void UnitView::Init() {
  initialized_ = true;
  if (!animator) animator = node().GetComponentInChildren<AnimatorComponent>(true);
  attackHook_->view = this;
  hitHook_->view = this;
  Animator* state = animatorState();
  if (state != boundAnimator_) {
    // Another animator (the model changed) starts in its own states: the attack states counted on
    // the old one will never be left, so the count and the reported states start afresh.
    boundAnimator_ = state;
    attackHook_->attackCounts = 0;
    // Raised only when the state was on, so listeners that saw true also get the matching false.
    if (isAttacking_) OnAttackState(false);
    if (isHitting_) OnHitState(false);
  }
  if (!state) return;
  attackHook_->Attach(*state);
  hitHook_->Attach(*state);
  events_ = state->onEvent.Subscribe([this](Animator&, const AnimationEvent& event) { OnAnimationEvent(event); });
}

void UnitView::OnAnimationEvent(const AnimationEvent& event) {
  if (event.function == "OnHit") {
    OnHit();
  } else if (event.function == "OnAttackApply") {
    onAttackApply.Raise(*this, event.argument);
  }
}

void UnitView::Hit(float damage, const glm::vec3& direction, bool critical) {
  // Only a finite number converts to the text; a huge one shows the largest number we print.
  if (!std::isfinite(damage) || damage <= 0.0f) return;
  // The cap comes before the cast because a float beyond the range of int has no defined
  // conversion. 0.2 shows as 1, 12.3 as 13 and 5e9 as 999999.
  const int n = static_cast<int>(std::ceil(std::min(damage, MAX_SHOWN_DAMAGE)));
  if (n <= 0) return;
  if (Animator* state = animatorState()) state->SetTrigger("Hit");
  if (critical) {
    ShowMessage(std::to_string(n), critColor_, CRIT_SIZE);
  } else {
    ShowMessage(std::to_string(n), glm::vec4(1.0f), 1.0f);
  }
  if (!bloodEffect.empty()) Effect::Instantiate(runtime(), bloodEffect, position() + UP, LookRotation(direction));
  PlaySound(woundEffect.Get());
}

void UnitView::Block() {
  ShowMessage(Localizator::GetTextByTag(runtime(), "block"), glm::vec4(1.0f), 1.0f);
  if (!blockEffect.empty()) Effect::Instantiate(runtime(), blockEffect, position() + UP, IDENTITY);
}

void UnitView::Die() {
  if (Animator* state = animatorState()) state->SetTrigger("Die");
  PlaySound(dieEffect.Get());
}

void UnitView::PlaySound(SoundEffect* effect) {
  if (effect) effect->Play();
}

void UnitView::ConfigureSound(const ComponentConfig& config, const char* key, Weak<SoundEffect>& effect) {
  const JsonReader& f = config.fields();
  // The callback holds a reference to the field and the bare key pointer, so both must still exist
  // when it runs.
  config.NodeReference(key, [&effect, f, key](Node* node) {
    effect = node->GetComponent<SoundEffect>();
    if (!effect) f.FieldError(key, "the node \"" + node->name() + "\" has no SoundEffect");
  });
}

void UnitView::ConfigureSounds(const ComponentConfig& config) {
  ConfigureSound(config, "woundEffect", woundEffect);
  ConfigureSound(config, "dieEffect", dieEffect);
}

void UnitView::Stun(bool value) {
  if (Animator* state = animatorState()) {
    // Run goes off when a stun ends as well as when it begins, so whoever moves the unit has to
    // set it again.
    state->SetBool("Run", false);
    state->SetBool("Stun", value);
  }
}

void UnitView::ShowMessage(const std::string& text, float size) { ShowMessage(text, glm::vec4(1.0f), size); }

void UnitView::ShowMessage(const std::string& text, const glm::vec4& color, float size) {
  // Without a template the text is dropped, not kept for a template set later.
  if (hitEffect.empty()) return;
  hitTextQueue_.push_back({text, color, size});
}

void UnitView::OnAttackState(bool value) {
  // Set before the event, so a listener that asks isAttacking() sees the new value.
  isAttacking_ = value;
  onAttackState.Raise(*this, value);
}

void UnitView::OnHitState(bool value) {
  isHitting_ = value;
  onHitState.Raise(*this, value);
}

void UnitView::OnHit() { onHit.Raise(*this); }

void UnitView::FixedUpdate(float fixedDeltaTime) {
  // The timer stops falling once it reaches zero or less, so an idle spell earns no burst of
  // texts: with a delay of 0.1 and steps of 0.02, queued texts come about five steps apart.
  if (timer_ > 0.0f) timer_ -= fixedDeltaTime;
  if (timer_ > 0.0f || hitTextQueue_.empty()) return;
  Message message = std::move(hitTextQueue_.front());
  hitTextQueue_.pop_front();
  if (HitEffect* effect = Effect::Instantiate<HitEffect>(runtime(), hitEffect, position() + UP, IDENTITY)) {
    effect->SetColor(message.color);
    effect->SetText(message.text);
    effect->SetSize(message.size);
  }
  // The delay starts even when no effect could be made, and that message is gone from the queue.
  timer_ = hitEffectDelay;
}

}  // namespace lf
