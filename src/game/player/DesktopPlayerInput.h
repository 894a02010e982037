// The desktop's controls for the player controller: the keyboard and the game controller through
// the controls table (WASD or arrows and the left stick move relative to the camera; attack,
// skill, use, quick slots, inventory, stat points, pause; the back key pauses when no screen is
// up), and the mouse (held, the hero walks toward the pointer on the floor; a click walks there,
// or, on a creature, attacks it). Touches are left to the on-screen controls, and presses that
// the interface took are left alone. Every control ends in the same PlayerController calls as the
// display's, so both drive the hero alike.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/input/Controls.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class PlayerController;
class UnitController;

class DesktopPlayerInput : public Component {
 public:
  // The controls table has no stat-points control; these open the stat-points screen.
  std::vector<InputSource> statsPointsSources{Key::C, GamepadButton::DPadDown};
  float clickTime = 0.3f;        // seconds a mouse press may last and still be a click
  float clickSlop = 12.0f;       // pixels it may move
  float holdDeadZone = 0.3f;     // metres: a pointer this near the hero does not move it
  float pickRadius = 0.9f;       // metres around a creature that a click on the floor still hits
  LayerMask creaturesMask;       // colliders a click picks creatures by

  Weak<PlayerController> player;  // the scene's PlayerController when not set

  DesktopPlayerInput();

  // Where a screen pixel meets the floor plane at `height`, seen by the play camera.
  std::optional<glm::vec3> FloorPoint(const glm::vec2& pixel, float height) const;
  // The living creature a click at that pixel is on, or nothing.
  UnitController* CreatureAt(const glm::vec2& pixel) const;

  void Configure(const ComponentConfig& config) override;

 protected:
  void Update(float deltaTime) override;

 private:
  PlayerController* controller();
  void ReadButtons(PlayerController& player, const InputState& input, const ControlState& controls);
  // The mouse's walk direction this frame; zero when it does not steer.
  glm::vec3 ReadPointer(PlayerController& player, const InputState& input);
  bool PressedStatsPoints(const InputState& input) const;

  Controls controls_;
  bool steering_ = false;  // the last frame sent a direction (one zero is sent when it ends)
  bool backArmed_ = false;  // the back key went down with no screen up
  bool pressInGame_ = false;  // the mouse went down on the floor, not on a screen
  float pressTime_ = 0.0f;
};

}  // namespace lf
