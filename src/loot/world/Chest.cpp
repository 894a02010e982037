/*
 * Opening a chest is a chain of callbacks: the picker's pick-up starts the lid, the lid's end
 * calls DropContents, and that places the loot, leaves the dummy and removes the chest. The
 * callbacks hold the chest weakly, so one destroyed midway simply ends the chain. `disabled`
 * blocks further use while the chain runs and is cleared when there is nowhere to put the loot. A
 * breakable prop does all its work inside a single Hit.
 */
#include "loot/world/Chest.h"

#include "level/rooms/Location.h"
#include "loot/effects/SpawnItemEffect.h"
#include "loot/world/LocationItems.h"
#include "loot/world/LootDrop.h"
#include "loot/world/PickupItem.h"
#include "loot/world/WorldItems.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "presentation/animations/ElementAnimation.h"
#include "presentation/effects/Effect.h"
#include "presentation/effects/WorldSound.h"
#include "presentation/sound/AudioSource.h"
#include "quests/QuestBook.h"

namespace lf {

void Chest::Init(Location& location, bool /*withEffect*/) { location_ = &location; }

void Chest::Interact(ItemPicker& picker) {
  if (!interactable()) return;
  // Set before the pick-up starts, so a second use during the animations stops at the
  // interactable() check above.
  disabled = true;
  Weak<Chest> self(this);
  picker.PickUp([self] {
    if (Chest* chest = self.Get()) chest->Open();
  });
}

void Chest::Open() {
  PlayWorldSound(audioSource.Get());
  ElementAnimation* lid = openAnimation.Get();
  if (!lid) {
    DropContents();
    return;
  }
  Weak<Chest> self(this);
  lid->Play([self] {
    if (Chest* chest = self.Get()) chest->DropContents();
  });
}

void Chest::DropContents() {
  // DropContents is public and also reached from a callback, so it guards itself against a second
  // drop.
  if (opened_ || removed_) return;
  Location* location = location_.Get();
  if (!location) {
    disabled = false;
    return;
  }
  std::vector<glm::vec3> spots = LootSpots(*location, loot, position(), INNER_RADIUS);
  if (spots.empty()) {
    // The chest keeps its loot and can be tried again once there is room.
    Log::Info(NO_PLACE_FOR_LOOT);
    disabled = false;
    return;
  }
  // The draw comes after the check for spots, so a failed attempt draws nothing and a later one
  // makes its own draw.
  std::vector<std::string> drawn = loot.DropUnique(runtime().random());
  LocationItems& list = LocationItems::Of(*location);
  const glm::vec3 from = position();
  const glm::quat facing = rotation();
  Runtime& game = runtime();
  const std::string flight = spawnItemEffect;
  // PlaceLoot calls this before it returns, so capturing locals by reference is sound; the landing
  // callback below outlives the call and holds its item weakly instead.
  PlaceLoot(*location, loot, drawn, std::move(spots), facing, [&](Item& item) {
    if (flight.empty()) {
      list.AddItem(item, true);
      return;
    }
    // Joins without its glow, which would otherwise light the landing spot during the flight. The
    // glow is shown on landing, or at once when no flight effect could be made.
    list.AddItem(item, false);
    auto* effect = Effect::Instantiate<SpawnItemEffect>(game, flight, from, facing);
    if (!effect) {
      if (auto* pickup = dynamic_cast<PickupItem*>(&item)) pickup->ShowDropEffect();
      return;
    }
    Weak<Item> carried(&item);
    effect->Init(item, [carried] {
      if (auto* pickup = dynamic_cast<PickupItem*>(carried.Get())) pickup->ShowDropEffect();
    });
  });
  if (!dummyPrefab.empty()) {
    if (WorldItems* items = WorldItems::Find(game)) {
      if (Item* dummy = items->Instantiate(dummyPrefab, from, facing)) list.AddItem(*dummy, false);
    }
  }
  // Set before the event, so listeners see opened() as true and a nested DropContents returns
  // early. Remove() comes last, because listeners still receive the chest.
  opened_ = true;
  onOpened.Raise(*this);
  Remove();
}

void Chest::Configure(const ComponentConfig& config) {
  Item::Configure(config);
  const JsonReader& fields = config.fields();
  config.NodeReference("openAnimation", [this](Node* node) {
    openAnimation = node ? node->GetComponent<ElementAnimation>() : nullptr;
  });
  config.NodeReference("audioSource", [this, fields](Node* node) {
    audioSource = node->GetComponent<AudioSource>();
    if (!audioSource) fields.FieldError("audioSource", "the node \"" + node->name() + "\" has no AudioSource");
  });
  dummyPrefab = fields.String("dummyPrefab");
  spawnItemEffect = fields.String("spawnItemEffect");
  loot = Loot::Read(fields.Object("loot"));
}

void ChestQuest::Interact(ItemPicker& picker) {
  if (!interactable()) return;
  QuestBook* book = QuestBook::Find(runtime());
  DungeonQuest* found = book ? book->Get(quest) : nullptr;
  // An unknown quest counts as not rewarded: the chest stays shut and the miss is logged below.
  if (found && found->IsRewarded()) {
    Chest::Interact(picker);
    return;
  }
  if (!found) Log::Info("Quest not found [" + quest + "]");
  if (!phrases.empty()) {
    // The upper bound of Range is excluded: three phrases give Range(0, 3), so an index from 0 to
    // 2.
    picker.SayTag(phrases[static_cast<std::size_t>(runtime().random().Range(0, static_cast<int>(phrases.size())))]);
  }
}

void ChestQuest::Configure(const ComponentConfig& config) {
  Chest::Configure(config);
  quest = config.fields().String("quest", {}, Presence::Required);
  config.fields().Array("phrases", [&](const JsonReader& tag, std::size_t) { phrases.push_back(tag.AsString()); });
}

void BreakableItem::Init(Location& location, bool /*withEffect*/) { location_ = &location; }

void BreakableItem::Hit(const Damage& /*damage*/) {
  if (broken_ || removed_) return;
  // Marked before the drop and the effect, so a blow landing during them is ignored.
  broken_ = true;
  // A prop that never joined a location still breaks, but drops nothing.
  if (Location* location = location_.Get()) DropLoot(*location, loot, position(), rotation());
  if (!effect.empty()) Effect::Instantiate(runtime(), effect, position(), rotation(), parent());
  Remove();
}

void BreakableItem::Configure(const ComponentConfig& config) {
  Item::Configure(config);
  effect = config.fields().String("effect");
  loot = Loot::Read(config.fields().Object("loot"));
}

}  // namespace lf
