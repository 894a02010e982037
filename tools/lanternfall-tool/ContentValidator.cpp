/*
 * Runs the content checks one after another and gathers what they find into a single
 * ValidationReport. ValidateContent parses the JSON files first, then builds scenes and templates
 * in a scratch runtime, and then calls the validators of the separate game areas. A failed check
 * does not stop the later ones; a pass that can't load something skips it and relies on another
 * pass to report it. Results arrive either as JsonErrors, which Collect turns into text, or as
 * ready strings that are moved into the report. Scenes, templates and supplies share one runtime,
 * so the build passes destroy what they build.
 */
#include "ContentValidator.h"

#include <functional>
#include <set>

#include "app/RegisterComponents.h"
#include "core/localization/LocalizatorData.h"
#include "core/save/Patch.h"
#include "creatures/registration/CreatureComponents.h"
#include "generation/level/LevelConfigValidation.h"
#include "hero/skin/HeroSkinConfig.h"
#include "items/catalogue/ItemsResources.h"
#include "items/validation/ItemContentValidation.h"
#include "loot/tables/LootTables.h"
#include "quests/QuestValidation.h"
#include "level/roomtemplates/RoomTemplateLibrary.h"
#include "level/roomtemplates/RoomTemplateValidation.h"
#include "platform/animation/AnimatorControllerReader.h"
#include "platform/audio/SoundContent.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Template.h"
#include "platform/store/MemoryStore.h"
#include "scenarios/kinds/ScenarioKinds.h"
#include "scenarios/quest/QuestRoomValidation.h"
#include "supplies/SupplyValidation.h"
#include "town/TownValidation.h"
#include "trade/TraderValidation.h"

