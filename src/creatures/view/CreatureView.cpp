#include "creatures/view/CreatureView.h"

#include <cmath>
#include <utility>

#include "creatures/view/CreatureAttackEffect.h"
#include "creatures/view/KnownFields.h"
#include "platform/animation/Animator.h"
#include "platform/animation_nodes/AnimatorComponent.h"
#include "platform/audio/AudioService.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "presentation/effects/Effect.h"

namespace lf {
namespace {

const glm::quat IDENTITY{1.0f, 0.0f, 0.0f, 0.0f};

CreatureView* CreatureOf(const Weak<UnitView>& view) { return dynamic_cast<CreatureView*>(view.Get()); }

}  // namespace

void CastStateBehaviour::OnStateEnter() {
  if (CreatureView* creature = CreatureOf(view)) creature->OnCastState(true);
}

void CastStateBehaviour::OnStateExit() {
  if (CreatureView* creature = CreatureOf(view)) creature->OnCastState(false);
}

void EmotionStageBehaviour::OnStateEnter() {
  if (CreatureView* creature = CreatureOf(view)) creature->OnEmotionState(true);
}

void EmotionStageBehaviour::OnStateExit() {
  if (CreatureView* creature = CreatureOf(view)) creature->OnEmotionState(false);
}

void CreatureView::Configure(const ComponentConfig& config) { ConfigureView(config, {}); }

void CreatureView::ConfigureView(const ComponentConfig& config, std::initializer_list<std::string_view> extraFields) {
  UnitView::Configure(config);
  const JsonReader& f = config.fields();
  std::vector<std::string_view> known{"hitEffect", "hitEffectDelay", "bloodEffect", "blockEffect", "animator", "spawnEffect",
                                      "healingEffect", "longAttackEffect", "meshRenderer", "aggroEffect", "woundEffect",
                                      "dieEffect", "speedRange"};
  known.insert(known.end(), extraFields.begin(), extraFields.end());
  CheckKnownFields(f, known);
  spawnEffect = f.String("spawnEffect", spawnEffect);
  healingEffect = f.String("healingEffect", healingEffect);
  aggroEffect = f.String("aggroEffect", aggroEffect);
  woundEffect = f.String("woundEffect", woundEffect);
  dieEffect = f.String("dieEffect", dieEffect);
  if (f.Has("speedRange")) {
    speedRange = Range::Float::Read(f.Object("speedRange"));
    if (!(speedRange.max > speedRange.min)) f.FieldError("speedRange", "max must be above min");
  }
  config.NodeReference("longAttackEffect", [this](Node* node) {
    // A node without the effect is reported by validation; the view then plays none.
    longAttackEffect = node ? node->GetComponent<CreatureAttackEffect>() : nullptr;
  });
  if (f.Has("meshRenderer")) {
    config.NodeReference("meshRenderer", [this](Node* node) { meshRenderer = node; });
  } else {
    meshRenderer = nullptr;
  }
}

void CreatureView::Awake() {
  // The body is "Model" unless the template names another node.
  if (!meshRenderer) meshRenderer = node().Find("Model");
  // Known before Init, so that an animation started before it (a boss's first roar) plays.
  if (!animator) animator = node().GetComponentInChildren<AnimatorComponent>(true);
}

void CreatureView::CollectRenderers() {
  renderersCollected_ = true;
  renderers_.clear();
  Node* body = meshRenderer.Get();
  if (!body) return;
  std::vector<MeshRenderer*> found;
  body->GetComponentsInChildren(found, true);
  for (MeshRenderer* renderer : found) renderers_.emplace_back(renderer);
}

bool CreatureView::visible() const {
  for (const Weak<MeshRenderer>& renderer : renderers_) {
    if (MeshRenderer* live = renderer.Get()) return live->enabled();
  }
  return visible_;
}

void CreatureView::SetVisible(bool value) {
  visible_ = value;
  if (!renderersCollected_) CollectRenderers();
  for (const Weak<MeshRenderer>& renderer : renderers_) {
    if (MeshRenderer* live = renderer.Get()) live->SetEnabled(value);
  }
}

void CreatureView::Init() {
  Animator* before = animatorState();
  UnitView::Init();
  if (!renderersCollected_) CollectRenderers();
  castHook_->view = this;
  emotionHook_->view = this;
  Animator* state = animatorState();
  if (state != before && isEmotion_) OnEmotionState(false);  // the old animator's emotion never ends
  hooked_ = state;
  if (!state) return;
  castHook_->Attach(*state);
  emotionHook_->Attach(*state);
}

void CreatureView::CheckTransitions() {
  // A zero-length update takes the transitions the parameters ask for and runs the state hooks,
  // without moving time on (inside an animator callback it does nothing: the animator takes the
  // change at its next check of the same update).
  Animator* state = animatorState();
  if (!state) return;
  // A creature's behaviour may start an animation before the view is initialised (a boss roars
  // in its behaviour's Init): the hooks are attached first, so the state's enter is not missed.
  if (state != hooked_) Init();
  state->Update(0.0f);
}

void CreatureView::Run(const Callback& callback) {
  if (!callback) return;
  // A copy: the callback may store a new one in the slot it runs from.
  Callback copy = callback;
  copy();
}

void CreatureView::Attack(int type, Callback hit, Callback complete) {
  hitCallback_ = std::move(hit);
  completeCallback_ = std::move(complete);
  if (Animator* state = animatorState()) {
    state->SetFloat("AttackType", static_cast<float>(type));
    state->SetTrigger("Attack");
  }
  CheckTransitions();
}

void CreatureView::LongAttack(int type, bool value, Callback hit) {
  hitCallback_ = std::move(hit);
  if (Animator* state = animatorState()) {
    state->SetFloat("AttackType", static_cast<float>(type));
    state->SetBool("LongAttack", value);
  }
}

void CreatureView::Defend(bool value) {
  if (Animator* state = animatorState()) state->SetBool("Defend", value);
}

void CreatureView::Cast(Callback cast, Callback complete) {
  castCallback_ = std::move(cast);
  completeCallback_ = std::move(complete);
  castPending_ = true;
  if (Animator* state = animatorState()) state->SetTrigger("Cast");
  CheckTransitions();
}

void CreatureView::Emotion(Callback emotion) {
  emotionCallback_ = std::move(emotion);
  if (Animator* state = animatorState()) state->SetTrigger("Emotion");
  CheckTransitions();
}

void CreatureView::Appear() {
  if (Animator* state = animatorState()) state->SetTrigger("Appear");
}

void CreatureView::Spawn() {
  if (!spawnEffect.empty()) Effect::Instantiate(runtime(), spawnEffect, position(), IDENTITY);
}

void CreatureView::Aggro() { PlayActionSound(aggroEffect); }

void CreatureView::Heal(float /*value*/) {
  // Not parented under the creature: a pooled effect must not be destroyed with a creature that
  // dies or is removed while the glow plays, so it stays where the healing happened.
  if (!healingEffect.empty()) Effect::Instantiate(runtime(), healingEffect, position(), IDENTITY);
}

void CreatureView::SetSpeed(float value) { SetSpeedParameter(speedRange.Rate(value)); }

void CreatureView::SetSpeedParameter(float rate) {
  if (rate == speedParameter_) return;
  Animator* state = animatorState();
  if (!state) return;
  speedParameter_ = rate;
  state->SetFloat("Speed", rate);
}

void CreatureView::PlayActionSound(const std::string& clip) {
  if (clip.empty()) return;
  AudioService* audio = runtime().Service<AudioService>();
  if (!audio) return;
  if (std::optional<ClipHandle> handle = audio->FindClip(clip)) audio->PlayOneShot(*handle);
}

void CreatureView::Die() {
  UnitView::Die();
  PlayActionSound(dieEffect);
}

void CreatureView::Hit(float damage, const glm::vec3& direction, bool critical) {
  UnitView::Hit(damage, direction, critical);
  if (std::isfinite(damage) && damage > 0.0f) PlayActionSound(woundEffect);
}

void CreatureView::OnAttackState(bool value) {
  UnitView::OnAttackState(value);
  if (value) return;
  hitCallback_ = nullptr;
  Callback complete = std::exchange(completeCallback_, nullptr);
  if (complete) complete();
}

void CreatureView::OnHit() {
  UnitView::OnHit();
  Run(hitCallback_);
}

void CreatureView::OnCast() { Run(castCallback_); }

void CreatureView::OnCastState(bool value) {
  if (value) {
    castPending_ = false;
    return;
  }
  // The end of an earlier cast state (a new cast asked for while it played): the new cast's
  // completion waits for the end of its own state.
  if (castPending_) return;
  Callback complete = std::exchange(completeCallback_, nullptr);
  if (complete) complete();
}

void CreatureView::OnEmotion() { Run(emotionCallback_); }

void CreatureView::OnEmotionState(bool value) {
  isEmotion_ = value;
  onEmotionState.Raise(*this, value);
}

void CreatureView::OnLongAttack(int value) {
  if (CreatureAttackEffect* effect = longAttackEffect.Get()) effect->Play(value == 1);
}

void CreatureView::OnAnimationEvent(const AnimationEvent& event) {
  if (event.function == "OnCast") {
    OnCast();
  } else if (event.function == "OnEmotion") {
    OnEmotion();
  } else if (event.function == "OnLongAttack") {
    OnLongAttack(event.argument);
  } else {
    UnitView::OnAnimationEvent(event);
  }
}

}  // namespace lf
