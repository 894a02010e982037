/*
 * Fills a component registry with every group of components the program uses, by calling one
 * registration function per group. GameApp::Setup runs it once, before it creates the runtime,
 * which is given the same registry. The game's own groups and those of the development scenes are
 * registered together, whatever the command line says.
 */
#include "app/RegisterComponents.h"

#include "core/scenes/CoreComponents.h"
#include "core/scenes/TextContent.h"
#include "creatures/registration/CreatureComponents.h"
#include "dev/arena/ArenaController.h"
#include "dev/levelpreview/LevelPreviewController.h"
#include "dev/roompreview/RoomPreviewController.h"
#include "level/controller/LevelController.h"
#include "level/mechanisms/MechanismComponents.h"
#include "level/rooms/LevelComponents.h"
#include "dev/sandbox/SandboxController.h"
#include "game/menu/MainMenuController.h"
#include "game/settings/SettingsController.h"
#include "game/statistics/FinalController.h"
#include "ui/menu/MenuScreenComponents.h"
#include "game/music/SceneMusic.h"
#include "game/player/PlayerController.h"
#include "hero/appearance/AppearanceComponents.h"
#include "hero/controller/HeroComponents.h"
#include "loot/world/LootComponents.h"
#include "platform/animation_nodes/AnimatorComponent.h"
#include "platform/colliders/ColliderComponent.h"
#include "platform/nav_agents/NavAgent.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "presentation/animations/ElementAnimation.h"
#include "presentation/bars/BarComponents.h"
#include "presentation/camera/CameraComponents.h"
#include "presentation/effects/HitEffect.h"
#include "presentation/fx/FxComponents.h"
#include "presentation/preview/PreviewComponents.h"
#include "scenarios/triggers/TriggerComponents.h"
#include "supplies/HeroSupplies.h"
#include "town/TownRegistration.h"
#include "trade/TradeComponents.h"
#include "presentation/sound/SoundComponents.h"
#include "presentation/timeline/VideoMountEffect.h"
#include "ui/map/MapComponents.h"
#include "ui/registration/UiScreenComponents.h"
#include "units/registration/UnitComponents.h"

namespace lf {

// Adds to the caller's registry and keeps no state here. A new group needs its header included
// above and its call in this list; nothing is discovered automatically.
void RegisterGameComponents(ComponentRegistry& registry) {
  RegisterAnimatorComponents(registry);
  RegisterAppearanceComponents(registry);
  // Development groups such as this one, the previews and the sandbox are registered
  // unconditionally, because the scene to start is chosen by name at run time.
  RegisterArenaComponents(registry);
  RegisterBarComponents(registry);
  RegisterCameraComponents(registry);
  RegisterColliderComponents(registry);
  RegisterNavComponents(registry);
  RegisterCoreComponents(registry);
  RegisterCreatureComponents(registry);
  RegisterEffectComponents(registry);
  RegisterFxComponents(registry);
  RegisterElementAnimationComponents(registry);
  RegisterHeroComponents(registry);
  RegisterLevelComponents(registry);
  RegisterLevelControllerComponents(registry);
  RegisterMechanismComponents(registry);
  RegisterLevelPreviewComponents(registry);
  RegisterLootComponents(registry);
  RegisterMapComponents(registry);
  RegisterPlayerComponents(registry);
  RegisterMusicComponents(registry);
  RegisterMenuComponents(registry);
  RegisterMenuScreenComponents(registry);
  RegisterSettingsComponents(registry);
  RegisterStatisticComponents(registry);
  RegisterPreviewComponents(registry);
  // Registered in headless runs too: Setup gives those a render scene over a null renderer, so the
  // same scenes can be loaded without a window.
  RegisterRenderComponents(registry);
  RegisterRoomPreviewComponents(registry);
  RegisterScenarioTriggerComponents(registry);
  RegisterSandboxComponents(registry);
  RegisterSoundComponents(registry);
  RegisterSupplyComponents(registry);
  RegisterTimelineComponents(registry);
  RegisterTextContentComponents(registry);
  RegisterTownAndNpcComponents(registry);
  RegisterTradeComponents(registry);
  RegisterUiComponents(registry);
  RegisterUiScreenComponents(registry);
  RegisterUnitComponents(registry);
}

}  // namespace lf
