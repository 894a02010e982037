// The title screen: its prompt is written in the player's language, and the first press of a key,
// a tap or a controller button enters the town.
#include <gtest/gtest.h>

#include "core/localization/Localizator.h"
#include "game/menu/MenuStartPrompt.h"
#include "platform/ui/UiText.h"
#include "support/GameTestRuntime.h"

namespace lf {
namespace {

TEST(MenuStartPrompt, TheFirstPressEntersTheTown) {
  struct Case {
    const char* name;
    void (*press)(InputState&);
  };
  const Case cases[] = {
      {"a key", [](InputState& input) { input.SetKey(Key::Enter, true); }},
      {"a tap", [](InputState& input) { input.PointerDown(1, PointerKind::Touch, {300.0f, 300.0f}); }},
      {"a controller button", [](InputState& input) {
         input.SetGamepadConnected(true);
         input.SetGamepadButton(GamepadButton::South, true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::GameTestRuntime game;
    game.store().SetInt(Localizator::LANGUAGE_KEY, 1);
    ASSERT_TRUE(game.runtime().LoadSceneNow("Menu"));
    game.Run(3);
    auto* prompt = game.runtime().FindComponent<MenuStartPrompt>();
    ASSERT_NE(prompt, nullptr);
    ASSERT_NE(prompt->prompt.Get(), nullptr);
    EXPECT_EQ(prompt->prompt->text, Localizator::GetTextByTag(game.runtime(), MenuStartPrompt::PROMPT_TAG));
    EXPECT_NE(prompt->prompt->text, MenuStartPrompt::PROMPT_TAG) << "a text of its own, in Russian here";
    game.Run(30);
    EXPECT_EQ(game.runtime().activeSceneName(), "Menu") << "it waits for the player";
    c.press(game.input());
    game.Run(3);
    EXPECT_EQ(game.runtime().activeSceneName(), "Town");
  }
}

}  // namespace
}  // namespace lf
