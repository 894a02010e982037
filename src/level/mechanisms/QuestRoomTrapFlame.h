// A flame jet: every `cooldown` seconds a burst of `attackTime` seconds, striking its box every
// `attackDelay` seconds of the burst (the first half a spacing in), at most once a frame.
#pragma once

#include <string>
#include <vector>

#include "level/mechanisms/QuestRoomTrap.h"

namespace lf {

class AudioSource;
class ParticleEmitter;

class QuestRoomTrapFlameView : public Component {
 public:
  std::vector<Weak<ParticleEmitter>> effects;
  Weak<AudioSource> audioSource;  // may be empty: plays through the burst
  Weak<Node> jet;                 // may be empty: the flame column, shown through the burst

  void Show();
  void Hide();
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;

 private:
  std::vector<std::string> effectPaths_;
};

class QuestRoomTrapFlame : public QuestRoomTrap {
 public:
  std::string prefab;  // the QuestRoomTrapFlameView template, or "" for none
  float attackTime = 3.0f;
  float attackDelay = 0.5f;

  QuestRoomTrapFlameView* view() const { return view_.Get(); }
  int attackCount() const { return attackCount_; }
  float attackTimer() const { return attackTimer_; }
  void Configure(const ComponentConfig& config) override;

 protected:
  void Start() override;
  void Update(float deltaTime) override;

 private:
  void EndBurst();

  Weak<QuestRoomTrapFlameView> view_;
  float attackTimer_ = 0.0f;
  int attackCount_ = 0;
};

}  // namespace lf
