// Keyboard, game controller and mouse into the player controller's calls.
#include "game/player/DesktopPlayerInput.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "game/player/PlayerController.h"
#include "game/player/PlayerHud.h"
#include "hero/controller/HeroController.h"
#include "level/rooms/Room.h"
#include "platform/colliders/PhysicsScene.h"
#include "platform/input/InputState.h"
#include "platform/render/Camera.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiScreen.h"
#include "presentation/camera/FollowingCamera.h"
#include "units/combat/UnitController.h"
#include "units/combat/UnitLayers.h"

namespace lf {

namespace {

// Turns each frame's keyboard, controller and mouse state into calls on PlayerController. Update
// first settles the walk direction, where keys and stick win over the mouse, and then passes
// button presses on. ReadPointer follows a mouse press across frames: while held it gives a
// direction toward the pointer, and on release a short, still press becomes a click that attacks a
// creature or walks to a floor point. FloorPoint and CreatureAt do the picking, both from the play
// camera that the player controller's rig holds.
constexpr float RAY_LENGTH = 200.0f;

// The owner's unit, on the collider's node or above it.
UnitController* UnitOf(Node* node) {
  // Colliders may sit on child nodes of a creature, so the search climbs the parents and takes the
  // nearest unit; a null node gives null.
  for (; node; node = node->parent()) {
    if (auto* unit = node->GetComponent<UnitController>()) return unit;
  }
  return nullptr;
}

}  // namespace

DesktopPlayerInput::DesktopPlayerInput() : creaturesMask(LayerBit(CREATURE_LAYER)) {}

// A field missing from the config keeps its present value, so the header's defaults hold for
// whatever a scene leaves out.
void DesktopPlayerInput::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  clickTime = f.Float("clickTime", clickTime);
  clickSlop = f.Float("clickSlop", clickSlop);
  holdDeadZone = f.Float("holdDeadZone", holdDeadZone);
  pickRadius = f.Float("pickRadius", pickRadius);
}

// Looks the controller up when none is set or the former one is gone, and keeps it in player.
// FloorPoint and CreatureAt read player directly, so they find nothing until it is set or this has
// run.
PlayerController* DesktopPlayerInput::controller() {
  if (!player) player = runtime().FindComponent<PlayerController>();
  return player.Get();
}

void DesktopPlayerInput::Update(float /*deltaTime*/) {
  const InputState* input = runtime().Service<InputState>();
  PlayerController* target = controller();
  if (!input || !target) return;
  const ControlState controls = controls_.Read(*input);
  // The mouse is read every frame (a click ends even while the keys steer); the keys win.
  const glm::vec3 pointer = ReadPointer(*target, *input);
  const bool keys = glm::length(controls.move) > 0.0f;
  bool steering = keys || glm::length(pointer) > 0.0f;
  if (steering && target->playing()) {
    if (keys) target->OnScreenDirection(controls.move);
    else target->OnDirectionUpdate(pointer);
  } else if (steering_) {
    target->OnDirectionUpdate(glm::vec3(0.0f));  // once, when the steering ends
    steering = false;
  }
  steering_ = steering;
  ReadButtons(*target, *input, controls);
}

glm::vec3 DesktopPlayerInput::ReadPointer(PlayerController& target, const InputState& input) {
  const std::optional<Pointer> mouse = input.FindPointer(MOUSE_POINTER);
  if (!mouse || mouse->kind != PointerKind::Mouse) return glm::vec3(0.0f);
  const HeroController* hero = target.hero();
  if (mouse->wentDown) {
    const UiEventSystem* events = runtime().Service<UiEventSystem>();
    // Who owns the press is decided once, as the button goes down: a press that starts on the
    // interface stays ignored even if the pointer is later dragged onto the floor.
    pressInGame_ = target.playing() && !(events && events->PointerCaptured(MOUSE_POINTER));
    pressTime_ = 0.0f;
  }
  if (!pressInGame_ || !hero) return glm::vec3(0.0f);
  // Unscaled time, so slowed or stopped game time does not stretch how long a press counts as a
  // click.
  pressTime_ += runtime().time().unscaledDeltaTime;
  // A press that is no longer held ends here even without a release event. Down and up within one
  // frame also work, since the press was set up just above.
  if (mouse->wentUp || !mouse->held) {
    pressInGame_ = false;
    // Both limits must hold: with the defaults, 0.2 seconds and 5 pixels is a click, while 0.2
    // seconds and 20 pixels is a drag and orders nothing on release.
    const bool click = pressTime_ <= clickTime && glm::length(mouse->position - mouse->pressPosition) <= clickSlop;
    if (click && target.playing()) {
      if (const UnitController* creature = CreatureAt(mouse->position)) {
        target.OnAttackTarget(*creature);
      } else if (const std::optional<glm::vec3> point = FloorPoint(mouse->position, hero->position().y)) {
        target.OnMoveToPoint(*point);
      }
    }
    return glm::vec3(0.0f);
  }
  const std::optional<glm::vec3> point = FloorPoint(mouse->position, hero->position().y);
  if (!point) return glm::vec3(0.0f);
  glm::vec3 toward = *point - hero->position();
  toward.y = 0.0f;
  // Besides stopping the hero from jittering under the pointer, this keeps a zero-length vector
  // away from normalize as long as holdDeadZone is above 0.
  if (glm::length(toward) < holdDeadZone) return glm::vec3(0.0f);
  return glm::normalize(toward);
}

