// Reading animation curves: an ease name or a list of keys.
#include "ui/framework/UIAnimationCurve.h"

#include "platform/ui/UiConfigReading.h"

namespace lf {

// Reads a curve from a field that holds either an ease name or an array of keys, and returns the
// fallback unchanged when the field is absent.
UIAnimationCurve UIAnimationCurve::Read(const JsonReader& reader, std::string_view key, UIAnimationCurve fallback) {
  if (!reader.Has(key)) return fallback;
  const Json& value = reader.value().at(std::string(key));
  if (value.is_string()) {
    fallback.ease = ReadEnum(reader, key, fallback.ease,
                             {{"Linear", UiEase::Linear},
                              {"EaseIn", UiEase::EaseIn},
                              {"EaseOut", UiEase::EaseOut},
                              {"EaseInOut", UiEase::EaseInOut}});
    return fallback;
  }
  // Starts from a new curve, so the fallback's keys do not mix with those read. Keys are stored in
  // file order, without sorting.
  UIAnimationCurve curve;
  curve.ease = UiEase::Curve;
  reader.Array(key, [&](const JsonReader& item, std::size_t) {
    curve.keys.keys.push_back({item.Float("time"), item.Float("value")});
  });
  return curve;
}

}  // namespace lf
