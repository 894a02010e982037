// The curve of a screen animation over progress 0..1: a named ease or keys.
#pragma once

#include <string_view>

#include "platform/json/JsonReader.h"
#include "platform/render/LinearCurve.h"
#include "platform/ui/UiTween.h"

namespace lf {

struct UIAnimationCurve {
  UiEase ease = UiEase::Linear;
  LinearCurve<float> keys;  // with UiEase::Curve

  float Evaluate(float t) const { return EaseValue(ease, t, keys); }
  // "<prefix>": an ease name ("Linear", "EaseIn", "EaseOut", "EaseInOut") or keys [{time, value}].
  static UIAnimationCurve Read(const JsonReader& reader, std::string_view key, UIAnimationCurve fallback);
};

}  // namespace lf
