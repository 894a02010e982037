// Reading the screen framework's references from template entries: a node path naming a node
// that holds a component of the wanted type.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Weak.h"

namespace lf {

// Sets out to the T on the node at the path under key once the template is built; a node without
// one is an error naming the field. A missing key leaves out as it is.
template <typename T>
void ReadComponentReference(const ComponentConfig& config, std::string_view key, Weak<T>& out, std::string_view typeName) {
  config.NodeReference(key, [&out, reader = config.fields(), field = std::string(key), type = std::string(typeName)](Node* node) {
    T* found = node->GetComponent<T>();
    if (!found) reader.FieldError(field, "the node \"" + node->name() + "\" has no " + type);
    out = found;
  });
}

inline void ReadNodeReference(const ComponentConfig& config, std::string_view key, Weak<Node>& out) {
  config.NodeReference(key, [&out](Node* node) { out = node; });
}

}  // namespace lf
