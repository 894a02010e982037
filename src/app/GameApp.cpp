/*
 * Builds the game's services from the command line, drives frames until something ends the run,
 * and tears everything down in dependency order. Run calls Setup, then one of two loops: the
 * windowed one polls SDL and paces itself, the headless one steps fixed time with no waiting. Both
 * loops advance the runtime, then audio, then rendering, and hand the measured times to
 * RecordFrame, which feeds the statistics, the overlay and the automatic render scale. After the
 * loop Run raises the quit event, flushes the store and works out the exit code.
 */
#include "app/GameApp.h"

#include <SDL.h>

#include <algorithm>

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

#include "app/QuitSignals.h"
#include "app/RegisterComponents.h"
#include "autoplay/AutoPlaySession.h"
#include "core/save/GameResources.h"
#include "presentation/timeline/TimelineDirector.h"
#include "game/settings/DesktopServices.h"
#include "game/settings/SettingsController.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/SilentAudio.h"
#include "platform/audio_sdl/SdlMixerAudio.h"
#include "platform/colliders/PhysicsScene.h"
#include "platform/input/InputState.h"
#include "platform/input_sdl/SdlInput.h"
#include "platform/log/Log.h"
#include "platform/nav_agents/NavigationScene.h"
#include "platform/render/NullRenderer.h"
#include "platform/render_gl/PngFile.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/store/MemoryStore.h"
#include "platform/store_sqlite/SqliteStore.h"
#include "platform/text/TextService.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiScreen.h"
#include "platform/ui/UiSpriteAtlas.h"
#include "platform/window/FramePacer.h"
#include "platform/window/Window.h"
#include "presentation/sound/SoundManager.h"
#include "ui/icons/UiIconSheet.h"
#include "trade/TradeScreenLauncher.h"
#include "ui/inventory/UIScreenLauncher.h"

namespace lf {
namespace {

// The window's full screen and the desktop's link opener, for the settings and the menu's links.
class WindowDesktopServices : public DesktopServices {
 public:
  // Not owned. Setup fills it in only when there is a window; while it is null, SetFullscreen
  // refuses.
  Window* window = nullptr;
  bool fullscreenState = false;

