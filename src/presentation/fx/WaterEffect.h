// Shimmering water: steps the texture offset of a water surface's material one texel-step at a time
// in a random walk, layer by layer, each on its own timer. A surface with no texture of its own (the
// room builder's plain water boxes) gets a painted ripple texture, repeated every rippleSize world
// units, so the walk shows. Materials here have one texture: the layer names "_LayerTex" and
// "_MainTex" both mean its offset. Random draws come from the effect's own generator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/random/Random.h"
#include "platform/render/Image.h"
#include "platform/render/RenderHandles.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class MeshRenderer;

class WaterEffect : public Component {
 public:
  struct Layer {
    std::string name = "_LayerTex";  // the texture property whose offset moves
    float time = 0.2f;               // seconds between steps
    int step = 32;                   // steps per texture width

    const glm::vec2& offset() const { return offset_; }

   private:
    friend class WaterEffect;
    glm::vec2 offset_{0.0f};
    float timer_ = 0.0f;
  };

  Weak<MeshRenderer> waterRenderer;  // default the one on this node
  std::vector<Layer> layers{Layer{}};
  bool ripples = true;      // paint a ripple texture onto a surface that has none
  float rippleSize = 2.0f;  // world units per repeat of the ripple texture
  std::uint64_t seed = 0;   // 0: drawn from the node's world position at start

  // The tileable ripple picture (size × size, white with soft light and dark bands).
  static Image PaintRipples(int size);

  // "waterRenderer" (a node with a MeshRenderer), "layers" [{name, time, step}], "ripples",
  // "rippleSize", "seed".
  void Configure(const ComponentConfig& config) override;

 protected:
  void Start() override;
  void Update(float deltaTime) override;
  void OnDestroy() override;

 private:
  MeshRenderer* renderer();
  void Apply(const Layer& layer);
  void MakeRipples(MeshRenderer& surface);

  Random random_;
  TextureHandle ownTexture_;
  bool started_ = false;
};

}  // namespace lf
