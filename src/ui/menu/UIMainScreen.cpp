// The main menu's buttons.
#include "ui/menu/UIMainScreen.h"

#include "core/localization/Localizator.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UIActionButton.h"
#include "ui/framework/UIAnimation.h"
#include "ui/framework/UIConfigReading.h"
#include "ui/screens/ScreenSounds.h"

namespace lf {

// Turns the menu's button clicks into events for an owner and rearranges the buttons when some are
// hidden. Start records the template's row positions and panel height once; CloseUp then works
// from those records, moving the active buttons into the topmost rows. Show sets which buttons are
// active before it calls CloseUp, and labels them before the base class shows the screen. Buttons
// supplies the shared top-to-bottom order that ties a button to its recorded row.
void UIMainScreen::Awake() {
  UICanvasController::Awake();
  const std::pair<const Weak<UIActionButton>*, Event<UIMainScreen&>*> buttons[] = {
      {&newGameButton, &onNewGameClicked},
      {&continueButton, &onContinueGameClicked},
      {&moreGamesButton, &onMoreGamesClicked},
      {&settingsButton, &onSettingsClicked},
      {&exitButton, &onExitClicked}};
  for (const auto& [button, event] : buttons) {
    UIActionButton* widget = button->Get();
    if (!widget) continue;
    // The handler copies the pointer to the event, not the loop's pair, which is gone after Awake;
    // the event is a member and lives as long as the screen.
    Track(widget->onClick().Subscribe([this, event = event](UiButton&) {
      ScreenSounds::Play(runtime(), buttonClip);
      event->Raise(*this);
    }));
  }
  Localize();
}

void UIMainScreen::Start() {
  // Read once the template's rectangles are set, before the first Show closes the rows up.
  if (!rows_.empty()) return;
  // Hidden buttons are recorded too, so their rows are free for others to move into.
  for (const UIActionButton* button : Buttons()) {
    if (const UiRect* rect = button->node().GetComponent<UiRect>()) rows_.push_back(rect->layout.anchoredPosition.y);
  }
  const std::vector<UIActionButton*> buttons = Buttons();
  if (!buttons.empty()) {
    // The panel is taken to be the parent of the first button; CloseUp relies on the same layout.
    if (Node* panel = buttons.front()->node().parent()) {
      if (const UiRect* rect = panel->GetComponent<UiRect>()) panelHeight_ = rect->layout.sizeDelta.y;
    }
  }
  // A Show that came before Start found no rows and left the layout alone, so the arrangement is
  // made up for here.
  CloseUp();
}

// Leaves out buttons that do not resolve but keeps inactive ones, so the count matches rows_
// whichever buttons are hidden.
std::vector<UIActionButton*> UIMainScreen::Buttons() const {
  std::vector<UIActionButton*> buttons;
  for (const Weak<UIActionButton>* button :
       {&newGameButton, &continueButton, &moreGamesButton, &settingsButton, &exitButton}) {
    if (UIActionButton* widget = button->Get()) buttons.push_back(widget);
  }
  return buttons;
}

// With rows at 0, -60, -120, -180 and -240 and more games hidden, settings moves to -120 and exit
// to -180. Four rows are used, so a panel 400 high becomes 400 - 60 * 1 = 340.
void UIMainScreen::CloseUp() {
  const std::vector<UIActionButton*> buttons = Buttons();
  // Before Start, or when a button had no rectangle to record, the rows cannot be matched to
  // buttons and the layout stays as it is.
  if (rows_.size() != buttons.size()) return;
  std::size_t row = 0;
  for (UIActionButton* button : buttons) {
    // The button's own flag is tested, not its state in the hierarchy, because Show calls this
    // before the screen itself is shown.
    if (!button->node().activeSelf()) continue;
    if (UiRect* rect = button->node().GetComponent<UiRect>()) rect->layout.anchoredPosition.y = rows_[row];
    ++row;
  }
  // Two rows are needed to measure a step. As the sizes are equal here, this also guarantees that
  // front() has a button to return.
  if (rows_.size() < 2 || buttons.front()->node().parent() == nullptr) return;
  if (UiRect* panel = buttons.front()->node().parent()->GetComponent<UiRect>()) {
    // The distance between the first two rows stands for every row, so the template must space
    // them evenly.
    const float step = rows_[0] - rows_[1];
    // Starts from the recorded height, not the present one, so repeated calls do not shrink the
    // panel further.
    panel->layout.sizeDelta.y = panelHeight_ - step * static_cast<float>(rows_.size() - row);
  }
}

void UIMainScreen::Localize() {
  Runtime& r = runtime();
  const std::pair<const Weak<UIActionButton>*, const char*> labels[] = {{&newGameButton, NEW_GAME_TAG},
                                                                        {&continueButton, CONTINUE_TAG},
                                                                        {&moreGamesButton, MORE_GAMES_TAG},
                                                                        {&settingsButton, SETTINGS_TAG},
                                                                        {&exitButton, EXIT_TAG}};
  for (const auto& [button, tag] : labels) {
    if (UIActionButton* widget = button->Get()) widget->SetText(Localizator::GetTextByTag(r, tag));
  }
}

// The active flags must be set before CloseUp, which reads them to assign the rows.
void UIMainScreen::Show(bool enableContinueButton, bool enableMoreGames) {
  if (UIActionButton* button = continueButton.Get()) button->node().SetActive(enableContinueButton);
  if (UIActionButton* button = moreGamesButton.Get()) button->node().SetActive(enableMoreGames);
  CloseUp();
  Localize();
  UICanvasController::Show();
}

void UIMainScreen::SetNotice(const std::string& text) {
  UiText* view = noticeText.Get();
  if (!view) return;
  view->text = text;
  view->node().SetActive(!text.empty());
}

// Null when continue is missing or hidden, so no button is preferred for the first focus.
UICustomButton* UIMainScreen::firstFocus() const {
  UIActionButton* button = continueButton.Get();
  return button && button->node().activeInHierarchy() ? button : nullptr;
}

bool UIMainScreen::handleEscapeButton() const {
  const UIAnimation* appear = appearAnimation.Get();
  const UIAnimation* disappear = disappearAnimation.Get();
  return !(appear && appear->isPlaying()) && !(disappear && disappear->isPlaying());
}

// Raises the same event as the exit button, so the owner handles both ways out alike.
void UIMainScreen::OnEscapeButton() {
  ScreenSounds::Play(runtime(), buttonClip);
  onExitClicked.Raise(*this);
}

void UIMainScreen::Configure(const ComponentConfig& config) {
  UICanvasController::Configure(config);
  buttonClip = config.fields().String("buttonClip", buttonClip);
  ReadComponentReference(config, "newGameButton", newGameButton, "action button");
  ReadComponentReference(config, "continueButton", continueButton, "action button");
  ReadComponentReference(config, "moreGamesButton", moreGamesButton, "action button");
  ReadComponentReference(config, "settingsButton", settingsButton, "action button");
  ReadComponentReference(config, "exitButton", exitButton, "action button");
  ReadComponentReference(config, "noticeText", noticeText, "text");
}

}  // namespace lf
