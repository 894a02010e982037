#include "app/GameApp.h"

#include "platform/log/Log.h"

namespace lf {

// Until the window back end lands, a windowed run falls back to the headless loop.
int GameApp::RunWindowed() {
  Log::Warning("No window back end in this build; running headless");
  return RunHeadless();
}

}  // namespace lf
