/*
 * Turns JSON descriptions into nodes and configured components of one scene. Build opens a build
 * section, creates the root, lets BuildNode fill it recursively, and resolves references before
 * the section closes, so components awake in a finished tree. A description that names a template
 * is filled from that template first and then from its own keys. Errors are collected along the
 * way, and a bad component or child is skipped while its siblings are still built.
 */
#include "platform/scene/Template.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/resources/Resources.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

namespace lf {
namespace {

constexpr int MAX_DEPTH = 64;  // nested templates deeper than this are a loop

glm::quat EulerDegrees(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  // The rightmost factor acts first: z, then x, then y. With x = 90 and y = 90, the +Y axis goes
  // to +Z by the x turn and on to +X by the y turn.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

}  // namespace

Node* TemplateBuilder::Build(const Json& description, Node* parent, JsonErrors& errors, const std::string& errorPath) {
  scene_->BeginBuild();
  JsonReader reader(description, errors, errorPath);
  Node* root = nullptr;
  if (!description.is_object()) {
    reader.Error("expected an object describing a node");
  } else {
    root = scene_->CreateNode(reader.String("name", "Node"), parent);
    TemplateContext context(*root, *resources_, errors);
    BuildNode(reader, nullptr, &context, 0, root);
    // Waits for the whole tree, so a reference may name a node that is described later.
    context.Resolve();
  }
  scene_->EndBuild();
  return root;
}

Node* TemplateBuilder::BuildTemplate(std::string_view name, Node* parent, JsonErrors& errors) {
  std::string path = "templates/" + std::string(name);
  std::string error;
  const Json* description = resources_->LoadJson(path, &error);
  if (!description) {
    errors.Add(path, error.empty() ? "template not found" : error);
    return nullptr;
  }
  Node* root = Build(*description, parent, errors, resources_->DisplayName(path));
  // The template's name replaces any "name" in its description. Unless an outer build is open,
  // Awake has already run under the described name.
  if (root) root->SetName(std::string(name));
  return root;
}

Node* TemplateBuilder::BuildNode(const JsonReader& reader, Node* parent, TemplateContext* context, int depth,
                                 Node* target) {
  // Children and nested templates both add one level: 0 to 64 are built, 65 is refused. This ends
  // the recursion of a template that contains itself.
  if (depth > MAX_DEPTH) {
    reader.Error("nodes nested too deep (a template that contains itself?)");
    return nullptr;
  }
  Node* node = target;
  if (reader.Has("template")) {
    std::string name = reader.String("template");
    std::string path = "templates/" + name;
    std::string error;
    const Json* nested = resources_->LoadJson(path, &error);
    if (!nested) {
      reader.FieldError("template", error.empty() ? "template not found" : error);
      return nullptr;
    }
    if (!node) node = scene_->CreateNode(reader.String("name", name), parent);
    // The nested template resolves its own references against its own root.
    TemplateContext nestedContext(*node, *resources_, reader.errors());
    // The template's own description fills this node; the instance's keys below then override it.
    BuildNode(JsonReader(*nested, reader.errors(), resources_->DisplayName(path)), nullptr, &nestedContext, depth + 1,
              node);
    nestedContext.Resolve();
    // Needed even though CreateNode got a name: a root {"template": "Spark"} arrives from Build as
    // "Node", and a nested template may have renamed the node in turn.
    node->SetName(reader.String("name", name));
  } else if (!node) {
    node = scene_->CreateNode(reader.String("name", "Node"), parent);
  }

  // Only keys that are present are written, so a template's layer 3 survives an instance that
  // gives no "layer".
  if (reader.Has("layer")) node->SetLayer(reader.IntIn("layer", 0, 31, 0));
  if (reader.Has("active")) node->SetActive(reader.Bool("active", true));
  if (reader.Has("position")) node->SetLocalPosition(reader.Vector3("position"));
  if (reader.Has("rotation")) node->SetLocalRotation(reader.Quaternion("rotation"));
  // Comes after "rotation", so "euler" wins when both are given.
  if (reader.Has("euler")) node->SetLocalRotation(EulerDegrees(reader.Vector3("euler")));
  if (reader.Has("scale")) node->SetLocalScale(reader.Vector3("scale", glm::vec3(1.0f)));

  // Adds to the components the nested template already created; it doesn't replace them.
  reader.Array("components", [&](const JsonReader& entry, std::size_t) {
    std::string type = entry.String("type", {}, Presence::Required);
    if (type.empty()) return;
    std::unique_ptr<Component> component = registry_->Create(type);
    if (!component) {
      entry.FieldError("type", "unknown component type \"" + type + "\"");
      return;
    }
    Component* added = node->AddComponent(std::move(component));
    // Runs while Build's section is open, so a component is configured before its Awake.
    added->Configure(ComponentConfig(entry, *node, *context));
  });
  reader.Array("children", [&](const JsonReader& child, std::size_t) {
    if (!child.value().is_object()) {
      child.Error("expected an object describing a node");
      return;
    }
    // Shares this context, so references in children resolve against the same root as this node's.
    BuildNode(child, node, context, depth + 1, nullptr);
  });
  return node;
}

}  // namespace lf
