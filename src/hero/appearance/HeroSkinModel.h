// Puts a resolved skin on a hero model made of primitives: the body type's build and clothes, the
// face and the hair are templates "dressed" onto the model, and the parts named "Skin…" and
// "Hair…" take the skin and hair colours. Shared by the hero (HeroSkinController) and the menu's
// preview (HeroPreviewView).
//
// Dressing: each top-level child of a look template is moved under the model's node of the same
// name (found depth first, worn items' slots left out), keeping its own local placement. So a
// face template with a child "Head" puts its eyes on the head and a hair template with a child
// "Hair" fills the head's hair node, which a helmet switches off.
#pragma once

#include <string>
#include <vector>

#include "hero/skin/HeroSkinConfig.h"
#include "platform/scene/Weak.h"

namespace lf {

class Node;
class Runtime;

class HeroSkinModel {
 public:
  static constexpr const char* SKIN_PREFIX = "Skin";
  static constexpr const char* HAIR_PREFIX = "Hair";
  static constexpr const char* SLOT_SUFFIX = "Slot";

  // Dresses `model` with the skin's body, face and hair (a look already on is kept, a changed one
  // replaced) and colours it. A look template that is missing, or a dressed child whose node the
  // model lacks, is logged and left out; the rest still shows.
  void Apply(Runtime& runtime, Node& model, const HeroSkin& skin);
  // Takes every dressed part off the model.
  void Clear();

  const HeroSkin& skin() const { return skin_; }
  // The dressed parts of one look (the moved children), for tests and the armour's cloth.
  const std::vector<Weak<Node>>& bodyParts() const { return body_.parts; }
  const std::vector<Weak<Node>>& faceParts() const { return face_.parts; }
  const std::vector<Weak<Node>>& hairParts() const { return hair_.parts; }

  // The first node named `name` below root, depth first, not entering worn items' slots.
  static Node* FindModelNode(Node& root, const std::string& name);
  // Colours every mesh of the model by its node's name ("Skin…", "Hair…"), worn items left out.
  static void Colour(Node& model, const glm::vec4& skinColor, const glm::vec4& hairColor);

 private:
  struct Look {
    std::string name;  // the template dressed; "" for none
    std::vector<Weak<Node>> parts;
  };

  static void Dress(Runtime& runtime, Node& model, const std::string& name, Look& look);
  static void Undress(Look& look);

  Look body_;
  Look face_;
  Look hair_;
  HeroSkin skin_;
};

}  // namespace lf
