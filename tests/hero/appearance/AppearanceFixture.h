// The shipped hero templates and skin catalogue on the headless game runtime, with helpers to make
// a hero from a record and to find the model's parts.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hero/appearance/HeroSkinController.h"
#include "hero/controller/HeroComponents.h"
#include "hero/controller/HeroController.h"
#include "hero/skin/HeroSkinConfig.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/scene/Node.h"
#include "support/GameTestRuntime.h"

namespace lf::test {

class AppearanceTest : public ::testing::Test {
 protected:
  AppearanceTest() {
    JsonErrors errors;
    skins_ = runtime_.resources().Load<HeroSkinConfig>(HeroSkinConfig::PATH, errors);
    EXPECT_TRUE(skins_) << errors.First();
  }

  Runtime& runtime() { return runtime_.runtime(); }

  // A hero from the "Hero" template bound to the record, after one frame (so parts taken off are gone).
  HeroController& MakeHero(Data::Hero& data) {
    Node* node = InstantiateHero(runtime(), glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    EXPECT_NE(node, nullptr);
    auto* hero = node->GetComponent<HeroController>();
    hero->Init(data);
    runtime_.Run(1);
    return *hero;
  }

  // Every live node named exactly `name` below root.
  static std::vector<Node*> FindAll(Node& root, const std::string& name) {
    std::vector<Node*> found;
    for (Node* child : root.children()) {
      if (child->destroying()) continue;
      if (child->name() == name) found.push_back(child);
      for (Node* deeper : FindAll(*child, name)) found.push_back(deeper);
    }
    return found;
  }
  static Node* Find(Node& root, const std::string& name) {
    std::vector<Node*> found = FindAll(root, name);
    return found.empty() ? nullptr : found.front();
  }
  static glm::vec4 ColorOf(Node& root, const std::string& name) {
    Node* part = Find(root, name);
    EXPECT_NE(part, nullptr) << name;
    MeshRenderer* mesh = part ? part->GetComponent<MeshRenderer>() : nullptr;
    return mesh ? mesh->material.color : glm::vec4(-1.0f);
  }
  static bool Shown(const Node* node) { return node && node->activeInHierarchy(); }

  GameTestRuntime runtime_;
  std::shared_ptr<const HeroSkinConfig> skins_;
};

}  // namespace lf::test