  bool OpenLink(const std::string& url) override { return SDL_OpenURL(url.c_str()) == 0; }
  bool fullscreen() const override { return fullscreenState; }
  // The remembered state changes only after the window has accepted the switch, so a refused
  // request leaves fullscreen() reporting the old mode.
  bool SetFullscreen(bool value) override {
    if (!window || !window->SetFullscreen(value)) return false;
    fullscreenState = value;
    return true;
  }
};

// Headless runs, and runs with a frame count, step time by this much per frame.
constexpr float FIXED_FRAME_TIME = 1.0f / 60.0f;
// Joined to the folder from the command line or, without one, to DefaultDataDir().
constexpr const char* STORE_FILE = "lanternfall.db";
// The player's render scale setting: percent of full resolution, 0 for automatic.
constexpr const char* RENDER_SCALE_KEY = "game.render.scale";
// The lowest stored percent accepted; it matches the 0.25 lower bound of --render-scale.
constexpr int MIN_RENDER_SCALE_PERCENT = 25;
// How often the overlay's text is redrawn.
constexpr double OVERLAY_REFRESH_MS = 250.0;

using Clock = std::chrono::steady_clock;

// Taken from the steady clock, so a change of the system's time during a frame can't make a
// duration negative.
double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The process's peak resident memory so far.
double PeakResidentMegabytes() {
  // If the query fails the result is 0, which then appears in the statistics as a peak of 0 MB. A
  // ru_maxrss of 204800 gives 200.
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}


}  // namespace

// Only stores its arguments. Everything that can fail is opened by Setup, which can report it
// through its result.
GameApp::GameApp(CommandLine line, std::filesystem::path executable)
    : line_(std::move(line)), executable_(std::move(executable)) {}

// The resets are written out because the order matters: the services hold references to the
// runtime, and the render scene draws through the window's renderer. The null checks cover a Setup
// that stopped early. Members not named here are destroyed afterwards in reverse order of
// declaration.
GameApp::~GameApp() {
  // The scene goes before the services its components use, and those before their back ends.
  if (runtime_) runtime_->Shutdown();
  // The subscription's callback captures this, so it is dropped before the texture and the render
  // scene that DrawOverlay uses.
  overlaySubscription_ = {};
  if (overlayTexture_ && renderScene_) renderScene_->renderer().DestroyTexture(overlayTexture_);
  uiRenderer_.reset();
  sprites_.reset();
  uiEvents_.reset();
  screen_.reset();
  text_.reset();
  renderScene_.reset();
  navigation_.reset();
  physics_.reset();
  audio_.reset();
  runtime_.reset();
  window_.reset();
  store_.reset();
}

// Order matters throughout: the store opens before the window, which reads the stored full screen
// setting, and a scripted session is prepared before the runtime, which takes its seed. False
// means the run can't start; Run then returns 1.
bool GameApp::Setup() {
  auto contentRoot = Resources::FindContentRoot(executable_, line_.contentDir);
  if (!contentRoot) {
    Log::Error(line_.contentDir ? "No content folder at " + line_.contentDir->string()
                                : std::string("No content folder found (use --content DIR or LANTERNFALL_CONTENT)"));
    return false;
  }
  resources_ = std::make_unique<Resources>(*contentRoot);

  std::string error;
  // With --data given, even a scene started directly uses the stored file. Without it, only a
  // plain Boot run does; a timeline, autoplay or replay gets a store in memory.
  if ((line_.scene != "Boot" || line_.timeline || line_.autoplay || line_.replay) && !line_.dataDir) {
    // A scene started directly is a development run: it never touches the player's stored game.
    store_ = std::make_unique<MemoryStore>();
  } else {
    store_ = SqliteStore::Open(line_.dataDir.value_or(DefaultDataDir()) / STORE_FILE, &error);
  }
  if (!store_) {
    // The file is left as it is; this run keeps its state in memory only.
    Log::Error(error + "; playing without saving");
    store_ = std::make_unique<MemoryStore>();
  }
  // Written to the store rather than kept for this run alone, so with a database the choice
  // becomes the stored setting.
  if (line_.language) store_->SetInt("localizator.language", *line_.language);

  if (!line_.headless && !OpenWindow()) return false;

  RegisterGameComponents(registry_);
  // A scripted run defaults to seed 1, not a random one, so that repeating it plays the same. The
  // session has the last word on the seed, which is copied back into line_ for the runtime below.
  if (line_.autoplay || line_.replay) {
    AutoPlaySessionOptions scripted{.autoplay = line_.autoplay, .report = line_.autoplayReport, .record = line_.record,
                                    .replay = line_.replay};
    scripted.play.seed = line_.seed.value_or(1);
    scripted.play.untilFloor = line_.autoplayUntil;
    if (line_.softlockSeconds) scripted.play.softlockSeconds = *line_.softlockSeconds;
    if (line_.timeLimitSeconds) scripted.play.timeLimitSeconds = *line_.timeLimitSeconds;
    autoplay_ = AutoPlaySession::Prepare(std::move(scripted), error);
    if (!autoplay_) {
      Log::Error(error);
      return false;
    }
    line_.seed = autoplay_->seed();
  }
  runtime_ = std::make_unique<Runtime>(*store_, *resources_, registry_, line_.seed.value_or(std::random_device{}()));
  runtime_->settings().sceneOptions = line_.extra;
  if (window_) {
    auto& desktop = runtime_->Shared<WindowDesktopServices>();
    desktop.window = window_.get();
    // Repeats the condition OpenWindow used, so the settings start out showing the mode the window
    // was asked for.
    desktop.fullscreenState = line_.fullscreen || store_->GetInt(SettingsController::FULLSCREEN_KEY, 0) > 0;
    runtime_->SetService<DesktopServices>(&desktop);
  }
  audio_ = std::make_unique<AudioService>(line_.headless ? std::make_unique<SilentAudio>() : OpenAudioDevice());
  runtime_->SetService<AudioService>(audio_.get());
  physics_ = std::make_unique<PhysicsScene>(*runtime_);
  navigation_ = std::make_unique<NavigationScene>(*runtime_);
  if (window_) {
    renderScene_ = std::make_unique<RenderScene>(*runtime_, window_->renderer());
  } else {
    // The null renderer is a member because RenderScene keeps drawing through it after Setup
    // returns.
    nullRenderer_ = std::make_unique<NullRenderer>(NullRendererMode::Discard);  // no picture is taken headless
    renderScene_ = std::make_unique<RenderScene>(*runtime_, *nullRenderer_);
  }
  text_ = std::make_unique<TextService>(FontOptions::Default(resources_->root()));
  runtime_->SetService<TextService>(text_.get());
  screen_ = std::make_unique<UiScreen>();
  runtime_->SetService<UiScreen>(screen_.get());
  uiEvents_ = std::make_unique<UiEventSystem>(*runtime_);
  uiRenderer_ = std::make_unique<UiRenderer>(*runtime_, *renderScene_);
  // The interface's icons, painted at start: templates name them ("icons/attack").
  sprites_ = std::make_unique<UiSpriteAtlas>();
  InstallIcons(renderScene_->renderer(), *sprites_);
  runtime_->SetService<UiSpriteAtlas>(sprites_.get());
  if (window_) {
    sdlInput_ = std::make_unique<SdlInput>();
    // Sees the raw SDL events. F3 toggles the overlay, ignoring key repeats so that holding the
    // key doesn't make it flicker; the huge age forces fresh text on the first frame shown. The
    // event still goes on to the input.
    window_->SetRawEventHook([this, input = sdlInput_.get()](const SDL_Event& event) {
      if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F3 && event.key.repeat == 0) {
        overlayShown_ = !overlayShown_;
        overlayAge_ = 1e9;
      }
      input->HandleEvent(event);
    });
    UpdateViewport();
    runtime_->SetService<InputState>(&sdlInput_->state());
  }
  // A windowed scripted run passes through both blocks. The script's state is registered second,
  // so the game follows the script while SDL input is still polled for window events and F3.
  if (!window_ || autoplay_) {
    headlessInput_ = std::make_unique<InputState>();
    runtime_->SetService<InputState>(headlessInput_.get());
  }
  overlaySubscription_ = renderScene_->onBuildFrame.Subscribe([this](RenderFrame& frame) { DrawOverlay(frame); });
  ChooseRenderScale();
  if (autoplay_) autoplay_->Attach(*runtime_, *headlessInput_);
  std::optional<TimelineSequence> sequence;
  if (line_.timeline) {
    sequence = TimelineSequence::Load(line_.timeline->string(), error);
    if (!sequence) {
      Log::Error(error);
      return false;
    }
    // The clip's own scene is used only while the scene is still the default; a scene named on the
    // command line wins.
    if (line_.scene == "Boot") line_.scene = sequence->scene;
  }
  // The size and density are set before the scene loads, so that whatever starts with it can
  // already lay itself out.
  UpdateScreen();
  if (!runtime_->LoadSceneNow(line_.scene)) return false;
  if (sequence) {
    auto* director = runtime_->scene().CreateNode("Timeline")->AddComponent<TimelineDirector>();
    director->quitAtEnd = !line_.frames;  // a clip run alone ends with its sequence
    director->Play(std::move(*sequence));
  }
  if (line_.screen && TradeScreenLauncher::Known(*line_.screen)) {
    TradeScreenLauncher::Start(*runtime_, *line_.screen);
  } else if (line_.screen) {
    UIScreenLauncher::Start(*runtime_, *line_.screen);
  }
  // The manager from the start: the stored sound switch applies at launch, and the effects are
  // loaded for everything that plays clips by name.
  SoundManager::Find(*runtime_);
  return true;
}

