/*
 * Gathers the registration calls of the town, townsfolk, animals, dialogs and dialog screen into
 * one function, so a caller needs just the registry.
 */
#include "town/TownRegistration.h"

#include "dialogs/DialogController.h"
#include "npcs/NpcComponents.h"
#include "npcs/animals/AnimalComponents.h"
#include "town/TownController.h"
#include "ui/dialog/UIDialogScreen.h"

namespace lf {

void RegisterTownAndNpcComponents(ComponentRegistry& registry) {
  RegisterTownComponents(registry);
  RegisterNpcComponents(registry);
  RegisterAnimalComponents(registry);
  RegisterDialogComponents(registry);
  RegisterDialogScreenComponents(registry);
}

}  // namespace lf
