// Node trees described as JSON: templates under content/templates/ and the objects of scene files.
//
//   {"name": "Torch", "layer": 0, "active": true,
//    "position": {"x": 0, "y": 1, "z": 0}, "euler": {"x": 0, "y": 90, "z": 0}, "scale": {"x": 1, "y": 1, "z": 1},
//    "components": [{"type": "Light", "range": 6}],
//    "children": [{"name": "Flame"}, {"template": "Spark", "position": {"x": 0, "y": 0.5, "z": 0}}]}
//
// "rotation" (a quaternion object) may stand instead of "euler". A child with "template" is an
// instance of that template, named like it unless it gives a "name".
#pragma once

#include <string>
#include <string_view>

#include "platform/json/Json.h"
#include "platform/json/JsonReader.h"

namespace lf {

class ComponentRegistry;
class Node;
class Resources;
class Scene;

class TemplateBuilder {
 public:
  TemplateBuilder(Scene& scene, const ComponentRegistry& registry, Resources& resources)
      : scene_(&scene), registry_(&registry), resources_(&resources) {}

  // Builds the node tree of a template description under parent (nullptr: a root). Errors of the
  // description go to errors with their paths; the tree is built as far as it is valid.
  Node* Build(const Json& description, Node* parent, JsonErrors& errors, const std::string& errorPath);

  // Builds the template at content path "templates/<name>"; nullptr when it is missing or broken.
  Node* BuildTemplate(std::string_view name, Node* parent, JsonErrors& errors);

 private:
  // Fills `target` when given, else a new child of parent, from the description.
  Node* BuildNode(const JsonReader& reader, Node* parent, class TemplateContext* context, int depth, Node* target);

  Scene* scene_;
  const ComponentRegistry* registry_;
  Resources* resources_;
};

}  // namespace lf
