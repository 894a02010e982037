// The hero customisation screen.
#include "ui/menu/UIHeroCustomizationScreen.h"

#include <algorithm>

#include "core/localization/Localizator.h"
#include "hero/appearance/HeroCustomizationProvider.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UIActionButton.h"
#include "ui/framework/UIAnimation.h"
#include "ui/framework/UIConfigReading.h"
#include "ui/inventory/UIParamField.h"
#include "ui/menu/HeroTitle.h"
#include "ui/screens/ScreenSounds.h"

namespace lf {

namespace {

// Edits one hero look held in skin_ and keeps the tabs, choosers and preview in step with it.
// Clicks come in as events wired in Awake, change skin_, and end in Apply, which shows the look in
// the widgets and passes it to the provider. Selecting on a tab or chooser raises no event by
// itself, which is what lets Apply set them without looping back. Show must supply the provider
// first, as SetupSkin does nothing without one. The name travels separately, from the input field
// through AcceptTypedTitle into titleText_.
constexpr int MAX_GENDER_TABS = 4;

// An animation that does not resolve counts as not playing, so a screen without animations is not
// blocked.
bool Playing(const Weak<UIAnimation>& animation) {
  const UIAnimation* playing = animation.Get();
  return playing && playing->isPlaying();
}

}  // namespace

// Clamps i into the current choices; SetMaxCount keeps the count at 1 or more, so the clamp's
// bounds stay in order. With 5 choices, i = 7 becomes index 4, disables the next arrow and shows
// "5 / 5". It raises no event, so Apply can call it freely.
void UIHeroCustomizationScreen::CustomizationParam::Select(int i) {
  currentIndex_ = std::clamp(i, 0, maxCount_ - 1);
  if (UICustomButton* prev = prevButton.Get()) prev->SetDisable(currentIndex_ <= 0);
  if (UICustomButton* next = nextButton.Get()) next->SetDisable(currentIndex_ >= maxCount_ - 1);
  if (UIParamField* field = paramField.Get()) {
    field->SetValue(std::to_string(currentIndex_ + 1) + " / " + std::to_string(maxCount_));
  }
}

// The handlers hold this chooser's address, so it must not be moved or copied elsewhere after
// wiring; as a member of the screen it stays put.
void UIHeroCustomizationScreen::CustomizationParam::Wire(const Tracker& track) {
  auto step = [this](int delta) {
    const int target = currentIndex_ + delta;
    // A step past either end is dropped before the event, so listeners do not hear of a change
    // that did not happen.
    if (target < 0 || target >= maxCount_) return;
    Select(target);
    onChanged.Raise(currentIndex_);
  };
  if (UICustomButton* prev = prevButton.Get()) track(prev->onClick().Subscribe([step](UiButton&) { step(-1); }));
  if (UICustomButton* next = nextButton.Get()) track(next->onClick().Subscribe([step](UiButton&) { step(1); }));
}

void UIHeroCustomizationScreen::CustomizationParam::Read(const ComponentConfig& config, const std::string& prefix) {
  key = config.fields().String(prefix + "Key", key);
  ReadComponentReference(config, prefix + "Prev", prevButton, "custom button");
  ReadComponentReference(config, prefix + "Next", nextButton, "custom button");
  ReadComponentReference(config, prefix + "Field", paramField, "param field");
}

// Shows the selection by disabling its tab and enabling the others. The index is not clamped: one
// without a tab leaves all tabs enabled. No event is raised here.
void UIHeroCustomizationScreen::UITabPanel::Select(int index) {
  currentIndex_ = index;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (UICustomButton* button = buttons[i].Get()) button->SetDisable(static_cast<int>(i) == index);
  }
}

void UIHeroCustomizationScreen::UITabPanel::Wire(const Tracker& track) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    UICustomButton* button = buttons[i].Get();
    if (!button) continue;
    // The handler keeps the tab's position in the list as it is now, so the list must not be
    // reordered or shortened after wiring.
    const int index = static_cast<int>(i);
    track(button->onClick().Subscribe([this, index](UiButton&) {
      Select(index);
      onChanged.Raise(index);
    }));
  }
}

void UIHeroCustomizationScreen::UITabPanel::Read(const ComponentConfig& config) {
  // Makes a slot for each possible tab; those that stay empty are removed in Awake.
  buttons.resize(MAX_GENDER_TABS);
  for (int i = 0; i < MAX_GENDER_TABS; ++i) {
    ReadComponentReference(config, "genderButton" + std::to_string(i), buttons[static_cast<std::size_t>(i)],
                           "custom button");
  }
}

