// The app's SDL window with an OpenGL 3.3 core context and the renderer that draws into it.
// Works without a display through SDL's offscreen video driver (EGL).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render_gl/GlRenderer.h"
#include "platform/window/WindowEvent.h"

struct SDL_Window;
union SDL_Event;

namespace lf {

struct WindowConfig {
  std::string title = "Lanternfall";
  glm::ivec2 size{1280, 720};  // window units (points on high-density screens)
  bool fullscreen = false;     // the desktop's resolution, no mode change
  bool resizable = true;
  bool highDpi = true;         // a drawable of the screen's real pixel count
  bool vsync = true;
  int multisamples = 0;        // 0, 2, 4: antialiasing of the screen (dropped if refused)
  bool hidden = false;
};

class Window {
 public:
  // Every SDL event, before the window reads it: input back ends attach here.
  using RawEventHook = std::function<void(const SDL_Event&)>;

  // The open window, or nothing with the reason in error (no video device, no OpenGL 3.3).
  static std::unique_ptr<Window> Open(const WindowConfig& config, std::string& error);

  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Lives exactly as long as the window and its context.
  Renderer& renderer() { return *renderer_; }
  GlRenderer& glRenderer() { return *renderer_; }

  glm::ivec2 drawableSize() const;  // pixels
  glm::ivec2 windowSize() const;    // window units
  // Drawable pixels per window unit (2 on a typical high-density phone or laptop screen).
  float pixelDensity() const;
  // Drawable pixels per inch: the display's own figure where it reports one, else 96 per window
  // unit (what desktops assume).
  float pixelsPerInch() const;

  void SetTitle(std::string_view title);
  bool SetFullscreen(bool fullscreen);
  // False when the driver cannot change it (the offscreen driver has no vertical sync).
  bool SetVsync(bool vsync);
  void Swap();

  // Reads every pending SDL event: each goes to the raw hook, and the window's own become
  // WindowEvents. Background and foreground are reported once per change, however many SDL
  // events (minimise, focus loss, app suspension) caused it.
  std::vector<WindowEvent> PollEvents();
  // Handles one SDL event as PollEvents does (for loops that read events themselves).
  void HandleEvent(const SDL_Event& event, std::vector<WindowEvent>& out);
  void SetRawEventHook(RawEventHook hook) { rawEventHook_ = std::move(hook); }

  bool inBackground() const { return minimized_ || hidden_ || !focused_ || suspended_; }
  // The video driver ("x11", "wayland", "offscreen") and what the context is
  // ("OpenGL 3.3 core, 4x multisampling: 4.5 (Core Profile) Mesa 22.3.6, llvmpipe ...").
  const std::string& videoDriver() const { return videoDriver_; }
  const std::string& contextDescription() const { return contextDescription_; }

 private:
  Window() = default;
  void UpdateBackground(std::vector<WindowEvent>& out);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  std::unique_ptr<GlRenderer> renderer_;
  RawEventHook rawEventHook_;
  std::string videoDriver_;
  std::string contextDescription_;
  glm::ivec2 lastDrawableSize_{0};
  bool minimized_ = false;
  bool hidden_ = false;
  bool focused_ = true;
  bool suspended_ = false;
  bool reportedBackground_ = false;
};

}  // namespace lf
