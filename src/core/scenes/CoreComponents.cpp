/*
 * Ties six component types to the name strings under which the registry knows them. A string here
 * has to match the name used in the templates, so changing one means changing those templates as
 * well.
 */
#include "core/scenes/CoreComponents.h"

#include "core/localization/Localizator.h"
#include "core/save/DefaultSkinPatch.h"
#include "core/save/GameResources.h"
#include "core/scenes/Boot.h"
#include "core/scenes/QualityConfigure.h"
#include "core/scenes/SceneResources.h"
#include "platform/scene/ComponentRegistry.h"

namespace lf {

void RegisterCoreComponents(ComponentRegistry& registry) {
  registry.Register<Boot>("Boot");
  registry.Register<DefaultSkinPatch>("DefaultSkinPatch");
  registry.Register<GameResources>("GameResources");
  registry.Register<Localizator>("Localizator");
  registry.Register<QualityConfigure>("QualityConfigure");
  registry.Register<SceneResources>("SceneResources");
}

}  // namespace lf
