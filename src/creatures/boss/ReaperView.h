// The reaper's presentation: a creature view whose extra renderers (the scythe, the cloak's
// trails) are hidden and shown together with the body.
#pragma once

#include <string>
#include <vector>

#include "creatures/view/CreatureView.h"

namespace lf {

class ReaperView : public CreatureView {
 public:
  // Node paths from the template root; every renderer on each node and below follows the body.
  std::vector<std::string> renderers;

  // Reading: the body's renderer only.
  bool visible() const override { return CreatureView::visible(); }
  // The body and every one of the extra renderers.
  void SetVisible(bool value) override;
  void Configure(const ComponentConfig& config) override;
};

}  // namespace lf
