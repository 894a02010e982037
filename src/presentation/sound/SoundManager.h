// The one place that plays background music and game-wide sound effects. It lives for the whole
// run (it survives scene loads), is found or made from the template "SoundManager" on first use,
// keeps the player's two switches (sound and music) in the key-value store, and changes the music
// by cross-fading between its tracks (TrackSystem) with mixer snapshots.
//
// When it is made it loads the clips of its sounds folder: sound effects at once, music themes
// when first asked for, synthesised off the main thread (a theme takes a tenth of a second or
// more), so a track may start its theme a moment after the cross-fade began.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/audio/AudioHandles.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"
#include "presentation/sound/AudioSource.h"
#include "presentation/sound/TrackSystem.h"
#include "ui/framework/UISounds.h"

namespace lf {

class AudioService;
class ClipSynthesisWorker;
class Runtime;

class SoundManager : public Component {
 public:
  // The interface sounds share the sound switch: one key, and one way of applying it.
  static constexpr const char* SOUND_KEY = UISounds::SOUND_KEY;
  static constexpr const char* MUSIC_KEY = "game.music.enable";
  static constexpr const char* TEMPLATE = "SoundManager";

  // When music clips are synthesised: all when the manager is made, when first asked for (on the
  // main thread), or when first asked for off the main thread (the default).
  enum class MusicSynthesis { Start, FirstUse, Background };

  SoundManager();
  ~SoundManager() override;

  // The live manager: the remembered one, else one in the loaded scenes, else a new copy of the
  // template "SoundManager" kept across scene loads. Nothing when there is no template either;
  // callers then skip their sound.
  static SoundManager* Find(Runtime& runtime);

  // Configured.
  std::string audioMixer = "mixers/Music";  // mixer file whose snapshots the tracks use
  std::string sounds = "sounds";            // folder of the clip recipes ("" loads none)
  TrackSystem trackSystem;
  Weak<AudioSource> soundSource;
  Weak<AudioSource> uiSoundSource;
  MusicSynthesis musicSynthesis = MusicSynthesis::Background;

  // The same theme again keeps playing; a new one cross-fades in on the next track.
  void SetBackgroundTheme(std::string_view clip, bool loop = true);
  // Fades the theme before the last SetBackgroundTheme back in (after a jingle).
  void PlayBackBackgroundTheme();
  // Once, over other one-shots, on the effects or the interface source; nothing for "" or an
  // unknown clip.
  void PlaySoundEffect(std::string_view clip);
  void PlaySoundUI(std::string_view clip);

  // Stores the switch, then starts or stops the music tracks.
  void SetEnableMusic(bool value);
  // Stores the switch, then sets the listener volume to 1 or 0: off silences music too.
  void SetEnableSound(bool value);
  // The stored switches: on unless a value of 0 or less is stored.
  bool music() const;
  bool sound() const;

  // A clip by name, synthesising a music clip now if it is not made yet; nothing for an unknown name.
  std::optional<ClipHandle> Clip(std::string_view name);
  // Starts making a theme in the background before it is needed (a room's fight theme).
  void PrepareTheme(std::string_view clip);
  // Blocks until every theme asked for so far is made and given to its track (tools and tests).
  void WaitForMusic();

  // "audioMixer", "sounds", "trackSystem", "soundSource", "uiSoundSource" (node paths below the
  // manager), "musicSynthesis" ("start", "firstUse", "background").
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update(float deltaTime) override;
  void OnDestroy() override;

 private:
  bool live() const;
  void LoadMixer(AudioService& audio) const;
  void ResolveSources();
  void LoadSounds(AudioService& audio);
  // A ready clip; a known theme not made yet is handed to the synthesis as the mode says.
  std::optional<ClipHandle> MusicClip(std::string_view name);
  void DeliverMusic();

  std::string soundSourcePath_;
  std::string uiSoundSourcePath_;
  bool duplicate_ = false;
  // Themes read but not synthesised yet, by clip name.
  std::map<std::string, SoundRecipe, std::less<>> musicRecipes_;
  // Themes handed to the worker and not delivered yet.
  std::set<std::string, std::less<>> making_;
  std::unique_ptr<ClipSynthesisWorker> worker_;
};

}  // namespace lf
