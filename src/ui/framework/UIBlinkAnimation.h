// Blinks an image between its default and highlight colours, `speed` changes per second, in
// unscaled time.
#pragma once

#include <glm/vec4.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class UiImage;

class UIBlinkAnimation final : public Component {
 public:
  Weak<UiImage> image;  // default: the image on this node
  glm::vec4 defaultColor{1.0f};
  glm::vec4 highlightColor{1.0f};
  float speed = 2.0f;

  bool isPlaying() const { return isPlaying_; }
  bool isHighlighted() const { return isHighlighted_; }
  // Restarts from the default colour; the first change is to highlightColor.
  void Play();
  // Stops; the image takes defaultColor.
  void Stop();

  // "image" (a node), "defaultColor", "highlightColor", "speed".
  void Configure(const ComponentConfig& config) override;

 protected:
  void Update(float deltaTime) override;

 private:
  UiImage* target() const;
  float timer_ = 0.0f;
  bool isPlaying_ = false;
  bool isHighlighted_ = false;
};

}  // namespace lf
