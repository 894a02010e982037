// The player controller: controls to the hero, the hero's state to the display, screens, pause,
// quick slots, placing and the camera.
#include "game/player/PlayerController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/scenes/Game.h"
#include "creatures/controller/CreatureController.h"
#include "creatures/view/CreatureView.h"
#include "game/player/PlayerScreens.h"
#include "hero/controller/HeroController.h"
#include "hero/skills/HeroSkill.h"
#include "hero/skills/HeroSkillsController.h"
#include "level/rooms/Location.h"
#include "level/rooms/Room.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "presentation/camera/FollowingCamera.h"
#include "scenarios/base/RoomScenario.h"
#include "ui/screens/UIDefeatScreen.h"
#include "ui/screens/UIPauseScreen.h"

namespace lf {

// Joins the hero, the display, the modal screens and the camera. Awake offers this component as
// the floor driver's player side; Init then binds the screens and the hero's events, and
// InitLocation or Relocate puts the hero into a location. From there, control calls pass through
// playing() to the hero, while the hero's events come back to update the display or open a screen.
// Open screens, the defeat state and the running attention and boss timers all make screenOpen()
// true, which shuts the controls out until they end.
void PlayerController::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  display_.notificationRate = f.Float("notificationRate", display_.notificationRate);
  speechTime = f.Float("speechTime", speechTime);
  resurrectDelay = f.Float("resurrectDelay", resurrectDelay);
  bossIntroMaxTime = f.Float("bossIntroMaxTime", bossIntroMaxTime);
}

void PlayerController::Awake() {
  // The floor driver finds its player side as a service when it starts.
  runtime().SetService<LevelPlayerController>(this);
  display_.Bind(runtime());
}

void PlayerController::OnDestroy() {
  // Cleared just when it is still this instance, so a successor that has already registered keeps
  // its place.
  if (runtime().Service<LevelPlayerController>() == this) runtime().SetService<LevelPlayerController>(nullptr);
  // The handlers capture this, so the subscriptions are dropped before the controller goes away.
  heroEvents_.Clear();
  screenEvents_.Clear();
  pauseEvents_.Clear();
  scenarioEvents_.Clear();
  bossEvents_.Clear();
}

PlayerScreens* PlayerController::screens() {
  // The screens may be installed after Init (a scene part loaded later): bound on first use.
  PlayerScreens* seam = runtime().Service<PlayerScreens>();
  // Resubscribes just when the service has changed. Calling this often is therefore cheap, and
  // handlers neither pile up on the same screens nor stay tied to replaced ones.
  if (seam != boundScreens_) {
    boundScreens_ = seam;
    screenEvents_.Clear();
    if (seam) {
      screenEvents_.Add(seam->onPausingScreen.Subscribe([this](bool shown) { Game::SetPause(runtime(), shown); }));
      screenEvents_.Add(seam->onScreenClosed.Subscribe([this] {
        seamScreenOpen_ = false;
        ScreenClosed();
      }));
    }
  }
  return seam;
}

bool PlayerController::OpenScreen(const std::function<bool(PlayerScreens&)>& show) {
  PlayerScreens* seam = screens();
  if (!seam) return false;
  // Open before it is shown: a screen may close again within its Show.
  seamScreenOpen_ = true;
  const bool shown = show(*seam);
  // Nothing appeared, so no closing event will come to lower the flag; left up, it would keep
  // screenOpen() true and the controls blocked.
  if (!shown) seamScreenOpen_ = false;
  return shown;
}

// ---- binding -------------------------------------------------------------------------------

void PlayerController::BindScreens() {
  if (screensBound_) return;
  screensBound_ = true;
  // Screens and the camera rig are found in the scene unless set before Init.
  if (!followingCamera) followingCamera = runtime().FindComponent<FollowingCamera>(true);
  if (UIPauseScreen* pause = pauseScreen ? pauseScreen.Get() : runtime().FindComponent<UIPauseScreen>(true)) {
    BindPauseScreen(*pause);
  }
  if (!defeatScreen) defeatScreen = runtime().FindComponent<UIDefeatScreen>(true);
  screens();
}

