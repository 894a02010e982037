// What a component reads its configuration through: its template entry, the content, and
// references to other nodes of the same template by relative path, resolved once the tree is built.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/JsonReader.h"

namespace lf {

class Node;
class Resources;

// Collects the node references of one template instantiation and resolves them at its end.
class TemplateContext {
 public:
  TemplateContext(Node& root, Resources& resources, JsonErrors& errors) : root_(&root), resources_(&resources), errors_(&errors) {}

  Node& root() const { return *root_; }
  Resources& resources() const { return *resources_; }
  JsonErrors& errors() const { return *errors_; }

  void Defer(std::string path, std::string errorPath, std::function<void(Node*)> assign) {
    pending_.push_back({std::move(path), std::move(errorPath), std::move(assign)});
  }
  // Resolves every deferred reference against the root; a path that names no node is an error.
  void Resolve();

 private:
  struct Pending {
    std::string path;
    std::string errorPath;
    std::function<void(Node*)> assign;
  };
  Node* root_;
  Resources* resources_;
  JsonErrors* errors_;
  std::vector<Pending> pending_;
};

class ComponentConfig {
 public:
  ComponentConfig(JsonReader reader, Node& node, TemplateContext& context)
      : reader_(std::move(reader)), node_(&node), context_(&context) {}

  const JsonReader& fields() const { return reader_; }
  Node& node() const { return *node_; }
  Resources& resources() const { return context_->resources(); }

  // The node at a path relative to the template's root ("" is the root, "Body/Arm" a descendant),
  // handed to assign once the whole template is built. A missing key leaves assign uncalled.
  void NodeReference(std::string_view key, std::function<void(Node*)> assign) const;

 private:
  JsonReader reader_;
  Node* node_;
  TemplateContext* context_;
};

}  // namespace lf
