#include "app/GameApp.h"

#include <cstdio>
#include <random>

#include "app/RegisterComponents.h"
#include "platform/log/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store_sqlite/SqliteStore.h"

namespace lf {
namespace {

constexpr float HEADLESS_FRAME_TIME = 1.0f / 60.0f;
constexpr const char* STORE_FILE = "lanternfall.db";

}  // namespace

GameApp::GameApp(CommandLine line, std::filesystem::path executable)
    : line_(std::move(line)), executable_(std::move(executable)) {}

GameApp::~GameApp() {
  runtime_.reset();
  store_.reset();
}

bool GameApp::Setup() {
  auto contentRoot = Resources::FindContentRoot(executable_, line_.contentDir);
  if (!contentRoot) {
    Log::Error(line_.contentDir ? "No content folder at " + line_.contentDir->string()
                                : std::string("No content folder found (use --content DIR or LANTERNFALL_CONTENT)"));
    return false;
  }
  resources_ = std::make_unique<Resources>(*contentRoot);

  std::filesystem::path dataDir = line_.dataDir.value_or(DefaultDataDir());
  std::string error;
  store_ = SqliteStore::Open(dataDir / STORE_FILE, &error);
  if (!store_) {
    // The file is left as it is; this run keeps its state in memory only.
    Log::Error(error + "; playing without saving");
    store_ = std::make_unique<MemoryStore>();
  }
  if (line_.language) store_->SetInt("localizator.language", *line_.language);

  RegisterGameComponents(registry_);
  runtime_ = std::make_unique<Runtime>(*store_, *resources_, registry_, line_.seed.value_or(std::random_device{}()));
  return runtime_->LoadSceneNow(line_.scene);
}

int GameApp::Run() {
  if (!Setup()) return 1;
  int code = line_.headless ? RunHeadless() : RunWindowed();
  runtime_->onApplicationQuit.Raise(*runtime_);
  store_->Flush();
  return code;
}

int GameApp::RunHeadless() {
  for (long frame = 0; !runtime_->quitRequested() && (!line_.frames || frame < *line_.frames); ++frame) {
    runtime_->Frame(HEADLESS_FRAME_TIME);
  }
  if (line_.screenshot) {
    Log::Error("--screenshot needs the renderer, which a headless run does not have");
    return 1;
  }
  return 0;
}

}  // namespace lf