void PlayerController::BindPauseScreen(UIPauseScreen& pause) {
  pauseScreen = &pause;
  // Binding again replaces the former handlers, so a second pause screen does not leave the first
  // one steering the pause.
  pauseEvents_.Clear();
  pauseEvents_.Add(pause.onAppear.Subscribe([this](UIController&) {
    pauseShown_ = true;
    Game::SetPause(runtime(), true);
  }));
  pauseEvents_.Add(pause.onDisappear.Subscribe([this](UIController&) {
    pauseShown_ = false;
    Game::SetPause(runtime(), false);
  }));
  pauseEvents_.Add(pause.onResumeClicked.Subscribe([this](UIPauseScreen& screen) {
    Game::SetPause(runtime(), false);
    screen.Close();
  }));
  pauseEvents_.Add(pause.onQuitClicked.Subscribe([this](UIPauseScreen& screen) {
    // Time runs again before the hiding starts, and onQuit is raised from Hide's callback rather
    // than at the click.
    Game::SetPause(runtime(), false);
    screen.Hide([this] { onQuit.Raise(); });
  }));
}

void PlayerController::BindDefeatScreen(UIDefeatScreen& defeat) { defeatScreen = &defeat; }

void PlayerController::Init(Node& hero) {
  // Comes first because it finds the camera rig that is told about the hero two lines below.
  BindScreens();
  heroNode_ = &hero;
  if (FollowingCamera* camera = followingCamera.Get()) camera->Init(hero);
  // Init may run again for another hero; without this the old hero's events would still reach the
  // display.
  heroEvents_.Clear();
  if (HeroController* controller = hero.GetComponent<HeroController>()) BindHero(*controller);
}

void PlayerController::BindHero(HeroController& hero) {
  hero_ = &hero;
  heroEvents_.Add(hero.onHealthUpdated.Subscribe([this](UnitController&, float rate) { display_.SetHealthRate(rate); }));
  heroEvents_.Add(hero.onEnergyUpdated.Subscribe([this](HeroController&, float rate) { display_.SetEnergyRate(rate); }));
  heroEvents_.Add(hero.onInteractableElementUpdated.Subscribe([this](InteractableElement* element) {
    // With no element in reach the display gets nullopt, otherwise the element's kind of
    // interaction.
    display_.SetUseButton(element ? std::optional<InteractionType>(element->interactionType()) : std::nullopt);
  }));
  heroEvents_.Add(hero.onDied.Subscribe([this](UnitController&) {
    display_.StopWarnings();
    ShowDefeat();
  }));
  heroEvents_.Add(hero.onDialog.Subscribe([this](HeroController& self, Node& partner) {
    StopHero();
    self.Look(partner.position());
    // The camera turns to the partner just when the dialog really opened; otherwise no closing
    // would follow to release it again.
    if (OpenScreen([&](PlayerScreens& seam) { return seam.ShowDialog(self, partner); })) {
      if (FollowingCamera* camera = followingCamera.Get()) camera->Focus(partner);
    }
  }));
  heroEvents_.Add(hero.onTrade.Subscribe([this](HeroController& self, Node& trader) {
    StopHero();
    OpenScreen([&](PlayerScreens& seam) { return seam.ShowTrade(self.inventory(), trader); });
  }));
  heroEvents_.Add(hero.onRepair.Subscribe([this](HeroController& self) {
    StopHero();
    OpenScreen([&](PlayerScreens& seam) { return seam.ShowRepair(self.inventory()); });
  }));
  heroEvents_.Add(hero.onRelocate.Subscribe([this](HeroController&) {
    StopHero();
    // The display stays closed while the hero is moved; Relocate shows it again once the hero is
    // placed.
    CloseHud();
  }));
  heroEvents_.Add(hero.onSay.Subscribe([this](HeroController&, const std::string& content) {
    display_.SetSpeech(content, speechTime);
  }));
  heroEvents_.Add(hero.onRest.Subscribe([this](HeroController&) {
    StopHero();
    OpenScreen([this](PlayerScreens& seam) {
      // The recovery is handed over as a callback, so the rest screen picks the moment. The hero
      // is looked up again then, as it may be gone by that time.
      return seam.ShowRest([this] {
        if (HeroController* rested = hero_.Get()) {
          // Full energy, whatever the hero's limit is (not a fixed amount).
          rested->RestoreHealthRate(1.0f);
          rested->RestoreEnergy(rested->maxEnergy());
        }
      });
    });
  }));
  heroEvents_.Add(hero.onGetAttention.Subscribe([this](Node& target, float time) { Attention(target, time); }));
  heroEvents_.Add(hero.onEquipmentConditionChanged.Subscribe([this](int, float) { UpdateEquipmentConditions(); }));
  // A level-up blinks the button to draw the eye; OnHudAppear refreshes the same button without
  // blinking.
  heroEvents_.Add(hero.onLevelUp.Subscribe([this](HeroController&) { RefreshStatsPoints(true); }));
  if (HeroSkillsController* skills = hero.skillsController()) {
    heroEvents_.Add(skills->onSkillUpdated.Subscribe([this](HeroSkillsController&, HeroSkill* skill) {
      display_.SetSkillButton(skill && skill->available(), skill ? skill->progress() : 0.0f);
    }));
  }
  // The backpack's change event drives the quick slots, so a stack picked up or used elsewhere
  // shows on the buttons too.
  heroEvents_.Add(hero.inventory().onInventoryUpdated.Subscribe([this](HeroInventoryController&) { UpdateQuickSlots(); }));
  // The events report changes alone, so the starting values are pushed once here. A dead hero is
  // left out; InitLocation shows the defeat for it.
  if (hero.alive()) Refresh();
}

