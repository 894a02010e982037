// The walking marker of the "LevelPreview" scene.
#include "dev/levelpreview/LevelPreviewController.h"

#include <algorithm>
#include <cmath>

#include "level/controller/LevelController.h"
#include "level/rooms/Location.h"
#include "level/rooms/Room.h"
#include "platform/input/InputState.h"
#include "platform/nav_agents/NavAgent.h"
#include "platform/render/Camera.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/render_nodes/WorldText.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"

namespace lf {

namespace {

constexpr float CLICK_SLOP = 12.0f;  // pixels a click may move and still be a click

std::string RoomTypeName(Data::Room::Type type) {
  switch (type) {
    case Data::Room::Type::Default: return "Default";
    case Data::Room::Type::Key: return "Key";
    case Data::Room::Type::Start: return "Start";
    case Data::Room::Type::Boss: return "Boss";
    case Data::Room::Type::Exit: return "Exit";
    case Data::Room::Type::Special: return "Special";
  }
  return "?";
}

float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

void PreviewWalker::OnRelocating(bool /*teleport*/) {
  ++relocations_;
  if (auto* agent = node().GetComponent<NavAgent>()) agent->SetStopped(true);
}

void LevelPreviewController::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  cameraName = f.String("camera", cameraName);
  speed = f.Float("speed", speed);
  useDistance = f.Float("useDistance", useDistance);
}

void LevelPreviewController::Awake() {
  // The floor driver finds its hero side as services when it starts.
  runtime().SetService<LevelHeroSpawner>(this);
  runtime().SetService<LevelPlayerController>(this);
}

void LevelPreviewController::OnDestroy() {
  if (runtime().Service<LevelHeroSpawner>() == this) runtime().SetService<LevelHeroSpawner>(nullptr);
  if (runtime().Service<LevelPlayerController>() == this) runtime().SetService<LevelPlayerController>(nullptr);
}

Node* LevelPreviewController::SpawnHero(int /*heroType*/, const glm::vec3& position, const glm::quat& rotation) {
  Scene& scene = runtime().scene();
  Node* marker = scene.CreateNode("PreviewHero");
  marker->SetPosition(position);
  marker->SetRotation(rotation);
  NavAgent* agent = marker->AddComponent<NavAgent>();
  agent->params.radius = 0.4f;
  agent->params.height = 1.8f;
  agent->SetSpeed(speed);
  marker->AddComponent<PreviewWalker>();
  Node* body = scene.CreateNode("Body", marker);
  body->SetLocalPosition({0.0f, 1.0f, 0.0f});
  auto* mesh = body->AddComponent<MeshRenderer>();
  mesh->mesh = "capsule";
  mesh->material.color = {0.95f, 0.75f, 0.2f, 1.0f};
  Node* label = scene.CreateNode("Label", marker);
  label->SetLocalPosition({0.0f, 2.6f, 0.0f});
  auto* text = label->AddComponent<WorldText>();
  text->worldHeight = 0.4f;
  TextStyle style = text->style();
  style.fontSize = 40;
  style.color = {1.0f, 0.95f, 0.7f, 1.0f};
  text->SetStyle(style);
  marker_ = marker;
  agent_ = agent;
  text_ = text;
  return marker;
}

void LevelPreviewController::InitHero(Node& /*hero*/, Data::Hero& data) { heroData_ = &data; }

void LevelPreviewController::Init(Node& hero) { marker_ = &hero; }

void LevelPreviewController::InitLocation(Location& location, const glm::vec3& position, const glm::quat& rotation) {
  Node* marker = marker_.Get();
  if (!marker) return;
  marker->SetPosition(position);
  marker->SetRotation(rotation);
  if (NavAgent* agent = agent_.Get()) {
    agent->SetStopped(false);
    agent->Warp(position);
  }
  location_ = &location;
  location.SetHero(*marker);
  // What stands in reach on arrival (the portal one came through) is not used until left and re-entered.
  inReach_ = ElementsInReach(useDistance);
  UpdateLabel();
}

void LevelPreviewController::UpdateLabel() {
  const LevelController* controller = runtime().FindComponent<LevelController>();
  const auto* room = dynamic_cast<const Room*>(location_.Get());
  label_ = "Floor " + std::to_string((controller ? controller->floorIndex() : 0) + 1);
  if (room && room->data()) {
    const Data::Room& data = *room->data();
    label_ += "  room " + std::to_string(data.id) + "  " + RoomTypeName(data.type) + "  mask " + std::to_string(data.mask);
  }
  if (WorldText* text = text_.Get()) text->SetText(label_);
}

void LevelPreviewController::WalkTo(const glm::vec3& point) {
  if (NavAgent* agent = agent_.Get()) {
    agent->SetStopped(false);
    agent->SetDestination(point);
  }
}

std::vector<InteractableElement*> LevelPreviewController::ElementsInReach(float distance) const {
  std::vector<InteractableElement*> found;
  const Location* location = location_.Get();
  const Node* marker = marker_.Get();
  if (!location || !marker) return found;
  for (InteractableElement* element : location->GetElements()) {
    const auto* component = dynamic_cast<const Component*>(element);
    if (!component || !element->interactable()) continue;
    const float reach = std::max(distance, element->range());
    if (FlatDistance(component->node().position(), marker->position()) <= reach) found.push_back(element);
  }
  return found;
}

void LevelPreviewController::UseElements(bool useNearest) {
  Node* marker = marker_.Get();
  if (!marker) return;
  const std::vector<InteractableElement*> now = ElementsInReach(useDistance);
  const std::vector<InteractableElement*> before = inReach_;
  inReach_ = now;
  InteractableElement* chosen = nullptr;
  if (useNearest) {
    const std::vector<InteractableElement*> near = ElementsInReach(useDistance * 2.0f);
    float best = 0.0f;
    for (InteractableElement* element : near) {
      const float d = FlatDistance(dynamic_cast<Component*>(element)->node().position(), marker->position());
      if (!chosen || d < best) chosen = element, best = d;
    }
  } else {
    for (InteractableElement* element : now) {
      if (std::find(before.begin(), before.end(), element) == before.end()) {
        chosen = element;
        break;
      }
    }
  }
  // Interact may replace the room (and this list) at once, so nothing is read after it.
  if (chosen) chosen->Interact(*marker);
}

void LevelPreviewController::HandleKeys(float deltaTime) {
  const InputState* input = runtime().Service<InputState>();
  NavAgent* agent = agent_.Get();
  if (!input || !agent) return;
  float ahead = 0.0f, aside = 0.0f;
  if (input->KeyHeld(Key::W) || input->KeyHeld(Key::Up)) ahead += 1.0f;
  if (input->KeyHeld(Key::S) || input->KeyHeld(Key::Down)) ahead -= 1.0f;
  if (input->KeyHeld(Key::D) || input->KeyHeld(Key::Right)) aside += 1.0f;
  if (input->KeyHeld(Key::A) || input->KeyHeld(Key::Left)) aside -= 1.0f;
  // Up on the screen is the camera's forward on the floor (+z without a camera).
  glm::vec3 forward(0.0f, 0.0f, 1.0f), right(1.0f, 0.0f, 0.0f);
  if (const Node* camera = runtime().scene().FindNode(cameraName)) {
    const glm::vec3 f(camera->forward().x, 0.0f, camera->forward().z);
    const glm::vec3 r(camera->right().x, 0.0f, camera->right().z);
    if (glm::length(f) > 1e-3f) forward = glm::normalize(f);
    if (glm::length(r) > 1e-3f) right = glm::normalize(r);
  }
  glm::vec3 direction = forward * ahead + right * aside;
  if (glm::length(direction) > 0.0f) {
    direction = glm::normalize(direction);
    agent->SetStopped(true);  // the keys take over from a click's walk
    agent->Move(direction * speed * deltaTime);
    if (Node* marker = marker_.Get()) marker->LookAt(marker->position() + direction);
  }
}

void LevelPreviewController::HandlePointer() {
  const InputState* input = runtime().Service<InputState>();
  const RenderScene* render = runtime().Service<RenderScene>();
  Node* cameraNode = runtime().scene().FindNode(cameraName);
  CameraComponent* camera = cameraNode ? cameraNode->GetComponent<CameraComponent>() : nullptr;
  if (!input || !render || !camera) return;
  for (const Pointer& pointer : input->pointers()) {
    if (!pointer.wentUp || glm::length(pointer.position - pointer.pressPosition) > CLICK_SLOP) continue;
    Camera view = camera->camera;
    view.position = cameraNode->position();
    view.rotation = cameraNode->rotation();
    const Ray ray = view.ScreenPointToRay(pointer.position, render->screenSize());
    if (std::fabs(ray.direction.y) < 1e-4f) continue;
    const float distance = -ray.origin.y / ray.direction.y;  // where the ray meets the floor (y = 0)
    if (distance > 0.0f) WalkTo(ray.origin + ray.direction * distance);
  }
}

void LevelPreviewController::Update(float deltaTime) {
  NavAgent* agent = agent_.Get();
  Node* marker = marker_.Get();
  if (!agent || !marker) return;
  // A new room's surface comes a step after the room: stand on it once it is there.
  if (!agent->placed()) agent->Warp(marker->position());
  HandlePointer();
  HandleKeys(deltaTime);
  const InputState* input = runtime().Service<InputState>();
  const bool useKey = input && (input->KeyWentDown(Key::E) || input->KeyWentDown(Key::Space));
  UseElements(useKey);
}

void LevelPreviewController::LateUpdate(float /*deltaTime*/) {
  Node* marker = marker_.Get();
  Node* camera = runtime().scene().FindNode(cameraName);
  if (!marker || !camera) return;
  camera->SetPosition(marker->position() + cameraOffset);
  camera->LookAt(marker->position());
}

void RegisterLevelPreviewComponents(ComponentRegistry& registry) {
  registry.Register<LevelPreviewController>("LevelPreviewController");
  registry.Register<PreviewWalker>("PreviewWalker");
}

}  // namespace lf
