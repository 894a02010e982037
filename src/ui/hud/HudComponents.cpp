// The heads-up display's component names.
#include "ui/hud/HudComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "ui/hud/UICoinsView.h"
#include "ui/hud/UIEquipmentConditionPanel.h"
#include "ui/hud/UIHeroDialogView.h"
#include "ui/hud/UIHeroInfoPanel.h"
#include "ui/hud/UIHudScreen.h"
#include "ui/hud/UIJoystick.h"
#include "ui/hud/UIKeyHints.h"
#include "ui/hud/UIQuickSlotButton.h"
#include "ui/hud/UIQuickSlotsPanel.h"
#include "ui/hud/UIScenarioInfoPanel.h"

namespace lf {

// Ties each type to the string that templates name it by. The strings are written out and not
// derived from the types, so a class can be renamed without touching templates, while changing a
// string breaks the templates that use it. A further display component is added with its header
// above and a line here.
void RegisterHudComponents(ComponentRegistry& registry) {
  registry.Register<UIHudScreen>("UIHudScreen");
  registry.Register<UIJoystick>("UIJoystick");
  registry.Register<UIQuickSlotsPanel>("UIQuickSlotsPanel");
  registry.Register<UIQuickSlotButton>("UIQuickSlotButton");
  registry.Register<UIHeroInfoPanel>("UIHeroInfoPanel");
  registry.Register<UIScenarioInfoPanel>("UIScenarioInfoPanel");
  registry.Register<UICoinsView>("UICoinsView");
  registry.Register<UIEquipmentConditionPanel>("UIEquipmentConditionPanel");
  registry.Register<UIHeroDialogView>("UIHeroDialogView");
  registry.Register<UIKeyHints>("UIKeyHints");
}

}  // namespace lf