void PlayerController::Refresh() {
  HeroController* h = hero_.Get();
  if (!h) return;
  UpdateQuickSlots();
  UpdateEquipmentConditions();
  RefreshSkillButton();
  display_.SetHealthRate(h->healthRate());
  display_.SetEnergyRate(h->energyRate());
  display_.SetCoins(h->inventory().GetCoins());
}

// ---- placing -------------------------------------------------------------------------------

void PlayerController::InitLocation(Location& location, const glm::vec3& position, const glm::quat& rotation) {
  Node* node = heroNode_.Get();
  if (!node) return;
  if (HeroController* h = hero_.Get()) {
    h->InitLocation(location, position, rotation);
    // Subscribed before PlaceInLocation hands the hero to the location, so the scenario's events
    // are already being heard by then.
    WatchScenario(location);
  } else {
    node->SetPosition(position);
    node->SetRotation(rotation);
  }
  PlaceInLocation(location);
  const HeroController* h = hero_.Get();
  // A hero restored already dead raises no new onDied here, so the defeat is started from this
  // check. A node without a HeroController counts as alive.
  if (!h || h->alive()) {
    ShowHud();
  } else {
    ShowDefeat();
  }
}

// Moves the hero without watching the scenario anew or testing for death, unlike InitLocation; the
// display is shown in either case.
void PlayerController::Relocate(Location& location, const glm::vec3& position, const glm::quat& rotation) {
  Node* node = heroNode_.Get();
  if (!node) return;
  if (HeroController* h = hero_.Get()) {
    h->Relocate(position, rotation);
  } else {
    node->SetPosition(position);
    node->SetRotation(rotation);
  }
  PlaceInLocation(location);
  ShowHud();
}

void PlayerController::PlaceInLocation(Location& location) {
  // Not tested here: both callers return early when the hero's node is missing, and a new caller
  // must do the same.
  Node* node = heroNode_.Get();
  location_ = &location;
  location.SetHero(*node);
  const HeroController* h = hero_.Get();
  // Without hero data the floor index already on display is kept, and just the title changes.
  display_.UpdateFloor(location.title(), h && h->data() ? h->data()->location.level : display_.state().floorIndex);
  if (FollowingCamera* camera = followingCamera.Get()) camera->Reset();
}

void PlayerController::Localize() {
  // The title is asked for again to get the current language's text; the floor index stays as it
  // was.
  if (const Location* location = location_.Get()) display_.UpdateFloor(location->title(), display_.state().floorIndex);
}

void PlayerController::ShowHud() {
  display_.Show();  // a display's appearing calls OnHudAppear
  // Without a display no appearing event will come, so its work is done directly; with one,
  // calling it here as well would run it twice.
  if (!display_.hud()) OnHudAppear();
}

void PlayerController::CloseHud() { display_.Close(); }

void PlayerController::OnHudAppear() {
  if (FollowingCamera* camera = followingCamera.Get()) camera->Release();
  RefreshStatsPoints(false);
}

void PlayerController::ScreenClosed() {
  // The display shows itself again when the screen over it closes; without one it is as if it had.
  if (!display_.hud()) OnHudAppear();
}

// ---- screens -------------------------------------------------------------------------------

