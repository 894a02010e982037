/*
 * Apply works on a temporary GameResources: it creates the holder, loads, changes and saves
 * through it, then removes it, so this patch leaves no holder behind for the next scene. A start
 * with no stored game, an unreadable one or a completed dungeon sets no skin but still counts as
 * applied.
 */
#include "core/save/DefaultSkinPatch.h"

#include "core/save/GameResources.h"
#include "hero/skin/HeroSkinConfig.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"

namespace lf {

void DefaultSkinPatch::Configure(const ComponentConfig& config) {
  Patch::Configure(config);
  skinConfig = config.fields().String("skinConfig", skinConfig);
}

void DefaultSkinPatch::Apply() {
  if (applied()) return;
  GameResources* resources = GameResources::Instantiate(runtime());
  if (resources->hasSavedData() && resources->Load()) {
    Data::Dungeon& dungeon = resources->data.dungeon();
    if (dungeon.stage != Data::Dungeon::Stage::Completed && !dungeon.heroes.empty()) {
      JsonErrors errors;
      auto skins = runtime().resources().Load<HeroSkinConfig>(skinConfig, errors);
      if (skins) {
        dungeon.hero().skin = skins->DefaultSkin(0);
        resources->Save();
      } else {
        // Without the catalogue the migration can't be done; try again at the next start.
        Log::Error(errors.First());
        // The holder survives scene loads, so this early return has to remove it too.
        resources->Remove();
        return;
      }
    }
  }
  SetApplied(true);
  resources->Remove();
}

}  // namespace lf