// Settles the scale at launch. The automatic flag wins even over a fixed --render-scale, then
// comes the fixed value, then the stored percent. A stored 50 gives 0.5 and 0 means automatic; 10
// is out of range, so it is logged and treated as automatic.
void GameApp::ChooseRenderScale() {
  bool automatic = line_.renderScaleAuto;
  float scale = 1.0f;
  if (line_.renderScale) {
    scale = *line_.renderScale;
  } else if (!automatic) {
    const int percent = store_->GetInt(RENDER_SCALE_KEY, 0);
    if (percent == 0) {
      automatic = true;
    } else if (percent >= MIN_RENDER_SCALE_PERCENT && percent <= 100) {
      scale = static_cast<float>(percent) / 100.0f;
    } else {
      Log::Warning(std::string("Setting ") + RENDER_SCALE_KEY + " = " + std::to_string(percent) +
                   " is not 0 (automatic) or a percent from 25 to 100; using the automatic render scale");
      automatic = true;
    }
  }
  if (automatic) {
    // From here on a set autoScale_ is what marks the automatic mode, for RecordFrame and for the
    // overlay's label.
    autoScale_.emplace();
    scale = autoScale_->scale();
  }
  renderScale_ = scale;
  if (window_) window_->glRenderer().SetRenderScale(scale);
}

