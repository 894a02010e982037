/*
 * Drives two visual effects: a tinted glow with an optional sound, and a burst of pieces.
 * DropItemEffect does its work once in Init. BreakableItemEffect launches its child nodes in
 * OnEnable and moves them in Update until they reach the ground. Both take their audio source from
 * the configuration through ReadAudioSource.
 */
#include "loot/effects/DropItemEffect.h"

#include <glm/geometric.hpp>

#include "platform/random/Random.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "presentation/sound/AudioSource.h"
#include "presentation/sound/SoundManager.h"

namespace lf {

namespace {

// The callback writes to the component's field by reference, so the component must still exist
// when it runs; the reader is captured as a copy.
void ReadAudioSource(const ComponentConfig& config, Weak<AudioSource>& source) {
  const JsonReader& f = config.fields();
  config.NodeReference("audioSource", [&source, f](Node* node) {
    source = node->GetComponent<AudioSource>();
    if (!source) f.FieldError("audioSource", "the node \"" + node->name() + "\" has no AudioSource");
  });
}

}  // namespace

void DropItemEffect::Init(const std::string& audioClip, const glm::vec4& color) {
  AudioSource* source = audioSource.Get();
  // The sound needs a source, a clip name, a manager and a known clip. If one is missing the
  // effect stays silent, but the colouring below still happens.
  SoundManager* manager = source && !audioClip.empty() ? SoundManager::Find(runtime()) : nullptr;
  if (manager) {
    if (std::optional<ClipHandle> clip = manager->Clip(audioClip)) source->PlayOneShot(*clip);
  }
  color_ = color;
  std::vector<MeshRenderer*> meshes;
  node().GetComponentsInChildren(meshes, true);
  for (MeshRenderer* mesh : meshes) {
    const float alpha = mesh->material.color.a;
    mesh->material.color = glm::vec4(glm::vec3(color), alpha);
  }
}

void DropItemEffect::Configure(const ComponentConfig& config) { ReadAudioSource(config, audioSource); }

void BreakableItemEffect::OnEnable() {
  AutoRemoveEffect::OnEnable();
  if (AudioSource* source = audioSource.Get()) {
    SoundManager::Find(runtime());  // it loads the clip the source names
    source->Play();
  }
  // Start positions are recorded on the first showing only, before anything has moved. Later
  // showings reset to them; recording again would begin from where the pieces had landed. The node
  // pointers are kept too, so the children must stay in place.
  if (pieces_.empty()) {
    for (Node* child : node().children()) pieces_.push_back({child, child->localPosition(), glm::vec3(0.0f)});
  }
  Random& random = runtime().random();
  for (Piece& piece : pieces_) {
    piece.node->SetLocalPosition(piece.start);
    glm::vec3 outward(piece.start.x, 0.0f, piece.start.z);
    // A piece on the vertical axis has no outward direction of its own and gets a random one.
    if (glm::length(outward) < 1e-4f) {
      glm::vec2 around = random.InsideUnitCircle();
      outward = glm::vec3(around.x, 0.0f, around.y);
    }
    // The random point can also lie near the centre, and normalizing a zero vector would divide by
    // zero. Such a piece flies almost straight up.
    if (glm::length(outward) > 1e-4f) outward = glm::normalize(outward);
    // Each piece draws its own factors: with a speed and lift of 3, both parts lie between 1.5 and
    // 3.
    piece.velocity = outward * speed * random.Range(0.5f, 1.0f) + glm::vec3(0.0f, lift * random.Range(0.5f, 1.0f), 0.0f);
  }
}

void BreakableItemEffect::Update(float deltaTime) {
  if (!(deltaTime > 0.0f)) return;
  for (Piece& piece : pieces_) {
    glm::vec3 local = piece.node->localPosition();
    // A piece rests only when it is low and not rising; without the velocity test, one that starts
    // at ground height would never take off.
    if (local.y <= groundHeight && piece.velocity.y <= 0.0f) continue;
    piece.velocity.y -= gravity * deltaTime;
    local += piece.velocity * deltaTime;
    // The velocity stays downward after the clamp, so the next update skips the piece and its
    // sideways motion ends too.
    if (local.y < groundHeight) local.y = groundHeight;
    piece.node->SetLocalPosition(local);
  }
}

void BreakableItemEffect::Configure(const ComponentConfig& config) {
  AutoRemoveEffect::Configure(config);
  const JsonReader& fields = config.fields();
  speed = fields.Float("speed", speed);
  lift = fields.Float("lift", lift);
  gravity = fields.Float("gravity", gravity);
  groundHeight = fields.Float("groundHeight", groundHeight);
  ReadAudioSource(config, audioSource);
}

}  // namespace lf
