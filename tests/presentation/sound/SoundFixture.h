// A runtime with the sound components over the silent audio back end, on a small content folder:
// the shipped sound manager template and mixer, two short effects and three short themes, so that
// synthesis is quick.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <sstream>
#include <string>

#include "platform/audio/AudioService.h"
#include "platform/audio/SilentAudio.h"
#include "platform/scene/Node.h"
#include "platform/scene/RuntimeTestFixture.h"
#include "platform/ui/UiButton.h"
#include "presentation/sound/SoundComponents.h"
#include "presentation/sound/SoundManager.h"
#include "ui/framework/UICustomButton.h"

namespace lf::test {

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A looping theme of one bar at the given note: quick to synthesise.
inline std::string ShortTheme(const std::string& note) {
  return R"({"tempo": 240, "loop": true, "lengthBeats": 4, "normalize": 0.5,
    "instruments": {"pad": {"wave": "sine", "envelope": {"attack": 0.01, "release": 0.05}}},
    "tracks": [{"instrument": "pad", "notes": [")" + note + R"(:4"]}]})";
}

class SoundFixture : public RuntimeFixture {
 public:
  SoundFixture() {
    RegisterSoundComponents(registry_);
    registry_.Register<UiButton>("UiButton");
    registry_.Register<UICustomButton>("UICustomButton");
    const std::filesystem::path shipped = ContentDir();
    WriteContent("templates/SoundManager.json", ReadFile(shipped / "templates" / "SoundManager.json"));
    WriteContent("sounds/mixers/Music.json", ReadFile(shipped / "sounds" / "mixers" / "Music.json"));
    WriteContent("sounds/Blip.json", R"({"voices": [{"wave": "square", "note": "C6", "duration": 0.05}]})");
    WriteContent("sounds/Tock.json", R"({"voices": [{"wave": "sine", "note": "C4", "duration": 0.05}]})");
    WriteContent("sounds/ThemeA.json", ShortTheme("A3"));
    WriteContent("sounds/ThemeB.json", ShortTheme("B3"));
    WriteContent("sounds/ThemeC.json", ShortTheme("C4"));
    auto device = std::make_unique<SilentAudio>();
    silent_ = device.get();
    audio_ = std::make_unique<AudioService>(std::move(device));
  }
  ~SoundFixture() {
    // The components give their sources back to the service before it goes.
    if (runtime_) runtime_->Shutdown();
  }

  Runtime& game() {
    if (!runtime_) {
      runtime().SetService<AudioService>(audio_.get());
    }
    return *runtime_;
  }
  AudioService& audio() { return *audio_; }
  SilentAudio& silent() { return *silent_; }

  SoundManager& Manager() {
    SoundManager* manager = SoundManager::Find(game());
    if (!manager) throw std::runtime_error("no sound manager");
    return *manager;
  }

  // Frames of the loop with the audio moved on, `seconds` of unscaled time in steps of 0.1 s.
  void Play(float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f) {
      game().Frame(0.1f);
      audio().Update(0.1f);
    }
  }

  // The clip name on a track's source ("" for none) and whether it plays.
  std::string TrackClip(int index) {
    AudioSource* source = Manager().trackSystem.tracks.at(static_cast<std::size_t>(index)).audioSource.Get();
    if (!source) return "<no source>";
    const std::optional<ClipHandle> clip = source->currentClip();
    return clip ? std::string(audio().ClipName(*clip)) : std::string();
  }
  bool TrackPlaying(int index) {
    AudioSource* source = Manager().trackSystem.tracks.at(static_cast<std::size_t>(index)).audioSource.Get();
    return source && source->isPlaying();
  }

 private:
  SilentAudio* silent_ = nullptr;
  std::unique_ptr<AudioService> audio_;
};

}  // namespace lf::test
