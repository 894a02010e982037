/*
 * Builds a hero's look by moving pieces of template copies onto matching nodes of the model, then
 * colours the meshes by node name. Body, face and hair are tracked separately, so changing one
 * leaves the others in place. Nodes whose names end in "Slot" are skipped with everything below
 * them, which keeps worn items out of both searching and colouring.
 */
#include "hero/appearance/HeroSkinModel.h"

#include "platform/log/Log.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"

namespace lf {

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool IsSlot(const Node& node) { return node.name().ends_with(HeroSkinModel::SLOT_SUFFIX); }

void SetLayerInTree(Node& node, int layer) {
  node.SetLayer(layer);
  for (Node* child : node.children()) SetLayerInTree(*child, layer);
}

void ColourTree(Node& node, const glm::vec4& skinColor, const glm::vec4& hairColor) {
  // Returning here leaves out the whole subtree, so a worn item's part named "Skin…" or "Hair…"
  // keeps its own colour.
  if (IsSlot(node)) return;
  if (auto* mesh = node.GetComponent<MeshRenderer>()) {
    const std::string& name = node.name();
    // The template's alpha stays: a colour says how a part looks, not whether it is seen.
    if (StartsWith(name, HeroSkinModel::SKIN_PREFIX)) {
      mesh->material.color = glm::vec4(glm::vec3(skinColor), mesh->material.color.a);
    } else if (StartsWith(name, HeroSkinModel::HAIR_PREFIX)) {
      mesh->material.color = glm::vec4(glm::vec3(hairColor), mesh->material.color.a);
    }
  }
  for (Node* child : node.children()) ColourTree(*child, skinColor, hairColor);
}

}  // namespace

// Direct children are all checked before the search goes deeper, so a near match wins over a
// deeper one under an earlier sibling. Nodes being destroyed are passed over, since a look just
// taken off may still hang in the tree.
Node* HeroSkinModel::FindModelNode(Node& root, const std::string& name) {
  for (Node* child : root.children()) {
    if (child->destroying() || IsSlot(*child)) continue;
    if (child->name() == name) return child;
  }
  for (Node* child : root.children()) {
    if (child->destroying() || IsSlot(*child)) continue;
    if (Node* found = FindModelNode(*child, name)) return found;
  }
  return nullptr;
}

void HeroSkinModel::Colour(Node& model, const glm::vec4& skinColor, const glm::vec4& hairColor) {
  ColourTree(model, skinColor, hairColor);
}

void HeroSkinModel::Undress(Look& look) {
  for (const Weak<Node>& part : look.parts) {
    if (Node* node = part.Get()) node->Destroy();
  }
  look.parts.clear();
  look.name.clear();
}

void HeroSkinModel::Dress(Runtime& runtime, Node& model, const std::string& name, Look& look) {
  const bool dressed = !look.parts.empty() || !look.name.empty();
  // The name is kept even when its template gave no parts, so applying the same look again neither
  // retries nor logs again.
  if (dressed && look.name == name) return;
  Undress(look);
  look.name = name;
  if (name.empty()) return;
  Node* copy = runtime.Instantiate(name, model.position(), model.rotation(), &model);
  if (!copy) return;  // Instantiate has logged the missing template
  // Works on its own copy of the list, because SetParent takes children away from `copy` during
  // the loop.
  const std::vector<Node*> children = copy->children();
  for (Node* child : children) {
    Node* target = FindModelNode(model, child->name());
    // `copy` is itself a child of the model, so the search can end inside it. Such a target is
    // refused: a part put there would be destroyed along with the copy.
    if (!target || target == copy || target->IsChildOf(*copy)) {
      Log::Error("Hero model has no node [" + child->name() + "] for the look [" + name + "]");
      continue;
    }
    child->SetParent(target, false);
    SetLayerInTree(*child, target->layer());
    // Named after the look, so that the model's own node names stay unique.
    child->SetName(name + "." + child->name());
    look.parts.emplace_back(child);
  }
  // Only the emptied shell and the children that found no target are left in it by now.
  copy->Destroy();
}

void HeroSkinModel::Apply(Runtime& runtime, Node& model, const HeroSkin& skin) {
  skin_ = skin;
  Dress(runtime, model, skin.bodyTexture, body_);
  Dress(runtime, model, skin.faceTexture, face_);
  Dress(runtime, model, skin.hairMesh, hair_);
  // Colouring comes last so that it reaches parts just dressed, and runs each time so that a
  // change of colour alone shows on looks that were kept.
  Colour(model, skin.bodyColor, skin.hairColor);
}

void HeroSkinModel::Clear() {
  Undress(body_);
  Undress(face_);
  Undress(hair_);
}

}  // namespace lf
