// A placeholder that becomes one random member of an item set when it is made (WorldItems): the
// item lying in the world is the chosen one, named after it.
#pragma once

#include <string>
#include <vector>

#include "loot/world/Item.h"

namespace lf {

class ItemsResources;

class RandomItem : public Item {
 public:
  std::string set;                 // an item set of the catalogue
  std::vector<std::string> items;  // or an own list of templates (used when not empty)

  // The template to become: a uniform pick among the non-empty entries of items, else a draw
  // from the catalogue's set (empty entries and unknown names are never drawn); "" when there is
  // nothing to choose.
  std::string Choose(Random& random, const ItemsResources* catalogue) const;

  void Configure(const ComponentConfig& config) override;
};

}  // namespace lf
