// A way down into the dungeon from the town, to one floor (`level`, 0-based). The quest entrance
// stays shut, with a phrase of the hero, until its dungeon quest is complete.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/object/AObject.h"
#include "level/elements/InteractableElement.h"

namespace lf {

class DungeonQuest;

class TownDungeonEntrance : public AObject, public InteractableElement {
 public:
  using Callback = std::function<void(TownDungeonEntrance& entrance)>;

  glm::vec3 point{0.0f, 0.0f, 1.5f};  // where a hero walking out of the dungeon stands
  int level = 0;                       // floor index, 0 for the first floor

  glm::vec3 spawnPoint() const;
  bool used() const { return used_; }
  void Init(Callback callback) { callback_ = std::move(callback); }

  InteractionType interactionType() const override { return InteractionType::Exit; }
  bool interactable() const override { return !used_; }
  void Interact(Node& hero) override;

  void Configure(const ComponentConfig& config) override;

 protected:
  void Enter(Node& hero);

 private:
  Callback callback_;
  bool used_ = false;
};

class TownDungeonQuestEntrance : public TownDungeonEntrance {
 public:
  DungeonQuest* quest = nullptr;  // set directly, or found by questName in the game's quest book
  std::string questName;
  std::vector<std::string> phrases;  // what the hero says at the shut entrance (keys)

  // The entrance once the quest is complete; else the hero says a phrase (nothing without phrases).
  void Interact(Node& hero) override;
  bool open();

  void Configure(const ComponentConfig& config) override;

 private:
  DungeonQuest* FindQuest();
};

}  // namespace lf
