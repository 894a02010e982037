/*
 * Checks the game's item content and returns one readable line per problem, without stopping at
 * the first. ValidateItemContent loads the catalogue, then runs the catalogue and text checks on
 * it and last the hero checks, which also run without a catalogue. They append to one shared
 * vector, mostly through a Report that puts the file name in front. Some rules mirror other code:
 * the placeholder scan follows FormatText and the argument counts follow ItemDescription, so these
 * must change together.
 */
#include "items/validation/ItemContentValidation.h"

#include <array>
#include <map>
#include <set>

#include "core/localization/LocalizatorData.h"
#include "hero/stats/HeroDataConfig.h"
#include "hero/stats/HeroProgressSystem.h"
#include "items/catalogue/ItemsConfig.h"
#include "platform/resources/Resources.h"

namespace lf {
namespace {

// Writes lines of the form "file: field: message". It keeps a reference to the vector, which must
// therefore outlive it.
class Report {
 public:
  Report(std::vector<std::string>& lines, std::string file) : lines_(lines), file_(std::move(file)) {}
  void operator()(const std::string& field, const std::string& message) {
    lines_.push_back(file_ + ": " + field + ": " + message);
  }

 private:
  std::vector<std::string>& lines_;
  std::string file_;
};

std::string Element(std::size_t i) { return "elements[" + std::to_string(i) + "]"; }

// Counts the distinct "{N}" placeholders' highest index + 1; -1 for a malformed text.
int PlaceholderCount(const std::string& text) {
  // Follows the scan in FormatText, including its five-digit limit, so that both refuse the same
  // malformed texts. "{0} of {2}" gives 3 and needs three arguments; "{{0}}" gives 0.
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{' && i + 1 < text.size() && text[i + 1] == '{') {
      ++i;
      continue;
    }
    if (text[i] == '}' && i + 1 < text.size() && text[i + 1] == '}') {
      ++i;
      continue;
    }
    if (text[i] == '}') return -1;
    if (text[i] != '{') continue;
    std::size_t j = i + 1;
    int index = 0;
    bool digits = false;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9' && j - i < 6) {
      index = index * 10 + (text[j] - '0');
      digits = true;
      ++j;
    }
    if (!digits || j >= text.size() || text[j] != '}') return -1;
    count = std::max(count, index + 1);
    i = j;
  }
  return count;
}

// Must equal the number of values ItemDescription passes for the kind; weapons and bandages show
// two. A number too high here would let through a text that FormatText refuses to fill.
int DescriptionArguments(const ItemConfig& item) {
  switch (item.kind) {
    case ItemKind::Weapon: return 2;
    case ItemKind::Armor:
    case ItemKind::Shield:
    case ItemKind::HealthPotion:
    case ItemKind::Food: return 1;
    case ItemKind::Bandage: return 2;
    default: return 0;
  }
}

// An empty name passes; callers that need one report its absence themselves.
void CheckTemplate(Resources& resources, Report& report, const std::string& field, const std::string& name) {
  if (!name.empty() && !resources.Exists("templates/" + name)) report(field, "no template \"" + name + "\"");
}

// Requires item.equipment to be set, which CheckCatalogue tests before the call.
void CheckEquipment(Resources& resources, Report& report, const std::string& at, const ItemConfig& item) {
  const EquipmentConfig& e = *item.equipment;
  // The negated form also reports NaN, which a plain <= 0 would let pass.
  if (!(e.durability > 0.0f)) report(at + ".durability", "must be above 0");
  // The index of a weight is a quality, White 0 to Orange 3. With three weights and a minimum of
  // Orange, StatsGenerator would find no weight to draw from.
  if (e.stats.weights.size() < 4) {
    report(at + ".weights", std::to_string(e.stats.weights.size()) +
                                " entries: loot may ask for any quality up to Orange, which needs 4");
  }
  int sum = 0;
  for (std::size_t q = 0; q < e.stats.weights.size(); ++q) {
    if (e.stats.weights[q] < 0) report(at + ".weights[" + std::to_string(q) + "]", "must not be negative");
    sum += e.stats.weights[q];
  }
  if (!e.stats.weights.empty() && sum <= 0) report(at + ".weights", "all weights are 0: nothing can be drawn");
  if (e.stats.points < 0) report(at + ".points", "must not be negative");
  // Without an attribute Generate returns false and the points are lost; with 0 points no
  // attribute is needed.
  if (e.stats.points > 0 && !e.stats.strength && !e.stats.dexterity && !e.stats.vitality) {
    report(at + ".stats", "empty: the generator's points can go nowhere");
  }
  CheckTemplate(resources, report, at + ".worn", e.worn);
  if (e.worn.empty()) report(at + ".worn", "missing: the hero wears nothing visible");
  switch (item.kind) {
    case ItemKind::Weapon:
      if (!(e.damage > 0.0f)) report(at + ".damage", "must be above 0");
      if (!(e.speed > 0.0f)) report(at + ".speed", "must be above 0");
      if (e.slot != EquipmentSlot::MainHand) report(at + ".slot", "a weapon is held in MainHand");
      for (std::size_t k = 0; k < e.attackEffects.size(); ++k) {
        CheckTemplate(resources, report, at + ".attackEffects[" + std::to_string(k) + "]", e.attackEffects[k]);
      }
      break;
    case ItemKind::Armor:
      if (e.armor < 0.0f) report(at + ".armor", "must not be negative");
      if (e.slot != EquipmentSlot::Head && e.slot != EquipmentSlot::Body) report(at + ".slot", "armour is worn on Head or Body");
      break;
    case ItemKind::Shield:
      if (e.block < 0.0f || e.block > 1.0f) report(at + ".block", "a chance must lie in 0..1");
      if (e.slot != EquipmentSlot::Hand) report(at + ".slot", "a shield is held in Hand");
      break;
    default:
      break;
  }
}

// Checks just the fields that the item's kind needs; the rest of SupplyConfig is read for every
// supply but not judged here.
void CheckSupply(Report& report, const std::string& at, const ItemConfig& item) {
  const SupplyConfig& s = item.supply;
  switch (item.kind) {
    case ItemKind::HealthPotion:
      if (!(s.hitPoints > 0.0f)) report(at + ".hitPoints", "must be above 0");
      break;
    case ItemKind::Bandage:
      if (!(s.time > 0.0f)) report(at + ".time", "must be above 0");
      if (s.count <= 0) report(at + ".count", "must be above 0");
      if (!(s.hitPointsRate > 0.0f)) report(at + ".hitPointsRate", "must be above 0");
      break;
    case ItemKind::Food:
      if (!(s.energy > 0.0f)) report(at + ".energy", "must be above 0");
      break;
    case ItemKind::StatsElixir:
      if (s.stats.points() <= 0) report(at + ".bonus", "adds no points");
      break;
    case ItemKind::PortalScroll:
      if (item.phrases.size() < 2) report(at + ".phrases", "needs 2 lines (forbidden here, not in the dungeon)");
      break;
    case ItemKind::RoomTeleportScroll:
      if (s.types.empty()) report(at + ".roomTypes", "empty: the target room is drawn from it");
      if (item.phrases.size() < 3) report(at + ".phrases", "needs 3 lines (forbidden here, no room, not in the dungeon)");
      break;
    case ItemKind::RemoteNpc:
      if (s.prefab.empty()) report(at + ".prefab", "missing: nobody would come");
      break;
    default:
      break;
  }
}

void CheckCatalogue(Resources& resources, const ItemsConfig& config, std::vector<std::string>& lines) {
  Report report(lines, resources.DisplayName(ItemsConfig::PATH));
  for (int q = 0; q < ITEM_QUALITY_COUNT; ++q) {
    const ItemQuality quality = static_cast<ItemQuality>(q);
    bool found = false;
    // A quality without an entry would be shown with the settings of the first one, because
    // GetQualityConfig falls back to it.
    for (const ItemQualityConfig& entry : config.qualityConfigs) found = found || entry.quality == quality;
    if (!found) report("qualityConfigs", "no entry for " + std::string(QualityName(quality)));
  }
  for (std::size_t i = 0; i < config.qualityConfigs.size(); ++i) {
    if (!(config.qualityConfigs[i].priceMultiplier > 0.0f)) {
      report("qualityConfigs[" + std::to_string(i) + "].priceMultiplier", "must be above 0");
    }
  }
  for (std::size_t i = 0; i < config.elements.size(); ++i) {
    const ItemConfig& item = config.elements[i];
    const std::string at = Element(i);
    if (item.name.empty()) report(at + ".name", "empty");
    if (item.id.empty()) report(at + ".id", "empty");
    // Coins are counted, quest items are never sold; everything else has a price.
    if (item.kind != ItemKind::Coin && item.kind != ItemKind::QuestItem && item.price <= 0) {
      report(at + ".price", "must be above 0");
    }
    // Coins and quest items skip the test above: for them 0 is allowed and only a negative price
    // is reported.
    if (item.price < 0) report(at + ".price", "must not be negative");
    CheckTemplate(resources, report, at + ".model", item.model);
    if (item.model.empty()) report(at + ".model", "missing: the item would be invisible on the ground");
    CheckTemplate(resources, report, at + ".preview.view", item.preview.view);
    CheckTemplate(resources, report, at + ".dropEffect", item.dropEffect);
    if (item.equipment) CheckEquipment(resources, report, at, item);
    if (item.isSupply()) CheckSupply(report, at, item);
    if (item.kind == ItemKind::Coin && (item.coinMin < 0 || item.coinMin > item.coinMax)) {
      report(at + ".coins", "needs 0 <= min <= max");
    }
  }
  for (std::size_t i = 0; i < config.itemsSets.size(); ++i) {
    const ItemsSetConfig& set = config.itemsSets[i];
    const std::string at = "itemsSets[" + std::to_string(i) + "]";
    // A set with min above max matches no floor in GetSetForFloor.
    if (set.minFloor > set.maxFloor) report(at + ".floors", "min above max");
    if (set.items.empty()) report(at + ".items", "empty: random items and traders draw from it");
    for (std::size_t k = 0; k < set.items.size(); ++k) {
      const std::string field = at + ".items[" + std::to_string(k) + "]";
      // SetItems and DrawFromSet skip empty and unknown entries silently, so this is where a
      // mistyped name comes to light.
      if (set.items[k].empty()) {
        report(field, "empty entry");
      } else if (!config.GetItem(set.items[k])) {
        report(field, "unknown item \"" + set.items[k] + "\"");
      }
    }
  }
  // For a floor without a set RollFloorItems returns an empty list, so each gap from 1 to 15 is
  // reported.
  for (int floor = 1; floor <= 15; ++floor) {
    if (!config.GetSetForFloor(floor)) report("itemsSets", "no set for floor " + std::to_string(floor));
  }
}

void CheckTexts(Resources& resources, const ItemsConfig& config, std::vector<std::string>& lines) {
  JsonErrors errors;
  LocalizatorData data = LocalizatorData::LoadFolder(resources, "localization", errors);
  for (const JsonError& e : errors.all()) lines.push_back(e.ToString());
  // The map keeps pointers into data, so data has to stay alive and unchanged until the checks
  // end.
  std::map<std::string, std::pair<std::string, const LocalizatorData::Field*>> fields;
  for (const LocalizatorData::Category& category : data.categories) {
    for (const LocalizatorData::Field& field : category.fields) fields[field.tag] = {category.name, &field};
  }
  const std::size_t languages = LocalizatorData::labels().size();
  // Checks one tag for its existence, its number of languages and its placeholders. A missing tag
  // is charged to the catalogue, which asks for it; a bad text is charged to the localisation file
  // that holds it.
  auto check = [&](const std::string& at, const std::string& tag, int arguments) {
    auto it = fields.find(tag);
    if (it == fields.end()) {
      lines.push_back(resources.DisplayName(ItemsConfig::PATH) + ": " + at + ": no text \"" + tag + "\"");
      return;
    }
    const LocalizatorData::Field& field = *it->second.second;
    const std::string file = resources.DisplayName("localization/" + it->second.first);
    if (field.values.size() < languages) lines.push_back(file + ": " + tag + ": a language is missing");
    for (std::size_t l = 0; l < field.values.size(); ++l) {
      const int count = PlaceholderCount(field.values[l]);
      // Using fewer arguments than are passed is fine: a weapon text with {0} alone counts 1
      // against 2. One with {2} counts 3 and is reported.
      if (count < 0 || count > arguments) {
        lines.push_back(file + ": " + tag + ".values[" + std::to_string(l) + "]: placeholders do not match the " +
                        std::to_string(arguments) + " value(s) shown");
      }
    }
  };
  for (std::size_t i = 0; i < config.elements.size(); ++i) {
    const ItemConfig& item = config.elements[i];
    // CheckCatalogue has reported the empty id; going on would look up tags such as ".title".
    if (item.id.empty()) continue;
    check(Element(i) + ".id", item.id + ".title", 0);
    check(Element(i) + ".id", item.id + ".description", DescriptionArguments(item));
    for (std::size_t k = 0; k < item.phrases.size(); ++k) {
      check(Element(i) + ".phrases[" + std::to_string(k) + "]", item.phrases[k], 0);
    }
  }
  // Starts after White, whose word ItemFullTitle leaves out. Forms such as "Violet.f" are not
  // required, as QualityWord falls back to the plain word.
  for (int q = 1; q < ITEM_QUALITY_COUNT; ++q) {
    check("qualityConfigs", std::string(QualityName(static_cast<ItemQuality>(q))), 0);
  }
}

// The catalogue may be null when it could not be loaded; then the item names are left unchecked.
void CheckHero(Resources& resources, const ItemsConfig* catalogue, std::vector<std::string>& lines) {
  JsonErrors errors;
  std::shared_ptr<const HeroProgressSystem> progress = resources.Load<HeroProgressSystem>(HeroProgressSystem::PATH, errors);
  std::shared_ptr<const HeroDataConfig> hero = resources.Load<HeroDataConfig>(HeroDataConfig::PATH, errors);
  for (const JsonError& e : errors.all()) lines.push_back(e.ToString());
  if (progress) {
    Report report(lines, resources.DisplayName(HeroProgressSystem::PATH));
    if (progress->levels.empty()) report("elements", "empty: levels are looked up in it");
    for (std::size_t i = 1; i < progress->levels.size(); ++i) {
      // Equal neighbours pass: 0, 100, 100 is accepted, while 0, 100, 90 is reported at
      // elements[2].
      if (progress->levels[i].pts < progress->levels[i - 1].pts) {
        report(Element(i) + ".pts", "points are a running total and never fall");
      }
    }
  }
  if (!hero) return;
  Report report(lines, resources.DisplayName(HeroDataConfig::PATH));
  if (hero->equipments.size() + hero->items.size() > static_cast<std::size_t>(Data::Hero::INVENTORY_CAPACITY)) {
    report("items", "more starting items than the backpack's " + std::to_string(Data::Hero::INVENTORY_CAPACITY) +
                        " cells; creation stops at the first that does not fit");
  }
  if (!catalogue) return;
  // Holds the slots taken so far; insert reports false for one that is already there, so the
  // second item for a slot is the one named.
  std::set<int> slots;
  for (std::size_t i = 0; i < hero->equipments.size(); ++i) {
    const std::string field = "equipments[" + std::to_string(i) + "]";
    const ItemConfig* item = catalogue->GetItem(hero->equipments[i]);
    if (!item) {
      report(field, "unknown item \"" + hero->equipments[i] + "\"");
    } else if (!item->isEquipment()) {
      // This branch comes before the slot test because the slot is read from item->equipment,
      // which is there only for equipment.
      report(field, "\"" + item->name + "\" cannot be worn");
    } else if (!slots.insert(static_cast<int>(item->equipment->slot)).second) {
      report(field, "a second item for the " + std::string(SlotName(item->equipment->slot)) + " slot");
    }
  }
  for (std::size_t i = 0; i < hero->items.size(); ++i) {
    if (!catalogue->GetItem(hero->items[i])) {
      report("items[" + std::to_string(i) + "]", "unknown item \"" + hero->items[i] + "\"");
    }
  }
}

}  // namespace

std::vector<std::string> ValidateItemContent(Resources& resources) {
  std::vector<std::string> lines;
  JsonErrors errors;
  std::shared_ptr<const ItemsConfig> config = resources.Load<ItemsConfig>(ItemsConfig::PATH, errors);
  for (const JsonError& e : errors.all()) lines.push_back(e.ToString());
  // With no catalogue there is nothing to check or to derive tags from, but the hero's own files
  // can still be examined.
  if (config) {
    CheckCatalogue(resources, *config, lines);
    CheckTexts(resources, *config, lines);
  }
  CheckHero(resources, config.get(), lines);
  return lines;
}

// Returns an empty string when the name is known, otherwise one finished line for the caller to
// add to its list.
std::string CheckItemName(const ItemsConfig& catalogue, const std::string& name, const std::string& file,
                          const std::string& field) {
  if (catalogue.GetItem(name)) return {};
  return file + ": " + field + ": unknown item \"" + name + "\"";
}

}  // namespace lf
