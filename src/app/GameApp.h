// The game application: back ends chosen from the command line, the runtime, and the loop.
#pragma once

#include <filesystem>
#include <memory>

#include "app/CommandLine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/store/KeyValueStore.h"

namespace lf {

class AudioService;
class InputState;
class SdlInput;
class TextService;
class UiEventSystem;
class UiRenderer;
struct UiScreen;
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
  std::unique_ptr<SdlInput> sdlInput_;
  std::unique_ptr<InputState> headlessInput_;
};

}  // namespace lf
