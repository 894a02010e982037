/*
 * Fills meshes, lights, cameras and particle emitters from JSON fields and enters them in
 * RenderScene's lists when they are enabled. Configure only stores settings; RenderScene later
 * walks its lists and reads them for each frame it builds. Disabling a component does not take it
 * off its list: the scene skips it while it is inactive and drops the entry once the component is
 * gone. A camera with a targetSize also owns a texture, created in OnEnable and freed in
 * OnDestroy, so the size has to be set before the camera is enabled.
 */
#include "platform/render_nodes/RenderComponents.h"

#include <algorithm>

#include "platform/render_nodes/RenderScene.h"
#include "platform/render_nodes/WorldText.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"

namespace lf {
namespace {

// An absent key gives fallback, so callers pass the current value to leave it unchanged. An
// unknown word is reported against its key.
BlendMode ReadBlend(const JsonReader& fields, std::string_view key, BlendMode fallback) {
  if (!fields.Has(key)) return fallback;
  std::string text = fields.String(key);
  if (text == "opaque") return BlendMode::Opaque;
  if (text == "alpha") return BlendMode::Alpha;
  if (text == "additive") return BlendMode::Additive;
  fields.FieldError(key, "expected \"opaque\", \"alpha\" or \"additive\"");
  return fallback;
}

// A plain number stands for a range without spread: 2 gives min 2 and max 2. An object has to name
// both ends.
ParticleRange ReadRange(const JsonReader& fields, std::string_view key, ParticleRange fallback) {
  if (!fields.Has(key)) return fallback;
  if (fields.value()[std::string(key)].is_number()) {
    float value = fields.Float(key);
    return {value, value};
  }
  JsonReader range = fields.Object(key);
  return {range.Float("min", fallback.min, Presence::Required), range.Float("max", fallback.max, Presence::Required)};
}

// A component that is switched off and on again is still listed, so its address is looked up
// first; a second entry would draw it twice.
template <typename T>
void Join(std::vector<Weak<T>>& list, T& item) {
  if (std::none_of(list.begin(), list.end(), [&](const Weak<T>& w) { return w.Get() == &item; })) list.push_back(&item);
}

}  // namespace

// A mesh set from code wins over the named primitive. The name is looked up on first use and the
// handle kept, so a change to mesh counts only before that. Without a RenderScene the handle stays
// empty and the next call tries again.
MeshHandle MeshRenderer::meshHandle() const {
  if (custom_) return custom_;
  if (!primitive_) {
    if (RenderScene* scene = runtime().Service<RenderScene>()) primitive_ = scene->Primitive(mesh);
  }
  return primitive_;
}

void MeshRenderer::SetTextureCamera(CameraComponent* camera) { textureCamera_ = camera; }

Material MeshRenderer::drawnMaterial() const {
  // The camera's picture goes into a copy, so the material's own texture shows again once the
  // camera is gone or unset.
  Material drawn = material;
  if (CameraComponent* camera = textureCamera_.Get()) drawn.texture = camera->targetTexture();
  return drawn;
}

// Current values serve as the defaults, so fields absent from the JSON keep what was set before.
void MeshRenderer::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  config.NodeReference("textureCamera", [this, reader = f](Node* node) {
    CameraComponent* camera = node->GetComponent<CameraComponent>();
    if (!camera) reader.FieldError("textureCamera", "the node \"" + node->name() + "\" has no Camera");
    textureCamera_ = camera;
  });
  mesh = f.String("mesh", mesh);
  if (!RenderScene::IsPrimitive(mesh)) f.FieldError("mesh", "no primitive mesh \"" + mesh + "\"");
  material.color = f.Color("color", material.color);
  material.unlit = f.Bool("unlit", material.unlit);
  material.doubleSided = f.Bool("doubleSided", material.doubleSided);
  material.blend = ReadBlend(f, "blend", material.blend);
}

void MeshRenderer::OnEnable() {
  // Without a RenderScene service the component is simply not listed, and it works on undrawn.
  if (RenderScene* scene = runtime().Service<RenderScene>()) Join(scene->meshes_, *this);
}

void LightComponent::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  // Unlike the other fields, an absent "light" does not keep the current type but sets it to
  // point.
  std::string kind = f.String("light", "point");
  if (kind == "ambient") {
    type = LightType::Ambient;
  } else if (kind == "directional") {
    type = LightType::Directional;
  } else if (kind == "point") {
    type = LightType::Point;
  } else {
    f.FieldError("light", "expected \"ambient\", \"directional\" or \"point\"");
  }
  // The colour is read with an alpha of 1 to fit the RGBA reader, and the alpha is then dropped.
  color = glm::vec3(f.Color("color", glm::vec4(color, 1.0f)));
  intensity = f.Float("intensity", intensity);
  range = f.Float("range", range);
}

void LightComponent::OnEnable() {
  if (RenderScene* scene = runtime().Service<RenderScene>()) Join(scene->lights_, *this);
}

