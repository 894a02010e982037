// The progress bar of the current room's scenario (waves fought, levers pulled).
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class Node;
class UiImage;

class UIScenarioInfoPanel : public Component {
 public:
  Weak<Node> view;            // the panel's object (default: this node)
  Weak<UiImage> progressBar;  // a filled image

  // The bar's fill, clamped to 0..1.
  void SetProgress(float progress);
  float progress() const;
  // Activates or deactivates view.
  void SetShow(bool value);
  bool show() const;

  // "view" (a node), "progressBar" (a node with a UiImage).
  void Configure(const ComponentConfig& config) override;

 private:
  Node* panel() const;
};

}  // namespace lf
