// Registers the sound components.
#pragma once

namespace lf {

class ComponentRegistry;

// "SoundManager", "AudioSource", "SoundEffect", "UISoundManager".
void RegisterSoundComponents(ComponentRegistry& registry);

}  // namespace lf
