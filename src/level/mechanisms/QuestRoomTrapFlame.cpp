/*
 * Alternates between a wait, in which timer_ climbs to cooldown, and a burst, in which
 * attackTimer_ climbs to attackTime and strikes are dealt on a schedule. Update runs both phases
 * and isPlaying_ tells them apart. The view is switched on as a burst begins and off in EndBurst,
 * and the trap works the same without one.
 */
#include "level/mechanisms/QuestRoomTrapFlame.h"

#include <cmath>

#include "level/elements/ElementView.h"
#include "level/mechanisms/MechanismPaths.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/scene/ComponentConfig.h"
#include "presentation/sound/AudioSource.h"
#include "presentation/sound/SoundManager.h"

namespace lf {
namespace {

// Halves go to the even neighbour (0.5 → 0, 1.5 → 2), so the strikes fall mid-way between spacings.
int RoundHalfEven(float value) {
  const float lower = std::floor(value);
  const float fraction = value - lower;
  const int base = static_cast<int>(lower);
  if (fraction > 0.5f) return base + 1;
  if (fraction < 0.5f) return base;
  // Only exact halves get here: 2.5 has the even floor 2 and gives 2, while 3.5 has the odd floor
  // 3 and gives 4.
  return base % 2 == 0 ? base : base + 1;
}

}  // namespace

void QuestRoomTrapFlameView::Awake() {
  if (!effectPaths_.empty()) effects = ResolvePaths<ParticleEmitter>(node(), effectPaths_, "effects");
  // The column starts hidden, so it is not seen before the first burst.
  if (Node* column = jet.Get()) column->SetActive(false);
}

void QuestRoomTrapFlameView::Show() {
  if (AudioSource* source = audioSource.Get()) {
    SoundManager::Find(runtime());  // it loads the clips sources name
    source->Play();
  }
  for (const Weak<ParticleEmitter>& handle : effects) {
    if (ParticleEmitter* effect = handle.Get()) effect->system.Play();
  }
  if (Node* column = jet.Get()) column->SetActive(true);
}

void QuestRoomTrapFlameView::Hide() {
  if (AudioSource* source = audioSource.Get()) source->Stop();
  for (const Weak<ParticleEmitter>& handle : effects) {
    if (ParticleEmitter* effect = handle.Get()) effect->system.Stop();
  }
  if (Node* column = jet.Get()) column->SetActive(false);
}

void QuestRoomTrapFlameView::Configure(const ComponentConfig& config) {
  effectPaths_ = ReadPaths(config.fields(), "effects");
  config.NodeReference("jet", [this](Node* node) { jet = node; });
  ReadElementSound(config, audioSource);
}

void QuestRoomTrapFlame::Start() {
  if (!view_ && !prefab.empty()) view_ = CreateView<QuestRoomTrapFlameView>(*this, prefab);
  QuestRoomTrap::Start();
}

void QuestRoomTrapFlame::Update(float deltaTime) {
  if (stopped()) {
    // A burst cut short by the room's removal still has to switch its view off. Later frames find
    // isPlaying_ false and just return.
    if (isPlaying_) EndBurst();
    return;
  }
  if (isPlaying_) {
    attackTimer_ += deltaTime;
    if (attackTimer_ >= attackTime) {
      // The end is tested before the strike, so the frame that reaches attackTime deals none. With
      // attackTime 3 and attackDelay 0.5, strikes fall due around 0.25, 0.75 and so on up to 2.75
      // seconds, six in all. After a long frame the count catches up by one strike a frame, and
      // what is still owed at the end is dropped.
      EndBurst();
    } else if (attackDelay > 0.0f && attackCount_ < RoundHalfEven(attackTimer_ / attackDelay)) {
      ++attackCount_;
      Hit();
    }
    return;
  }
  // Tested after the burst branch, so disarming lets a running burst finish and only freezes the
  // wait.
  if (disabled_) return;
  timer_ += deltaTime;
  if (timer_ >= cooldown) {
    isPlaying_ = true;
    attackTimer_ = 0.0f;
    attackCount_ = 0;
    if (QuestRoomTrapFlameView* view = view_.Get()) view->Show();
  }
}

void QuestRoomTrapFlame::EndBurst() {
  isPlaying_ = false;
  // The wait counts from the end of the burst: cooldown 1 and attackTime 3 put the starts of two
  // bursts about 4 seconds apart.
  timer_ = 0.0f;
  if (QuestRoomTrapFlameView* view = view_.Get()) view->Hide();
}

void QuestRoomTrapFlame::Configure(const ComponentConfig& config) {
  QuestRoomTrap::Configure(config);
  const JsonReader& f = config.fields();
  prefab = f.String("prefab", prefab);
  attackTime = f.Float("attackTime", attackTime);
  attackDelay = f.Float("attackDelay", attackDelay);
  if (attackDelay <= 0.0f) f.FieldError("attackDelay", "must be above 0");
}

}  // namespace lf
