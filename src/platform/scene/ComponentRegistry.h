// Component types by name, so that templates and scene files can create them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace lf {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <typename T>
  void Register(std::string name) {
    Register(std::move(name), [] { return std::make_unique<T>(); });
  }
  void Register(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }

  bool Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }
  // A new component of that type, or nullptr for an unknown name.
  std::unique_ptr<Component> Create(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace lf
