// The game's music and global sound effects.
#include "presentation/sound/SoundManager.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/SoundRecipeReader.h"
#include "platform/audio/SoundSynthesizer.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/store/KeyValueStore.h"
#include "presentation/sound/ClipSynthesisWorker.h"
#include "presentation/sound/SoundFields.h"

namespace lf {
namespace {

// Keeps one manager per runtime and plays music and game-wide effects through it. Awake claims the
// remembered place, resolves the sources, loads the mixer and recipes, binds the track system and
// then applies the stored switches. In background mode a theme moves from musicRecipes_ to making_
// and the worker, and Update hands the finished clip to the audio service and the tracks. Clip
// takes the direct way instead, synthesising on the spot or waiting for the worker. A manager
// counts as alive only while neither it nor its node is being destroyed.
bool Alive(const SoundManager* manager) {
  return manager && !manager->destroying() && !manager->node().destroying();
}

void LogErrors(const JsonErrors& errors) {
  for (const JsonError& error : errors.all()) Log::Error(error.ToString());
}

// The recipe files directly in the folder, sorted (mixers live in a folder of their own below).
std::vector<std::filesystem::path> RecipeFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // The iterator promises no order, so sorting keeps the loading order the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// ClipSynthesisWorker, and destroying the unique_ptr needs the whole type.
SoundManager::SoundManager() = default;
SoundManager::~SoundManager() = default;

SoundManager* SoundManager::Find(Runtime& runtime) {
  Weak<SoundManager>& remembered = runtime.Remembered<SoundManager>();
  if (SoundManager* instance = remembered.Get(); Alive(instance)) return instance;
  SoundManager* instance = runtime.FindComponent<SoundManager>(true);
  // The search may return a manager that is on its way out, such as a duplicate that has just
  // destroyed its node.
  if (!Alive(instance)) instance = nullptr;
  if (!instance && runtime.resources().Exists(std::string("templates/") + TEMPLATE)) {
    if (Node* node = runtime.Instantiate(TEMPLATE)) {
      node->SetName(TEMPLATE);
      runtime.DontDestroyOnLoad(*node);
      instance = node->GetComponent<SoundManager>();
    }
  }
  // Remembering null is harmless: the next call finds it not alive and searches again.
  remembered = instance;
  return instance;
}

bool SoundManager::live() const { return !duplicate_ && runtime().Service<AudioService>() != nullptr; }

void SoundManager::Awake() {
  Weak<SoundManager>& remembered = runtime().Remembered<SoundManager>();
  if (SoundManager* other = remembered.Get(); Alive(other) && other != this) {
    // A scene that holds a manager was loaded again: the one already playing stays the only one.
    duplicate_ = true;
    node().Destroy();
    return;
  }
  remembered = this;
  // Comes before the switches are applied, since a track without its source has nothing to stop or
  // start.
  ResolveSources();
  AudioService* audio = runtime().Service<AudioService>();
  if (!audio) return;
  LoadMixer(*audio);
  LoadSounds(*audio);
  trackSystem.Bind(*audio, [this](std::string_view name) { return MusicClip(name); });
  // Setting each switch to its own stored value is what applies it to the tracks and the listener;
  // a music key not stored yet is written as 1 here.
  SetEnableMusic(music());
  SetEnableSound(sound());
}

void SoundManager::Start() {
  if (!duplicate_) runtime().DontDestroyOnLoad(node());
}

void SoundManager::Update(float /*deltaTime*/) {
  // The worker exists only after the first background request, and DeliverMusic uses it without a
  // check.
  if (worker_) DeliverMusic();
}

void SoundManager::OnDestroy() {
  worker_.reset();  // waits for a theme being made, drops the rest
}

void SoundManager::LoadMixer(AudioService& audio) const {
  if (audioMixer.empty()) return;
  const std::optional<std::filesystem::path> file = runtime().resources().Resolve(audioMixer);
  if (!file) {
    Log::Error(node().name() + ".audioMixer: no mixer \"" + audioMixer + "\"");
    return;
  }
  JsonErrors errors;
  if (std::optional<AudioMixerConfig> config = AudioMixerConfig::Load(*file, errors)) {
    audio.SetMixer(AudioMixer(*config));
  } else {
    LogErrors(errors);
  }
}

void SoundManager::ResolveSources() {
  auto resolve = [this](const std::string& path, const char* field) -> AudioSource* {
    const Node* found = node().Find(path);
    AudioSource* source = found ? found->GetComponent<AudioSource>() : nullptr;
    if (!source) Log::Error(node().name() + "." + field + ": no AudioSource at \"" + path + "\"");
    return source;
  };
  soundSource = resolve(soundSourcePath_, "soundSource");
  uiSoundSource = resolve(uiSoundSourcePath_, "uiSoundSource");
  trackSystem.ResolveSources(node());
}

void SoundManager::LoadSounds(AudioService& audio) {
  if (sounds.empty()) return;
  JsonErrors errors;
  for (const std::filesystem::path& file : RecipeFiles(runtime().resources().root() / sounds)) {
    // The test goes by the file's stem, while clips are added under the recipe's name, so it skips
    // a file only where the two agree. A skipped file is not even parsed.
    if (audio.FindClip(file.stem().string())) continue;
    std::optional<SoundRecipe> recipe = LoadSoundRecipe(file, errors);
    // A recipe that fails to load does not stop the others; the errors collect and are logged
    // together after the loop.
    if (!recipe) continue;
    // A recipe with tracks counts as music and may be put off; one without is a sound effect and
    // is always made here.
    if (recipe->tracks.empty() || musicSynthesis == MusicSynthesis::Start) {
      audio.AddClip(recipe->name, Synthesize(*recipe));
    } else {
      // Copied first so that the key does not depend on a recipe that is being moved from.
      std::string name = recipe->name;
      musicRecipes_.insert_or_assign(std::move(name), std::move(*recipe));
    }
  }
  LogErrors(errors);
}

std::optional<ClipHandle> SoundManager::MusicClip(std::string_view name) {
  AudioService* audio = runtime().Service<AudioService>();
  if (!audio) return std::nullopt;
  if (std::optional<ClipHandle> ready = audio->FindClip(name)) return ready;
  auto recipe = musicRecipes_.find(name);
  if (recipe == musicRecipes_.end()) return std::nullopt;  // unknown, or being made
  // Taking the recipe out of the map means a second request for the same theme finds nothing here
  // and cannot queue it twice.
  SoundRecipe taken = std::move(recipe->second);
  musicRecipes_.erase(recipe);
  if (musicSynthesis != MusicSynthesis::Background) return audio->AddClip(taken.name, Synthesize(taken));
  if (!worker_) worker_ = std::make_unique<ClipSynthesisWorker>();
  // Noted before the recipe is moved into Request, which leaves taken.name unusable.
  making_.insert(taken.name);
  worker_->Request(std::move(taken));
  return std::nullopt;
}

void SoundManager::DeliverMusic() {
  AudioService* audio = runtime().Service<AudioService>();
  if (!audio) return;
  for (ClipSynthesisWorker::Finished& finished : worker_->TakeFinished()) {
    // Added before the tracks are told, because OnClipReady passes them this handle.
    const ClipHandle clip = audio->AddClip(finished.name, finished.clip);
    making_.erase(finished.name);
    trackSystem.OnClipReady(finished.name, clip);
  }
}

std::optional<ClipHandle> SoundManager::Clip(std::string_view name) {
  if (name.empty() || !live()) return std::nullopt;
  AudioService& audio = *runtime().Service<AudioService>();
  if (std::optional<ClipHandle> ready = audio.FindClip(name)) return ready;
  if (auto recipe = musicRecipes_.find(name); recipe != musicRecipes_.end()) {
    SoundRecipe taken = std::move(recipe->second);
    musicRecipes_.erase(recipe);
    // Synthesises on the calling thread whatever the mode, as the caller wants the clip now; a
    // long theme holds up that frame.
    return audio.AddClip(taken.name, Synthesize(taken));
  }
  if (making_.contains(name)) {
    // Asked for in the background already: wait for it rather than make it twice.
    WaitForMusic();
    // The wait covers the worker's whole queue, so other themes asked for are delivered as well
    // before this lookup.
    return audio.FindClip(name);
  }
  return std::nullopt;
}

void SoundManager::PrepareTheme(std::string_view clip) {
  // The result is dropped since only the start of the work matters; in FirstUse mode the theme is
  // made right here, on the calling thread.
  if (!clip.empty() && live()) MusicClip(clip);
}

void SoundManager::WaitForMusic() {
  if (!worker_) return;
  worker_->WaitIdle();
  // An idle worker only means the samples are waiting in its result list; this step turns them
  // into clips.
  DeliverMusic();
}

void SoundManager::SetBackgroundTheme(std::string_view clip, bool loop) {
  if (live()) trackSystem.SetTrack(clip, loop);
}

void SoundManager::PlayBackBackgroundTheme() {
  if (live()) trackSystem.ResumePreviousTrack();
}

void SoundManager::PlaySoundEffect(std::string_view clip) {
  AudioSource* source = soundSource.Get();
  if (!source) return;
  if (std::optional<ClipHandle> handle = Clip(clip)) source->PlayOneShot(*handle);
}

void SoundManager::PlaySoundUI(std::string_view clip) {
  AudioSource* source = uiSoundSource.Get();
  if (!source) return;
  if (std::optional<ClipHandle> handle = Clip(clip)) source->PlayOneShot(*handle);
}

// A missing key reads as 1 and so means on; a stored 0 or -1 means off.
bool SoundManager::music() const { return runtime().store().GetInt(MUSIC_KEY, 1) > 0; }
bool SoundManager::sound() const { return UISounds::soundEnabled(runtime()); }

void SoundManager::SetEnableMusic(bool value) {
  // A duplicate must not write the switch or touch tracks while the real manager is playing.
  if (duplicate_) return;
  runtime().store().SetInt(MUSIC_KEY, value ? 1 : 0);
  trackSystem.SetEnable(value);
}

void SoundManager::SetEnableSound(bool value) {
  if (!duplicate_) UISounds::SetEnableSound(runtime(), value);
}

void SoundManager::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  CheckSoundFields(f, {"audioMixer", "sounds", "trackSystem", "soundSource", "uiSoundSource", "musicSynthesis"});
  audioMixer = f.String("audioMixer", audioMixer);
  sounds = f.String("sounds", sounds);
  // Without this field the tracks stay as they were; with it, Read replaces the whole list.
  if (f.Has("trackSystem")) trackSystem.Read(f.Object("trackSystem"));
  soundSourcePath_ = f.String("soundSource", soundSourcePath_);
  uiSoundSourcePath_ = f.String("uiSoundSource", uiSoundSourcePath_);
  // Unlike the fields above, a missing mode does not keep the earlier value but selects
  // background.
  const std::string mode = f.String("musicSynthesis", "background");
  if (mode == "start") {
    musicSynthesis = MusicSynthesis::Start;
  } else if (mode == "firstUse") {
    musicSynthesis = MusicSynthesis::FirstUse;
  } else if (mode == "background") {
    musicSynthesis = MusicSynthesis::Background;
  } else {
    f.FieldError("musicSynthesis", "expected \"start\", \"firstUse\" or \"background\", not \"" + mode + "\"");
  }
}

}  // namespace lf