void DesktopPlayerInput::ReadButtons(PlayerController& target, const InputState& input, const ControlState& controls) {
  // With a display up, the back key is its screen's (it pauses through the display's own handling).
  const bool backIsOurs = runtime().Service<PlayerHud>() == nullptr;
  if (controls.WentDown(Control::Back)) backArmed_ = backIsOurs && !target.screenOpen();
  // The back key pauses on its release, so the pause screen does not take the same press.
  if (controls.WentUp(Control::Back)) {
    const bool armed = backArmed_;
    backArmed_ = false;
    // Checked again on release, because a screen may have opened between the press and now.
    if (armed && !target.screenOpen()) target.OnPausePressed();
  }
  if (controls.WentDown(Control::Pause)) target.OnPausePressed();
  if (controls.WentDown(Control::QuickSlot1)) target.OnSlotClicked(0);
  if (controls.WentDown(Control::QuickSlot2)) target.OnSlotClicked(1);
  if (controls.WentDown(Control::Inventory)) target.OnInventoryPressed();
  if (PressedStatsPoints(input)) target.OnStatsPointsPressed();
  if (controls.WentDown(Control::Skill)) target.OnSkillPressed();
  if (controls.WentDown(Control::Attack)) target.OnAttackPressed();
  // Last: a door or portal may replace the room.
  if (controls.WentDown(Control::Use)) target.OnUsePressed();
}

// Treats the sources as one button: holding C and then pressing the D-pad gives wentDown but also
// heldBefore, so the screen is not asked for twice.
bool DesktopPlayerInput::PressedStatsPoints(const InputState& input) const {
  bool wentDown = false, heldBefore = false;
  for (const InputSource& source : statsPointsSources) {
    const ButtonState& state = std::holds_alternative<Key>(source)
                                   ? input.key(std::get<Key>(source))
                                   : input.gamepad().button(std::get<GamepadButton>(source));
    wentDown |= state.wentDown;
    heldBefore |= state.heldBefore();
  }
  return wentDown && !heldBefore;
}

std::optional<glm::vec3> DesktopPlayerInput::FloorPoint(const glm::vec2& pixel, float height) const {
  const PlayerController* target = player.Get();
  const FollowingCamera* rig = target ? target->followingCamera.Get() : nullptr;
  const Node* cameraNode = rig ? rig->gameCamera.Get() : nullptr;
  const CameraComponent* camera = cameraNode ? cameraNode->GetComponent<CameraComponent>() : nullptr;
  if (!camera) return std::nullopt;
  glm::ivec2 size(0);
  if (const RenderScene* render = runtime().Service<RenderScene>()) size = render->screenSize();
  if ((size.x <= 0 || size.y <= 0)) {
    if (const UiScreen* screen = runtime().Service<UiScreen>()) size = glm::ivec2(screen->size);
  }
  if (size.x <= 0 || size.y <= 0) return std::nullopt;
  // Works on a copy placed at the node's pose, leaving the component's own camera as it was.
  Camera view = camera->camera;
  view.position = cameraNode->position();
  view.rotation = cameraNode->rotation();
  const Ray ray = view.ScreenPointToRay(pixel, size);
  // A ray almost level with the floor would divide by nearly zero and land absurdly far away.
  if (std::fabs(ray.direction.y) < 1e-4f) return std::nullopt;
  // Solves origin.y + t * direction.y = height. From y 10 with direction.y -0.5 and height 0, t is
  // 20; a t of zero or less means the plane is not in front of the camera.
  const float distance = (height - ray.origin.y) / ray.direction.y;
  if (distance <= 0.0f) return std::nullopt;
  return ray.origin + ray.direction * distance;
}

UnitController* DesktopPlayerInput::CreatureAt(const glm::vec2& pixel) const {
  const PlayerController* target = player.Get();
  const HeroController* hero = target ? target->hero() : nullptr;
  if (!hero) return nullptr;
  // A creature's collider under the pointer first.
  const FollowingCamera* rig = target->followingCamera.Get();
  const Node* cameraNode = rig ? rig->gameCamera.Get() : nullptr;
  if (const PhysicsScene* physics = runtime().Service<PhysicsScene>(); physics && cameraNode) {
    if (const CameraComponent* camera = cameraNode->GetComponent<CameraComponent>()) {
      Camera view = camera->camera;
      view.position = cameraNode->position();
      view.rotation = cameraNode->rotation();
      glm::ivec2 size(0);
      if (const RenderScene* render = runtime().Service<RenderScene>()) size = render->screenSize();
      if (size.x > 0 && size.y > 0) {
        const Ray ray = view.ScreenPointToRay(pixel, size);
        if (const auto hit = physics->Raycast(ray.origin, ray.direction, RAY_LENGTH, creaturesMask)) {
          // A dead unit's collider does not end the search; the floor test below still gets its
          // chance.
          if (UnitController* unit = UnitOf(hit->owner); unit && unit->alive()) return unit;
        }
      }
    }
  }
  // Else the living creature of the room standing nearest the clicked floor point.
  const auto* room = dynamic_cast<const Room*>(hero->location());
  const std::optional<glm::vec3> point = FloorPoint(pixel, hero->position().y);
  if (!room || !point) return nullptr;
  UnitController* nearest = nullptr;
  // Compared squared to spare a root: the default 0.9 gives 0.81, so a creature 0.5 and 0.6 metres
  // off along x and z (0.61) is still hit.
  float best = pickRadius * pickRadius;
  for (UnitController* creature : room->GetCreatures()) {
    if (!creature || !creature->alive()) continue;
    glm::vec3 offset = creature->position() - *point;
    offset.y = 0.0f;
    const float distance = glm::dot(offset, offset);
    // Lowering best at each match leaves the nearest creature; one exactly at the radius counts,
    // and on a tie the later one wins.
    if (distance <= best) {
      best = distance;
      nearest = creature;
    }
  }
  return nearest;
}

}  // namespace lf
