// A text in the world that turns to face each camera (names over heads, floating numbers, signs).
// Rasterised once per change of its text or style through the runtime's TextService.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/render/RenderHandles.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"
#include "platform/text/TextStyle.h"

namespace lf {

class RenderScene;
struct RenderFrame;

class WorldText : public Component {
 public:
  ~WorldText() override;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  const TextStyle& style() const { return style_; }
  void SetStyle(const TextStyle& style);
  // The height of one line in world units; the width follows the text.
  float worldHeight = 0.5f;
  glm::vec2 pivot{0.5f, 0.0f};

  void Configure(const ComponentConfig& config) override;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class RenderScene;
  // Re-rasterises when needed and adds the draw.
  void AppendTo(RenderFrame& frame);
  void Release();

  std::string text_;
  TextStyle style_;
  bool dirty_ = true;
  TextureHandle texture_;
  glm::vec2 size_{0.0f};
  Weak<RenderScene> scene_;
};

}  // namespace lf
