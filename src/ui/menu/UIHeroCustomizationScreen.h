// The hero customisation shown before a new game: body type tabs, four choosers (skin colour,
// face, hair, hair colour), a random look, the name typed into a field (its rename button focuses
// it for the keyboard and the controller), start and close. Every change is shown on the preview
// hero at once through the provider; start raises onConfirm with the look and the cleaned name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/data/Data.h"
#include "platform/events/Event.h"
#include "platform/scene/Weak.h"
#include "ui/framework/UICanvasController.h"

namespace lf {

class HeroCustomizationProvider;
class UiInputField;
class UiText;
class UIActionButton;
class UICustomButton;
class UIParamField;

class UIHeroCustomizationScreen : public UICanvasController {
 public:
  // Keeps a subscription for as long as the screen lives.
  using Tracker = std::function<void(Subscription)>;

  static constexpr const char* TITLE_TAG = "skin.heading";
  static constexpr const char* PLACEHOLDER_TAG = "skin.titleplaceholder";
  static constexpr const char* START_TAG = "start";
  static constexpr const char* RENAME_TAG = "skin.rename";
  static constexpr const char* RANDOM_TAG = "skin.random";
  static constexpr const char* CLOSE_TAG = "skin.close";
  static constexpr const char* TYPE_TAG_PREFIX = "skin.type";

  // One chooser: its title, previous and next arrows and the shown number (index + 1).
  class CustomizationParam {
   public:
    Event<int> onChanged;
    std::string key;  // localisation key of the chooser's title
    Weak<UICustomButton> prevButton;
    Weak<UICustomButton> nextButton;
    Weak<UIParamField> paramField;

    // Shows i: the previous arrow only when i > 0, the next one only when i < maxCount - 1.
    void Select(int i);
    void SetMaxCount(int count) { maxCount_ = count < 1 ? 1 : count; }
    int currentIndex() const { return currentIndex_; }
    int maxCount() const { return maxCount_; }
    // The arrows select the neighbour and raise onChanged.
    void Wire(const Tracker& track);
    // "<prefix>Key", "<prefix>Prev", "<prefix>Next" (buttons), "<prefix>Field" (a param field).
    void Read(const ComponentConfig& config, const std::string& prefix);

   private:
    int currentIndex_ = 0;
    int maxCount_ = 1;
  };

  // The body type tabs: the selected one is not interactable.
  class UITabPanel {
   public:
    Event<int> onChanged;
    std::vector<Weak<UICustomButton>> buttons;

    void Select(int index);
    int currentIndex() const { return currentIndex_; }
    void Wire(const Tracker& track);
    // "genderButton0" ... "genderButton3".
    void Read(const ComponentConfig& config);

   private:
    int currentIndex_ = 0;
  };

  Event<const Data::Hero::Skin&, const std::string&> onConfirm;

  std::string buttonClip;
  Weak<UiText> title;
  Weak<UiInputField> titleInput;
  Weak<UIActionButton> startButton;
  Weak<UIActionButton> renameButton;
  Weak<UIActionButton> closeButton;
  Weak<UIActionButton> randomButton;
  UITabPanel genderPanel;
  CustomizationParam bodyColor;
  CustomizationParam face;
  CustomizationParam hair;
  CustomizationParam hairColor;

  // Starts from body type 0's default look and an empty name, then shows the screen.
  void Show(HeroCustomizationProvider& provider);
  const Data::Hero::Skin& skin() const { return skin_; }
  // The name as accepted so far ("" until one is typed).
  const std::string& titleText() const { return titleText_; }
  // Relocalises the labels (the language changed while the screen is up).
  void Localize();
  void OnLanguageChanged() override { Localize(); }

  // The actions of the buttons, callable by tests as the buttons call them.
  void SelectGender(int index);
  void Randomize();
  void Rename();
  void Start();

  // "title" (text), "titleInput" (input field), "startButton", "renameButton", "closeButton",
  // "randomButton" (action buttons), the tabs' "genderButton0".., the choosers' "bodyColor...",
  // "face...", "hair...", "hairColor..." keys (see CustomizationParam::Read), "buttonClip", and
  // the screen fields.
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void Update(float deltaTime) override;
  // The typing keys are the field's while it is edited (and on the frame its Enter ends it).
  bool handlesFocus() const override;
  bool handleEscapeButton() const override;
  void OnEscapeButton() override;

 private:
  void SetupSkin(const Data::Hero::Skin& skin);
  void Apply();
  void AcceptTypedTitle();
  void OnParamChanged(int Data::Hero::Skin::*field, int index);

  HeroCustomizationProvider* provider_ = nullptr;  // the scene's preview, which outlives the screen's use
  Data::Hero::Skin skin_;
  std::string titleText_;
  bool editing_ = false;
  bool editedLastFrame_ = false;
};

}  // namespace lf
