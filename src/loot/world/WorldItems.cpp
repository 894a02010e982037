/*
 * Turns an item name into a live Item in the scene and keeps one catalogue holder for the running
 * game. Find hands out that holder, creating it and loading the catalogue when none is alive.
 * Instantiate passes the name to InstantiateOnce and repeats with whatever a RandomItem chooses
 * until something concrete comes out. InstantiateOnce tries a template first and otherwise
 * assembles node, model and component from the catalogue entry. A nullptr result is an ordinary
 * outcome that callers have to handle.
 */
#include "loot/world/WorldItems.h"

#include "items/catalogue/ItemConfig.h"
#include "items/catalogue/ItemsResources.h"
#include "loot/world/PickupItem.h"
#include "loot/world/RandomItem.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"

namespace lf {

namespace {
constexpr int MAX_RANDOM_STEPS = 4;  // a random item naming another random item, at most this deep
}

WorldItems* WorldItems::Find(Runtime& runtime) {
  Weak<WorldItems>& remembered = runtime.Remembered<WorldItems>();
  // A holder that is being destroyed counts as absent, here and after the search below, so a
  // caller never gets a dying one.
  if (WorldItems* items = remembered.Get(); items && !items->destroying()) return items;
  WorldItems* items = runtime.FindComponent<WorldItems>(true);
  if (!items || items->destroying()) {
    Node* node = runtime.scene().CreateNode(NAME);
    runtime.DontDestroyOnLoad(*node);
    items = node->AddComponent<WorldItems>();
    JsonErrors errors;
    items->SetCatalogue(ItemsResources::Load(runtime.resources(), errors));
    for (const JsonError& error : errors.all()) Log::Error(error.ToString());
  }
  remembered = items;
  return items;
}

Item* WorldItems::Instantiate(std::string_view name, const glm::vec3& position, const glm::quat& rotation, Node* parent) {
  std::string current(name);
  // With the limit at 4, a name may pass through three random items and end on a concrete fourth.
  // If the fourth is random too, its choice is drawn but not built, and the result is nullptr.
  for (int step = 0; step < MAX_RANDOM_STEPS; ++step) {
    Item* item = InstantiateOnce(current, position, rotation, parent);
    auto* random = dynamic_cast<RandomItem*>(item);
    // A failed creation leaves here as well, because the cast of a null item is null.
    if (!random) return item;
    std::string chosen = random->Choose(runtime().random(), catalogue());
    random->Destroy();
    if (chosen.empty()) {
      Log::Info("Random item " + current + " has nothing to become");
      return nullptr;
    }
    current = std::move(chosen);
  }
  Log::Info("Random item " + std::string(name) + " names random items too deep");
  return nullptr;
}

Item* WorldItems::InstantiateOnce(std::string_view name, const glm::vec3& position, const glm::quat& rotation, Node* parent) {
  Runtime& game = runtime();
  const ItemConfig* config = catalogue_ ? catalogue_->FindItemByName(name) : nullptr;
  Node* node = nullptr;
  if (game.resources().Exists("templates/" + std::string(name))) {
    node = game.Instantiate(name, position, rotation, parent);
    if (!node) return nullptr;
    if (Item* item = node->GetComponent<Item>()) {
      if (auto* pickup = dynamic_cast<PickupItem*>(item); pickup && config) pickup->Setup(*config);
      return item;
    }
    if (!config) {
      Log::Error("Template " + std::string(name) + " is not an item");
      node->Destroy();
      return nullptr;
    }
    // A template named like a catalogue entry without an item component is that entry's model.
  } else if (!config) {
    Log::Info("Unknown item [" + std::string(name) + "]");
    return nullptr;
  } else {
    Scene& scene = parent ? parent->scene() : game.scene();
    node = scene.CreateNode(config->name, parent);
    node->SetPosition(position);
    node->SetRotation(rotation);
    if (!config->model.empty()) game.Instantiate(config->model, position, rotation, node);
  }
  // config is not null from here on: each path above without an entry has already returned.
  PickupItem* item = nullptr;
  if (config->kind == ItemKind::Coin) {
    auto* coin = node->AddComponent<Coin>();
    coin->amountMin = config->coinMin;
    coin->amountMax = config->coinMax;
    item = coin;
  } else if (config->kind == ItemKind::QuestItem) {
    auto* quest = node->AddComponent<QuestItem>();
    quest->phrases = config->phrases;
    item = quest;
  } else {
    item = node->AddComponent<PickupItem>();
  }
  // The kind's own fields are filled in before Setup, so they are already in place when it runs.
  item->Setup(*config);
  return item;
}

}  // namespace lf
