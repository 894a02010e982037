// The hero's speech over the play: a phrase in a bubble, or a signpost's pointers (an arrow and a
// place name per row), shown for a few seconds or until hidden.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class Node;
class UiImage;
class UiText;

// One row of a signpost: which way and what lies there. direction counts quarter turns
// counter-clockwise from up: 0 north (up), 1 west (left), 2 south (down), 3 east (right).
struct HeroDialogPointer {
  int direction = 0;
  std::string text;
};

class UIHeroDialogView : public Component {
 public:
  static constexpr const char* ARROW_SPRITES[4] = {"icons/arrow.up", "icons/arrow.left", "icons/arrow.down",
                                                   "icons/arrow.right"};

  struct PhaseView {
    Weak<Node> view;
    Weak<UiText> textView;
  };
  struct PointerView {
    Weak<Node> view;
    Weak<UiImage> iconView;
    Weak<UiText> textView;
  };
  struct PointersView {
    Weak<Node> view;
    std::vector<PointerView> pointerViews;
  };

  // The speech's root, active while it speaks (default: this node). The view shares the display's
  // canvas, so its root is switched on and off; keep it a child, so this component keeps counting.
  Weak<Node> canvas;
  PhaseView phaseView;
  PointersView pointersView;

  // The phrase for delay seconds (of unscaled time).
  void Show(const std::string& text, float delay);
  // The pointers for delay seconds: rows beyond the pointers are hidden; pointers beyond the rows
  // are not shown.
  void Show(std::span<const HeroDialogPointer> pointers, float delay);
  void Hide();
  bool shown() const;
  float timer() const { return timer_; }

  // "canvas" (a node), "phaseView": {"view", "textView"}, "pointersView": {"view", "pointerViews":
  // [{"view", "iconView", "textView"}]}, all paths below this node.
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void Update(float deltaTime) override;

 private:
  struct PointerPaths {
    std::string view, iconView, textView;
  };
  Node* root() const;
  void SetRootShown(bool value) const;

  float timer_ = 0.0f;
  std::string canvasPath_;
  std::string phasePath_, phaseTextPath_, pointersPath_;
  std::vector<PointerPaths> pointerPaths_;
  std::string configPath_;  // where the template wrote the paths, for messages
};

}  // namespace lf
