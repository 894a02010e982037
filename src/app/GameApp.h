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

class GameApp {
 public:
  GameApp(CommandLine line, std::filesystem::path executable);
  ~GameApp();

  // Runs until the game quits or the frame count is reached; the process exit code.
  int Run();

 private:
  bool Setup();
  int RunHeadless();
  int RunWindowed();

  CommandLine line_;
  std::filesystem::path executable_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<Resources> resources_;
  ComponentRegistry registry_;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace lf
