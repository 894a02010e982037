/*
 * Clicks through the main menu to start a new game, one button at a time. Each Step looks afresh
 * at which screen is showing and picks the button from that, so only the looks left, the name and
 * the next click's frame are remembered. A click aims at the middle of the button's rectangle and
 * sets the wait before the next one; a button without a drawn area sets no wait and is tried again
 * on the next frame.
 */
#include "autoplay/AutoPlayMenu.h"

#include "autoplay/AutoPlayHands.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiRect.h"
#include "ui/framework/UIActionButton.h"
#include "ui/menu/UIHeroCustomizationScreen.h"
#include "ui/menu/UIMainScreen.h"
#include "ui/modal/UIConfirmDialog.h"

namespace lf {
namespace {

constexpr int CLICK_EVERY = 20;  // frames between clicks: screens animate in

const Node* NodeOf(const Weak<UIActionButton>& button) { return button ? &button->node() : nullptr; }

}  // namespace

// The seed gives one to four random looks: seed 6 leaves 2 after division by 4, so 3 looks.
AutoPlayMenu::AutoPlayMenu(Runtime& runtime, AutoPlayHands& hands, std::uint64_t seed)
    : runtime_(runtime), hands_(hands), looks_(1 + static_cast<int>(seed % 4)) {}

bool AutoPlayMenu::Click(const Node* button) {
  const std::optional<ScreenRect> rect = button ? ScreenRectOf(*button) : std::nullopt;
  if (!rect || rect->width <= 0.0f || rect->height <= 0.0f) return false;
  hands_.Click({rect->x + rect->width * 0.5f, rect->y + rect->height * 0.5f});
  next_ = frame_ + CLICK_EVERY;
  return true;
}

bool AutoPlayMenu::Step(long frame) {
  frame_ = frame;
  if (runtime_.activeSceneName() != "Menu") return false;
  if (frame < next_) return true;
  // The question is tested first, so no screen behind it is clicked while it shows.
  if (const auto* confirm = runtime_.FindComponent<UIConfirmDialog>(); confirm && confirm->show()) {
    return Click(NodeOf(confirm->confirmButton));
  }
  if (const auto* customize = runtime_.FindComponent<UIHeroCustomizationScreen>(); customize && customize->show()) {
    if (looks_ > 0 && Click(NodeOf(customize->randomButton))) {
      --looks_;
      return true;
    }
    if (!named_ && Click(NodeOf(customize->renameButton))) {
      named_ = true;
      return true;
    }
    return Click(NodeOf(customize->startButton));
  }
  if (const auto* main = runtime_.FindComponent<UIMainScreen>(); main && main->show()) {
    return Click(NodeOf(main->newGameButton));
  }
  return false;
}

}  // namespace lf
