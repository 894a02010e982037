/*
 * Assembles a whole game runtime on silent and null back ends and steps it frame by frame. The
 * component types are registered first, then the runtime is built, then the scenes and services
 * that refer to it.
 */
#include "support/GameTestRuntime.h"

#include "app/RegisterComponents.h"
#include "support/TestSupport.h"

namespace lf::test {

GameTestRuntime::GameTestRuntime(Options options)
    : store_(options.store ? options.store : &ownStore_), resources_(ContentDir()) {
  RegisterGameComponents(registry_);
  if (options.registerMore) options.registerMore(registry_);
  auto device = std::make_unique<SilentAudio>();
  // The pointer is taken before the device moves into the audio service, which owns it from then
  // on.
  silent_ = device.get();
  audio_ = std::make_unique<AudioService>(std::move(device));
  runtime_ = std::make_unique<Runtime>(*store_, resources_, registry_, options.seed);
  physics_ = std::make_unique<PhysicsScene>(*runtime_);
  navigation_ = std::make_unique<NavigationScene>(*runtime_);
  render_ = std::make_unique<RenderScene>(*runtime_, renderer_);
  runtime_->SetService<TextService>(&text_);
  runtime_->SetService<InputState>(&input_);
  runtime_->SetService<AudioService>(audio_.get());
  runtime_->SetService<UiScreen>(&screen_);
  uiEvents_ = std::make_unique<UiEventSystem>(*runtime_);
  uiRenderer_ = std::make_unique<UiRenderer>(*runtime_, *render_);
}

GameTestRuntime::~GameTestRuntime() {
  // The scene goes before the services its components use.
  runtime_->Shutdown();
  // These go in reverse order of construction, as the later ones hold references to the earlier.
  uiRenderer_.reset();
  uiEvents_.reset();
  render_.reset();
  navigation_.reset();
  physics_.reset();
  runtime_.reset();
}

void GameTestRuntime::Run(int frames, float dt) {
  for (int i = 0; i < frames; ++i) {
    runtime_->Frame(dt);
    audio_->Update(dt);
    render_->Render({1280, 720});
    // Input advances last, so the frame still sees what a test set before Run.
    input_.NextFrame();
  }
}

}  // namespace lf::test
