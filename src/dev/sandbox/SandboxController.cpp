/*
 * Wires up the scene once in Start and then drives a walking figure frame by frame. Start looks
 * nodes up by name and passes over those it does not find; the ones needed later are held through
 * weak references, which are checked again before use. Destinations come from floor clicks in
 * HandlePointer and from the patrol list, and both go through WalkTo, which sets walking_. Update
 * clears that flag on arrival, starts the pause and, once it has run out, sends the figure to the
 * next point. The walkable surface has to be set before the agent is warped and the first WalkTo
 * is made.
 */
#include "dev/sandbox/SandboxController.h"

#include <algorithm>
#include <cmath>

#include "platform/animation_nodes/AnimatorComponent.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioService.h"
#include "platform/input/InputState.h"
#include "platform/log/Log.h"
#include "platform/nav_agents/NavAgent.h"
#include "platform/nav_agents/NavMeshSource.h"
#include "platform/nav_agents/NavigationScene.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/render_nodes/WorldText.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRawImage.h"

namespace lf {
namespace {

// A pointer that went up within this many pixels of where it went down is a click.
constexpr float CLICK_SLOP = 12.0f;
constexpr float RUN_SPEED = 0.3f;
// Frames from one map picture to the next.
constexpr int MAP_REDRAW_INTERVAL = 6;

}  // namespace

void SandboxController::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  walkerName = f.String("walker", walkerName);
  cameraName = f.String("camera", cameraName);
  mapCameraName = f.String("mapCamera", mapCameraName);
  pictureName = f.String("picture", pictureName);
  roomName = f.String("room", roomName);
  pause = f.Float("pause", pause);
  // Points are appended to what the list already holds, while the fields above are replaced.
  f.Array("points", [&](const JsonReader& point, std::size_t) { points.push_back(point.AsVector3()); });
}

void SandboxController::Start() {
  Scene& scene = runtime().scene();
  const std::vector<std::string>& options = runtime().settings().sceneOptions;
  if (std::find(options.begin(), options.end(), "--empty") != options.end()) {
    // The empty frame (only the camera's clear) that frame times and memory are compared with.
    for (Node* root : scene.Roots()) {
      if (root != &node() && root->name() != cameraName) root->SetActive(false);
    }
    // Leaving here keeps the walker, agent and camera references empty, so Update and
    // HandlePointer stop at their checks, and no audio is started.
    return;
  }
  if (Node* room = scene.FindNode(roomName)) {
    if (NavigationScene* navigation = runtime().Service<NavigationScene>()) {
      // A failed build is only logged. If the navigation service then has no surface, WalkTo skips
      // the snapping and gives the agent the point as it is.
      NavMeshBuildResult built = BuildNavMesh(*room, "Sandbox");
      if (built.navMesh) {
        navigation->SetNavMesh(std::move(built.navMesh));
      } else {
        Log::Error(built.error);
      }
    }
  }
  if (Node* walker = scene.FindNode(walkerName)) {
    walker_ = walker;
    agent_ = walker->GetComponent<NavAgent>();
    // The agent joined before the surface existed: put it on the surface where it stands.
    if (NavAgent* agent = agent_.Get()) agent->Warp(walker->position());
    animator_ = walker->GetComponent<AnimatorComponent>();
    if (AnimatorComponent* animator = animator_.Get(); animator && animator->animator()) {
      eventSubscription_ = animator->animator()->onEvent.Subscribe(
          [this](Animator&, const AnimationEvent& event) { ShowEvent(event.function + " " + std::to_string(event.argument)); });
    }
    // The label is a child of the walker, so it moves along without any work in Update; ShowEvent
    // only changes its text.
    Node* label = scene.CreateNode("EventLabel", walker);
    label->SetLocalPosition({0.0f, 2.3f, 0.0f});
    WorldText* text = label->AddComponent<WorldText>();
    text->worldHeight = 0.35f;
    // The style is copied, changed and set back as a whole, so the settings not named here keep
    // their values.
    TextStyle style = text->style();
    style.fontSize = 40;
    style.color = {1.0f, 0.9f, 0.55f, 1.0f};
    text->SetStyle(style);
    eventText_ = text;
  }
  if (Node* cameraNode = scene.FindNode(cameraName)) camera_ = cameraNode->GetComponent<CameraComponent>();
  Node* mapCamera = scene.FindNode(mapCameraName);
  if (mapCamera) {
    // The map only has to follow the walker: a few pictures a second are plenty.
    if (auto* camera = mapCamera->GetComponent<CameraComponent>()) camera->redrawInterval = MAP_REDRAW_INTERVAL;
  }
  Node* picture = scene.FindNode(pictureName);
  if (mapCamera && picture) {
    if (Node* quad = picture->Find("Picture")) {
      if (auto* renderer = quad->GetComponent<MeshRenderer>()) renderer->SetTextureCamera(mapCamera->GetComponent<CameraComponent>());
    }
  }
  if (Node* screen = scene.FindNode("Screen")) {
    if (Node* button = screen->Find("Safe/Panel/MusicButton")) {
      if (auto* ui = button->GetComponent<UiButton>()) Track(ui->onClick.Subscribe([this](UiButton&) { PressButton(); }));
    }
    if (Node* map = screen->Find("Safe/Panel/Map"); map && mapCamera) {
      if (auto* image = map->GetComponent<UiRawImage>()) image->SetTextureCamera(mapCamera->GetComponent<CameraComponent>());
    }
  }
  // nextPoint_ is still 0 and matches this first target. Update advances it before each later
  // patrol walk, so three points are visited as 0, 1, 2 and then 0 again.
  if (!points.empty()) WalkTo(points[0]);
  StartAudio();
}