void UIHeroCustomizationScreen::Awake() {
  UICanvasController::Awake();
  // Must run before Wire, which fixes each tab's index. The position left after this is the body
  // type passed to the provider and the number in the label's key: if only genderButton1 is
  // missing, genderButton2 becomes type 1.
  std::erase_if(genderPanel.buttons, [](const Weak<UICustomButton>& button) { return !button; });
  const Tracker track = [this](Subscription subscription) { Track(std::move(subscription)); };
  genderPanel.Wire(track);
  Track(genderPanel.onChanged.Subscribe([this](int index) {
    // A new body type starts from its own default look, replacing the colours, face and hair
    // chosen so far.
    if (provider_) SetupSkin(provider_->GetDefaultSkinData(index));
    ScreenSounds::Play(runtime(), buttonClip);
  }));
  // Pairs each chooser with the skin field it edits, so one handler, OnParamChanged, serves all
  // four.
  const std::pair<CustomizationParam*, int Data::Hero::Skin::*> params[] = {{&bodyColor, &Data::Hero::Skin::bodyColor},
                                                                            {&face, &Data::Hero::Skin::faceType},
                                                                            {&hair, &Data::Hero::Skin::hairType},
                                                                            {&hairColor, &Data::Hero::Skin::hairColor}};
  for (const auto& [param, field] : params) {
    param->Wire(track);
    Track(param->onChanged.Subscribe([this, field = field](int index) { OnParamChanged(field, index); }));
  }
  // The actions wired this way play the click sound themselves; close is wired separately below
  // because its handler has to add the sound.
  auto wire = [this](const Weak<UIActionButton>& button, void (UIHeroCustomizationScreen::*action)()) {
    if (UIActionButton* widget = button.Get()) {
      Track(widget->onClick().Subscribe([this, action](UiButton&) { (this->*action)(); }));
    }
  };
  wire(startButton, &UIHeroCustomizationScreen::Start);
  wire(renameButton, &UIHeroCustomizationScreen::Rename);
  wire(randomButton, &UIHeroCustomizationScreen::Randomize);
  if (UIActionButton* close = closeButton.Get()) {
    Track(close->onClick().Subscribe([this](UiButton&) {
      ScreenSounds::Play(runtime(), buttonClip);
      Close();
    }));
  }
  if (UiInputField* input = titleInput.Get()) {
    input->maxLength = HeroTitle::MAX_SYMBOLS;
    Track(input->onSubmit.Subscribe([this](UiInputField&, const std::string&) { AcceptTypedTitle(); }));
  }
}

void UIHeroCustomizationScreen::Localize() {
  Runtime& r = runtime();
  if (UiText* text = title.Get()) text->text = Localizator::GetTextByTag(r, TITLE_TAG);
  if (UiInputField* input = titleInput.Get()) input->placeholder = Localizator::GetTextByTag(r, PLACEHOLDER_TAG);
  const std::pair<const Weak<UIActionButton>*, const char*> labels[] = {
      {&startButton, START_TAG}, {&renameButton, RENAME_TAG}, {&randomButton, RANDOM_TAG}, {&closeButton, CLOSE_TAG}};
  for (const auto& [button, tag] : labels) {
    if (UIActionButton* widget = button->Get()) widget->SetText(Localizator::GetTextByTag(r, tag));
  }
  // The body type tabs' labels, "skin.type0", "skin.type1", ...
  for (std::size_t i = 0; i < genderPanel.buttons.size(); ++i) {
    // The panel stores the tabs as UICustomButton, while the label is set through UIActionButton;
    // a tab of another kind keeps the look it has.
    if (auto* tab = dynamic_cast<UIActionButton*>(genderPanel.buttons[i].Get())) {
      tab->SetText(Localizator::GetTextByTag(r, std::string(TYPE_TAG_PREFIX) + std::to_string(i)));
    }
  }
  for (CustomizationParam* param : {&bodyColor, &face, &hair, &hairColor}) {
    if (UIParamField* field = param->paramField.Get()) field->SetTitle(Localizator::GetTextByTag(r, param->key));
  }
}

// The provider is stored before SetupSkin, which returns early without it. The accepted name is
// cleared along with the field, so a name from an earlier showing cannot reach onConfirm.
void UIHeroCustomizationScreen::Show(HeroCustomizationProvider& provider) {
  provider_ = &provider;
  titleText_.clear();
  Localize();  // first: the placeholder shows when the text is set
  if (UiInputField* input = titleInput.Get()) input->SetText("");
  SetupSkin(provider.GetDefaultSkinData(0));
  UICanvasController::Show();
}

// Replaces the whole look. The counts must be set before Apply, because the choosers clamp against
// them, and those for face and hair depend on the new body type.
void UIHeroCustomizationScreen::SetupSkin(const Data::Hero::Skin& skin) {
  if (!provider_) return;
  skin_ = skin;
  bodyColor.SetMaxCount(provider_->bodyColorCount());
  face.SetMaxCount(provider_->GetFaceCount(skin_.type));
  hair.SetMaxCount(provider_->GetHairCount(skin_.type));
  hairColor.SetMaxCount(provider_->hairColorCount());
  Apply();
}