void CameraComponent::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  std::string projection = f.String("projection", "perspective");
  // "perspective" here and "colorAndDepth" below write nothing: they leave the value the camera
  // already holds.
  if (projection == "orthographic") {
    camera.projection = Projection::Orthographic;
  } else if (projection != "perspective") {
    f.FieldError("projection", "expected \"perspective\" or \"orthographic\"");
  }
  camera.fieldOfView = f.Float("fieldOfView", camera.fieldOfView);
  camera.orthographicSize = f.Float("orthographicSize", camera.orthographicSize);
  camera.nearPlane = f.Float("near", camera.nearPlane);
  camera.farPlane = f.Float("far", camera.farPlane);
  camera.clearColor = f.Color("clearColor", camera.clearColor);
  camera.order = f.Int("order", camera.order);
  std::string clear = f.String("clear", "colorAndDepth");
  if (clear == "depthOnly") {
    camera.clear = CameraClear::DepthOnly;
  } else if (clear == "nothing") {
    camera.clear = CameraClear::Nothing;
  } else if (clear != "colorAndDepth") {
    f.FieldError("clear", "expected \"colorAndDepth\", \"depthOnly\" or \"nothing\"");
  }
  if (f.Has("layers")) {
    // A given list replaces the mask instead of adding to it: [0, 2] leaves just the bits of
    // layers 0 and 2, and an empty list leaves none.
    camera.layerMask = 0;
    f.Array("layers", [&](const JsonReader& layer, std::size_t) { camera.layerMask |= LayerBit(layer.AsInt()); });
  }
  if (f.Has("viewport")) {
    JsonReader v = f.Object("viewport");
    // Omitted parts fall back one by one: a viewport with only width 0.5 becomes {0, 0, 0.5, 1}.
    camera.viewport = {v.Float("x", 0.0f), v.Float("y", 0.0f), v.Float("width", 1.0f), v.Float("height", 1.0f)};
  }
  if (f.Has("targetSize")) {
    JsonReader size = f.Object("targetSize");
    targetSize = glm::ivec2(size.IntIn("width", 1, 4096, 256, Presence::Required),
                            size.IntIn("height", 1, 4096, 256, Presence::Required));
  }
  redrawInterval = f.IntIn("redrawInterval", 0, 3600, redrawInterval);
}

// Each call counts as one frame, so it must run once per frame and camera. With an interval of 3,
// the calls after a picture return false, false, true. A request is answered at once and restarts
// the count; with interval 0 only requests draw.
bool CameraComponent::TakeRedraw() {
  ++framesSinceRedraw_;
  if (redrawRequested_ || (redrawInterval > 0 && framesSinceRedraw_ >= redrawInterval)) {
    redrawRequested_ = false;
    framesSinceRedraw_ = 0;
    return true;
  }
  return false;
}

void CameraComponent::OnEnable() {
  RenderScene* scene = runtime().Service<RenderScene>();
  if (!scene) return;
  Join(scene->cameras_, *this);
  scene_ = scene;
  // The target is made once and survives disabling, so a later change of targetSize does not
  // resize it.
  if (targetSize && !target_) target_ = scene->renderer().CreateRenderTarget(*targetSize);
  redrawRequested_ = true;  // what it sees may have changed while it was off
}

void CameraComponent::OnDestroy() {
  // If the scene went first, its destructor has already freed the texture and cleared target_, so
  // it is never destroyed twice.
  if (RenderScene* scene = scene_.Get(); scene && target_) scene->renderer().DestroyTexture(target_);
  target_ = {};
}

void ParticleEmitter::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  ParticleSystemConfig& c = system.config();
  c.duration = f.Float("duration", c.duration);
  c.loop = f.Bool("loop", c.loop);
  c.emissionRate = f.Float("emissionRate", c.emissionRate);
  // Bursts are added to those already in the config; one without fields fires 10 particles at time
  // 0.
  f.Array("bursts", [&](const JsonReader& burst, std::size_t) {
    c.bursts.push_back({burst.Float("time", 0.0f), burst.Int("count", 10)});
  });
  c.lifetime = ReadRange(f, "lifetime", c.lifetime);
  c.speed = ReadRange(f, "speed", c.speed);
  c.startSize = ReadRange(f, "startSize", c.startSize);
  c.startColor = f.Color("startColor", c.startColor);
  if (f.Has("endColor")) {
    // Over its life a particle's colour goes from startColor to endColor: the curve multiplies.
    glm::vec4 end = f.Color("endColor");
    glm::vec4 factor(1.0f);
    // startColor has to be read before this. A channel going from 0.5 to 0.25 gets the factor 0.5.
    // One that starts at 0 gets 0, which avoids dividing by zero, and it stays 0 because the curve
    // multiplies.
    for (int i = 0; i < 4; ++i) factor[i] = c.startColor[i] > 0.0f ? end[i] / c.startColor[i] : 0.0f;
    c.colorOverLife.keys = {{0.0f, glm::vec4(1.0f)}, {1.0f, factor}};
  }
  // endSize is stored as given, as the end of a curve that starts at 1; it is not divided by the
  // start value as endColor is.
  if (f.Has("endSize")) c.sizeOverLife.keys = {{0.0f, 1.0f}, {1.0f, f.Float("endSize")}};
  c.gravity = f.Vector3("gravity", c.gravity);
  c.drag = f.Float("drag", c.drag);
  c.direction = f.Vector3("direction", c.direction);
  c.spreadAngle = f.Float("spreadAngle", c.spreadAngle);
  c.radius = f.Float("radius", c.radius);
  c.maxParticles = f.IntIn("maxParticles", 1, 10000, c.maxParticles);
  c.worldSpace = f.Bool("worldSpace", c.worldSpace);
  c.blend = ReadBlend(f, "blend", c.blend);
  playOnAwake = f.Bool("playOnAwake", playOnAwake);
}

void ParticleEmitter::OnEnable() {
  if (RenderScene* scene = runtime().Service<RenderScene>()) Join(scene->emitters_, *this);
  // This runs on every enabling, not just the first.
  if (playOnAwake) system.Play();
}

// Particles advance here; building a frame only appends them.
void ParticleEmitter::LateUpdate(float deltaTime) { system.Update(deltaTime, node().localToWorld()); }

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<LightComponent>("Light");
  registry.Register<CameraComponent>("Camera");
  registry.Register<ParticleEmitter>("ParticleEmitter");
  registry.Register<WorldText>("WorldText");
}

}  // namespace lf
