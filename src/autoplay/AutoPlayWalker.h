// The scripted player's feet: walks toward a point by clicks on the walkable way where it shows on
// screen, walks up to an element and uses it with the use key, gives up on what it cannot reach,
// and pushes the stick in a random direction when the hero has not moved for a while.
#pragma once

#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "autoplay/AutoPlayHands.h"

namespace lf {

class HeroController;
class InteractableElement;
class PlayerController;
class Runtime;

glm::vec3 PositionOf(const InteractableElement& element);
float FlatDistance(glm::vec3 a, glm::vec3 b);

class AutoPlayWalker {
 public:
  static constexpr float FRAME_TIME = 1.0f / 60.0f;
  static constexpr int CLICK_EVERY = 15;  // frames between clicks while walking or fighting
  static constexpr float GIVE_UP_SECONDS = 25.0f;  // an element not used by then is left alone

  AutoPlayWalker(Runtime& runtime, AutoPlayHands& hands, std::mt19937& random)
      : runtime_(runtime), hands_(hands), random_(random) {}

  void BeginFrame(long frame) { frame_ = frame; }
  // A new room or area: what was given up in the last one is tried again.
  void NewArea();

  // Walks to the element and uses it when it is the one in reach; false once it was given up
  // (not used within GIVE_UP_SECONDS of trying).
  bool Use(PlayerController& player, HeroController& hero, InteractableElement& element);
  // A click toward the point, along the walkable way, at the farthest corner that is on screen.
  void WalkTo(PlayerController& player, HeroController& hero, const glm::vec3& point);
  // A click on the point itself when a click is due and it shows on the free part of the screen.
  bool ClickOn(const PlayerController& player, const glm::vec3& point, float height);
  // The stick held away from a point (a step back from a crowd) instead of clicks.
  void StepAway(const PlayerController& player, const HeroController& hero, const glm::vec3& from);
  // True while the stick is being pushed to get the hero loose: this frame belongs to it.
  bool Unsticking();

  bool GivenUp(const glm::vec3& position) const { return givenUp_.contains(KeyOf(position)); }
  void GiveUp(const glm::vec3& position) { givenUp_.insert(KeyOf(position)); }

  // Where a world point shows on screen (at the height), if inside the part of the screen the
  // controls leave free and where the interface would not take the click.
  std::optional<glm::vec2> Pixel(const PlayerController& player, glm::vec3 point, float height) const;

 private:
  static std::pair<int, int> KeyOf(const glm::vec3& position);
  void Unstick();

  Runtime& runtime_;
  AutoPlayHands& hands_;
  std::mt19937& random_;
  long frame_ = 0;
  long nextClick_ = 0;
  long nextUse_ = 0;
  std::set<std::pair<int, int>> givenUp_;  // element positions (decimetres) not reached in time
  std::pair<int, int> elementKey_{0, 0};
  float elementTime_ = 0.0f;
  glm::vec3 stuckFrom_{0.0f};
  float stuckTime_ = 0.0f;
  float unstickTime_ = 0.0f;
};

}  // namespace lf
