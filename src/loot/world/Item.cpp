/*
 * Gives world items their shared entry from the hero's node, their one-time removal and their
 * saved fields.
 */
#include "loot/world/Item.h"

#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"

namespace lf {

void Item::Interact(Node& hero) {
  if (ItemPicker* picker = hero.GetComponent<ItemPicker>()) Interact(*picker);
}

void Item::Remove() {
  if (removed_) return;
  // Set before the event, so a listener calling Remove() again causes no second onRemove.
  removed_ = true;
  onRemove.Raise(*this);
  Destroy();
}

void Item::Destroy() {
  removed_ = true;
  node().Destroy();
}

const std::string& Item::templateName() const { return node().name(); }

void Item::Configure(const ComponentConfig& config) {
  const JsonReader& fields = config.fields();
  // The current value serves as the default for an absent field.
  disabled = fields.Bool("disabled", disabled);
  condition_ = fields.Float("condition", condition_);
  recent_ = fields.Bool("recent", recent_);
  data_ = fields.String("data", data_);
}

}  // namespace lf
