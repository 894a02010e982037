// The running game's world items: the item catalogue (kept across scene loads) and the making of
// world copies by template name. A name is looked for first as a template file
// (content/templates/<name>.json: chests, crates, urns, coins with their own models), then in the
// catalogue (equipment, supplies, quest items and catalogue coins, built around the entry's ground
// model). A random item turns into a member of its set on the way.
#pragma once

#include <memory>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace lf {

class Item;
class ItemsResources;
class Runtime;

class WorldItems : public Component {
 public:
  static constexpr const char* NAME = "WorldItems";

  // The remembered instance, else one in the scenes, else a new one on a node surviving scene
  // loads with the catalogue read from the content (errors logged; without a catalogue only
  // template items can be made).
  static WorldItems* Find(Runtime& runtime);

  void SetCatalogue(std::shared_ptr<const ItemsResources> catalogue) { catalogue_ = std::move(catalogue); }
  const ItemsResources* catalogue() const { return catalogue_.get(); }
  const std::shared_ptr<const ItemsResources>& sharedCatalogue() const { return catalogue_; }

  // A world copy named `name` at that placement (under parent when given); nullptr and a log line
  // when no template or catalogue entry has that name (or a random item's set is empty).
  Item* Instantiate(std::string_view name, const glm::vec3& position, const glm::quat& rotation,
                    Node* parent = nullptr);

 private:
  Item* InstantiateOnce(std::string_view name, const glm::vec3& position, const glm::quat& rotation, Node* parent);

  std::shared_ptr<const ItemsResources> catalogue_;
};

}  // namespace lf
