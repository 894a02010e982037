// The hero of the "LevelPreview" scene: the real hero (or a walking marker), room loot, the
// built-in walker and the test keys.
#include "dev/levelpreview/LevelPreviewController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "hero/controller/HeroComponents.h"
#include "hero/controller/HeroController.h"
#include "hero/controller/HeroView.h"
#include "items/catalogue/ItemConfig.h"
#include "items/catalogue/ItemsResources.h"
#include "level/controller/LevelController.h"
#include "level/elements/Door.h"
#include "level/elements/Portal.h"
#include "level/rooms/Location.h"
#include "level/rooms/Room.h"
#include "level/roomtemplates/RoomTemplate.h"
#include "loot/world/Chest.h"
#include "loot/world/LocationItems.h"
#include "loot/world/PickupItem.h"
#include "loot/world/WorldItems.h"
#include "platform/input/InputState.h"
#include "platform/log/Log.h"
#include "platform/nav_agents/NavAgent.h"
#include "platform/render/Camera.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/render_nodes/WorldText.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"

namespace lf {

namespace {

constexpr float CLICK_SLOP = 12.0f;      // pixels a click may move and still be a click
constexpr float LOOT_CLEARANCE = 2.5f;   // loot stands at least this far from doors, portals and the arrival
constexpr float LOOT_SPACING = 2.0f;     // and this far from each other
constexpr float USE_RETRY_TIME = 2.0f;   // a used target still there after this long is left (a full backpack)
constexpr float APPROACH_OFFSET = 0.7f;  // the walker stops this far short of a chest or item, on its side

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

void Say(const std::string& line) { Log::Info("LevelPreview: " + line); }

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.1f", static_cast<double>(value));
  return text;
}

// The chest and the breakables of a look (templates in content/templates).
struct LookLoot {
  const char* look;
  const char* chest;
  std::vector<const char*> breakables;
};

const LookLoot& LootOfLook(std::string_view look) {
  static const std::vector<LookLoot> LOOKS = {
      {"caves", "ChestWooden", {"CrateWooden", "UrnClay"}},
      {"temple", "ChestStone", {"UrnSand"}},
      {"dungeon", "ChestIron", {"CrateIron"}},
  };
  for (const LookLoot& entry : LOOKS) {
    if (entry.look == look) return entry;
  }
  return LOOKS.front();
}

// Whether the segment from a to b (in a box's own space) crosses the unit box about the origin.
bool SegmentCrossesUnitBox(const glm::vec3& a, const glm::vec3& b) {
  float enter = 0.0f, leave = 1.0f;
  const glm::vec3 d = b - a;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(d[axis]) < 1e-6f) {
      if (a[axis] < -0.5f || a[axis] > 0.5f) return false;
      continue;
    }
    float t0 = (-0.5f - a[axis]) / d[axis], t1 = (0.5f - a[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

// What the walker may use: a chest still shut, a crate or urn not broken, an item lying free.
bool Wanted(const Item& item) {
  if (item.removed()) return false;
  if (const auto* chest = dynamic_cast<const Chest*>(&item)) return !chest->opened() && chest->interactable();
  if (const auto* breakable = dynamic_cast<const BreakableItem*>(&item)) return !breakable->broken();
  return dynamic_cast<const PickupItem*>(&item) && item.interactable();
}

}  // namespace

void PreviewWalker::OnRelocating(bool /*teleport*/) {
  ++relocations_;
  if (auto* agent = node().GetComponent<NavAgent>()) agent->SetStopped(true);
}

void LevelPreviewController::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  cameraName = f.String("camera", cameraName);
  heroTemplate = f.String("heroTemplate", heroTemplate);
  speed = f.Float("speed", speed);
  useDistance = f.Float("useDistance", useDistance);
  roomLoot = f.Bool("roomLoot", roomLoot);
  autoWalk = f.Bool("auto", autoWalk);
  autoGiveUpTime = f.Float("autoGiveUpTime", autoGiveUpTime);
  strikeDistance = f.Float("strikeDistance", strikeDistance);
  resurrectDelay = f.Float("resurrectDelay", resurrectDelay);
  reportInterval = f.Float("reportInterval", reportInterval);
  cameraOffset = f.Vector3("cameraOffset", cameraOffset);
  closeCameraOffset = f.Vector3("closeCameraOffset", closeCameraOffset);
  closeUp = f.Bool("closeUp", closeUp);
  closeUpDistance = f.Float("closeUpDistance", closeUpDistance);
  zoomTime = f.Float("zoomTime", zoomTime);
}

void LevelPreviewController::Awake() {
  // The floor driver finds its hero side as services when it starts.
  runtime().SetService<LevelHeroSpawner>(this);
  runtime().SetService<LevelPlayerController>(this);
  const std::vector<std::string>& options = runtime().settings().sceneOptions;
  if (std::find(options.begin(), options.end(), AUTO_OPTION) != options.end()) autoWalk = true;
  // One draw from the run's random seeds the room loot: the same seed lays out the same rooms.
  random_.Seed(runtime().random().NextUInt());
}

void LevelPreviewController::OnDestroy() {
  if (runtime().Service<LevelHeroSpawner>() == this) runtime().SetService<LevelHeroSpawner>(nullptr);
  if (runtime().Service<LevelPlayerController>() == this) runtime().SetService<LevelPlayerController>(nullptr);
}

HeroController* LevelPreviewController::hero() const { return hero_.Get(); }

// ---- the hero ------------------------------------------------------------------------------

void LevelPreviewController::AddLabel(Node& parent, float height) {
  Node* label = runtime().scene().CreateNode("Label", &parent);
  label->SetLocalPosition({0.0f, height, 0.0f});
  auto* text = label->AddComponent<WorldText>();
  text->worldHeight = 0.4f;
  TextStyle style = text->style();
  style.fontSize = 40;
  style.color = {1.0f, 0.95f, 0.7f, 1.0f};
  text->SetStyle(style);
  text_ = text;
}

Node* LevelPreviewController::SpawnMarker(const glm::vec3& position, const glm::quat& rotation) {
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
  AddLabel(*marker, 2.6f);
  marker_ = marker;
  agent_ = agent;
  return marker;
}

Node* LevelPreviewController::SpawnHero(int /*heroType*/, const glm::vec3& position, const glm::quat& rotation) {
  if (!heroTemplate.empty()) {
    if (Node* node = InstantiateHero(runtime(), position, rotation, heroTemplate.c_str())) {
      hero_ = node->GetComponent<HeroController>();
      marker_ = node;
      agent_ = nullptr;
      AddLabel(*node, 2.6f);
      heroDied_ = hero_->onDied.Subscribe([this](UnitController&) { OnHeroDied(); });
      return node;
    }
    Say("no hero from template " + heroTemplate + "; the marker walks instead");
  }
  return SpawnMarker(position, rotation);
}

bool LevelPreviewController::CreateHero(int /*floor*/, Data::Hero& hero) {
  return !heroTemplate.empty() && CreateHeroRecord(runtime(), hero);
}

void LevelPreviewController::InitHero(Node& /*hero*/, Data::Hero& data) {
  heroData_ = &data;
  if (HeroController* h = hero()) h->Init(data);
  seen_ = Seen{};
}

void LevelPreviewController::Init(Node& hero) {
  marker_ = &hero;
  if (!hero_) hero_ = hero.GetComponent<HeroController>();
}

void LevelPreviewController::InitLocation(Location& location, const glm::vec3& position, const glm::quat& rotation) {
  Node* marker = marker_.Get();
  if (!marker) return;
  if (HeroController* h = hero()) {
    h->InitLocation(location, position, rotation);
  } else {
    marker->SetPosition(position);
    marker->SetRotation(rotation);
    if (NavAgent* agent = agent_.Get()) {
      agent->SetStopped(false);
      agent->Warp(position);
    }
  }
  location_ = &location;
  locationRemoved_ = location.onRemove.Subscribe([this](Location& gone) { OnLocationRemoved(gone); });
  location.SetHero(*marker);
  arrival_ = position;
  target_ = nullptr;
  targetTime_ = useWait_ = 0.0f;
  skipped_.clear();
  if (auto* room = dynamic_cast<Room*>(&location)) FurnishRoom(*room);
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
  if (HeroController* h = hero()) {
    h->MoveTo(point);
  } else if (NavAgent* agent = agent_.Get()) {
    agent->SetStopped(false);
    agent->SetDestination(point);
  }
}

void LevelPreviewController::KillHero() {
  HeroController* h = hero();
  if (!h || !h->alive()) return;
  Say("K: the hero is struck down");
  // More than the hero's whole health, taken in full: a blow could be dodged or blocked.
  h->Hit(h->health() * 2.0f + 1.0f);
}

void LevelPreviewController::DrainEnergy() {
  HeroController* h = hero();
  if (!h || !h->alive()) return;
  h->RestoreEnergy(-h->energy());
  Say("N: energy emptied; the hero starves from now on (never below 1 health point)");
}

void LevelPreviewController::OnHeroDied() {
  ++tally_.deaths;
  LeaveTarget(false);
  Say("the hero died; resurrection in " + Number(resurrectDelay) + " s");
  resurrectTimer_ = std::max(resurrectDelay, 0.0f);
}

void LevelPreviewController::ResurrectHero() {
  HeroController* h = hero();
  Location* location = location_.Get();
  if (!h || h->alive()) return;
  ++tally_.resurrections;
  if (runtime().resources().Exists(std::string("scenes/") + TOWN_SCENE)) {
    Say("the hero is resurrected in the town");
    h->Resurrect();  // the room goes and the town loads
    return;
  }
  // No town to go to: the hero rises where it fell, whole and rested.
  Say("no town scene: the hero is resurrected in place");
  if (!location) return;
  const glm::vec3 position = h->position();
  const glm::quat rotation = h->rotation();
  h->RestoreHealthRate(1.0f);
  h->RestoreEnergy(h->maxEnergy());
  h->InitLocation(*location, position, rotation);
  if (HeroView* view = h->view()) view->Init();
}

// ---- elements in reach ---------------------------------------------------------------------

std::vector<InteractableElement*> LevelPreviewController::ElementsInReach(float distance) const {
  std::vector<InteractableElement*> found;
  const Location* location = location_.Get();
  const Node* marker = marker_.Get();
  if (!location || !marker) return found;
  for (InteractableElement* element : location->GetElements()) {
    const auto* component = dynamic_cast<const Component*>(element);
    if (!component || !element->interactable()) continue;
    // The hero uses items itself (E, Space, the walker); walking up uses only the ways out.
    if (hero() && element->interactionType() != InteractionType::Exit) continue;
    const float reach = std::max(distance, element->range());
    if (FlatDistance(component->node().position(), marker->position()) <= reach) found.push_back(element);
  }
  return found;
}

void LevelPreviewController::UseElements(bool useNearest) {
  Node* marker = marker_.Get();
  if (!marker) return;
  if (HeroController* h = hero(); h && !h->alive()) return;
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

// ---- input ---------------------------------------------------------------------------------

void LevelPreviewController::HandleKeys(float deltaTime) {
  const InputState* input = runtime().Service<InputState>();
  if (!input) return;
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
  if (glm::length(direction) > 0.0f) direction = glm::normalize(direction);
  if (HeroController* h = hero()) {
    // Zero when no key is held: the hero stops unless it walks to a clicked point or a target.
    if (!autoWalk || glm::length(direction) > 0.0f) h->Move(direction);
    if (glm::length(direction) > 0.0f) LeaveTarget(false);
    return;
  }
  NavAgent* agent = agent_.Get();
  if (agent && glm::length(direction) > 0.0f) {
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
    if (distance > 0.0f) {
      LeaveTarget(false);
      WalkTo(ray.origin + ray.direction * distance);
    }
  }
}

void LevelPreviewController::Update(float deltaTime) {
  Node* marker = marker_.Get();
  if (!marker) return;
  HeroController* h = hero();
  if (!h) {
    NavAgent* agent = agent_.Get();
    if (!agent) return;
    // A new room's surface comes a step after the room: stand on it once it is there.
    if (!agent->placed()) agent->Warp(marker->position());
  }
  if (resurrectTimer_ >= 0.0f) {
    resurrectTimer_ -= deltaTime;
    if (resurrectTimer_ < 0.0f) ResurrectHero();
    return;  // the hero may have gone with its room: nothing more this frame
  }
  const InputState* input = runtime().Service<InputState>();
  if (h && input) {
    if (input->KeyWentDown(Key::K)) KillHero();
    if (input->KeyWentDown(Key::N)) DrainEnergy();
  }
  if (h && !h->alive()) return;
  HandlePointer();
  HandleKeys(deltaTime);
  ReportChanges();
  reportTimer_ += deltaTime;
  if (reportInterval > 0.0f && reportTimer_ >= reportInterval) {
    reportTimer_ = 0.0f;
    Report();
  }
  const bool useKey = input && (input->KeyWentDown(Key::E) || input->KeyWentDown(Key::Space));
  if (h && useKey) {
    h->Interact();
    return;  // the use may have replaced the room
  }
  if (h && autoWalk) UpdateAuto(deltaTime);
  // Doors and portals are used by walking into them (last: the use may replace the room).
  UseElements(!h && useKey);
}

bool LevelPreviewController::WantsCloseUp() const {
  if (closeUp) return true;
  const HeroController* h = hero();
  const Location* location = location_.Get();
  if (!autoWalk || !h || !location) return false;
  const LocationItems* list = location->node().GetComponent<LocationItems>();
  if (!list) return false;
  for (Item* item : list->GetItems()) {
    const bool shown = dynamic_cast<const Chest*>(item) || dynamic_cast<const PickupItem*>(item);
    if (shown && !item->removed() && FlatDistance(item->position(), h->position()) <= closeUpDistance) return true;
  }
  return false;
}

void LevelPreviewController::LateUpdate(float deltaTime) {
  Node* marker = marker_.Get();
  Node* camera = runtime().scene().FindNode(cameraName);
  if (!marker || !camera) return;
  if (const InputState* input = runtime().Service<InputState>(); input && input->KeyWentDown(Key::Z)) closeUp = !closeUp;
  const float goal = WantsCloseUp() ? 1.0f : 0.0f;
  const float step = zoomTime > 0.0f ? deltaTime / zoomTime : 1.0f;
  zoom_ = goal > zoom_ ? std::min(goal, zoom_ + step) : std::max(goal, zoom_ - step);
  const float eased = zoom_ * zoom_ * (3.0f - 2.0f * zoom_);
  // The hero's chest height is looked at, so that the close view shows the head and the hands.
  const glm::vec3 focus = marker->position() + glm::vec3(0.0f, 1.0f, 0.0f) * eased;
  camera->SetPosition(focus + glm::mix(cameraOffset, closeCameraOffset, eased));
  camera->LookAt(focus);
  HideWallsInTheWay(camera->position(), marker->position());
}

void LevelPreviewController::HideWallsInTheWay(const glm::vec3& eye, const glm::vec3& feet) {
  std::vector<MeshRenderer*> hide;
  const Location* location = location_.Get();
  if (location && zoom_ > 0.0f) {
    // The sight lines to the hero's feet, head and the ground just before it.
    const glm::vec3 targets[] = {feet + glm::vec3(0.0f, 0.1f, 0.0f), feet + glm::vec3(0.0f, 1.8f, 0.0f),
                                 feet + glm::normalize(glm::vec3(eye.x - feet.x, 0.0f, eye.z - feet.z) + glm::vec3(0.0f, 0.0f, 1e-4f)) *
                                            1.5f};
    std::vector<MeshRenderer*> renderers;
    location->node().GetComponentsInChildren(renderers);
    for (MeshRenderer* renderer : renderers) {
      const Node& node = renderer->node();
      if (node.name() != "Wall") continue;
      bool inTheWay = false;
      for (const glm::vec3& target : targets) {
        inTheWay = inTheWay || SegmentCrossesUnitBox(node.InverseTransformPoint(eye), node.InverseTransformPoint(target));
      }
      if (!inTheWay) continue;
      hide.push_back(renderer);
      std::vector<MeshRenderer*> parts;  // the wall's cap
      node.GetComponentsInChildren(parts);
      hide.insert(hide.end(), parts.begin(), parts.end());
    }
  }
  for (Weak<MeshRenderer>& weak : hiddenWalls_) {
    MeshRenderer* renderer = weak.Get();
    if (renderer && std::find(hide.begin(), hide.end(), renderer) == hide.end()) renderer->SetEnabled(true);
  }
  hiddenWalls_.clear();
  for (MeshRenderer* renderer : hide) {
    renderer->SetEnabled(false);
    hiddenWalls_.emplace_back(renderer);
  }
}

// ---- room loot -----------------------------------------------------------------------------

std::string LevelPreviewController::FloorLook(const Room& room) const {
  LevelController* controller = runtime().FindComponent<LevelController>();
  if (!controller) return {};
  const RoomTemplate* roomTemplate = controller->library().Find(room.node().name());
  return roomTemplate ? roomTemplate->look : std::string();
}

void LevelPreviewController::WatchItem(Item& item) {
  Weak<Item> weak(&item);
  if (auto* chest = dynamic_cast<Chest*>(&item)) {
    itemEvents_.Add(chest->onOpened.Subscribe([this](Chest& opened) {
      ++tally_.chests;
      Say("opened " + opened.templateName());
    }));
  } else if (auto* breakable = dynamic_cast<BreakableItem*>(&item)) {
    itemEvents_.Add(breakable->onRemove.Subscribe([this](Item& gone) {
      ++tally_.broken;
      Say("broke " + gone.templateName());
    }));
  }
}

void LevelPreviewController::FurnishRoom(Room& room) {
  if (!room.data()) return;
  const int id = room.data()->id;
  WorldItems* maker = WorldItems::Find(runtime());
  if (!maker) return;
  LocationItems& items = LocationItems::Of(room);
  itemEvents_.Clear();
  if (auto kept = keptItems_.find(id); kept != keptItems_.end()) {
    const int made = items.LoadItems(kept->second, *maker);
    for (Item* item : items.GetItems()) WatchItem(*item);
    Say("room " + std::to_string(id) + ": " + std::to_string(made) + " kept items laid out again");
    keptItems_.erase(kept);
    return;
  }
  if (!furnished_.insert(id).second) return;
  ++tally_.rooms;
  if (!roomLoot) return;

  // Free spawn-grid points, away from the ways in and out and from where the hero stands.
  std::vector<glm::vec3> blocked{arrival_};
  for (Door* door : room.GetDoors()) blocked.push_back(door->node().position());
  for (Portal* portal : room.GetPortals()) blocked.push_back(portal->node().position());
  std::vector<glm::vec3> free;
  for (const glm::vec3& point : room.GetSpawnPoints()) {
    bool clear = true;
    for (const glm::vec3& other : blocked) clear = clear && FlatDistance(point, other) >= LOOT_CLEARANCE;
    if (clear) free.push_back(point);
  }
  const LookLoot& look = LootOfLook(FloorLook(room));
  std::vector<std::string> names{look.chest};
  names.emplace_back(look.breakables[static_cast<std::size_t>(random_.Range(0, static_cast<int>(look.breakables.size())))]);
  std::string placed;
  for (const std::string& name : names) {
    if (free.empty()) {
      Say("room " + std::to_string(id) + ": no free spot for " + name);
      break;
    }
    const glm::vec3 spot = free[static_cast<std::size_t>(random_.Range(0, static_cast<int>(free.size())))];
    std::erase_if(free, [&](const glm::vec3& p) { return FlatDistance(p, spot) < LOOT_SPACING; });
    Item* item = maker->Instantiate(name, spot, room.GetOptimalRotation(spot));
    if (!item) continue;
    if (auto* chest = dynamic_cast<Chest*>(item); chest && !gearChest_) {
      gearChest_ = true;
      AddFloorGear(*chest, *maker);
    }
    items.AddItem(*item, false);
    WatchItem(*item);
    placed += (placed.empty() ? "" : ", ") + name;
  }
  if (!placed.empty()) Say("room " + std::to_string(id) + ": " + placed);
}

const ItemConfig* LevelPreviewController::FloorGear(const WorldItems& maker) const {
  const ItemsResources* catalogue = maker.catalogue();
  const LevelController* controller = runtime().FindComponent<LevelController>();
  if (!catalogue || !controller) return nullptr;
  const ItemsSetConfig* set = catalogue->config().GetSetForFloor(controller->floorIndex() + 1);
  if (!set) return nullptr;
  // A head piece first: the hero starts bareheaded, so it goes on at once.
  const ItemConfig* first = nullptr;
  for (const ItemConfig* item : catalogue->config().SetItems(*set)) {
    if (!item || !item->isEquipment()) continue;
    if (item->equipment->slot == EquipmentSlot::Head) return item;
    if (!first) first = item;
  }
  return first;
}

void LevelPreviewController::AddFloorGear(Chest& chest, const WorldItems& maker) {
  const ItemConfig* gear = FloorGear(maker);
  if (!gear) {
    Say("no equipment in the floor's set for the first chest");
    return;
  }
  // The piece leads the chest's table with a thousand times the weight of the rest: the chest's
  // draws without putting back take it all but surely, and it is laid out first.
  float rest = 0.0f;
  for (const Loot::Element& element : chest.loot.items) rest += element.weight;
  std::erase_if(chest.loot.items, [&](const Loot::Element& element) { return element.item == gear->name; });
  chest.loot.items.insert(chest.loot.items.begin(), Loot::Element{gear->name, std::max(rest, 1.0f) * 1000.0f});
  // Two draws more than the table's, so loot still lies about once the piece is on.
  chest.loot.count = std::max(chest.loot.count, 1) + 2;
  chest.loot.chance = 1.0f;
  Say("the first chest holds " + gear->name);
}

void LevelPreviewController::OnLocationRemoved(Location& location) {
  // The loose items of a room left (what the chests gave and was not taken) wait for the return;
  // an item still flying out of a chest is kept where it lands.
  const auto* room = dynamic_cast<const Room*>(&location);
  if (room && room->data()) {
    if (LocationItems* items = location.node().GetComponent<LocationItems>()) {
      std::vector<Data::Scenario::Element> kept = items->SaveItems();
      if (!kept.empty()) keptItems_[room->data()->id] = std::move(kept);
    }
  }
  itemEvents_.Clear();
  locationRemoved_ = Subscription();
  if (location_.Get() == &location) location_ = nullptr;
  target_ = nullptr;
}

// ---- the walker ----------------------------------------------------------------------------

void LevelPreviewController::LeaveTarget(bool giveUp) {
  if (giveUp) {
    if (Component* target = target_.Get()) {
      skipped_.insert(target);
      Say("gave up on " + target->node().name());
    }
  }
  target_ = nullptr;
  targetTime_ = useWait_ = 0.0f;
}

Component* LevelPreviewController::ChooseTarget() {
  Location* location = location_.Get();
  HeroController* h = hero();
  if (!location || !h) return nullptr;
  LocationItems* list = location->node().GetComponent<LocationItems>();
  if (!list) return nullptr;
  Item* best = nullptr;
  float bestDistance = 0.0f;
  for (Item* item : list->GetItems()) {
    if (!Wanted(*item) || skipped_.count(item)) continue;
    const float d = FlatDistance(item->position(), h->position());
    if (!best || d < bestDistance) best = item, bestDistance = d;
  }
  return best;
}

Component* LevelPreviewController::ChooseDoor() {
  auto* room = dynamic_cast<Room*>(location_.Get());
  if (!room) return nullptr;
  // The open door farthest from where the hero came in.
  Door* best = nullptr;
  float bestDistance = -1.0f;
  for (Door* door : room->GetDoors()) {
    if (!door->interactable() || skipped_.count(door)) continue;
    const float d = FlatDistance(door->node().position(), arrival_);
    if (d > bestDistance) best = door, bestDistance = d;
  }
  return best;
}

void LevelPreviewController::UpdateAuto(float deltaTime) {
  HeroController* h = hero();
  Location* location = location_.Get();
  if (!h || !location || !h->alive() || h->immobilize()) return;
  Component* target = target_.Get();
  if (auto* item = dynamic_cast<Item*>(target); item && !Wanted(*item)) {
    LeaveTarget(false);  // opened, broken or taken
    target = nullptr;
  }
  if (!target) {
    // Loot in flight or a chest opening: wait for it to land.
    if (LocationItems* list = location->node().GetComponent<LocationItems>()) {
      for (Item* item : list->GetItems()) {
        const auto* chest = dynamic_cast<const Chest*>(item);
        const bool opening = chest && chest->disabled && !chest->opened();
        const bool flying = dynamic_cast<const PickupItem*>(item) && item->disabled;
        if (opening || flying) return;
      }
    }
    target = ChooseTarget();
    if (!target) target = ChooseDoor();
    if (!target) return;
    target_ = target;
    targetTime_ = useWait_ = 0.0f;
    const glm::vec3 at = target->node().position();
    const glm::vec3 side = h->position() - at;
    const glm::vec3 flat(side.x, 0.0f, side.z);
    // Chests and crates stand in the way: the walker stops on its side of them; doors and loose
    // items are walked onto.
    const bool solid = dynamic_cast<Chest*>(target) || dynamic_cast<BreakableItem*>(target);
    const glm::vec3 goal = !solid || glm::length(flat) < 1e-3f ? at : at + glm::normalize(flat) * APPROACH_OFFSET;
    h->MoveTo(goal);
  }
  targetTime_ += deltaTime;
  if (targetTime_ > autoGiveUpTime) {
    LeaveTarget(true);
    h->Stop();
    return;
  }
  if (auto* breakable = dynamic_cast<BreakableItem*>(target)) {
    if (FlatDistance(breakable->position(), h->position()) > strikeDistance) return;
    h->Look(breakable->position());
    h->Attack();
    // The preview's blow: hero combat strikes with the weapon's box; here the crate takes it direct.
    breakable->Hit(Damage(std::max(h->stats().initialized() ? h->stats().damage() : 1.0f, 1.0f), h->position(), false));
    LeaveTarget(false);
    return;
  }
  if (auto* item = dynamic_cast<Item*>(target)) {
    if (useWait_ > 0.0f) {
      useWait_ += deltaTime;
      if (useWait_ > USE_RETRY_TIME) LeaveTarget(true);
      return;
    }
    if (h->interactableElement() == static_cast<InteractableElement*>(item)) {
      h->Stop();
      h->Interact();
      useWait_ = 1e-3f;
    }
  }
  // A door is used by walking into it (UseElements).
}

// ---- the log -------------------------------------------------------------------------------

void LevelPreviewController::ReportChanges() {
  HeroController* h = hero();
  Data::Hero* data = h ? h->data() : nullptr;
  if (!data) return;
  Seen now;
  now.valid = true;
  now.money = data->money;
  for (const std::optional<Data::Item>& cell : data->inventory.items) {
    now.items.push_back(Data::Inventory::IsFree(cell) ? std::string() : cell->name);
  }
  now.equipments = data->equipments;
  now.level = h->stats().initialized() ? h->stats().level() : 0;
  if (seen_.valid) {
    if (now.money > seen_.money) {
      ++tally_.picked;
      Say("picked up coins: money " + std::to_string(seen_.money) + " -> " + std::to_string(now.money));
    }
    for (std::size_t i = 0; i < now.items.size(); ++i) {
      const std::string before = i < seen_.items.size() ? seen_.items[i] : std::string();
      if (!now.items[i].empty() && now.items[i] != before) {
        ++tally_.picked;
        Say("picked up " + now.items[i]);
      }
    }
    for (const Data::Hero::Slot& slot : now.equipments) {
      if (std::find(seen_.equipments.begin(), seen_.equipments.end(), slot) != seen_.equipments.end()) continue;
      ++tally_.equipped;
      const std::string name = slot.item >= 0 && slot.item < static_cast<int>(now.items.size()) ? now.items[slot.item] : "?";
      const std::string slotName = slot.slot >= 0 && slot.slot < static_cast<int>(h->equipmentSlots.size())
                                       ? std::string(SlotName(h->equipmentSlots[slot.slot].type))
                                       : std::to_string(slot.slot);
      Say("equipped " + name + " (" + slotName + ")");
    }
    if (now.level > seen_.level) Say("level " + std::to_string(now.level));
  }
  seen_ = std::move(now);
}

void LevelPreviewController::Report() {
  HeroController* h = hero();
  if (!h) return;
  Say("level " + std::to_string(h->stats().initialized() ? h->stats().level() : 0) + ", energy " +
      Number(h->energy()) + "/" + Number(h->maxEnergy()) + ", health " +
      Number(h->healthRate() * h->health()) + "/" + Number(h->health()) + ", money " +
      std::to_string(h->data() ? h->data()->money : 0) + "; chests " + std::to_string(tally_.chests) + ", broken " +
      std::to_string(tally_.broken) + ", picked " + std::to_string(tally_.picked) + ", equipped " +
      std::to_string(tally_.equipped) + ", rooms " + std::to_string(tally_.rooms));
}

void RegisterLevelPreviewComponents(ComponentRegistry& registry) {
  registry.Register<LevelPreviewController>("LevelPreviewController");
  registry.Register<PreviewWalker>("PreviewWalker");
}

}  // namespace lf
