// The game application: back ends chosen from the command line, the runtime, and the loop.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "platform/events/Event.h"
#include "platform/render/FrameTimes.h"
#include "platform/render/RenderHandles.h"
#include "platform/render/RenderScaleController.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/store/KeyValueStore.h"

namespace lf {

class AudioService;
class AutoPlaySession;
class InputState;
class SdlInput;
class TextService;
class UiEventSystem;
class UiRenderer;
class UiSpriteAtlas;
struct UiScreen;
struct RenderFrame;
class NavigationScene;
class NullRenderer;
class PhysicsScene;
class RenderScene;
class Window;

class GameApp {
 public:
  GameApp(CommandLine line, std::filesystem::path executable);
  ~GameApp();

  // Runs until the game quits or the frame count is reached; the process exit code.
  int Run();

 private:
  bool Setup();
  bool OpenWindow();
  int RunHeadless();
  int RunWindowed();
  void UpdateViewport();
  // The 3D pass's scale: --render-scale, else the stored setting (automatic by default).
  void ChooseRenderScale();
  // After a frame: its times feed the statistics, the overlay and the automatic render scale.
  void RecordFrame(double frameMs, double logicMs);
  // The frame-time overlay (F3) over everything else of the frame.
  void DrawOverlay(RenderFrame& frame);
  bool WriteFrameStats() const;
  void UpdateScreen();
  // Shows and logs the runtime's fatal error, if there is one; true when there was.
  bool ReportFatal();
  bool FramesDone(long frame) const { return line_.frames && frame >= *line_.frames; }

  CommandLine line_;
  std::filesystem::path executable_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<Resources> resources_;
  ComponentRegistry registry_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<NullRenderer> nullRenderer_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<AudioService> audio_;
  std::unique_ptr<PhysicsScene> physics_;
  std::unique_ptr<NavigationScene> navigation_;
  std::unique_ptr<RenderScene> renderScene_;
  std::unique_ptr<TextService> text_;
  std::unique_ptr<UiScreen> screen_;
  std::unique_ptr<UiEventSystem> uiEvents_;
  std::unique_ptr<UiRenderer> uiRenderer_;
  std::unique_ptr<UiSpriteAtlas> sprites_;
  std::unique_ptr<SdlInput> sdlInput_;
  std::unique_ptr<InputState> headlessInput_;
  // The scripted player or a replay (--autoplay, --replay); it alone writes the game's input.
  std::unique_ptr<AutoPlaySession> autoplay_;

  FrameTimes frameTimes_;
  std::optional<RenderScaleController> autoScale_;  // set in the automatic mode
  float renderScale_ = 1.0f;
  bool overlayShown_ = false;
  TextureHandle overlayTexture_;
  glm::ivec2 overlaySize_{0};
  double overlayAge_ = 1e9;  // ms since the overlay's text was drawn
  Subscription overlaySubscription_;
};

}  // namespace lf
