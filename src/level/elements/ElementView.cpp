/*
 * Places an element's view under the element's node at the same position and rotation, and binds a
 * view's sound source from its configuration.
 */
#include "level/elements/ElementView.h"

#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "presentation/sound/AudioSource.h"

namespace lf {

Node* InstantiateView(Component& element, const std::string& prefab) {
  Node& owner = element.node();
  return element.runtime().Instantiate(prefab, owner.position(), owner.rotation(), &owner);
}

void ReadElementSound(const ComponentConfig& config, Weak<AudioSource>& source) {
  const JsonReader& f = config.fields();
  // source is captured by reference, so it must outlive this callback.
  config.NodeReference("audioSource", [&source, f](Node* node) {
    source = node->GetComponent<AudioSource>();
    if (!source) f.FieldError("audioSource", "the node \"" + node->name() + "\" has no AudioSource");
  });
}

}  // namespace lf
