// A scene object's sound source over the audio service.
#include "presentation/sound/AudioSource.h"

#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "presentation/sound/SoundFields.h"

namespace lf {

// Controls one source of the audio service, made when first needed, so the component can be
// configured before the service exists. Play, Stop and the other controls go through handle(),
// which creates the source from settings and gives it the named clip. Without a service, handle()
// returns nothing and the service call is skipped. OnDestroy gives the source back.
AudioService* AudioSource::audio() const { return runtime().Service<AudioService>(); }

std::optional<SourceHandle> AudioSource::handle() {
  AudioService* service = audio();
  if (!service) return std::nullopt;
  if (!source_) source_ = service->CreateSource(settings);
  // Clips may be loaded after the source was configured: the named clip is looked up on first use.
  if (!clipResolved_ && !clip.empty()) {
    // A clip that is not found leaves clipResolved_ false, so the next use looks again.
    if (std::optional<ClipHandle> found = service->FindClip(clip)) {
      service->SetClip(*source_, *found);
      clipResolved_ = true;
    }
  }
  return source_;
}

void AudioSource::Play() {
  if (std::optional<SourceHandle> source = handle()) audio()->Play(*source);
}

void AudioSource::Stop() {
  if (std::optional<SourceHandle> source = handle()) audio()->Stop(*source);
}

void AudioSource::PlayOneShot(ClipHandle oneShot) {
  if (std::optional<SourceHandle> source = handle()) audio()->PlayOneShot(*source, oneShot);
}

void AudioSource::SetClip(std::optional<ClipHandle> value) {
  // Set before handle() runs, which would otherwise look up the configured clip first.
  clipResolved_ = true;  // the clip given here replaces the configured one
  if (std::optional<SourceHandle> source = handle()) audio()->SetClip(*source, value.value_or(ClipHandle{}));
}

std::optional<ClipHandle> AudioSource::currentClip() {
  std::optional<SourceHandle> source = handle();
  if (!source) return std::nullopt;
  const ClipHandle current = audio()->Clip(*source);
  // Turns the service's empty handle into nullopt, the reverse of what SetClip passes on.
  return current ? std::optional<ClipHandle>(current) : std::nullopt;
}

void AudioSource::SetLoop(bool loop) {
  // Stored even without a service, so a source created later starts with this value.
  settings.loop = loop;
  if (std::optional<SourceHandle> source = handle()) audio()->SetLoop(*source, loop);
}

void AudioSource::SetPitch(float value) {
  settings.pitch = value;
  if (std::optional<SourceHandle> source = handle()) {
    audio()->SetPitch(*source, value);
    settings.pitch = audio()->Pitch(*source);  // as the service clamped it
  }
}

bool AudioSource::isPlaying() {
  std::optional<SourceHandle> source = handle();
  // Any state other than Playing counts as not playing, and so does having no service.
  return source && audio()->State(*source) == SourceState::Playing;
}

void AudioSource::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  CheckSoundFields(f, {"clip", "volume", "pitch", "loop", "category", "group"});
  clip = f.String("clip", clip);
  settings.volume = f.Float("volume", settings.volume);
  if (settings.volume < 0.0f || settings.volume > 1.0f) f.FieldError("volume", "expected a volume from 0 to 1");
  settings.pitch = f.Float("pitch", settings.pitch);
  if (settings.pitch <= 0.0f) f.FieldError("pitch", "expected a pitch above 0");
  settings.loop = f.Bool("loop", settings.loop);
  // A missing category means effects even if settings held music before, while the other fields
  // keep their current value when missing.
  const std::string category = f.String("category", "effects");
  if (category == "music") {
    settings.category = AudioCategory::Music;
  } else if (category == "effects") {
    settings.category = AudioCategory::Effects;
  } else {
    // An unknown name is reported and the category stays as it was.
    f.FieldError("category", "expected \"effects\" or \"music\", not \"" + category + "\"");
  }
  settings.group = f.String("group", settings.group);
}

void AudioSource::OnDestroy() {
  // Tests source_ and not handle(), which would create a source just to destroy it.
  if (!source_) return;
  if (AudioService* service = audio()) service->DestroySource(*source_);
  source_.reset();
}

}  // namespace lf
