// The models of worn items on a hero's model, as the menu's preview makes them: the item's worn
// template under the slot's node, held by the slot there (HeroViewSlot), armour trimmed in its
// quality's colour.
#pragma once

#include "core/data/Data.h"

namespace lf {

class ItemsResources;
class Node;
class Runtime;
struct ItemConfig;

// The worn model of `item` under `anchor` (a bare node named after the item when it has no worn
// template); nullptr for an item that is not equipment.
Node* CreateWornModel(Runtime& runtime, Node& anchor, const ItemConfig& item, const Data::Item& record,
                      const ItemsResources* catalogue);

// Parts named "Trim" or "Quality…" of a worn model take the colour of the piece's quality.
void ColourByQuality(Node& model, const ItemConfig& item, const Data::Item& record, const ItemsResources& catalogue);

}  // namespace lf
