// Creating an element's view from its template as a child of the element, where the element stands.
#pragma once

#include <string>

#include "platform/scene/Weak.h"

namespace lf {

class AudioSource;
class Component;
class ComponentConfig;
class Node;

// The view template instantiated under the element's node at its placement; nullptr (with a log
// line naming the template) when it is missing or lacks a component of type T.
Node* InstantiateView(Component& element, const std::string& prefab);

template <typename T>
T* CreateView(Component& element, const std::string& prefab);

// Reads the field `audioSource` (path of a node with an AudioSource) into `source`.
void ReadElementSound(const ComponentConfig& config, Weak<AudioSource>& source);

}  // namespace lf

#include "platform/log/Log.h"
#include "platform/scene/Node.h"

namespace lf {

template <typename T>
T* CreateView(Component& element, const std::string& prefab) {
  Node* view = InstantiateView(element, prefab);
  if (!view) return nullptr;
  T* component = view->GetComponent<T>();
  if (!component) Log::Error("View template '" + prefab + "' of '" + element.node().name() + "' has no view component");
  return component;
}

}  // namespace lf
