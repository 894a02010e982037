// Keeps side panels out of notches: shifts Left elements right by the safe area's left inset and
// Right elements left by its right inset, whenever the device's safe area changes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/render/RenderFrame.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class UiRect;

class UISafeAreaController final : public Component {
 public:
  struct Element {
    enum class Side { Left = 0, Right = 1 };
    Side side = Side::Left;
    Weak<UiRect> transform;
  };
  // Insets of the safe area from the view's edges, in the view's local units.
  struct Offset {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
  };

  Weak<UiRect> view;  // the rectangle of the whole interface
  std::vector<Element> elements;

  // Re-applies the offsets when the safe area changed since the last time (also run when the
  // object starts and every frame).
  void Refresh();
  // The insets of a safe area (screen pixels, top-left origin) inside view; nothing when a corner
  // cannot be converted.
  static std::optional<Offset> OffsetOf(const UiRect& view, const ScreenRect& safeArea);

  // "view" (a node), "elements": [{"side": "Left" | "Right", "transform" (a path below this
  // node)}].
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update(float deltaTime) override;

 private:
  ScreenRect lastSafeArea_{};
  bool applied_ = false;
  std::vector<std::string> elementPaths_;
};

}  // namespace lf
