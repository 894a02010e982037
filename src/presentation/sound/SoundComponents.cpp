// Registration of the sound components.
#include "presentation/sound/SoundComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "presentation/sound/AudioSource.h"
#include "presentation/sound/SoundEffect.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/sound/UISoundManager.h"

namespace lf {

// Ties the four sound component classes to their names in the registry; "SoundManager" is also the
// name of the template that SoundManager::Find instantiates when no manager is alive.
void RegisterSoundComponents(ComponentRegistry& registry) {
  registry.Register<SoundManager>("SoundManager");
  registry.Register<AudioSource>("AudioSource");
  registry.Register<SoundEffect>("SoundEffect");
  registry.Register<UISoundManager>("UISoundManager");
}

}  // namespace lf
