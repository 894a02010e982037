// The app's settings behind the settings screen.
#include "game/settings/SettingsController.h"

#include <algorithm>

#include "core/localization/Localizator.h"
#include "game/player/PlayerController.h"
#include "game/settings/DesktopServices.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiCanvas.h"
#include "presentation/sound/SoundManager.h"
#include "ui/hud/UIHudScreen.h"
#include "ui/menu/UISettingsScreen.h"
#include "ui/screens/ScreenSounds.h"
#include "ui/screens/UIPauseScreen.h"

namespace lf {

namespace {

// Each language's name as its speakers write it, by the language's tag.
std::string NativeName(const std::string& tag) {
  if (tag == "ru") return "Русский";
  if (tag == "en") return "English";
  // A tag without a name here is returned as it stands, so a language added to the localisation
  // still shows something on the button.
  return tag;
}

}  // namespace

int SettingsController::StoredControlsSize(const KeyValueStore& store) {
  const int stored = store.GetInt(CONTROLS_KEY, DEFAULT_CONTROLS_SIZE);
  // The store can hold any int, so only an offered size passes: 125 comes back as 125, while 110
  // comes back as 100. ApplyControlsSize divides by this value over 100, so the check also keeps
  // zero out of that division.
  return std::find(CONTROLS_SIZES.begin(), CONTROLS_SIZES.end(), stored) != CONTROLS_SIZES.end()
             ? stored
             : DEFAULT_CONTROLS_SIZE;
}

int SettingsController::NextControlsSize(int size) {
  auto it = std::find(CONTROLS_SIZES.begin(), CONTROLS_SIZES.end(), size);
  if (it == CONTROLS_SIZES.end()) it = std::find(CONTROLS_SIZES.begin(), CONTROLS_SIZES.end(), DEFAULT_CONTROLS_SIZE);
  // The lines above leave a valid position, so this step can reach the end but not pass it. 100
  // gives 125, 150 wraps to 80, and an unlisted 90 is treated as 100 and gives 125.
  ++it;
  return it == CONTROLS_SIZES.end() ? CONTROLS_SIZES.front() : *it;
}

void SettingsController::Start() {
  WireScreens();
  ApplyControlsSize();
}

void SettingsController::WireScreens() {
  if (auto* screen = UICanvasController::Find<UISettingsScreen>(runtime())) {
    // Held weakly and set only when the scene has the screen; otherwise ShowSettings does nothing.
    screen_ = screen;
    Track(screen->onSoundClicked.Subscribe([this](UISettingsScreen&) { ToggleSound(); }));
    Track(screen->onMusicClicked.Subscribe([this](UISettingsScreen&) { ToggleMusic(); }));
    Track(screen->onLanguageClicked.Subscribe([this](UISettingsScreen&) { NextLanguage(); }));
    Track(screen->onControlsSizeClicked.Subscribe([this](UISettingsScreen&) { NextControlsSize(); }));
    Track(screen->onFullscreenClicked.Subscribe([this](UISettingsScreen&) { ToggleFullscreen(); }));
  }
  if (auto* pause = UICanvasController::Find<UIPauseScreen>(runtime())) {
    Track(pause->onSettingsClicked.Subscribe([this](UIPauseScreen&) { ShowSettings(); }));
  }
}

void SettingsController::ShowSettings() {
  if (UISettingsScreen* screen = screen_.Get()) screen->Show(*this);
}

bool SettingsController::sound() const {
  if (const SoundManager* manager = SoundManager::Find(runtime())) return manager->sound();
  return ScreenSounds::soundEnabled(runtime());
}

bool SettingsController::music() const {
  if (const SoundManager* manager = SoundManager::Find(runtime())) return manager->music();
  // Without a sound manager the stored flag answers, and a flag never stored counts as on.
  return runtime().store().GetInt(SoundManager::MUSIC_KEY, 1) > 0;
}

void SettingsController::ToggleSound() { ScreenSounds::SetEnableSound(runtime(), !sound()); }

void SettingsController::ToggleMusic() {
  const bool value = !music();
  if (SoundManager* manager = SoundManager::Find(runtime())) {
    manager->SetEnableMusic(value);
  } else {
    // Written under the key that music() falls back to, so the next toggle sees this value and
    // turns it round.
    runtime().store().SetInt(SoundManager::MUSIC_KEY, value ? 1 : 0);
  }
}

std::string SettingsController::languageName() const {
  const Localizator* localizator = Localizator::Find(runtime());
  if (!localizator) return {};
  for (const Localizator::Language& language : localizator->languages()) {
    if (language.id == localizator->language()) return NativeName(language.tag);
  }
  // Reached when the current language's id is not in the list; the caller then gets an empty name.
  return {};
}

void SettingsController::NextLanguage() {
  Localizator* localizator = Localizator::Find(runtime());
  // Leaving on an empty list also keeps the remainder below from dividing by zero.
  if (!localizator || localizator->languages().empty()) return;
  const int count = static_cast<int>(localizator->languages().size());
  const auto& languages = localizator->languages();
  // Stays 0 when the current language is not listed, so the step then leads to the second entry,
  // or to the first if it is the only one.
  int index = 0;
  for (int i = 0; i < count; ++i) {
    if (languages[static_cast<std::size_t>(i)].id == localizator->language()) index = i;
  }
  // Wraps at the end of the list: with two languages, index 1 gives (1 + 1) % 2 = 0.
  const int next = (index + 1) % count;
  // A refused change ends here, so no label is redone and no listener is told. After an accepted
  // one the screens are relabelled before the event is raised.
  if (!localizator->SetLanguage(languages[static_cast<std::size_t>(next)].id)) return;
  RelocalizeScreens();
  onLanguageChanged.Raise(*this);
}

void SettingsController::RelocalizeScreens() {
  // Every screen, open or not (the display and the pause screen stay up under the settings), then
  // the display's caption, whose title the player controller gives.
  std::vector<UIController*> screens;
  runtime().scene().FindComponents<UIController>(screens, true);
  for (UIController* screen : screens) screen->OnLanguageChanged();
  if (PlayerController* player = runtime().FindComponent<PlayerController>(true)) player->Localize();
}

int SettingsController::controlsSize() const { return StoredControlsSize(runtime().store()); }

void SettingsController::NextControlsSize() {
  // The new size must be stored before ApplyControlsSize runs, because that method takes no
  // argument and reads the size back from the store.
  runtime().store().SetInt(CONTROLS_KEY, NextControlsSize(controlsSize()));
  ApplyControlsSize();
}

void SettingsController::ApplyControlsSize() {
  // The scaling is captured only while the list is empty, before this method has altered a canvas.
  // Capturing it again later would take already scaled values as the base, and the factors would
  // multiply. If no canvas was found, the next call searches again.
  if (controls_.empty()) {
    std::vector<UIHudScreen*> huds;
    runtime().scene().FindComponents<UIHudScreen>(huds, true);
    for (UIHudScreen* hud : huds) {
      if (UiCanvas* canvas = hud->canvasWidget()) {
        controls_.push_back({canvas, canvas->scaling.referenceDpi, canvas->scaling.minimumSize});
      }
    }
  }
  // Fewer reference pixels per inch draw every unit larger; the layout's least size shrinks with
  // them so that a small screen still fits the larger controls.
  const float factor = static_cast<float>(controlsSize()) / 100.0f;
  for (const ScaledCanvas& entry : controls_) {
    if (UiCanvas* canvas = entry.canvas.Get()) {
      // Computed from the captured value, not the canvas's current one, so repeated changes do not
      // add up. A captured 200 becomes 160 at size 125, 250 at size 80, and 200 again at size 100.
      canvas->scaling.referenceDpi = entry.referenceDpi / factor;
      canvas->scaling.minimumSize = entry.minimumSize / factor;
    }
  }
}

bool SettingsController::fullscreenAvailable() const { return runtime().Service<DesktopServices>() != nullptr; }

bool SettingsController::fullscreen() const {
  const DesktopServices* desktop = runtime().Service<DesktopServices>();
  // With a desktop service the window's real state counts; the stored flag is only the fallback,
  // and a missing one means not full screen.
  return desktop ? desktop->fullscreen() : runtime().store().GetInt(FULLSCREEN_KEY, 0) > 0;
}

void SettingsController::ToggleFullscreen() {
  const bool value = !fullscreen();
  // A refused switch returns before the store is touched, so the saved flag does not claim a mode
  // the window did not take. With no service the flag is still saved.
  if (DesktopServices* desktop = runtime().Service<DesktopServices>(); desktop && !desktop->SetFullscreen(value))
    return;
  runtime().store().SetInt(FULLSCREEN_KEY, value ? 1 : 0);
}

void RegisterSettingsComponents(ComponentRegistry& registry) {
  registry.Register<SettingsController>("SettingsController");
}

}  // namespace lf
