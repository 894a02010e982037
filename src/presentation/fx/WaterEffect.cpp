// The water's random walk of texture offsets.
#include "presentation/fx/WaterEffect.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/render/Renderer.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"

namespace lf {

namespace {

// Moves a water material's texture offset in small random steps, and paints a ripple texture for a
// surface that has none. Start seeds the generator, supplies the texture and gives each layer a
// random offset; Update then counts down each layer's timer and moves the layer when it runs out.
// The layers share the material's single textureOffset, so the last one applied is the one that
// shows. A texture made here belongs to the component and is released in OnDestroy.
constexpr int RIPPLE_TEXTURE_SIZE = 64;

// Apply ignores a layer with another name, though that layer still takes its random draws.
bool KnownProperty(const std::string& name) { return name == "_LayerTex" || name == "_MainTex"; }

// Wrapped into [0, 1): the offsets stay multiples of 1 / step (exact for power-of-two steps).
float Wrap(float value) { return value - std::floor(value); }

}  // namespace

Image WaterEffect::PaintRipples(int size) {
  // A size of zero or less gives a picture of one pixel.
  const int edge = std::max(1, size);
  Image image = Image::Filled(edge, edge, glm::vec4(1.0f));
  constexpr float TAU = 2.0f * std::numbers::pi_v<float>;
  for (int y = 0; y < edge; ++y) {
    for (int x = 0; x < edge; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(edge);
      const float v = static_cast<float>(y) / static_cast<float>(edge);
      // Whole periods across the picture on both axes, so it tiles without a seam.
      const float a = std::sin(TAU * (2.0f * u + 0.35f * std::sin(TAU * v)));
      const float b = std::sin(TAU * (2.0f * v + 0.35f * std::sin(TAU * (u + v))));
      // a * b lies between -1 and 1, so grey runs from 0.8 to 1 and the bytes from about 204 to
      // 255.
      const float grey = std::clamp(0.9f + 0.1f * a * b, 0.0f, 1.0f);  // a shimmer, not a shade
      const auto value = static_cast<std::uint8_t>(std::lround(grey * 255.0f));
      std::uint8_t* pixel = &image.pixels[(static_cast<std::size_t>(y) * edge + x) * 4];
      pixel[0] = pixel[1] = pixel[2] = value;
      pixel[3] = 255;
    }
  }
  return image;
}

MeshRenderer* WaterEffect::renderer() {
  // Looked up again whenever the weak reference is empty, so a renderer that was never configured,
  // or is gone, is replaced by the one on this node.
  if (!waterRenderer.Get()) waterRenderer = node().GetComponent<MeshRenderer>();
  return waterRenderer.Get();
}

void WaterEffect::MakeRipples(MeshRenderer& surface) {
  RenderScene* scene = runtime().Service<RenderScene>();
  if (!scene) return;
  ownTexture_ = scene->renderer().CreateTexture(PaintRipples(RIPPLE_TEXTURE_SIZE),
                                                {TextureFilter::Linear, TextureWrap::Repeat});
  // A failed upload leaves the material as it was.
  if (!ownTexture_) return;
  surface.material.texture = ownTexture_;
  const glm::vec3 scale = node().localScale();
  // The lower limit keeps the division below from meeting zero or a negative size.
  const float repeat = std::max(rippleSize, 0.01f);
  // A surface scaled 4 by 6 with a rippleSize of 2 repeats the picture 2 by 3 times. The absolute
  // values keep a mirrored node from flipping it.
  surface.material.textureScale = glm::vec2(std::abs(scale.x), std::abs(scale.z)) / repeat;
}

void WaterEffect::Apply(const Layer& layer) {
  if (!KnownProperty(layer.name)) return;
  if (MeshRenderer* surface = renderer()) surface->material.textureOffset = layer.offset_;
}

void WaterEffect::Start() {
  if (seed == 0) {
    const glm::vec3 at = node().position();
    // Folds the exact bits of the three coordinates into one number, so water at the same place
    // gets the same seed on each run.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const float value : {at.x, at.y, at.z}) {
      std::uint32_t bits = 0;
      // memcpy reads the float's bits without breaking the language's aliasing rules.
      std::memcpy(&bits, &value, sizeof bits);
      hash = (hash ^ bits) * 0x100000001b3ULL;
    }
    random_.Seed(hash);
  } else {
    random_.Seed(seed);
  }
  MeshRenderer* surface = renderer();
  if (surface && ripples && !surface->material.texture) MakeRipples(*surface);
  for (Layer& layer : layers) {
    const float step = static_cast<float>(layer.step);
    layer.offset_ = {static_cast<float>(random_.Range(0, layer.step)) / step,
                     static_cast<float>(random_.Range(0, layer.step)) / step};
    Apply(layer);
    layer.timer_ = layer.time;
  }
  started_ = true;
}

void WaterEffect::Update(float deltaTime) {
  if (!started_ || deltaTime <= 0.0f) return;
  for (Layer& layer : layers) {
    layer.timer_ -= deltaTime;
    // Runs out at exactly zero as well; until then the layer makes no random draw.
    if (layer.timer_ > 0.0f) continue;
    const float step = static_cast<float>(layer.step);
    // With a step of 32, a draw of -1 from offset 0 gives -0.03125, which wraps to 0.96875.
    layer.offset_.x = Wrap(layer.offset_.x + static_cast<float>(random_.Range(-1, 2)) / step);
    layer.offset_.y = Wrap(layer.offset_.y + static_cast<float>(random_.Range(-1, 2)) / step);
    Apply(layer);
    // Restarts in full and drops the overshoot: with a time of 0.2, a frame of 0.5 s still moves
    // the layer once.
    layer.timer_ = layer.time;
  }
}

void WaterEffect::OnDestroy() {
  if (!ownTexture_) return;
  // Without the render service there is nothing to hand the texture back to, and only the handle
  // is cleared.
  if (RenderScene* scene = runtime().Service<RenderScene>()) scene->renderer().DestroyTexture(ownTexture_);
  ownTexture_ = {};
}

void WaterEffect::Configure(const ComponentConfig& config) {
  const JsonReader& fields = config.fields();
  config.NodeReference("waterRenderer", [this, reader = fields](Node* node) {
    auto* surface = node->GetComponent<MeshRenderer>();
    if (!surface) reader.FieldError("waterRenderer", "the node \"" + node->name() + "\" has no MeshRenderer");
    waterRenderer = surface;
  });
  if (fields.Has("layers")) {
    // A configured list replaces the default layer instead of adding to it.
    layers.clear();
    fields.Array("layers", [this](const JsonReader& entry, std::size_t) {
      Layer layer;
      layer.name = entry.String("name", layer.name);
      if (!KnownProperty(layer.name)) entry.FieldError("name", "no texture property \"" + layer.name + "\" (\"_LayerTex\" or \"_MainTex\")");
      layer.time = entry.Float("time", layer.time);
      if (layer.time <= 0.0f) {
        entry.FieldError("time", "must be positive");
        layer.time = 0.2f;
      }
      // The lower limit of 1 matters because Start and Update divide by step.
      layer.step = entry.IntIn("step", 1, 4096, layer.step);
      layers.push_back(layer);
    });
  }
  ripples = fields.Bool("ripples", ripples);
  rippleSize = fields.Float("rippleSize", rippleSize);
  // A negative seed becomes 0, which makes Start derive one from the position.
  seed = static_cast<std::uint64_t>(std::max(0, fields.Int("seed", 0)));
}

}  // namespace lf