void SandboxController::StartAudio() {
  AudioService* audio = runtime().Service<AudioService>();
  if (!audio) return;
  const auto& root = runtime().resources().root();
  JsonErrors errors;
  click_ = audio->LoadClip(root / "sounds" / "ButtonClick.json", errors);
  auto menuTheme = audio->LoadClip(root / "sounds" / "ThemeMenu.json", errors);
  auto cavesTheme = audio->LoadClip(root / "sounds" / "ThemeCavesCalm.json", errors);
  if (auto mixer = AudioMixerConfig::Load(root / "sounds" / "mixers" / "Music.json", errors)) {
    audio->SetMixer(AudioMixer(*mixer));
  }
  for (const JsonError& error : errors.all()) Log::Error(error.ToString());
  std::pair<const char*, std::optional<ClipHandle>> tracks[] = {{"Track1", menuTheme}, {"Track2", cavesTheme}};
  for (auto& [group, clip] : tracks) {
    // A clip that failed to load costs only its own track; the other one still plays.
    if (!clip) continue;
    SourceHandle source = audio->CreateSource({AudioCategory::Music, group, 0.8f, 1.0f, true});
    audio->SetClip(source, *clip);
    // Both themes are started here, each in its own mixer group. PressButton neither starts nor
    // stops them, it only moves the mixer between the snapshots of the same names.
    audio->Play(source);
    music_.push_back(source);
  }
}

void SandboxController::PressButton() {
  AudioService* audio = runtime().Service<AudioService>();
  // The name flips before the audio check, so musicSnapshot() alternates even without an audio
  // service: Track2 after one press, Track1 after two.
  snapshot_ = snapshot_ == "Track1" ? "Track2" : "Track1";
  if (!audio) return;
  if (click_) audio->PlayOneShot(*click_);
  audio->TransitionTo(snapshot_, 1.5f);
}

