/*
 * Builds a playable sequence from JSON and works out how long it lasts. Load reads and parses the
 * file, then hands the root object to Read, which makes one clip object per recognised entry
 * through ReadClip. Field faults gather in a shared error list rather than stopping the reading,
 * and Load checks that list at the end. Each clip has a single owner, so a sequence is moved, not
 * copied.
 */
#include "presentation/timeline/TimelineSequence.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace lf {
namespace {

// Picks the clip class by type, fills its own settings, then reads the timing common to all types.
// Returns null for an unrecognised type, which Read takes as a clip to leave out.
std::unique_ptr<TimelineClip> ReadClip(const JsonReader& f) {
  const std::string type = f.String("type", {}, Presence::Required);
  std::unique_ptr<TimelineClip> clip;
  if (type == "VideoEffectAsset") {
    auto effect = std::make_unique<VideoEffectBehaviour>();
    effect->effect = f.String("effect");
    effect->targetName = f.String("target");
    clip = std::move(effect);
  } else if (type == "VideoMessageAsset") {
    auto message = std::make_unique<VideoMessageBehaviour>();
    message->hitEffect = f.String("hitEffect");
    message->targetName = f.String("target");
    // Passing the member's current value as the fallback keeps the defaults in the class
    // declaration alone.
    message->text = f.String("text", message->text);
    message->color = f.Color("color", message->color);
    message->size = f.Float("size", message->size);
    clip = std::move(message);
  } else if (type == "VideoHealthBarAsset") {
    auto bar = std::make_unique<VideoHealthBarBehaviour>();
    bar->healthBarName = f.String("healthBar");
    bar->rate = f.Float("rate", bar->rate);
    clip = std::move(bar);
  } else if (type == "VideoHUDAsset") {
    auto hud = std::make_unique<VideoHUDBehaviour>();
    hud->show = f.Bool("show", hud->show);
    hud->title = f.String("title");
    hud->showStatsPointsButton = f.Bool("showStatsPointsButton");
    f.Array("equipmentsStats", [&](const JsonReader& e, std::size_t) { hud->equipmentsStats.push_back(e.AsFloat()); });
    hud->showUseButton = f.Bool("showUseButton");
    hud->interactionType = static_cast<InteractionType>(f.IntIn("interactionType", 0, 5, 0));
    hud->healthRate = f.Float("healthRate", hud->healthRate);
    hud->energyRate = f.Float("energyRate", hud->energyRate);
    f.Array("quickSlots", [&](const JsonReader& e, std::size_t) { hud->quickSlots.push_back(e.AsInt(1)); });
    hud->scenarioPanel = f.Bool("scenarioPanel");
    hud->scenarioProgress = f.Float("scenarioProgress", hud->scenarioProgress);
    clip = std::move(hud);
  } else if (type == "VideoTimeAsset") {
    auto time = std::make_unique<VideoTimeBehaviour>();
    time->timeScale = f.Float("timeScale", time->timeScale);
    time->interval = f.Bool("interval");
    // Without a curve the constant 1 stays, so timeScale applies unchanged. The nested reader
    // shares the error list and extends the path, so a fault inside the curve is reported at its
    // full place.
    if (f.Has("curve")) time->curve = AnimationCurve::Read(JsonReader(f.value()["curve"], f.errors(), f.ChildPath("curve")));
    clip = std::move(time);
  } else {
    if (!type.empty()) f.FieldError("type", "unknown clip type \"" + type + "\"");
    return nullptr;
  }
  // Negative times become 0, so a clip cannot end before it starts.
  clip->start = std::max(0.0f, f.Float("start"));
  clip->duration = std::max(0.0f, f.Float("duration"));
  return clip;
}

}  // namespace

TimelineSequence TimelineSequence::Read(const JsonReader& reader) {
  TimelineSequence sequence;
  sequence.scene = reader.String("scene", sequence.scene);
  sequence.duration = std::max(0.0f, reader.Float("duration"));
  reader.Array("clips", [&](const JsonReader& clip, std::size_t) {
    if (std::unique_ptr<TimelineClip> read = ReadClip(clip)) sequence.clips.push_back(std::move(read));
  }, Presence::Required);
  return sequence;
}

std::optional<TimelineSequence> TimelineSequence::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "can't read the sequence " + path;
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  // Parsing with exceptions turned off yields a discarded value for malformed text, which the next
  // test catches.
  const Json root = Json::parse(text.str(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = path + ": not a JSON object";
    return std::nullopt;
  }
  JsonErrors errors;
  TimelineSequence sequence = Read(JsonReader(root, errors, path));
  // Stricter than Read: a single fault rejects the whole sequence, even if other clips were read.
  if (!errors.ok()) {
    error = errors.First();
    return std::nullopt;
  }
  return sequence;
}

// A positive duration wins even over clips that run longer: with duration 8 and a clip ending at
// 9, the length is 8. With duration 0, clips at 0 for 2 seconds and at 3 for 1.5 give 4.5.
float TimelineSequence::length() const {
  float end = duration;
  if (duration <= 0.0f) {
    for (const auto& clip : clips) end = std::max(end, clip->start + clip->duration);
  }
  return end;
}

}  // namespace lf
