// Opening the trade or repair screen from the command line.
#include "trade/TradeScreenLauncher.h"

#include "hero/controller/HeroController.h"
#include "level/controller/LevelPlayerController.h"
#include "level/rooms/Location.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "trade/RepairController.h"
#include "trade/TraderController.h"
#include "ui/hud/UIHudScreen.h"

namespace lf {

namespace {

// Where the hero stands to talk: this far in front of the townsperson.
constexpr float TALK_DISTANCE = 1.6f;

}  // namespace

// An exact, case-sensitive match. Open compares against the same two names, so a new screen has to
// be added in both places.
bool TradeScreenLauncher::Known(std::string_view name) { return name == "trade" || name == "repair"; }

TradeScreenLauncher* TradeScreenLauncher::Start(Runtime& runtime, std::string name) {
  Node* node = runtime.scene().CreateNode("TradeScreenLauncher");
  runtime.DontDestroyOnLoad(*node);
  TradeScreenLauncher* launcher = node->AddComponent<TradeScreenLauncher>();
  launcher->screen = std::move(name);
  return launcher;
}

void TradeScreenLauncher::Update(float /*deltaTime*/) {
  if (done_) return;
  Runtime& r = runtime();
  // Unscaled time keeps the wait the same length when the game's time scale is slowed or stopped.
  waited_ += r.time().unscaledDeltaTime;
  const UIHudScreen* hud = r.FindComponent<UIHudScreen>();
  if ((hud && hud->show()) || waited_ >= waitForDisplay) {
    // Set before opening, so a scene without a trader or repairer gives one warning instead of one
    // per frame.
    done_ = true;
    Open();
  }
}

void TradeScreenLauncher::Open() {
  Runtime& r = runtime();
  ServiceCitizenController* service = nullptr;
  if (screen == "trade") service = r.FindComponent<TraderController>();
  if (screen == "repair") service = r.FindComponent<RepairController>();
  HeroController* hero = r.FindComponent<HeroController>();
  // A citizen that has not joined a location counts as missing, since the hero could not be placed
  // there.
  Location* location = service ? service->location() : nullptr;
  if (!service || !hero || !location) {
    Log::Warning("--screen " + screen + ": the scene has no " + (screen == "trade" ? "trader" : "repairer") +
                 " with a hero beside them");
    return;
  }
  const Node& partner = service->node();
  // Without this service the hero stays in place but is still turned and served.
  if (LevelPlayerController* player = r.Service<LevelPlayerController>()) {
    player->InitLocation(*location, partner.position() + partner.forward() * TALK_DISTANCE, hero->rotation());
  }
  // Comes after the move, because the direction to the partner depends on where the hero now
  // stands.
  hero->LookAt(partner.position());
  // Skips the conversation and enters the service directly.
  service->Serve(*hero);
}

}  // namespace lf
