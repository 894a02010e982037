// A short-lived sound in the world (a thud where something fell, a crackle where a spell hit): a
// pooled effect whose source plays, at a pitch drawn anew each time it is taken, until `delay`.
#pragma once

#include "core/math/Range.h"
#include "platform/scene/Weak.h"
#include "presentation/effects/Effect.h"

namespace lf {

class AudioSource;

class AutoRemoveSoundEffect : public AutoRemoveEffect {
 public:
  Weak<AudioSource> audioSource;  // default: the effect's own node
  Range::Float pitch{1.0f, 1.0f};

  // AutoRemoveEffect's "delay", "audioSource" (path of a node with an AudioSource), "pitch"
  // ({"min", "max"}).
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  // Fresh timer, the pitch drawn from the game's random generator (both ends included), then the
  // source plays its clip from the start.
  void OnEnable() override;
};

}  // namespace lf