bool SandboxController::WalkTo(const glm::vec3& point) {
  NavAgent* agent = agent_.Get();
  if (!agent) return false;
  glm::vec3 target = point;
  if (NavigationScene* navigation = runtime().Service<NavigationScene>(); navigation && navigation->navMesh()) {
    auto onSurface = navigation->navMesh()->SamplePosition(point, 2.0f, NAV_AREA_ALL);
    // Nothing walkable within reach of the point: the walk under way and walking_ stay untouched.
    // A destination refused by the agent below does clear walking_.
    if (!onSurface) return false;
    target = *onSurface;
  }
  walking_ = agent->SetDestination(target);
  return walking_;
}

void SandboxController::ShowEvent(const std::string& text) {
  events_.push_back(text);
  if (WorldText* label = eventText_.Get()) label->SetText(text);
}

void SandboxController::HandlePointer() {
  const InputState* input = runtime().Service<InputState>();
  CameraComponent* camera = camera_.Get();
  RenderScene* render = runtime().Service<RenderScene>();
  if (!input || !camera || !render) return;
  const UiEventSystem* ui = runtime().Service<UiEventSystem>();
  for (const Pointer& pointer : input->pointers()) {
    // The distance is measured in a straight line: a pointer that moved 9 pixels across and 12
    // down has gone 15, more than the slop of 12, and counts as a drag.
    if (!pointer.wentUp || glm::length(pointer.position - pointer.pressPosition) > CLICK_SLOP) continue;
    if (ui && ui->Raycast(pointer.pressPosition)) continue;  // a touch on the screen, not on the floor
    // The ray is cast from a copy that takes the node's present position and rotation, so the
    // component's own camera is not altered.
    Camera view = camera->camera;
    view.position = camera->node().position();
    view.rotation = camera->node().rotation();
    Ray ray = view.ScreenPointToRay(pointer.position, render->screenSize());
    // A ray almost level with the floor would make the division below explode or meet the floor
    // absurdly far away.
    if (std::fabs(ray.direction.y) < 1e-4f) continue;
    // From a height of 6 with a direction y of -0.6 the distance is 10. A ray that points upwards
    // from there gives a negative distance, which the next check drops.
    float distance = -ray.origin.y / ray.direction.y;  // where the ray meets the floor (y = 0)
    if (distance > 0.0f) WalkTo(ray.origin + ray.direction * distance);
  }
}

void SandboxController::Update(float deltaTime) {
  HandlePointer();
  NavAgent* agent = agent_.Get();
  Node* walker = walker_.Get();
  if (!agent || !walker) return;
  glm::vec3 velocity = agent->velocity();
  // Vertical speed is left out, so a slope neither tilts the figure nor counts as running. At or
  // below RUN_SPEED the figure keeps its last facing, since a tiny velocity gives no steady
  // direction.
  glm::vec3 flat(velocity.x, 0.0f, velocity.z);
  bool running = glm::length(flat) > RUN_SPEED;
  if (running) walker->LookAt(walker->position() + flat);
  Animator* animator = animator_ ? animator_->animator() : nullptr;
  if (animator) animator->SetBool("Run", running);

  // Clearing walking_ makes an arrival count once, even if the agent goes on reporting that it has
  // reached the point.
  if (walking_ && agent->reached()) {
    walking_ = false;
    ++pointsReached_;
    waiting_ = pause;
    if (animator) animator->SetTrigger("Attack");
  }
  // A click during the pause sets walking_ and so halts the countdown; the arrival then starts a
  // full pause. Clicks do not move nextPoint_, so the patrol resumes with the point after the last
  // one it was sent to.
  if (!walking_ && waiting_ > 0.0f) {
    waiting_ -= deltaTime;
    if (waiting_ <= 0.0f && !points.empty()) {
      nextPoint_ = (nextPoint_ + 1) % points.size();
      WalkTo(points[nextPoint_]);
    }
  }
}

void RegisterSandboxComponents(ComponentRegistry& registry) {
  registry.Register<SandboxController>("SandboxController");
}

}  // namespace lf