bool PlayerController::screenOpen() const {
  const UIPauseScreen* pause = pauseScreen.Get();
  const UIDefeatScreen* defeat = defeatScreen.Get();
  // A timer at or above 0 is running and -1 means idle, so even a timer of exactly 0 still blocks
  // the controls until its Update step.
  return pauseShown_ || defeatShown_ || seamScreenOpen_ || attentionTimer_ >= 0.0f || bossIntroTimer_ >= 0.0f ||
         (pause && pause->show()) ||
         (defeat && defeat->show());
}

bool PlayerController::playing() const {
  const HeroController* h = hero_.Get();
  // A bare node without a HeroController may still count as playing, which is why the control
  // methods test the hero for themselves.
  if (!heroNode_ || (h && !h->alive())) return false;
  return display_.state().shown && runtime().timeScale() > 0.0f && !screenOpen();
}

void PlayerController::StopHero() {
  if (HeroController* h = hero_.Get()) h->Move(glm::vec3(0.0f));
}

void PlayerController::ShowDefeat() {
  // Death can be reported by onDied and again by InitLocation; the flag lets the first report
  // through and drops the rest.
  if (defeatShown_) return;
  defeatShown_ = true;
  display_.StopWarnings();
  if (UIDefeatScreen* defeat = defeatScreen.Get()) {
    defeat->Show([this] { ResurrectHero(); });
  } else {
    // With no defeat screen to wait for, Update brings the hero back after the delay. A negative
    // delay becomes 0, since below 0 would mean the timer is idle and the hero would stay dead.
    resurrectTimer_ = std::max(resurrectDelay, 0.0f);
  }
}

void PlayerController::ResurrectHero() {
  // Whole again, in the town (the hero loads it); the defeat screen goes with this scene.
  if (HeroController* h = hero_.Get(); h && !h->alive()) h->Resurrect();
}

void PlayerController::Attention(Node& target, float time) {
  StopHero();
  if (HeroController* h = hero_.Get()) h->Look(target.position());
  if (FollowingCamera* camera = followingCamera.Get()) camera->Focus(target);
  // The cutscene opens without a title and does not go through OpenScreen: the timer, not
  // seamScreenOpen_, is what marks it as open.
  if (PlayerScreens* seam = screens()) seam->ShowCutscene({});
  // A negative time is raised to 0, so the attention still ends through Update; a negative timer
  // would look idle and leave the camera on the target.
  attentionTimer_ = std::max(time, 0.0f);
}

void PlayerController::EndAttention() {
  // Set to idle first, so that screenOpen() no longer counts the attention while the steps below
  // bring the display back.
  attentionTimer_ = -1.0f;
  if (PlayerScreens* seam = screens()) seam->CloseCutscene();
  // The display may have stayed up under no cutscene screen: the camera comes back all the same.
  if (FollowingCamera* camera = followingCamera.Get()) camera->Release();
  ScreenClosed();
}

void PlayerController::Update(float deltaTime) {
  display_.Tick(deltaTime);
  // Coins change in many ways (picked up, paid, sold) and raise no event of their own.
  if (HeroController* h = hero_.Get()) display_.SetCoins(h->inventory().GetCoins());
  if (attentionTimer_ >= 0.0f) {
    // With 0.02 left and steps of 0.016, the timer goes to 0.004 and then to -0.012, so the second
    // step ends it.
    attentionTimer_ -= deltaTime;
    if (attentionTimer_ < 0.0f) EndAttention();
  }
  if (bossIntroTimer_ >= 0.0f) {
    bossIntroTimer_ -= deltaTime;
    if (bossIntroTimer_ < 0.0f) EndBossIntro();
  }
  if (resurrectTimer_ >= 0.0f) {
    // Unscaled, so the hero returns even while the game's time stands still.
    resurrectTimer_ -= runtime().time().unscaledDeltaTime;
    if (resurrectTimer_ < 0.0f) ResurrectHero();
  }
}

// ---- controls ------------------------------------------------------------------------------

void PlayerController::OnDirectionUpdate(const glm::vec3& vector) {
  HeroController* h = hero_.Get();
  const bool moving = glm::length(vector) > 0.0f;
  // A zero vector passes even when not playing, so a hero can still be stopped after a screen has
  // opened over a walk.
  if (!h || (moving && !playing())) return;
  // Setting off dismisses the hero's speech early instead of waiting for speechTime to run out.
  if (moving && !display_.state().speech.empty()) display_.SetSpeech({}, 0.0f);
  h->Move(vector);
}

