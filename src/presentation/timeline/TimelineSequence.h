// A promotional sequence authored as JSON (content/timelines): the scene it is staged in, how long
// it runs, and its clips, each with its start, duration and settings:
//
//   {"scene": "Arena", "duration": 8,
//    "clips": [{"type": "VideoTimeAsset", "start": 2, "duration": 1, "timeScale": 1, "interval": true,
//               "curve": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0.2}]}}, ...]}
//
// Clip types: VideoEffectAsset (effect, target), VideoMessageAsset (hitEffect, target, text, color,
// size), VideoHealthBarAsset (healthBar, rate), VideoHUDAsset (show, title, showStatsPointsButton,
// equipmentsStats, showUseButton, interactionType, healthRate, energyRate, quickSlots,
// scenarioPanel, scenarioProgress), VideoTimeAsset (timeScale, interval, curve). Targets name
// nodes of the scene.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonReader.h"
#include "presentation/timeline/TimelineClip.h"

namespace lf {

struct TimelineSequence {
  std::string scene = "Arena";
  float duration = 0.0f;  // seconds; 0: until the last clip ends
  std::vector<std::unique_ptr<TimelineClip>> clips;  // in the file's order

  // Reads the sequence; faults (an unknown clip type, a field of the wrong type) are added to the
  // reader's errors with their path and the clip is left out.
  static TimelineSequence Read(const JsonReader& reader);
  // Reads the file; nothing, with the first fault in `error`, when it cannot be read or has faults.
  static std::optional<TimelineSequence> Load(const std::string& path, std::string& error);

  float length() const;
};

}  // namespace lf
