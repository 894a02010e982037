#include "platform/audio_sdl/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/audio/SilentAudio.h"
#include "platform/log/Log.h"

namespace lf {

// Samples in the device's format and the mixer chunk that points at them. Mix_QuickLoad_RAW does
// not copy, so the chunk must not outlive the buffer; both go together.
struct SdlMixerAudio::Chunk {
  std::vector<Sint16> samples;
  Mix_Chunk* chunk = nullptr;
  ~Chunk() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

// A mixer channel and what plays on it. A pitched voice owns a resampled copy of its clip.
struct SdlMixerAudio::Channel {
  std::uint32_t generation = 0;
  std::unique_ptr<Chunk> pitched;
};

namespace {

constexpr int FREQUENCY = 44100;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int CHUNK_FRAMES = 1024;

bool OpenMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // No format changes allowed: SDL converts for the hardware, and our chunks stay in one format.
  if (Mix_OpenAudioDevice(FREQUENCY, AUDIO_S16SYS, OUTPUT_CHANNELS, CHUNK_FRAMES, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

// Voices carry the channel in the low byte and the channel's generation above it, so a handle of
// a voice that has ended never reaches the sound that later plays on the same channel.
DeviceVoice MakeVoice(int channel, std::uint32_t generation) {
  return DeviceVoice{(generation << 8) | static_cast<std::uint32_t>(channel)};
}

}  // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Open() {
  if (!OpenMixer()) {
    std::string reason = SDL_GetError();
    // SDL does not fall back to its dummy driver by itself. The hint must override, as an
    // SDL_AUDIODRIVER in the environment would otherwise win; it is only read while opening.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    bool opened = OpenMixer();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!opened) {
      Log::Warning("Audio: no sound device (" + reason + ") and the dummy driver failed too (" + SDL_GetError() +
                   "); audio is silent");
      return nullptr;
    }
    Log::Warning("Audio: no sound device could be opened (" + reason + "); playing through SDL's dummy driver");
  }
  int frequency = FREQUENCY;
  Uint16 format = 0;
  int channels = OUTPUT_CHANNELS;
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(CHANNELS);
  return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio(frequency, channels));
}

SdlMixerAudio::SdlMixerAudio(int frequency, int channels)
    : frequency_(frequency), outputChannels_(channels), channels_(CHANNELS) {}

SdlMixerAudio::~SdlMixerAudio() {
  Mix_HaltChannel(-1);
  channels_.clear();
  clips_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const char* SdlMixerAudio::driver() const {
  const char* name = SDL_GetCurrentAudioDriver();
  return name ? name : "";
}

// Resamples (by linear interpolation) to the device rate and the pitch, and spreads or folds the
// clip's channels to the device's.
std::unique_ptr<SdlMixerAudio::Chunk> SdlMixerAudio::MakeChunk(const PcmClip& clip, float pitch) const {
  double step = static_cast<double>(clip.sampleRate) * pitch / frequency_;
  std::size_t sourceFrames = clip.frames();
  auto frames = static_cast<std::size_t>(std::floor(static_cast<double>(sourceFrames) / step));
  if (frames == 0) return nullptr;
  auto chunk = std::make_unique<Chunk>();
  chunk->samples.resize(frames * static_cast<std::size_t>(outputChannels_));
  for (std::size_t frame = 0; frame < frames; ++frame) {
    double position = static_cast<double>(frame) * step;
    auto index = static_cast<std::size_t>(position);
    auto fraction = static_cast<float>(position - static_cast<double>(index));
    std::size_t next = index + 1 < sourceFrames ? index + 1 : (clip.loop ? 0 : index);
    for (int out = 0; out < outputChannels_; ++out) {
      int in = std::min(out, clip.channels - 1);
      float a = clip.Sample(index, in);
      float b = clip.Sample(next, in);
      float value = std::clamp(a + (b - a) * fraction, -1.0f, 1.0f);
      chunk->samples[frame * static_cast<std::size_t>(outputChannels_) + static_cast<std::size_t>(out)] =
          static_cast<Sint16>(std::lround(value * 32767.0f));
    }
  }
  chunk->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(chunk->samples.data()),
                                   static_cast<Uint32>(chunk->samples.size() * sizeof(Sint16)));
  if (!chunk->chunk) return nullptr;
  return chunk;
}

DeviceClip SdlMixerAudio::CreateClip(const PcmClip& clip) {
  std::unique_ptr<Chunk> chunk = MakeChunk(clip, 1.0f);
  if (!chunk) return {};
  clips_.push_back(std::move(chunk));
  sources_.push_back(clip);
  return DeviceClip{static_cast<std::uint32_t>(clips_.size())};
}

DeviceVoice SdlMixerAudio::Start(DeviceClip clip, const VoiceStart& start) {
  if (!clip || clip.id > clips_.size()) return {};
  // Our own choice of a free channel (rather than Mix_PlayChannel(-1)), so a pitched copy can be
  // put in place before the channel plays. A channel that is not playing is not read by the mixer.
  int channel = -1;
  for (int i = 0; i < CHANNELS; ++i) {
    if (!Mix_Playing(i)) {
      channel = i;
      break;
    }
  }
  if (channel < 0) return {};
  Channel& slot = channels_[static_cast<std::size_t>(channel)];
  slot.pitched.reset();
  Mix_Chunk* chunk = clips_[clip.id - 1]->chunk;
  if (std::fabs(start.pitch - 1.0f) > 0.001f) {
    slot.pitched = MakeChunk(sources_[clip.id - 1], start.pitch);
    if (!slot.pitched) return {};
    chunk = slot.pitched->chunk;
  }
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(start.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(channel, chunk, start.loop ? -1 : 0) < 0) {
    Log::Warning(std::string("Audio: a clip could not be played: ") + Mix_GetError());
    return {};
  }
  slot.generation = (slot.generation + 1) & 0xffffffu;
  if (slot.generation == 0) slot.generation = 1;  // a voice id of 0 would read as none
  return MakeVoice(channel, slot.generation);
}

int SdlMixerAudio::ChannelOf(DeviceVoice voice) const {
  if (!voice) return -1;
  auto channel = static_cast<int>(voice.id & 0xffu);
  if (channel >= CHANNELS || channels_[static_cast<std::size_t>(channel)].generation != voice.id >> 8) return -1;
  return Mix_Playing(channel) ? channel : -1;
}

void SdlMixerAudio::SetVolume(DeviceVoice voice, float volume) {
  int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlMixerAudio::SetPaused(DeviceVoice voice, bool paused) {
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  if (paused) {
    Mix_Pause(channel);
  } else {
    Mix_Resume(channel);
  }
}

void SdlMixerAudio::Stop(DeviceVoice voice) {
  int channel = ChannelOf(voice);
  if (channel >= 0) Mix_HaltChannel(channel);
}

bool SdlMixerAudio::IsActive(DeviceVoice voice) const { return ChannelOf(voice) >= 0; }

std::unique_ptr<AudioDevice> OpenAudioDevice() {
  if (std::unique_ptr<SdlMixerAudio> device = SdlMixerAudio::Open()) return device;
  return std::make_unique<SilentAudio>();
}

}  // namespace lf
