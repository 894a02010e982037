// Turns a clip recipe into samples. Deterministic: the same recipe always gives the same samples.
#pragma once

#include "platform/audio/PcmClip.h"
#include "platform/audio/SoundRecipe.h"

namespace lf {

// The length of the clip the recipe makes: a loop lasts exactly its beats; any other clip lasts
// until its last voice has been released.
float ClipSeconds(const SoundRecipe& recipe);

// The recipe's clip at PcmClip::SAMPLE_RATE. Expects a recipe that ReadSoundRecipe accepted.
PcmClip Synthesize(const SoundRecipe& recipe);

}  // namespace lf