namespace lf {
namespace {

// Appends to the report, so earlier findings stay and the order of the passes is the order of the
// output.
void Collect(const JsonErrors& errors, ValidationReport& report) {
  for (const JsonError& error : errors.all()) report.errors.push_back(error.ToString());
}

// Builds every scene in a scratch runtime: component types exist, configurations read, references
// resolve; the boot scene's migrations have distinct store keys.
void ValidateScenes(Runtime& runtime, Resources& resources, ValidationReport& report) {
  for (const std::string& path : resources.List("scenes", ".json")) {
    JsonErrors errors;
    const Json* scene = resources.LoadJson(path);
    if (!scene) continue;  // reported by the parse pass
    TemplateBuilder builder(runtime.scene(), runtime.registry(), resources);
    JsonReader reader(*scene, errors, resources.DisplayName(path));
    std::vector<Node*> roots;
    // An object that fails to build gives no root, but its problem is already in errors, and the
    // remaining objects are still tried.
    reader.Array("objects", [&](const JsonReader& object, std::size_t) {
      if (Node* root = builder.Build(object.value(), nullptr, errors, object.path())) roots.push_back(root);
    });
    // The set is made anew for each scene file, so a store key is compared within one scene and
    // not across scenes.
    std::set<std::string> patchIds;
    for (Node* root : roots) {
      std::vector<Patch*> patches;
      root->GetComponentsInChildren(patches, true);
      for (Patch* patch : patches) {
        // insert().second is false when the key is already in the set. Blank ids are passed over
        // first, so the ids "a", "", "", "a" give one error, for the second "a".
        if (!patch->id.empty() && !patchIds.insert(patch->id).second) {
          errors.Add(resources.DisplayName(path), "two migrations share the store key \"" + patch->id + "\"");
        }
      }
      root->Destroy();
    }
    // The runtime is shared by the scenes, so the frame is ended after the roots are destroyed and
    // before the next scene is built.
    runtime.EndOfFrame();
    Collect(errors, report);
  }
}

void ValidateTemplates(Runtime& runtime, Resources& resources, ValidationReport& report) {
  for (const std::string& path : resources.List("templates", ".json")) {
    JsonErrors errors;
    TemplateBuilder builder(runtime.scene(), runtime.registry(), resources);
    // BuildTemplate takes a name relative to the templates folder, so the ten characters of
    // "templates/" are cut off. This relies on List returning paths that start with the folder.
    std::string name = path.substr(std::string("templates/").size());
    if (Node* node = builder.BuildTemplate(name, nullptr, errors)) node->Destroy();
    runtime.EndOfFrame();
    Collect(errors, report);
  }
}

// Looks for three separate faults: a text missing for a language, a tag defined twice, and a text
// that is present but empty.
void ValidateLocalization(Resources& resources, ValidationReport& report) {
  JsonErrors errors;
  LocalizatorData data = LocalizatorData::LoadFolder(resources, "localization", errors);
  Collect(errors, report);
  for (const std::string& missing : data.MissingTexts()) {
    report.errors.push_back("localization: " + missing + ": a text is missing for one of the languages");
  }
  for (const std::string& tag : data.DuplicateTags()) {
    report.errors.push_back("localization: tag \"" + tag + "\" is defined more than once");
  }
  for (const auto& category : data.categories) {
    for (const auto& field : category.fields) {
      for (std::size_t language = 0; language < field.values.size(); ++language) {
        if (field.values[language].empty()) {
          // The index is held to the last label, so a field with more values than there are labels
          // still gets a readable line. With two labels, an empty value at index 3 is reported
          // under label 1.
          report.errors.push_back("localization: " + category.name + "->" + field.tag + ": the text for " +
                                  LocalizatorData::labels()[std::min(language, LocalizatorData::labels().size() - 1)] +
                                  " is empty");
        }
      }
    }
  }
}

// Each floor's scenario entries name kinds the game knows, and templates and items that exist.
void ValidateFloorScenarios(Resources& resources, const ScenarioNameCheck& isItem, ValidationReport& report) {
  const auto isTemplate = [&](std::string_view name) { return resources.Exists("templates/" + std::string(name)); };
  // The index counts from 0, as ResourcePath expects.
  for (int index = 0; index < Data::Dungeon::LEVELS_COUNT; ++index) {
    const std::string path = DungeonLevelConfig::ResourcePath(index);
    JsonErrors ignored;  // a floor that does not load is reported by ValidateLevelConfigs
    const auto config = resources.Load<DungeonLevelConfig>(path, ignored);
    if (!config) continue;
    JsonErrors errors;
    ValidateScenarioKinds(*config, GameScenarioKinds(), resources.DisplayName(path), errors);
    ValidateScenarioReferences(*config, GameScenarioKinds(), isTemplate, isItem, resources.DisplayName(path), errors);
    Collect(errors, report);
  }
}

void ValidateSkins(Resources& resources, ValidationReport& report) {
  JsonErrors errors;
  // If the configuration does not load, the looks are not checked, but the load errors in the same
  // list are still collected below.
  if (const auto skins = resources.Load<HeroSkinConfig>(HeroSkinConfig::PATH, errors)) {
    const auto isTemplate = [&](std::string_view name) { return resources.Exists("templates/" + std::string(name)); };
    skins->CheckLooks(isTemplate, resources.DisplayName(HeroSkinConfig::PATH), errors);
  }
  Collect(errors, report);
}

}  // namespace

// Returns the full report instead of stopping at the first problem. The registry must be filled
// before the scene and template passes, and the catalogue loaded before the checks that look up
// item names.
ValidationReport ValidateContent(Resources& resources) {
  ValidationReport report;
  // Every JSON file parses.
  for (const std::string& path : resources.List("", ".json")) {
    // Counts a file whether or not it parses.
    ++report.filesChecked;
    std::string error;
    if (!resources.LoadJson(path, &error)) report.errors.push_back(error);
  }
  ComponentRegistry registry;
  RegisterGameComponents(registry);
  MemoryStore store;
  // Declared after the store, the registry and what they hold, so it is destroyed before them.
  Runtime runtime(store, resources, registry);
  ValidateScenes(runtime, resources, report);
  ValidateTemplates(runtime, resources, report);
  ValidateLocalization(resources, report);
  ValidateSkins(resources, report);
  for (std::string& error : ValidateItemContent(resources)) report.errors.push_back(std::move(error));
  // Loot tables and quests name catalogue items or item templates.
  JsonErrors catalogueErrors;  // reported by ValidateItemContent
  const auto catalogue = ItemsResources::Load(resources, catalogueErrors);
  // A name passes if the catalogue has it or a template of that name exists. When the catalogue
  // did not load, template names alone can pass.
  const auto itemExists = [&](std::string_view name) {
    return (catalogue && catalogue->FindItemByName(name)) || resources.Exists("templates/" + std::string(name));
  };
  for (std::string& error : ValidateLootContent(resources, itemExists)) report.errors.push_back(std::move(error));
  for (std::string& error : ValidateQuestContent(resources, itemExists)) report.errors.push_back(std::move(error));
  // The supply checks need the catalogue's configuration, so they are skipped without it; the
  // failed load is already in the report.
  if (catalogue) {
    for (std::string& error : ValidateSupplyContent(runtime, catalogue->config())) report.errors.push_back(std::move(error));
  }
  for (std::string& error : ValidateTownContent(resources, {itemExists, {}, {}})) report.errors.push_back(std::move(error));
  // The trader sells catalogue items only: a bare template name is no stock.
  for (std::string& error : ValidateTraderContent(resources, [&](std::string_view name) {
         // Without a catalogue this refuses any name, so trader stock may be reported as unknown
         // on top of the catalogue's own error.
         return catalogue && catalogue->FindItemByName(name) != nullptr;
       })) {
    report.errors.push_back(std::move(error));
  }
  for (std::string& error : ValidateCreatureContent(resources, registry, itemExists)) report.errors.push_back(std::move(error));
  for (std::string& error : ValidateLevelConfigs(resources)) report.errors.push_back(std::move(error));
  ValidateFloorScenarios(resources, itemExists, report);
  for (std::string& error : ValidateQuestRooms(resources, [&](std::string_view name) { return resources.Exists("templates/" + std::string(name)); })) report.errors.push_back(std::move(error));
  for (std::string& error : ValidateRoomTemplates(resources)) report.errors.push_back(std::move(error));
  JsonErrors libraryErrors;  // reported by ValidateRoomTemplates
  // Loaded here for the check of the levels against the room templates on the next line.
  RoomTemplateLibrary library = RoomTemplateLibrary::Load(resources, libraryErrors);
  for (std::string& error : ValidateLevelRoomTemplates(resources, library)) report.errors.push_back(std::move(error));
  Collect(ValidateSoundFolder(resources.root() / "sounds"), report);
  for (const std::string& path : resources.List("animators", ".json")) {
    // The animator check works on a file rather than a resource path, so the path is resolved
    // first; one that can't be resolved is skipped.
    if (auto file = resources.Resolve(path)) Collect(ValidateAnimatorFile(*file), report);
  }
  return report;
}

}  // namespace lf
