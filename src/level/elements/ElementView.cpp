#include "level/elements/ElementView.h"

#include "platform/scene/Runtime.h"

namespace lf {

Node* InstantiateView(Component& element, const std::string& prefab) {
  Node& owner = element.node();
  return element.runtime().Instantiate(prefab, owner.position(), owner.rotation(), &owner);
}

}  // namespace lf
