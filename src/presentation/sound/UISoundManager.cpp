// Button sounds of a screen.
#include "presentation/sound/UISoundManager.h"

#include "platform/log/Log.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "presentation/sound/SoundFields.h"
#include "presentation/sound/SoundManager.h"
#include "ui/framework/UICustomButton.h"

namespace lf {

// Turns the configured paths into component handles, which Start relies on. A source assigned
// beforehand is kept and the path ignored. A path without a button is logged with its set and
// position, then skipped, so the remaining buttons still get their sound.
void UISoundManager::Awake() {
  if (!audioSource) {
    if (const Node* found = node().Find(audioSourcePath_)) audioSource = found->GetComponent<AudioSource>();
  }
  for (std::size_t s = 0; s < buttonSoundSets.size(); ++s) {
    ButtonSoundSet& set = buttonSoundSets[s];
    for (std::size_t b = 0; b < set.buttonPaths.size(); ++b) {
      const Node* found = node().Find(set.buttonPaths[b]);
      UICustomButton* button = found ? found->GetComponent<UICustomButton>() : nullptr;
      if (!button) {
        Log::Error(node().name() + ".buttonSoundSets[" + std::to_string(s) + "].buttons[" + std::to_string(b) +
                   "]: no button at \"" + set.buttonPaths[b] + "\"");
        continue;
      }
      set.buttons.emplace_back(button);
    }
  }
}

void UISoundManager::Start() {
  for (const ButtonSoundSet& set : buttonSoundSets) {
    for (const Weak<UICustomButton>& handle : set.buttons) {
      UICustomButton* button = handle.Get();
      if (!button) continue;
      // The clip name is copied into the handler, so a later change to the set's sound does not
      // reach buttons already subscribed.
      Track(button->onButtonDown.Subscribe([this, sound = set.sound](UICustomButton&) { Play(sound); }));
    }
  }
}

void UISoundManager::Play(const std::string& clip) {
  AudioSource* source = audioSource.Get();
  if (!source || clip.empty()) return;
  std::optional<ClipHandle> handle;
  // A manager, when there is one, decides alone: a clip it does not know is not looked up in the
  // source's audio service, which serves only when no manager is found.
  if (SoundManager* manager = SoundManager::Find(runtime())) {
    handle = manager->Clip(clip);
  } else if (AudioService* audio = source->audio()) {
    handle = audio->FindClip(clip);
  }
  if (handle) source->PlayOneShot(*handle);
}

void UISoundManager::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  CheckSoundFields(f, {"audioSource", "buttonSoundSets"});
  audioSourcePath_ = f.String("audioSource", audioSourcePath_);
  // A second call replaces the earlier sets instead of adding to them.
  buttonSoundSets.clear();
  f.Array("buttonSoundSets", [&](const JsonReader& entry, std::size_t) {
    CheckSoundFields(entry, {"name", "sound", "buttons"});
    ButtonSoundSet set;
    set.name = entry.String("name");
    set.sound = entry.String("sound");
    // Only the path is kept here; the button is looked up in Awake.
    entry.Array("buttons", [&](const JsonReader& path, std::size_t) { set.buttonPaths.push_back(path.AsString()); });
    buttonSoundSets.push_back(std::move(set));
  });
}

}  // namespace lf