void GameApp::RecordFrame(double frameMs, double logicMs) {
  frameTimes_.Add(frameMs, logicMs);
  // Adds up frame times, not wall time, so the pacer's waiting doesn't count: with frames of 5 ms
  // the text is redrawn after 50 of them.
  overlayAge_ += frameMs;
  // True from AddFrame means the controller has picked another scale, which takes effect with the
  // next frame drawn.
  if (autoScale_ && autoScale_->AddFrame(frameMs)) {
    renderScale_ = autoScale_->scale();
    if (window_) window_->glRenderer().SetRenderScale(renderScale_);
  }
}

// Called while the render scene builds each frame. The text is rasterized only when it is stale or
// there is no texture yet; in between, the same texture is drawn again.
void GameApp::DrawOverlay(RenderFrame& frame) {
  if (!overlayShown_ || !text_) return;
  Renderer& renderer = renderScene_->renderer();
  if (overlayAge_ >= OVERLAY_REFRESH_MS || !overlayTexture_) {
    overlayAge_ = 0.0;
    const FrameTimeSummary recent = frameTimes_.Recent();
    const bool russian = store_->GetInt("localizator.language", 0) == 1;
    char line[256];
    const int percent = static_cast<int>(std::lround(renderScale_ * 100.0f));
    if (russian) {
      std::snprintf(line, sizeof line, "Кадр: медиана %.1f мс, p99 %.1f мс, логика %.1f мс, масштаб %d %%%s",
                    recent.medianMs, recent.p99Ms, recent.logicMs, percent, autoScale_ ? " (авто)" : "");
    } else {
      std::snprintf(line, sizeof line, "Frame: median %.1f ms, p99 %.1f ms, logic %.1f ms, scale %d %%%s",
                    recent.medianMs, recent.p99Ms, recent.logicMs, percent, autoScale_ ? " (auto)" : "");
    }
    TextStyle style;
    style.fontSize = 16;
    style.color = {1.0f, 1.0f, 0.85f, 1.0f};
    const Image image = text_->Rasterize(line, style);
    // An empty image keeps the previous texture and size, if there are any.
    if (image.width > 0 && image.height > 0) {
      // Reuses the texture when the renderer can update it in place; otherwise the old one is
      // destroyed first so that it doesn't leak.
      if (!overlayTexture_ || !renderer.UpdateTexture(overlayTexture_, image)) {
        if (overlayTexture_) renderer.DestroyTexture(overlayTexture_);
        overlayTexture_ = renderer.CreateTexture(image, {TextureFilter::Nearest, TextureWrap::Clamp});
      }
      overlaySize_ = {image.width, image.height};
    }
  }
  if (!overlayTexture_) return;
  constexpr float MARGIN = 6.0f;
  const glm::vec2 size(overlaySize_);
  // Right-aligned with a margin on both sides: on a screen 1280 wide, text of 300 puts the panel
  // at 968 with a width of 312, and the text at 974. Text wider than the screen starts at the left
  // edge instead of a negative position.
  const float x = std::max(0.0f, static_cast<float>(frame.screenSize.x) - size.x - 2.0f * MARGIN);
  // The dark panel is pushed before the text so that the text lands on top of it.
  frame.screenQuads.push_back({.rect = {x, 0.0f, size.x + 2.0f * MARGIN, size.y + 2.0f * MARGIN},
                               .color = {0.0f, 0.0f, 0.0f, 0.6f}});
  frame.screenQuads.push_back({.rect = {x + MARGIN, MARGIN, size.x, size.y}, .texture = overlayTexture_});
}