// Brings the widgets, skin_ and the preview to the same look. If hairType is 6 and the body type
// has 4 hairs, the chooser settles on index 3, the read-back stores 3 in skin_, and the provider
// receives 3. The body type itself is taken as it stands, without a read-back.
void UIHeroCustomizationScreen::Apply() {
  genderPanel.Select(skin_.type);
  bodyColor.Select(skin_.bodyColor);
  face.Select(skin_.faceType);
  hair.Select(skin_.hairType);
  hairColor.Select(skin_.hairColor);
  // A stored index beyond the choices shows as the chooser's nearest choice; keep the two equal.
  skin_.bodyColor = bodyColor.currentIndex();
  skin_.faceType = face.currentIndex();
  skin_.hairType = hair.currentIndex();
  skin_.hairColor = hairColor.currentIndex();
  // Comes last so that the preview gets the clamped indices.
  if (provider_) provider_->Setup(skin_);
}

// The chooser has already moved itself when this runs; Apply selects it again with the same index,
// which is harmless as Select raises nothing.
void UIHeroCustomizationScreen::OnParamChanged(int Data::Hero::Skin::*field, int index) {
  skin_.*field = index;
  Apply();
  ScreenSounds::Play(runtime(), buttonClip);
}

// Takes the same two steps as a tab's click handler, so the default look is loaded by the
// onChanged subscription from Awake.
void UIHeroCustomizationScreen::SelectGender(int index) {
  genderPanel.Select(index);
  genderPanel.onChanged.Raise(index);
}

void UIHeroCustomizationScreen::Randomize() {
  if (provider_) SetupSkin(provider_->GetRandomSkinData());
  ScreenSounds::Play(runtime(), buttonClip);
}

void UIHeroCustomizationScreen::Rename() {
  if (UiInputField* input = titleInput.Get()) input->Activate();
  ScreenSounds::Play(runtime(), buttonClip);
}

// Combines the field's text with the last accepted name through HeroTitle::Accept, then writes the
// result back, so the field shows exactly the name that onConfirm would carry.
void UIHeroCustomizationScreen::AcceptTypedTitle() {
  UiInputField* input = titleInput.Get();
  if (!input) return;
  titleText_ = HeroTitle::Accept(input->text(), titleText_);
  input->SetText(titleText_);
}

// Hands over the look and name but does not close the screen; what follows is up to the listeners
// of onConfirm.
void UIHeroCustomizationScreen::Start() {
  // The name typed but not yet submitted counts too.
  AcceptTypedTitle();
  if (UiInputField* input = titleInput.Get()) input->Deactivate();
  ScreenSounds::Play(runtime(), buttonClip);
  onConfirm.Raise(skin_, titleText_);
}

void UIHeroCustomizationScreen::Update(float deltaTime) {
  const UiInputField* input = titleInput.Get();
  // The old value must be saved before editing_ is overwritten. If the keyboard is active in one
  // update and gone in the next, that second update has editing_ false and editedLastFrame_ true,
  // so focus handling resumes one update later.
  editedLastFrame_ = editing_;
  editing_ = input && input->keyboardActive();
  // Runs after the flags are set, so the base class's work in this update sees their current
  // values through handlesFocus.
  UICanvasController::Update(deltaTime);
}

bool UIHeroCustomizationScreen::handlesFocus() const { return !editing_ && !editedLastFrame_; }

// While the name is edited, or the screen is still moving in or out, the back key does not close
// it.
bool UIHeroCustomizationScreen::handleEscapeButton() const {
  return !editing_ && !Playing(appearAnimation) && !Playing(disappearAnimation);
}

void UIHeroCustomizationScreen::OnEscapeButton() {
  ScreenSounds::Play(runtime(), buttonClip);
  Close();
}

void UIHeroCustomizationScreen::Configure(const ComponentConfig& config) {
  UICanvasController::Configure(config);
  const JsonReader& f = config.fields();
  buttonClip = f.String("buttonClip", buttonClip);
  ReadComponentReference(config, "title", title, "text");
  ReadComponentReference(config, "titleInput", titleInput, "input field");
  ReadComponentReference(config, "startButton", startButton, "action button");
  ReadComponentReference(config, "renameButton", renameButton, "action button");
  ReadComponentReference(config, "closeButton", closeButton, "action button");
  ReadComponentReference(config, "randomButton", randomButton, "action button");
  // The tab list gets its fixed slots here and is compacted in Awake, so Configure has to come
  // first.
  genderPanel.Read(config);
  bodyColor.Read(config, "bodyColor");
  face.Read(config, "face");
  hair.Read(config, "hair");
  hairColor.Read(config, "hairColor");
}

}  // namespace lf