void PlayerController::OnScreenDirection(const glm::vec2& direction) {
  // World axes stand in when there is no camera, or when a view axis is too close to vertical to
  // give a floor direction.
  glm::vec3 forward(0.0f, 0.0f, 1.0f), right(1.0f, 0.0f, 0.0f);
  const FollowingCamera* camera = followingCamera.Get();
  const Node* view = camera ? camera->gameCamera.Get() : nullptr;
  if (!view && camera) view = camera->pivot();
  if (view) {
    // Flattened before normalizing, so the camera's tilt does not slow the hero: forward (0, -0.8,
    // 0.6) becomes (0, 0, 0.6) and then (0, 0, 1).
    const glm::vec3 f(view->forward().x, 0.0f, view->forward().z);
    const glm::vec3 r(view->right().x, 0.0f, view->right().z);
    if (glm::length(f) > 1e-3f) forward = glm::normalize(f);
    if (glm::length(r) > 1e-3f) right = glm::normalize(r);
  }
  OnDirectionUpdate(right * direction.x + forward * direction.y);
}

void PlayerController::OnAttackPressed() {
  if (HeroController* h = hero_.Get(); h && playing()) h->Attack();
}

void PlayerController::OnSkillPressed() {
  if (HeroController* h = hero_.Get(); h && playing()) h->UseActiveSkill();
}

void PlayerController::OnUsePressed() {
  // Last: using a door or portal may replace the room and place the hero anew.
  if (HeroController* h = hero_.Get(); h && playing()) h->Interact();
}

void PlayerController::OnInventoryPressed() {
  HeroController* h = hero_.Get();
  if (!h || !playing()) return;
  // The hero would otherwise keep the last walk direction behind the open screen.
  StopHero();
  OpenScreen([h](PlayerScreens& seam) { return seam.ShowInventory(h->inventory()); });
}

void PlayerController::OnStatsPointsPressed() {
  HeroController* h = hero_.Get();
  if (!h || !playing()) return;
  OpenScreen([h](PlayerScreens& seam) { return seam.ShowStatsPoints(h->stats()); });
}

void PlayerController::OnPausePressed() {
  UIPauseScreen* pause = pauseScreen.Get();
  // Tests less than playing() does: a missing hero or a stopped time scale does not keep the pause
  // screen away, but another open screen or a hidden display does.
  if (!pause || screenOpen() || !display_.state().shown) return;
  pause->Show();
}

void PlayerController::OnSlotClicked(int index) {
  HeroController* h = hero_.Get();
  if (!h || !playing()) return;
  quickSlots_.Use(h->inventory(), index);
  UpdateQuickSlots();  // also when the backpack raised no change
}

void PlayerController::OnMoveToPoint(const glm::vec3& point) {
  if (HeroController* h = hero_.Get(); h && playing()) h->MoveTo(point);
}

void PlayerController::OnAttackTarget(const UnitController& target) {
  HeroController* h = hero_.Get();
  if (!h || !playing() || !target.alive()) return;
  const glm::vec3 offset = target.position() - h->position();
  // Squared lengths, height included: with a range of 2, a target 1.5 away gives 2.25 against 4
  // and is struck, while one exactly 2 away is walked to. The walking branch does not attack.
  if (glm::dot(offset, offset) >= h->meleeAttackRange * h->meleeAttackRange) {
    h->MoveTo(target.position());  // out of reach: walk up to it first
    return;
  }
  h->Look(target.position());
  h->Attack();
}

// ---- the display's state -------------------------------------------------------------------

void PlayerController::RefreshSkillButton() {
  const HeroController* h = hero_.Get();
  const HeroSkillsController* skills = h ? h->skillsController() : nullptr;
  const HeroSkill* skill = skills ? skills->activeSkill() : nullptr;
  // Shown as fully charged here; while the skill recharges, onSkillUpdated supplies the real
  // progress.
  display_.SetSkillButton(skill && skill->available(), 1.0f);
}

void PlayerController::RefreshStatsPoints(bool blink) {
  HeroController* h = hero_.Get();
  display_.SetStatsPointsButton(h && h->stats().GetAvailablePoints() > 0, blink);
}

