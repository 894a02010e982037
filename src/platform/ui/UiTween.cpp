// Tweens over unscaled time.
#include "platform/ui/UiTween.h"

#include <algorithm>
#include <utility>

#include "platform/log/Log.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiConfigReading.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"

namespace lf {

// Clamps t first, so a late frame cannot overshoot. At t = 0.5 EaseIn gives 0.25, EaseOut 0.75 and
// EaseInOut 0.5. A curve's result is not clamped and may leave 0..1.
float EaseValue(UiEase ease, float t, const LinearCurve<float>& curve) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case UiEase::Linear: return t;
    case UiEase::EaseIn: return t * t;
    case UiEase::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
    case UiEase::EaseInOut: return t * t * (3.0f - 2.0f * t);
    case UiEase::Curve: return curve.Evaluate(t, t);
  }
  return t;
}

// A duration of zero counts as finished, which also avoids dividing by it.
float UiTween::progress() const { return duration > 0.0f ? std::clamp(elapsed_ / duration, 0.0f, 1.0f) : 1.0f; }

void UiTween::Play(std::function<void()> callback) {
  playing_ = true;
  elapsed_ = 0.0f;
  callback_ = std::move(callback);
  // Writes `from` at once instead of waiting for the next Update, so the old value is not left
  // showing. With a duration of zero, Complete then runs inside this call, and the callback fires
  // before Play returns.
  Apply(0.0f);
  if (duration <= 0.0f) Complete();
}

// elapsed_ is kept, so progress() still tells how far the run got.
void UiTween::Stop() {
  playing_ = false;
  callback_ = nullptr;
}

// Does not check playing_, so calling it on an idle tween also writes `to` and raises onComplete.
void UiTween::Complete() {
  elapsed_ = duration;
  playing_ = false;
  // Passes 1 directly, without the ease, so the tween lands on `to` even when a curve ends at
  // another value.
  Apply(1.0f);
  // The callback may start this tween again: take it out first.
  std::function<void()> callback = std::exchange(callback_, nullptr);
  // playing_ is already false and the callback already taken out, so a listener may call Play
  // here. The finished run's callback is still called afterwards, and the new one stays in
  // callback_ for its own run.
  onComplete.Raise(*this);
  if (callback) callback();
}

void UiTween::OnEnable() {
  if (playOnEnable) Play();
}

void UiTween::Update(float) {
  if (!playing_) return;
  // The deltaTime argument is ignored because this tween runs on unscaled time.
  elapsed_ += runtime().time().unscaledDeltaTime;
  if (elapsed_ >= duration) {
    Complete();
    return;
  }
  // Without a widget to write to, the tween ends here and neither onComplete nor the callback
  // follows.
  if (!Apply(EaseValue(ease, progress(), curve))) Stop();
}

bool UiTween::Apply(float p) {
  // With x going from 100 to 300, p = 0.75 gives 250. A curve value above 1 goes past `to`; only
  // alpha is clamped below.
  const glm::vec4 value = from + (to - from) * p;
  bool applied = false;
  switch (property) {
    case UiTweenProperty::Alpha:
      if (auto* group = node().GetComponent<UiCanvasGroup>()) {
        group->alpha = std::clamp(value.x, 0.0f, 1.0f);
        applied = true;
      }
      break;
    case UiTweenProperty::AnchoredPosition:
      if (auto* rect = node().GetComponent<UiRect>()) {
        rect->layout.anchoredPosition = {value.x, value.y};
        applied = true;
      }
      break;
    case UiTweenProperty::Color:
      if (auto* graphic = node().GetComponent<UiGraphic>()) {
        graphic->color = value;
        applied = true;
      }
      break;
  }
  // Warns once per component, since Apply can fail again on each later Play.
  if (!applied && !reportedMissing_) {
    reportedMissing_ = true;
    Log::Warning("UiTween on \"" + node().name() + "\" has nothing to animate (no canvas group, rect or graphic)");
  }
  return applied;
}

void UiTween::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  // Must be read before "from" and "to": readValue picks their JSON form (number, vector or
  // colour) by the property.
  property = ReadEnum(f, "property", property,
                      {{"Alpha", UiTweenProperty::Alpha},
                       {"AnchoredPosition", UiTweenProperty::AnchoredPosition},
                       {"Color", UiTweenProperty::Color}});
  const auto readValue = [&](std::string_view key, glm::vec4 fallback) {
    switch (property) {
      case UiTweenProperty::Alpha: return glm::vec4(f.Float(key, fallback.x), 0.0f, 0.0f, 0.0f);
      case UiTweenProperty::AnchoredPosition: {
        const glm::vec2 position = ReadVector2(f, key, {fallback.x, fallback.y});
        return glm::vec4(position, 0.0f, 0.0f);
      }
      case UiTweenProperty::Color: return f.Color(key, fallback);
    }
    return fallback;
  };
  from = readValue("from", from);
  to = readValue("to", to);
  duration = f.Float("duration", duration);
  // A negative duration is reported and becomes 0, so Play completes immediately.
  if (duration < 0.0f) {
    f.FieldError("duration", "expected 0 or more seconds");
    duration = 0.0f;
  }
  ease = ReadEnum(f, "ease", ease,
                  {{"Linear", UiEase::Linear},
                   {"EaseIn", UiEase::EaseIn},
                   {"EaseOut", UiEase::EaseOut},
                   {"EaseInOut", UiEase::EaseInOut},
                   {"Curve", UiEase::Curve}});
  f.Array("curve", [&](const JsonReader& key, std::size_t) {
    curve.keys.push_back({key.Float("time"), key.Float("value")});
  });
  playOnEnable = f.Bool("playOnEnable", playOnEnable);
}

}  // namespace lf
