// A tween of one property of its node's widgets over unscaled time, so screens fade and slide
// while the game is paused: a canvas group's alpha, a rectangle's anchored position, or a
// graphic's colour. Play starts it from `from`; each frame moves it toward `to` along the ease;
// at the end the value is `to`, onComplete is raised and the callback given to Play is called.
#pragma once

#include <functional>

#include <glm/vec4.hpp>

#include "platform/events/Event.h"
#include "platform/render/LinearCurve.h"
#include "platform/scene/Component.h"

namespace lf {

enum class UiTweenProperty { Alpha, AnchoredPosition, Color };
enum class UiEase { Linear, EaseIn, EaseOut, EaseInOut, Curve };

// The eased progress for linear progress t in 0..1 (Curve: the curve's value at t, or t without keys).
float EaseValue(UiEase ease, float t, const LinearCurve<float>& curve = {});

class UiTween : public Component {
 public:
  UiTweenProperty property = UiTweenProperty::Alpha;
  glm::vec4 from{0.0f};  // alpha: x; anchored position: x, y; colour: r, g, b, a
  glm::vec4 to{1.0f};
  float duration = 0.25f;  // seconds of unscaled time
  UiEase ease = UiEase::EaseOut;
  LinearCurve<float> curve;  // with UiEase::Curve
  bool playOnEnable = false;

  Event<UiTween&> onComplete;

  // Starts again from `from` (a tween already playing restarts; its callback is dropped).
  void Play(std::function<void()> callback = {});
  // Stops where it is, without the callback.
  void Stop();
  // Jumps to the end: the value `to`, then onComplete and the callback.
  void Complete();
  bool isPlaying() const { return playing_; }
  // Linear progress 0..1 of the current or last run.
  float progress() const;

  // "property" ("Alpha", "AnchoredPosition", "Color"), "from", "to" (numbers for alpha,
  // {"x", "y"} for positions, colours for colours), "duration", "ease" ("Linear", "EaseIn",
  // "EaseOut", "EaseInOut", "Curve"), "curve" ([{"time", "value"}]), "playOnEnable".
  void Configure(const ComponentConfig& config) override;

 protected:
  void OnEnable() override;
  void Update(float deltaTime) override;

 private:
  // Writes the value at eased progress p; false when the node lacks the widget to animate.
  bool Apply(float p);

  bool playing_ = false;
  float elapsed_ = 0.0f;
  std::function<void()> callback_;
  bool reportedMissing_ = false;
};

}  // namespace lf