// Needs line_.frameStats to be set; Run checks that before calling. The numbers cover the whole
// run, unlike the overlay's recent ones.
bool GameApp::WriteFrameStats() const {
  const FrameTimeSummary whole = frameTimes_.Whole();
  std::ofstream out(*line_.frameStats, std::ios::trunc);
  char text[512];
  std::snprintf(text, sizeof text,
                "{\"frames\": %zu, \"median_ms\": %.3f, \"p99_ms\": %.3f, \"worst_ms\": %.3f, "
                "\"logic_ms\": %.3f, \"peak_rss_mb\": %.1f, \"render_scale\": %.3f}\n",
                whole.frames, whole.medianMs, whole.p99Ms, whole.worstMs, whole.logicMs, PeakResidentMegabytes(),
                static_cast<double>(renderScale_));
  out << text;
  // Flushing first brings out errors still hidden in the buffer, such as a full disk; the check
  // after it also catches a file that could not be opened.
  out.flush();
  if (!out) {
    Log::Error("Can't write the frame statistics to " + line_.frameStats->string());
    return false;
  }
  return true;
}

// Runs every frame, so a resized window or one moved to another display is picked up without an
// event. An explicit --dpi wins in both cases.
void GameApp::UpdateScreen() {
  if (window_) {
    screen_->size = glm::vec2(window_->drawableSize());
    screen_->dpi = line_.dpi.value_or(window_->pixelsPerInch());
  } else {
    screen_->size = glm::vec2(line_.windowWidth, line_.windowHeight);
    screen_->dpi = line_.dpi.value_or(UiScreen::DEFAULT_DPI);
  }
}

// Passes both sizes because they differ on a high-density display, where a window of 1280x720
// units can have 2560x1440 pixels. Needs sdlInput_ and window_, so it belongs to windowed runs
// only.
void GameApp::UpdateViewport() { sdlInput_->SetViewport(window_->windowSize(), window_->drawableSize()); }

bool GameApp::OpenWindow() {
  WindowConfig config;
  config.size = {line_.windowWidth, line_.windowHeight};
  config.fullscreen = line_.fullscreen || store_->GetInt(SettingsController::FULLSCREEN_KEY, 0) > 0;
  std::string error;
  // --offscreen draws without a window on any display (the same as SDL_VIDEODRIVER=offscreen).
  if (line_.offscreen && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  window_ = Window::Open(config, error);
  if (!window_ && line_.frames && !std::getenv("SDL_VIDEODRIVER")) {
    // No display: a run with a frame count (a screenshot, a check) draws off screen instead.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window_ = Window::Open(config, error);
  }
  if (!window_) {
    Log::Error("Can't open the game's window: " + error + " (--headless runs without one)");
    return false;
  }
  return true;
}

// The exit code is 1 for a failed start or a fatal error; otherwise it comes from the loop, the
// statistics or the scripted session.
int GameApp::Run() {
  if (!Setup()) {
    ReportFatal();
    return 1;
  }
  // After the window: SDL installs handlers of its own for some of these.
  InstallQuitSignals();
  int code = window_ ? RunWindowed() : RunHeadless();
  const bool fatal = ReportFatal();
  if (fatal && autoplay_) autoplay_->Abort(*runtime_->fatalError());
  // A fatal error in ordinary play leaves before the quit event and the flush. A scripted run goes
  // on, so that its session can still finish through End.
  if (fatal && !autoplay_) return 1;
  if (line_.frameStats && !WriteFrameStats() && code == 0) code = 1;
  runtime_->onApplicationQuit.Raise(*runtime_);
  // Quit handlers may still write progress, so the flush follows them, and the scripted session
  // reads the saved data last.
  store_->Flush();
  if (autoplay_) code = autoplay_->End(store_->GetString(GameResources::DATA_KEY));
  return fatal ? 1 : code;
}

bool GameApp::ReportFatal() {
  // Setup can fail before the runtime exists; those failures have already been logged where they
  // happened.
  if (!runtime_ || !runtime_->fatalError()) return false;
  const std::string& message = *runtime_->fatalError();
  Log::Error(message);
  // The box blocks until someone dismisses it, which would hang an unattended run with a frame
  // count.
  if (window_ && !line_.frames) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Lanternfall", message.c_str(), nullptr);
  }
  return true;
}

