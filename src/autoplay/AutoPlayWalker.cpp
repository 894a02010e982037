// The scripted player's feet.
#include "autoplay/AutoPlayWalker.h"

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "game/player/PlayerController.h"
#include "hero/controller/HeroController.h"
#include "level/elements/InteractableElement.h"
#include "platform/nav_agents/NavigationScene.h"
#include "platform/navigation/NavMesh.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/scene/Component.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiEventSystem.h"
#include "presentation/camera/FollowingCamera.h"

namespace lf {
namespace {

// Turns a goal in the world into mouse clicks, stick pushes and key presses. Use walks to an
// element through WalkTo, which takes its route from the navigation mesh and hands candidate
// points to ClickOn; ClickOn clicks only where Pixel finds a free spot on the screen. The timers
// add a fixed frame time per call, so they measure frames spent trying, not real time. BeginFrame
// has to set the frame number first, since click and key spacing compare against it.
constexpr float STUCK_SECONDS = 1.5f;
// The hero has to get farther than this from the last anchor within STUCK_SECONDS of walking, or
// he counts as stuck.
constexpr float STUCK_DISTANCE = 0.25f;
constexpr float UNSTICK_SECONDS = 0.6f;
constexpr int USE_EVERY = 20;  // frames between presses of the use key
// The part of the screen the scripted mouse clicks in: the on-screen controls lie at the edges.
constexpr float SAFE_LEFT = 0.14f, SAFE_RIGHT = 0.86f, SAFE_TOP = 0.14f, SAFE_BOTTOM = 0.80f;

// Where the point shows on the screen, anywhere on it.
std::optional<glm::vec2> Project(Runtime& runtime, const PlayerController& player, glm::vec3 point, float height) {
  const FollowingCamera* rig = player.followingCamera.Get();
  const Node* cameraNode = rig ? rig->gameCamera.Get() : nullptr;
  const CameraComponent* camera = cameraNode ? cameraNode->GetComponent<CameraComponent>() : nullptr;
  const RenderScene* render = runtime.Service<RenderScene>();
  if (!camera || !render) return std::nullopt;
  const glm::ivec2 size = render->screenSize();
  if (size.x <= 0 || size.y <= 0) return std::nullopt;
  // Works on a copy posed from the camera's node, so the scene's own camera is not changed.
  Camera view = camera->camera;
  view.position = cameraNode->position();
  view.rotation = cameraNode->rotation();
  point.y = height;
  const std::optional<glm::vec3> screen = view.WorldToScreen(point, size);
  if (!screen) return std::nullopt;
  return glm::vec2(screen->x, screen->y);
}

}  // namespace

// An element that is not a Component yields the world origin.
glm::vec3 PositionOf(const InteractableElement& element) {
  const auto* component = dynamic_cast<const Component*>(&element);
  return component ? component->node().position() : glm::vec3(0.0f);
}

float FlatDistance(glm::vec3 a, glm::vec3 b) {
  a.y = b.y = 0.0f;
  return glm::length(a - b);
}

// Height is ignored and positions are rounded to a tenth: x 1.26 and z -0.44 give {13, -4}.
// Elements that round to the same pair share one given-up entry.
std::pair<int, int> AutoPlayWalker::KeyOf(const glm::vec3& position) {
  return {static_cast<int>(std::lround(position.x * 10.0f)), static_cast<int>(std::lround(position.z * 10.0f))};
}

void AutoPlayWalker::NewArea() {
  givenUp_.clear();
  elementTime_ = 0.0f;
}

// The timer belongs to one element at a time, and switching to another restarts it. It also runs
// while the element is in reach, so one that ignores the key is given up too. givenUp_ is not
// consulted here; callers filter with GivenUp.
bool AutoPlayWalker::Use(PlayerController& player, HeroController& hero, InteractableElement& element) {
  const glm::vec3 position = PositionOf(element);
  const std::pair<int, int> key = KeyOf(position);
  if (key != elementKey_) {
    elementKey_ = key;
    elementTime_ = 0.0f;
  }
  elementTime_ += FRAME_TIME;
  if (elementTime_ > GIVE_UP_SECONDS) {
    givenUp_.insert(key);
    elementTime_ = 0.0f;
    return false;
  }
  if (hero.interactableElement() == &element) {
    hands_.Stick(glm::vec2(0.0f));
    if (frame_ >= nextUse_) {
      hands_.Tap(Key::E);
      nextUse_ = frame_ + USE_EVERY;
    }
    return true;
  }
  WalkTo(player, hero, position);
  return true;
}

void AutoPlayWalker::WalkTo(PlayerController& player, HeroController& hero, const glm::vec3& point) {
  // Stuck: nothing moved for a while though the hero walks.
  if (FlatDistance(stuckFrom_, hero.position()) > STUCK_DISTANCE) {
    stuckFrom_ = hero.position();
    stuckTime_ = 0.0f;
  } else if ((stuckTime_ += FRAME_TIME) > STUCK_SECONDS) {
    stuckTime_ = 0.0f;
    unstickTime_ = UNSTICK_SECONDS;
    Unstick();
    return;
  }
  hands_.Stick(glm::vec2(0.0f));
  // Waiting for the next click also spares a path search on the frames between; the stuck check
  // above still runs on them.
  if (frame_ < nextClick_) return;
  // Without a mesh or a path, the goal itself is the only corner.
  std::vector<glm::vec3> corners{point};
  if (const NavigationScene* navigation = runtime_.Service<NavigationScene>(); navigation && navigation->navMesh()) {
    if (std::optional<NavPath> path = navigation->navMesh()->CalculatePath(hero.position(), point);
        path && !path->corners.empty()) {
      corners = path->corners;
    }
  }
  // The farthest corner shown on the screen's free part; else a point on the way to the nearest.
  for (auto corner = corners.rbegin(); corner != corners.rend(); ++corner) {
    if (FlatDistance(*corner, hero.position()) < 0.3f) continue;
    if (ClickOn(player, *corner, hero.position().y)) return;
  }
  // The first corner away from the hero is off screen: a point on the way to it.
  glm::vec3 first = corners.back();
  for (const glm::vec3& corner : corners) {
    if (FlatDistance(corner, hero.position()) >= 0.3f) {
      first = corner;
      break;
    }
  }
  // Shrinks the straight line until a spot is clickable: a corner 10 units off is tried at 9, then
  // 6.75, then about 5.06. If none fits, nextClick_ stays as it was and the next call searches
  // again.
  for (float share = 0.9f; share > 0.02f; share *= 0.75f) {
    if (ClickOn(player, hero.position() + (first - hero.position()) * share, hero.position().y)) return;
  }
}

// False means either that no click is due or that the point has no usable pixel; Fight calls Pixel
// to tell the two apart.
bool AutoPlayWalker::ClickOn(const PlayerController& player, const glm::vec3& point, float height) {
  if (frame_ < nextClick_) return false;
  const std::optional<glm::vec2> pixel = Pixel(player, point, height);
  if (!pixel) return false;
  hands_.Stick(glm::vec2(0.0f));
  hands_.Click(*pixel);
  nextClick_ = frame_ + CLICK_EVERY;
  return true;
}

void AutoPlayWalker::StepAway(const PlayerController& player, const HeroController& hero, const glm::vec3& from) {
  glm::vec3 away = hero.position() - from;
  away.y = 0.0f;
  // Standing on the point leaves no direction to normalize, so an arbitrary one is taken.
  if (glm::length(away) < 0.01f) away = glm::vec3(1.0f, 0.0f, 0.0f);
  away = glm::normalize(away);
  const float height = hero.position().y;
  const std::optional<glm::vec2> here = Project(runtime_, player, hero.position(), height);
  const std::optional<glm::vec2> there = Project(runtime_, player, hero.position() + away * 2.0f, height);
  // Under one pixel apart, the two projections give no usable direction, and the stick is left as
  // it was.
  if (!here || !there || glm::length(*there - *here) < 1.0f) return;
  // The stick's y points up the screen, the pixels' y down.
  const glm::vec2 direction = glm::normalize(glm::vec2(there->x - here->x, here->y - there->y));
  hands_.Stick(direction);
}

// Each call uses up one frame of the push, so it is called once per frame, before anything else
// moves the stick.
bool AutoPlayWalker::Unsticking() {
  if (unstickTime_ <= 0.0f) return false;
  Unstick();
  return true;
}

void AutoPlayWalker::Unstick() {
  static constexpr float TAU = 6.2831853f;
  // True only on the first frame of a push, so one random angle is held for the whole push, about
  // 36 frames.
  if (unstickTime_ >= UNSTICK_SECONDS) {
    const float angle = std::uniform_real_distribution<float>(0.0f, TAU)(random_);
    hands_.Stick(glm::vec2(std::cos(angle), std::sin(angle)));
  }
  unstickTime_ -= FRAME_TIME;
  if (unstickTime_ <= 0.0f) {
    unstickTime_ = 0.0f;
    hands_.Stick(glm::vec2(0.0f));
  }
}

std::optional<glm::vec2> AutoPlayWalker::Pixel(const PlayerController& player, glm::vec3 point, float height) const {
  const std::optional<glm::vec2> pixel = Project(runtime_, player, point, height);
  const RenderScene* render = runtime_.Service<RenderScene>();
  if (!pixel || !render) return std::nullopt;
  const glm::vec2 extent(render->screenSize());
  // On a 1920 by 1080 screen this keeps x from about 269 to 1651 and y from about 151 to 864.
  if (pixel->x < SAFE_LEFT * extent.x || pixel->x > SAFE_RIGHT * extent.x || pixel->y < SAFE_TOP * extent.y ||
      pixel->y > SAFE_BOTTOM * extent.y) {
    return std::nullopt;
  }
  if (const UiEventSystem* events = runtime_.Service<UiEventSystem>(); events && events->Raycast(*pixel)) {
    return std::nullopt;  // the interface would take the click
  }
  return pixel;
}

}  // namespace lf
