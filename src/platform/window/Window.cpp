// SDL window, OpenGL context and window events.
#include "platform/window/Window.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace lf {

namespace {

// One row of the fallback list that Open tries in order, from the most wanted context to the
// least.
struct ContextAttempt {
  int profile;  // SDL_GL_CONTEXT_PROFILE_CORE or 0 (let the driver choose)
  int depthBits;
  int samples;
  const char* name;
};

void SetAttributes(const ContextAttempt& attempt) {
  // SDL keeps these attributes globally between windows. Without the reset, the 3.3 core request
  // of an earlier attempt would carry over into the attempt that leaves the profile to the driver.
  SDL_GL_ResetAttributes();
  if (attempt.profile != 0) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, attempt.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attempt.depthBits);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attempt.samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attempt.samples);
}

}  // namespace

// Acquires the video subsystem, a window with its context, and the renderer, in that order. Each
// failure after the Window object exists just returns nullptr, and the destructor releases
// whatever was obtained so far.
std::unique_ptr<Window> Window::Open(const WindowConfig& config, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no video device: ") + SDL_GetError();
    return nullptr;
  }
  // Created only once the subsystem is up, because the destructor makes the matching
  // SDL_QuitSubSystem call.
  std::unique_ptr<Window> window(new Window());
  window->videoDriver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "unknown";

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

  // The attributes must be set before the window is created, so each attempt makes its own
  // window. Antialiasing and a deep depth buffer are niceties; OpenGL 3.3 core is not.
  const int samples = std::max(config.multisamples, 0);
  // With 4 samples the order is core with 24-bit depth and 4x, core with 24-bit, core with 16-bit,
  // then the driver's default. With 0 samples the first row is left out.
  std::vector<ContextAttempt> attempts;
  if (samples > 0) attempts.push_back({SDL_GL_CONTEXT_PROFILE_CORE, 24, samples, "OpenGL 3.3 core"});
  attempts.push_back({SDL_GL_CONTEXT_PROFILE_CORE, 24, 0, "OpenGL 3.3 core"});
  attempts.push_back({SDL_GL_CONTEXT_PROFILE_CORE, 16, 0, "OpenGL 3.3 core, 16-bit depth"});
  attempts.push_back({0, 16, 0, "the driver's default OpenGL context"});
  std::string failures;
  for (const ContextAttempt& attempt : attempts) {
    SetAttributes(attempt);
    window->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       std::max(config.size.x, 1), std::max(config.size.y, 1), flags);
    if (window->window_ != nullptr) window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_ != nullptr) {
      window->contextDescription_ = attempt.name;
      if (attempt.samples > 0) window->contextDescription_ += ", " + std::to_string(attempt.samples) + "x multisampling";
      // Logged only when a fallback was needed; failures then holds the reasons the earlier
      // attempts gave.
      if (&attempt != &attempts.front()) Log::Info("Window: using " + window->contextDescription_ + " (" + failures + ")");
      break;
    }
    // The error is read before the window is destroyed, since a further SDL call may replace it.
    failures += std::string(failures.empty() ? "" : "; ") + attempt.name + ": " + SDL_GetError();
    // The pointer is cleared so that the destructor does not destroy the same window again if no
    // later attempt succeeds.
    if (window->window_ != nullptr) {
      SDL_DestroyWindow(window->window_);
      window->window_ = nullptr;
    }
  }
  if (window->context_ == nullptr) {
    error = "no OpenGL context: " + failures;
    return nullptr;  // the destructor releases the video subsystem
  }
  // The swap interval and the renderer's GL calls act on the current context, so this has to come
  // before both.
  SDL_GL_MakeCurrent(window->window_, window->context_);
  window->SetVsync(config.vsync);

  window->renderer_ = GlRenderer::Create(error);
  if (!window->renderer_) {
    error = "renderer could not start: " + error;
    return nullptr;
  }
  window->contextDescription_ += ": " + window->renderer_->description();
  // The starting size for comparison: a size event that leaves the drawable unchanged produces no
  // Resized.
  window->lastDrawableSize_ = window->drawableSize();
  return window;
}

// Releases in the reverse order of Open. The context and window may be null here when Open gave up
// partway.
Window::~Window() {
  renderer_.reset();  // its GL objects go while the context still exists
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 Window::drawableSize() const {
  glm::ivec2 size{0};
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 Window::windowSize() const {
  glm::ivec2 size{0};
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

// A 2560 pixel wide drawable in a 1280 unit window gives 2. A width of zero gives 1 instead of a
// division by zero.
float Window::pixelDensity() const {
  const glm::ivec2 points = windowSize();
  return points.x > 0 ? static_cast<float>(drawableSize().x) / static_cast<float>(points.x) : 1.0f;
}

float Window::pixelsPerInch() const {
  float diagonal = 0.0f;
  int display = SDL_GetWindowDisplayIndex(window_);
  // An unknown display, a failed query or a figure of 1 or less falls through to the 96 per unit
  // default, which is 192 at a density of 2.
  if (display >= 0 && SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) == 0 && diagonal > 1.0f) {
    return diagonal * pixelDensity();
  }
  return 96.0f * pixelDensity();
}

// Copied into a string because SDL needs a terminating null, which a string_view does not
// guarantee.
void Window::SetTitle(std::string_view title) { SDL_SetWindowTitle(window_, std::string(title).c_str()); }

bool Window::SetFullscreen(bool fullscreen) {
  return SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool Window::SetVsync(bool vsync) {
  if (!vsync) return SDL_GL_SetSwapInterval(0) == 0;
  // Adaptive sync tears a late frame instead of halving the rate; not every driver has it.
  return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

std::vector<WindowEvent> Window::PollEvents() {
  std::vector<WindowEvent> events;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) HandleEvent(event, events);
  return events;
}

// Cases that break may have changed a background flag and go on to UpdateBackground; those that
// return have not.
void Window::HandleEvent(const SDL_Event& event, std::vector<WindowEvent>& out) {
  if (rawEventHook_) rawEventHook_(event);
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      out.push_back({WindowEventType::QuitRequested});
      return;
    case SDL_APP_WILLENTERBACKGROUND:
    // Both events set the same flag, so the second causes no further report.
    case SDL_APP_DIDENTERBACKGROUND:
      suspended_ = true;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      suspended_ = false;
      break;
    case SDL_WINDOWEVENT:
      // Events of other windows stop here, though the raw hook has already seen them.
      if (event.window.windowID != SDL_GetWindowID(window_)) return;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          minimized_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimized_ = false;
          break;
        case SDL_WINDOWEVENT_HIDDEN:
          hidden_ = true;
          break;
        case SDL_WINDOWEVENT_SHOWN:
          hidden_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          // Asks for the size in pixels, because the event itself carries window units.
          const glm::ivec2 size = drawableSize();
          if (size != lastDrawableSize_) {
            lastDrawableSize_ = size;
            out.push_back({WindowEventType::Resized, size});
          }
          break;
        }
        default:
          break;
      }
      break;
    default:
      return;
  }
  UpdateBackground(out);
}

// Reports only a change of the combined state. If minimising also takes the focus, the first event
// yields WentToBackground and the second nothing; CameToForeground waits until the last of the
// four flags has cleared.
void Window::UpdateBackground(std::vector<WindowEvent>& out) {
  if (inBackground() == reportedBackground_) return;
  reportedBackground_ = inBackground();
  out.push_back({reportedBackground_ ? WindowEventType::WentToBackground : WindowEventType::CameToForeground});
}

}  // namespace lf