int GameApp::RunHeadless() {
  if (line_.screenshot) {
    Log::Error("--screenshot needs the renderer; run without --headless (no display is needed)");
    return 1;
  }
  // Steps 1/60 s per frame without waiting, so 600 frames are 10 s of game time however fast they
  // run.
  for (long frame = 0; !runtime_->quitRequested() && !FramesDone(frame); ++frame) {
    if (QuitSignalled()) break;
    const Clock::time_point start = Clock::now();
    // The input moves to a new frame before the script writes to it, and the game reads it after
    // both. True from BeforeFrame ends the run before that frame is played.
    headlessInput_->NextFrame();
    if (autoplay_ && autoplay_->BeforeFrame(frame)) break;
    UpdateScreen();
    runtime_->Frame(FIXED_FRAME_TIME);
    audio_->Update(FIXED_FRAME_TIME);
    const double logicMs = MillisecondsSince(start);
    renderScene_->Render({line_.windowWidth, line_.windowHeight});
    RecordFrame(MillisecondsSince(start), logicMs);
  }
  return 0;
}

int GameApp::RunWindowed() {
  // A run with a frame count is a check or a screenshot: fixed steps, no waiting.
  // A scripted run steps fixed time too (it must play the same), paced to be watched.
  const bool fixedSteps = line_.frames.has_value() || autoplay_;
  const bool paced = !line_.frames.has_value();
  FramePacer pacer(paced ? runtime_->settings().targetFrameRate : 0);
  for (long frame = 0; !runtime_->quitRequested() && !FramesDone(frame); ++frame) {
    // Read again each frame, so that a frame rate changed in the settings applies at once.
    pacer.SetTargetFrameRate(paced ? runtime_->settings().targetFrameRate : 0);
    const float paceDt = static_cast<float>(pacer.WaitForNextFrame());
    float dt = fixedSteps ? FIXED_FRAME_TIME : paceDt;
    // Started after the pacer's wait, so the measured time is work rather than idling and the
    // automatic scale isn't misled by a frame rate cap.
    const Clock::time_point start = Clock::now();
    // Events reach the input through the hook set in Setup while the window is polled, so polling
    // has to sit between these two calls.
    sdlInput_->BeginFrame();
    std::vector<WindowEvent> events = window_->PollEvents();
    sdlInput_->EndFrame();
    for (const WindowEvent& event : events) {
      switch (event.type) {
        case WindowEventType::QuitRequested: runtime_->Quit(); break;
        case WindowEventType::WentToBackground: runtime_->onApplicationPause.Raise(*runtime_, true); break;
        case WindowEventType::CameToForeground: runtime_->onApplicationPause.Raise(*runtime_, false); break;
        case WindowEventType::Resized: UpdateViewport(); break;
      }
    }
    if (QuitSignalled()) runtime_->Quit();
    // Leaves before another game frame is played once the window, a signal or the game itself has
    // asked to quit.
    if (runtime_->quitRequested()) break;
    if (autoplay_) {
      headlessInput_->NextFrame();
      if (autoplay_->BeforeFrame(frame)) break;
    }
    UpdateScreen();
    const Clock::time_point logicStart = Clock::now();
    runtime_->Frame(dt);
    // The on-screen keyboard (and desktop text input) follows the focused input field.
    if (uiEvents_->textInputActive() != static_cast<bool>(SDL_IsTextInputActive())) {
      uiEvents_->textInputActive() ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    // Audio follows unscaled time, so slowing or stopping the game's time doesn't stall it.
    audio_->Update(runtime_->time().unscaledDeltaTime);
    const double logicMs = MillisecondsSince(logicStart);
    // Render waits for the previous frame's fence first: the GPU is never more than a frame behind.
    renderScene_->Render(window_->drawableSize());
    // The picture is read on the last frame and before Swap, after which the back buffer's
    // contents are undefined. With --frames 3 that is frame 2, since FramesDone(3) is true.
    if (line_.screenshot && FramesDone(frame + 1)) {
      if (!WritePng(*line_.screenshot, window_->renderer().ReadPixels())) return 1;
    }
    // Taken before Swap, so waiting for the display is normally left out; only a run with frame
    // statistics measures again after it.
    double frameMs = MillisecondsSince(start);
    window_->Swap();
    if (line_.frameStats) {
      // A measured frame ends when the renderer has finished it.
      window_->glRenderer().WaitForFrames();
      frameMs = MillisecondsSince(start);
    }
    RecordFrame(frameMs, logicMs);
  }
  return 0;
}

}  // namespace lf
