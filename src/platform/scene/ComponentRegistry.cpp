/*
 * Creates components by calling the factory stored under a name; Names lists the registered names
 * in the map's sorted order.
 */
#include "platform/scene/ComponentRegistry.h"

namespace lf {

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  auto it = factories_.find(name);
  return it == factories_.end() ? nullptr : it->second();
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, factory] : factories_) names.push_back(name);
  return names;
}

}  // namespace lf
