// Click sounds for groups of interface buttons: each set plays its sound when one of its buttons
// goes down (a button in two sets plays both).
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"
#include "presentation/sound/AudioSource.h"

namespace lf {

class UICustomButton;

class UISoundManager : public Component {
 public:
  struct ButtonSoundSet {
    std::string name;   // a label for the author
    std::string sound;  // clip name
    std::vector<Weak<UICustomButton>> buttons;
    std::vector<std::string> buttonPaths;  // as configured, below this node
  };

  // Configured.
  Weak<AudioSource> audioSource;
  std::vector<ButtonSoundSet> buttonSoundSets;

  // Plays the clip once on the source; nothing for "" or an unknown clip.
  void Play(const std::string& clip);

  // "audioSource" (node path, default this node), "buttonSoundSets": [{"name", "sound",
  // "buttons": [node paths below this node]}].
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::string audioSourcePath_;
};

}  // namespace lf
