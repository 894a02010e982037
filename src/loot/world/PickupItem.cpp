/*
 * Links an item in the world to its catalogue entry, the source of its glow, rolled data and
 * quality. Without an entry no glow appears, Generate does nothing and the base quality is White.
 * Remove, Destroy and OnDestroy all release the glow, and since the handle is cleared each time,
 * passing through several of them is harmless. Picking up only asks the picker; the item leaves
 * the world when its callback runs.
 */
#include "loot/world/PickupItem.h"

#include "items/catalogue/ItemConfig.h"
#include "items/catalogue/ItemsResources.h"
#include "loot/effects/DropItemEffect.h"
#include "loot/world/WorldItems.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"

namespace lf {

void PickupItem::Init(Location& /*location*/, bool withEffect) {
  if (withEffect) ShowDropEffect();
}

void PickupItem::ShowDropEffect() {
  // An item whose glow is still alive gets no second one.
  if (!config_ || config_->dropEffect.empty() || dropEffect_) return;
  auto* effect = Effect::Instantiate<DropItemEffect>(runtime(), config_->dropEffect, position(), rotation(), &node());
  if (!effect) return;
  glm::vec4 color(1.0f);
  if (WorldItems* items = WorldItems::Find(runtime()); items && items->catalogue()) {
    // GetQuality is virtual, so a coin glows in the Yellow colour whatever its data; without a
    // catalogue the glow stays white.
    color = items->catalogue()->GetQualityConfig(GetQuality()).color;
  }
  effect->Init(config_->interractClip, color);
  dropEffect_ = effect;
}

void PickupItem::ReleaseDropEffect() {
  if (Effect* effect = dropEffect_.Get()) effect->Remove();
  dropEffect_ = nullptr;
}

void PickupItem::Interact(ItemPicker& picker) {
  Weak<PickupItem> self(this);
  picker.PickUp(*this, [self] {
    if (PickupItem* item = self.Get()) item->Remove();
  });
}

void PickupItem::Generate(Random& random, ItemQuality minQuality) {
  if (!config_) return;
  // GetQuality reads the quality back from this string, so replacing data_ can change the quality
  // too.
  data_ = config_->Generate(random, minQuality);
  recent_ = true;
}

ItemQuality PickupItem::GetQuality() const {
  return config_ ? config_->GetQualityOfData(data_) : ItemQuality::White;
}

void PickupItem::Remove() {
  // The pooled glow goes back to its pool instead of dying with the item.
  ReleaseDropEffect();
  Item::Remove();
}

void PickupItem::Destroy() {
  ReleaseDropEffect();
  Item::Destroy();
}

void PickupItem::OnDestroy() { ReleaseDropEffect(); }

int Coin::GetCount(Random& random, int multiplier) const {
  int low = std::min(amountMin, amountMax);
  int high = std::max(amountMin, amountMax);
  // Range excludes its upper bound, hence the + 1. Amounts 2 to 5 with multiplier 3 call Range(2,
  // 6) and give 6, 9, 12 or 15.
  return multiplier * random.Range(low, high + 1);
}

void Coin::Configure(const ComponentConfig& config) {
  PickupItem::Configure(config);
  const JsonReader amount = config.fields().Object("amount");
  amountMin = amount.Int("min", amountMin);
  amountMax = amount.Int("max", amountMax);
  if (amountMin < 0 || amountMax < amountMin) config.fields().FieldError("amount", "needs 0 <= min <= max");
}

void QuestItem::Interact(ItemPicker& picker) {
  Weak<QuestItem> self(this);
  picker.PickUp(*this, [self] {
    QuestItem* item = self.Get();
    if (!item) return;
    // Raised before Remove(), so listeners get an item that is not yet marked as removed.
    item->onTaken.Raise(*item);
    item->Remove();
  });
}

void QuestItem::Use(ItemPicker& picker, Random& random) const {
  if (phrases.empty()) return;
  picker.SayTag(phrases[static_cast<std::size_t>(random.Range(0, static_cast<int>(phrases.size())))]);
}

void QuestItem::Configure(const ComponentConfig& config) {
  PickupItem::Configure(config);
  config.fields().Array("phrases", [&](const JsonReader& tag, std::size_t) { phrases.push_back(tag.AsString()); });
}

}  // namespace lf