void PlayerController::UpdateQuickSlots() {
  HeroController* h = hero_.Get();
  if (!h) return;
  PlayerHud* hud = display_.hud();
  // Without a picture renderer the buttons keep their plain icons.
  PlayerQuickSlots::IconTarget icon;
  if (hud && h->inventory().drawsPictures()) icon = [hud](int slot) { return hud->QuickSlotIcon(slot); };
  // Update tells whether a slot changed, so the display is not redrawn for a backpack change that
  // leaves the quick slots alone.
  if (quickSlots_.Update(h->inventory(), icon)) display_.SetQuickSlots(quickSlots_);
}

void PlayerController::UpdateEquipmentConditions() {
  HeroController* h = hero_.Get();
  if (!h || !h->data()) return;
  // Slots start at 0, which is what an empty one shows. With four slots and an item of condition
  // 0.5 in slot 2, the list is 0, 0, 0.5, 0.
  std::vector<float> conditions(h->equipmentSlots.size(), 0.0f);
  for (const Data::Hero::Slot& worn : h->data()->equipments) {
    // Stored data may name a slot this hero does not have; writing it would run past the list.
    if (worn.slot < 0 || worn.slot >= static_cast<int>(conditions.size())) continue;
    if (const Data::Item* item = h->inventory().GetItemData(worn.item)) conditions[worn.slot] = item->condition;
  }
  display_.SetEquipmentConditions(std::move(conditions));
}

// ---- scenario feedback ---------------------------------------------------------------------

void PlayerController::WatchScenario(Location& location) {
  // Drops the former room's scenario first, even when the new location is no room or has no
  // scenario, so its events cannot move the panel.
  scenarioEvents_.Clear();
  auto* room = dynamic_cast<Room*>(&location);
  RoomScenario* scenario = room ? room->scenario() : nullptr;
  if (!scenario) return;
  scenarioEvents_.Add(scenario->onStarted.Subscribe([this](RoomScenario& started) {
    if (Node* boss = started.boss()) {
      // With a boss the panel waits: EndBossIntro shows it after the introduction.
      IntroduceBoss(*boss);
    } else {
      display_.SetScenarioPanel(true, 0.0f);
    }
  }));
  scenarioEvents_.Add(scenario->onUpdated.Subscribe([this](RoomScenario&, float progress) {
    display_.SetScenarioPanel(true, progress);
  }));
  scenarioEvents_.Add(scenario->onFinished.Subscribe([this](RoomScenario&) {
    // Must come before the panel is hidden, because EndBossIntro shows it; in the other order a
    // scenario finished during the introduction would leave the panel up.
    if (bossIntroTimer_ >= 0.0f) EndBossIntro();
    display_.SetScenarioPanel(false, display_.state().scenarioProgress);
    scenarioEvents_.Clear();
  }));
}

void PlayerController::IntroduceBoss(Node& boss) {
  StopHero();
  if (HeroController* h = hero_.Get()) h->Look(boss.position());
  if (FollowingCamera* camera = followingCamera.Get()) camera->Focus(boss);
  const CreatureController* creature = boss.GetComponent<CreatureController>();
  if (PlayerScreens* seam = screens()) seam->ShowCutscene(creature ? creature->title() : std::string());
  // The introduction lasts while the boss's emotion plays; bossIntroMaxTime keeps a boss without
  // one (or whose animation never reaches it) from holding the controls for good.
  bossIntroTimer_ = std::max(bossIntroMaxTime, 0.0f);
  bossEvents_.Clear();
  CreatureView* view = creature ? creature->view.Get() : nullptr;
  if (view) {
    bossEvents_.Add(view->onEmotionState.Subscribe([this](CreatureView&, bool emotion) {
      // The event also reports the emotion's start, so just its end counts, and just while the
      // introduction still runs.
      if (!emotion && bossIntroTimer_ >= 0.0f) EndBossIntro();
    }));
  }
}

void PlayerController::EndBossIntro() {
  // Idle first, so screenOpen() stops counting the introduction, and a later emotion event or
  // timer step does not end it twice.
  bossIntroTimer_ = -1.0f;
  bossEvents_.Clear();
  if (PlayerScreens* seam = screens()) seam->CloseCutscene();
  // The progress already on display is kept, since updates may have arrived during the
  // introduction.
  display_.SetScenarioPanel(true, display_.state().scenarioProgress);
  // The display may have stayed up under no cutscene screen: the camera comes back all the same.
  if (FollowingCamera* camera = followingCamera.Get()) camera->Release();
  ScreenClosed();
}

}  // namespace lf
