// The window's events, sizes and settings under the offscreen driver.
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "GlTestWindow.h"

namespace lf {
namespace {

// The window belongs to the whole suite, so a hook, a queued event or a new size left by one test
// would reach the next one. SetUp clears the first two; the resizing test puts its size back
// itself.
class WindowTest : public test::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // A skip in the base SetUp returns from that function alone. Without this check the lines
    // below would dereference a null window when none could be opened.
    if (IsSkipped()) return;
    // An empty hook replaces one from an earlier test, whose lambda may refer to a local that no
    // longer exists.
    window().SetRawEventHook({});
    window().PollEvents();  // whatever the driver queued while opening
  }

  static SDL_Event WindowEventOf(Uint8 kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    // Takes the ID of the window whose OpenGL context is current, which must be the shared window;
    // an event with another ID counts as foreign and is not reported.
    event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    return event;
  }

  static SDL_Event EventOf(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
  }

  // Hands the events straight to HandleEvent, past SDL's queue, and keeps just the types that come
  // out. One event may add nothing, so the result can be shorter than the input.
  static std::vector<WindowEventType> Feed(const std::vector<SDL_Event>& events) {
    std::vector<WindowEvent> out;
    for (const SDL_Event& event : events) window().HandleEvent(event, out);
    std::vector<WindowEventType> types;
    for (const WindowEvent& event : out) types.push_back(event.type);
    return types;
  }
};

using Types = std::vector<WindowEventType>;

TEST_F(WindowTest, ReportsEachTripToTheBackgroundOnce) {
  EXPECT_FALSE(window().inBackground());
  // Minimising already moves the window to the background, so the loss of focus that follows must
  // add no second event.
  EXPECT_EQ(Feed({WindowEventOf(SDL_WINDOWEVENT_MINIMIZED), WindowEventOf(SDL_WINDOWEVENT_FOCUS_LOST)}),
            Types{WindowEventType::WentToBackground});
  EXPECT_TRUE(window().inBackground());
  // Restored but still without focus: still in the background.
  EXPECT_EQ(Feed({WindowEventOf(SDL_WINDOWEVENT_RESTORED)}), Types{});
  EXPECT_EQ(Feed({WindowEventOf(SDL_WINDOWEVENT_FOCUS_GAINED)}), Types{WindowEventType::CameToForeground});
  // A phone suspending the app, then waking it.
  EXPECT_EQ(Feed({EventOf(SDL_APP_WILLENTERBACKGROUND), EventOf(SDL_APP_DIDENTERBACKGROUND),
                  EventOf(SDL_APP_DIDENTERFOREGROUND)}),
            (Types{WindowEventType::WentToBackground, WindowEventType::CameToForeground}));
  EXPECT_FALSE(window().inBackground());
}

TEST_F(WindowTest, QuitAndForeignWindowsAndTheRawHook) {
  SDL_Event foreign = WindowEventOf(SDL_WINDOWEVENT_MINIMIZED);
  // Moves the ID away from the shared window's, so this minimise must not put it in the
  // background.
  foreign.window.windowID += 1000;
  int seen = 0;
  window().SetRawEventHook([&](const SDL_Event&) { ++seen; });
  // Four events go in and two come out: SDL_QUIT and SDL_APP_TERMINATING both ask to quit, while
  // the foreign minimise and the key press report nothing.
  EXPECT_EQ(Feed({foreign, EventOf(SDL_QUIT), EventOf(SDL_APP_TERMINATING), EventOf(SDL_KEYDOWN)}),
            (Types{WindowEventType::QuitRequested, WindowEventType::QuitRequested}));
  EXPECT_EQ(seen, 4) << "the hook sees input and foreign events too";
  EXPECT_FALSE(window().inBackground());

  // Through SDL's own queue.
  SDL_Event quit = EventOf(SDL_QUIT);
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  const std::vector<WindowEvent> events = window().PollEvents();
  // Exactly one event is expected because SetUp emptied the queue beforehand.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, WindowEventType::QuitRequested);
}

TEST_F(WindowTest, ResizingReportsTheNewDrawableSize) {
  const glm::ivec2 before = window().drawableSize();
  EXPECT_GT(before.x, 0);
  EXPECT_GE(window().pixelDensity(), 1.0f);
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 800, 450);
  std::vector<WindowEvent> events = window().PollEvents();
  // Other events may come along with the resize, so they are dropped before the count of one is
  // checked.
  std::erase_if(events, [](const WindowEvent& e) { return e.type != WindowEventType::Resized; });
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].drawableSize, window().drawableSize());
  EXPECT_EQ(window().windowSize(), glm::ivec2(800, 450));
  // Later tests share this window, so the old size is restored and the events this causes are
  // drained.
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), before.x, before.y);
  window().PollEvents();
}

TEST_F(WindowTest, DescribesItsContext) {
  EXPECT_FALSE(window().videoDriver().empty());
  EXPECT_NE(window().contextDescription().find("OpenGL"), std::string::npos) << window().contextDescription();
  window().SetTitle("Lanternfall");
  EXPECT_STREQ(SDL_GetWindowTitle(SDL_GL_GetCurrentWindow()), "Lanternfall");
  window().SetVsync(false);
  window().Swap();
}

}  // namespace
}  // namespace lf
