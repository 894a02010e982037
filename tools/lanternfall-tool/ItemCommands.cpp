/*
 * Answers developer questions from the command line about the item catalogue, a rolled batch of
 * floor items and the hero in a saved game. Both entry points turn the argument words into Options
 * first, then load a Content bundle of resources, catalogue and texts, and write the result as
 * JSON or plain lines. Bad usage goes through Usage and ends with 2, while failures found later
 * put a message on err and end with 1. The hero path must first find the store, decode the saved
 * text and check the worn cells, because the stats and inventory controllers are run on that
 * record afterwards.
 */
#include "ItemCommands.h"
#include "ToolTexts.h"

#include <charconv>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/CommandLine.h"
#include "core/data/Data.h"
#include "core/save/GameResources.h"
#include "hero/inventory/HeroInventoryController.h"
#include "hero/stats/HeroProgressSystem.h"
#include "hero/stats/HeroStatsController.h"
#include "items/catalogue/ItemPricing.h"
#include "items/catalogue/ItemsResources.h"
#include "platform/json/Json.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"
#include "platform/store_sqlite/SqliteStore.h"

namespace lf {
namespace {

constexpr const char* STORE_FILE = "lanternfall.db";

// Returns the exit code as well as printing, so that a caller can end with "return Usage(...)" and
// have the message and the code in one step.
int Usage(const ToolContext& context, const std::string& problem) {
  *context.err << "lanternfall-tool: " << problem << "\n"
               << "  items list [--json]\n"
               << "  items roll --level N --seed S [--count M] [--quality Q] [--lang en|ru] [--json]\n"
               << "  hero show [--data-dir DIR] [--lang en|ru] [--json]\n";
  return 2;
}

// The whole text has to be a number: from_chars stops at the first foreign character, so "12x"
// leaves end short of the text's end and gives nullopt. Empty text, a leading plus sign and a
// value too large for long long give nullopt too.
std::optional<long long> ParseInteger(const std::string& text) {
  long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Options of the form --name VALUE and flags of the form --name.
struct Options {
  // Keys keep their dashes, so lookups are written as "--level" and not "level".
  std::map<std::string, std::string> values;
  bool json = false;
  // Empty means the parse succeeded; callers test this before they look at the other fields.
  std::string error;
};

// Starts at index first, which lets the caller step over the subcommand word. The names in valued
// take the following word as their value; --json is accepted for every command, and another word
// stops the parse with error set.
Options ParseOptions(const std::vector<std::string>& arguments, std::size_t first, const std::vector<std::string>& valued) {
  Options options;
  for (std::size_t i = first; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--json") {
      options.json = true;
    } else if (std::find(valued.begin(), valued.end(), a) != valued.end()) {
      if (i + 1 >= arguments.size()) {
        options.error = a + " needs a value";
        return options;
      }
      // The next word is taken whatever it looks like, which is what lets "--seed -5" through. The
      // increment steps over the value so that the loop doesn't read it as an option; an option
      // given twice keeps its last value.
      options.values[a] = arguments[++i];
    } else {
      options.error = "unknown option " + a;
      return options;
    }
  }
  return options;
}

// Members are destroyed in reverse order, so the texts and the catalogue go before the resources
// they were loaded from. The unique_ptr keeps the Resources object at one address when a Content
// is moved out of LoadContent.
struct Content {
  std::unique_ptr<Resources> resources;
  std::shared_ptr<ItemsResources> items;
  TextLookup text;
};

// Prints its own message on err before it returns nullopt, so callers just return 1 and add
// nothing. The language is the index from ParseLanguage: 0 for en, 1 for ru.
std::optional<Content> LoadContent(const ToolContext& context, int language) {
  auto root = Resources::FindContentRoot(context.executable, context.contentDir);
  if (!root) {
    *context.err << "No content folder found (use --content DIR)\n";
    return std::nullopt;
  }
  Content content;
  content.resources = std::make_unique<Resources>(*root);
  JsonErrors errors;
  content.items = ItemsResources::Load(*content.resources, errors);
  if (!content.items) {
    *context.err << "The item catalogue can't be read: " << errors.First() << "\n";
    return std::nullopt;
  }
  content.text = LoadTextLookup(*content.resources, language);
  return content;
}

// A missing option counts as en. The empty result means an unsupported word, which callers turn
// into a usage error, so it must not be read as "use the default".
std::optional<int> ParseLanguage(const Options& options) {
  auto it = options.values.find("--lang");
  if (it == options.values.end() || it->second == "en") return 0;
  if (it->second == "ru") return 1;
  return std::nullopt;
}

// An item may belong to several sets; their names are joined with commas in configuration order,
// such as "a,b". An item in no set gives an empty string.
std::string SetOf(const ItemsConfig& config, const std::string& name) {
  std::string sets;
  for (const ItemsSetConfig& set : config.itemsSets) {
    if (std::find(set.items.begin(), set.items.end(), name) == set.items.end()) continue;
    if (!sets.empty()) sets += ",";
    sets += set.name;
  }
  return sets;
}

// Gives the span from the lowest to the highest floor of the sets that list the item. Sets for
// floors 3-5 and 2-4 give {2, 5}. Gaps vanish: 1-2 and 8-9 give {1, 9}. An item in no set gives
// {0, 0}.
std::pair<int, int> FloorsOf(const ItemsConfig& config, const std::string& name) {
  int low = 0, high = 0;
  for (const ItemsSetConfig& set : config.itemsSets) {
    if (std::find(set.items.begin(), set.items.end(), name) == set.items.end()) continue;
    // Zero marks "no set found yet"; a plain min against it would keep low at 0 for good.
    low = low == 0 ? set.minFloor : std::min(low, set.minFloor);
    high = std::max(high, set.maxFloor);
  }
  return {low, high};
}

Json StatsJson(const Data::Stats& s) { return Json{{"strength", s.strength}, {"dexterity", s.dexterity}, {"vitality", s.vitality}}; }

// Fixed notation keeps the digit count steady in the text output: 1.5 becomes "1.50" with the
// default, and 40 becomes "40" with digits 0.
std::string Fixed(float value, int digits = 2) {
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(digits);
  out << value;
  return out.str();
}

// Collects just the fields that mean something for the item's kind, so readers of the JSON must
// expect keys to be absent. An item with no equipment part and a kind outside the switch gives an
// empty object.
Json BaseJson(const ItemConfig& item) {
  Json base = Json::object();
  if (const auto& e = item.equipment) {
    if (item.kind == ItemKind::Weapon) {
      base["weaponType"] = std::string(WeaponTypeName(e->type));
      base["damage"] = json::FromFloat(e->damage);
      base["speed"] = json::FromFloat(e->speed);
    }
    if (item.kind == ItemKind::Armor) base["armor"] = json::FromFloat(e->armor);
    if (item.kind == ItemKind::Shield) base["block"] = json::FromFloat(e->block);
    // Durability and points are shared by everything that has an equipment part, whatever its
    // kind, so they sit outside the kind tests.
    base["durability"] = json::FromFloat(e->durability);
    base["points"] = e->stats.points;
  }
  switch (item.kind) {
    case ItemKind::HealthPotion: base["hitPoints"] = json::FromFloat(item.supply.hitPoints); break;
    case ItemKind::Food: base["energy"] = json::FromFloat(item.supply.energy); break;
    case ItemKind::StatsElixir: base["bonus"] = StatsJson(item.supply.stats); break;
    case ItemKind::Coin: base["coins"] = Json{{"min", item.coinMin}, {"max", item.coinMax}}; break;
    default: break;
  }
  return base;
}

// The text twin of BaseJson: a field added to one needs adding to the other by hand. A weapon with
// damage 12, speed 1.5, durability 40 and 3 points reads "damage 12 speed 1.50 durability 40
// points 3".
std::string BaseText(const ItemConfig& item) {
  std::string text;
  if (const auto& e = item.equipment) {
    if (item.kind == ItemKind::Weapon) text = "damage " + Fixed(e->damage, 0) + " speed " + Fixed(e->speed);
    if (item.kind == ItemKind::Armor) text = "armor " + Fixed(e->armor, 0);
    if (item.kind == ItemKind::Shield) text = "block " + Fixed(e->block);
    // Appends where the lines above assign, so it has to come after them. The supply kinds below
    // assign again and would replace whatever stands here.
    text += " durability " + Fixed(e->durability, 0) + " points " + std::to_string(e->stats.points);
  }
  if (item.kind == ItemKind::HealthPotion) text = "hitPoints " + Fixed(item.supply.hitPoints, 0);
  if (item.kind == ItemKind::Food) text = "energy " + Fixed(item.supply.energy, 0);
  if (item.kind == ItemKind::StatsElixir) text = "bonus " + item.supply.stats.Save();
  if (item.kind == ItemKind::Coin) text = "coins " + std::to_string(item.coinMin) + ".." + std::to_string(item.coinMax);
  return text;
}

// Walks the catalogue in its own order. Text lines are written as they are made, while JSON
// entries are gathered and dumped once at the end so that the output is a single array.
int ListItems(const ToolContext& context, const Options& options) {
  // The language makes no difference here, since the list prints catalogue names and doesn't use
  // the text lookup; 0 simply satisfies LoadContent.
  std::optional<Content> content = LoadContent(context, 0);
  if (!content) return 1;
  const ItemsConfig& config = content->items->config();
  Json list = Json::array();
  for (const ItemConfig& item : config.elements) {
    const auto [low, high] = FloorsOf(config, item.name);
    // An empty slot name stands for an item that can't be worn; the text form then leaves the
    // column out, while the JSON keeps it as "".
    const std::string slot = item.equipment ? std::string(SlotName(item.equipment->slot)) : std::string();
    if (options.json) {
      Json entry{{"name", item.name}, {"kind", std::string(KindName(item.kind))}, {"slot", slot},
                 {"set", SetOf(config, item.name)}, {"floors", Json{{"min", low}, {"max", high}}},
                 {"base", BaseJson(item)}, {"price", item.price}};
      list.push_back(std::move(entry));
    } else {
      *context.out << item.name << "  " << KindName(item.kind) << (slot.empty() ? "" : " " + slot) << "  set "
                   << (low ? SetOf(config, item.name) + " floors " + std::to_string(low) + "-" + std::to_string(high) : "-")
                   << "  " << BaseText(item) << "  price " << item.price << "\n";
    }
  }
  if (options.json) *context.out << json::Dump(list, true) << "\n";
  return 0;
}

// Shows the record as it is stored, with condition unconverted; RollItems puts the converted
// number beside it.
Json RecordJson(const Data::Item& record) {
  return Json{{"name", record.name}, {"condition", json::FromFloat(record.condition)}, {"recent", record.recent},
              {"data", record.data}};
}

// Checks the options before it loads content, so a mistyped option ends with 2 without touching
// the content folder. A floor that no set serves is found only after loading and ends with 1.
int RollItems(const ToolContext& context, const Options& options) {
  // A value that isn't a whole number gives the same nullopt as a missing option, so both end in
  // the one message below.
  auto level = options.values.count("--level") ? ParseInteger(options.values.at("--level")) : std::nullopt;
  auto seed = options.values.count("--seed") ? ParseInteger(options.values.at("--seed")) : std::nullopt;
  if (!level || !seed) return Usage(context, "items roll needs --level N and --seed S");
  const long long floor = level.value_or(0);
  long long count = 10;
  if (options.values.count("--count")) {
    auto parsed = ParseInteger(options.values.at("--count"));
    // The upper bound also keeps count well inside int, which the cast in the RollFloorItems call
    // relies on.
    if (!parsed || *parsed < 1 || *parsed > 1000000) return Usage(context, "--count must be 1..1000000");
    count = *parsed;
  }
  ItemQuality quality = ItemQuality::White;
  if (options.values.count("--quality")) {
    const std::string& q = options.values.at("--quality");
    // A quality may be given by name or by number, and the name is tried first. Yellow is refused
    // even though ParseQuality can return it, and so are numbers above 3, because neither is
    // accepted as a quality to roll.
    auto parsed = ParseQuality(q);
    auto number = ParseInteger(q);
    if (parsed && *parsed != ItemQuality::Yellow) quality = *parsed;
    else if (number && *number >= 0 && *number <= 3) quality = static_cast<ItemQuality>(*number);
    else return Usage(context, "--quality must be White, Green, Violet, Orange or 0..3");
  }
  std::optional<int> language = ParseLanguage(options);
  if (!language) return Usage(context, "--lang must be en or ru");
  std::optional<Content> content = LoadContent(context, *language);
  if (!content) return 1;
  const ItemsConfig& config = content->items->config();
  // The range test comes first so that the cast to int is reached only with 1 to 15. The set
  // lookup then catches a floor in range that the loaded configuration doesn't cover.
  if (floor < 1 || floor > 15 || !config.GetSetForFloor(static_cast<int>(floor))) {
    *context.err << "No item set serves floor " << floor << "\n";
    return 1;
  }
  // A negative seed is allowed and wraps into the unsigned range: -1 becomes 18446744073709551615.
  Random random(static_cast<std::uint64_t>(*seed));
  const std::vector<Data::Item> records =
      content->items->RollFloorItems(static_cast<int>(floor), random, static_cast<int>(count), quality);
  Json list = Json::array();
  for (const Data::Item& record : records) {
    const ItemConfig& item = *content->items->FindItemByName(record.name);
    // Quality is read back from the rolled record's data and not taken from the option, so the
    // title, the price and the label describe what was really rolled.
    const ItemQuality q = item.GetQualityOfData(record.data);
    const std::string title = ItemFullTitle(item, q, content->text);
    const std::string description = ItemDescription(item, content->text);
    const int price = HeroSellPrice(config, item, q);
    if (options.json) {
      // The JSON carries two condition numbers: the stored one inside "record" and its complement
      // outside. A stored 0.2 appears as 0.2 in the record and 0.8 at the top level; the text line
      // prints the latter as 0.80.
      list.push_back(Json{{"record", RecordJson(record)}, {"quality", std::string(QualityName(q))}, {"title", title},
                          {"description", description}, {"price", price},
                          {"condition", json::FromFloat(1.0f - record.condition)}});
    } else {
      *context.out << record.name << "  " << title << "  [" << QualityName(q) << "]  "
                   << (record.data.empty() ? "-" : record.data) << "  price " << price << "  condition "
                   << Fixed(1.0f - record.condition) << "  " << description << "\n";
    }
  }
  if (options.json) *context.out << json::Dump(list, true) << "\n";
  return 0;
}

// Fills nothing: the tool has no world; the stored numbers are shown as they are.
class StoredHeroHost final : public HeroInventoryHost {
 public:
  // Keeps a reference, so the hero passed in must outlive the host; RunHeroCommand declares the
  // hero first for that reason.
  explicit StoredHeroHost(const Data::Hero& hero) : hero_(hero) {}
  void OnEquipped(int, const ItemConfig&, const Data::Item&) override {}
  void OnUnequipped(int) override {}
  // Injury is stored as the lost share of health: 0.25 gives a rate of 0.75. The printed current
  // health uses the same formula.
  float healthRate() const override { return 1.0f - hero_.injury; }
  float energy() const override { return hero_.energy; }
  float maxEnergy() const override { return 100.0f; }

 private:
  const Data::Hero& hero_;
};

}  // namespace

// The first word picks the subcommand and the options start at index 1. The list of names passed
// to ParseOptions decides what a subcommand accepts: "items list --level 3" fails as an unknown
// option because list passes none.
int RunItemsCommand(const ToolContext& context, const std::vector<std::string>& arguments) {
  if (arguments.empty()) return Usage(context, "items needs list or roll");
  if (arguments[0] == "list") {
    Options options = ParseOptions(arguments, 1, {});
    if (!options.error.empty()) return Usage(context, options.error);
    return ListItems(context, options);
  }
  if (arguments[0] == "roll") {
    Options options = ParseOptions(arguments, 1, {"--level", "--seed", "--count", "--quality", "--lang"});
    if (!options.error.empty()) return Usage(context, options.error);
    return RollItems(context, options);
  }
  return Usage(context, "items needs list or roll");
}

// Runs as a chain of checks, from options to store, saved text, hero index, content, experience
// table and worn cells, and returns at the first that fails. After that it fills JSON arrays,
// which the text form also reads.
int RunHeroCommand(const ToolContext& context, const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments[0] != "show") return Usage(context, "hero needs show");
  Options options = ParseOptions(arguments, 1, {"--data-dir", "--lang"});
  if (!options.error.empty()) return Usage(context, options.error);
  std::optional<int> language = ParseLanguage(options);
  if (!language) return Usage(context, "--lang must be en or ru");
  // The option wins over the folder in the context, which wins over the default.
  std::filesystem::path dir = options.values.count("--data-dir") ? std::filesystem::path(options.values.at("--data-dir"))
                                                                  : context.dataDir.value_or(DefaultDataDir());
  const std::filesystem::path path = dir / STORE_FILE;
  // Passing an error_code picks the form of exists that doesn't throw; the code itself isn't
  // looked at.
  std::error_code ignored;
  // Opening creates a missing database: look first, so that showing never leaves a file behind.
  if (!std::filesystem::exists(path, ignored)) {
    *context.err << "No store at " << path.string() << "\n";
    return 1;
  }
  std::string error;
  auto store = SqliteStore::Open(path, &error);
  if (!store) {
    *context.err << error << "\n";
    return 1;
  }
  std::optional<std::string> text = store->FindString(GameResources::DATA_KEY);
  if (!text) {
    *context.err << "No stored game (key \"" << GameResources::DATA_KEY << "\")\n";
    return 1;
  }
  LoadResult<Data> loaded = Data::Load(*text);
  if (!loaded) {
    *context.err << "The stored hero can't be read: " << loaded.error << "\n";
    return 1;
  }
  // A reference into loaded, as dungeon is in turn, so loaded has to stay in scope while either is
  // used.
  const Data& data = *loaded.value;
  const Data::Dungeon& dungeon = data.dungeon();
  // Has to come before dungeon.hero() is asked for below. The negative test goes first because the
  // cast would turn -1 into a huge unsigned number.
  if (dungeon.heroIndex < 0 || static_cast<std::size_t>(dungeon.heroIndex) >= dungeon.heroes.size()) {
    *context.err << "The stored hero can't be read: dungeons[" << data.selectedSlot << "].heroIndex: no hero "
                 << dungeon.heroIndex << "\n";
    return 1;
  }
  std::optional<Content> content = LoadContent(context, *language);
  if (!content) return 1;
  JsonErrors errors;
  std::shared_ptr<const HeroProgressSystem> progress =
      content->resources->Load<HeroProgressSystem>(HeroProgressSystem::PATH, errors);
  if (!progress) {
    *context.err << "The experience table can't be read: " << errors.First() << "\n";
    return 1;
  }
  Data::Hero hero = dungeon.hero();  // a copy: nothing the tool does reaches the store
  const std::string heroPath =
      "dungeons[" + std::to_string(data.selectedSlot) + "].heroes[" + std::to_string(dungeon.heroIndex) + "]";
  // Checks every worn slot before the controllers see the hero. A slot must point at an existing,
  // filled cell: with 20 cells, -1 and 20 are both refused, and so is a cell that IsFree reports
  // as free. The message gives the path inside the saved data.
  for (std::size_t i = 0; i < hero.equipments.size(); ++i) {
    const Data::Hero::Slot& slot = hero.equipments[i];
    const bool inside = slot.item >= 0 && static_cast<std::size_t>(slot.item) < hero.inventory.items.size();
    // The order matters: the cell is read only when the index is known to be inside.
    if (!inside || Data::Inventory::IsFree(hero.inventory.items[static_cast<std::size_t>(slot.item)])) {
      *context.err << "The stored hero can't be read: " << heroPath << ".equipments[" << i << "].item: cell "
                   << slot.item << " holds nothing\n";
      return 1;
    }
  }
  HeroStatsController stats;
  // The stats are set up and their equipment part worked out before the inventory receives them
  // and before Compute is asked for the derived numbers.
  stats.Init(hero, content->items->config(), *progress);
  stats.RecomputeEquipmentStats();
  StoredHeroHost host(hero);
  Random random;
  HeroInventoryController inventory;
  inventory.Init(hero, *content->items, host, stats, random, content->text);
  const HeroStatsController::Derived d = stats.Compute();
  // The position is the link: index 0 of totals, BASE_STATS, baseStats, bonusStats and equipment
  // is printed as strength, 1 as dexterity and 2 as vitality. Reordering the names alone would
  // mislabel the numbers.
  static constexpr const char* NAMES[3] = {"strength", "dexterity", "vitality"};
  const Data::Stats equipment = stats.equipmentsStats();
  Json out = Json::object();
  out["title"] = hero.title;
  out["level"] = d.level;
  out["expLeft"] = d.expLeft;
  out["availablePoints"] = d.availablePoints;
  Json attributes = Json::object();
  for (int i = 0; i < 3; ++i) {
    attributes[NAMES[i]] = Json{{"total", d.totals[i]}, {"base", HeroStatsController::BASE_STATS[i]},
                                {"spent", hero.baseStats[i]}, {"bonus", hero.bonusStats[i]}, {"equipment", equipment[i]}};
  }
  out["attributes"] = attributes;
  out["damage"] = json::FromFloat(d.damage);
  out["crit"] = json::FromFloat(d.crit);
  out["critDamage"] = json::FromFloat(d.critDamage);
  out["dodge"] = json::FromFloat(d.dodge);
  out["armor"] = json::FromFloat(d.armor);
  // Current health is worked out from the maximum and the injury: a maximum of 120 with injury
  // 0.25 gives 90.
  out["health"] = Json{{"current", json::FromFloat(d.health * (1.0f - hero.injury))}, {"max", json::FromFloat(d.health)}};
  out["energy"] = json::FromFloat(hero.energy);
  out["money"] = hero.money;
  Json backpack = Json::array();
  for (int i = 0; i < inventory.GetItemsCount(); ++i) {
    const Data::Item* record = inventory.GetItemData(i);
    // Cells without a record are left out, but "cell" keeps the real index, so the listed numbers
    // may have gaps.
    if (!record) continue;
    std::optional<ItemInfo> info = inventory.DescribeItem(i);
    Json cell{{"cell", i}, {"name", record->name}};
    if (info) {
      cell["title"] = info->title;
      cell["quality"] = std::string(QualityName(info->quality));
      cell["condition"] = json::FromFloat(info->condition);
      cell["price"] = info->price;
      cell["repairPrice"] = info->repairPrice;
      // The key is absent for things that can't be worn, so a reader must test for it.
      if (info->equipFlag != EquipFlag::NonEquipable) cell["stats"] = StatsJson(info->stats);
    } else {
      cell["unknown"] = true;  // not in the catalogue: kept, shown, never used
    }
    // A negative number means the cell isn't worn; the text form below tests for that.
    cell["equippedSlot"] = hero.GetEquipmentSlot(i);
    backpack.push_back(std::move(cell));
  }
  out["backpack"] = backpack;
  Json worn = Json::array();
  for (const Data::Hero::Slot& slot : hero.equipments) {
    // An item that can't be described still gets its row, with an empty name and zeros, so the
    // list has one row for each stored slot.
    std::optional<ItemInfo> info = inventory.DescribeItem(slot.item);
    worn.push_back(Json{{"slot", slot.slot}, {"cell", slot.item}, {"name", info ? info->name : std::string()},
                        {"condition", json::FromFloat(info ? info->condition : 0.0f)},
                        {"repairPrice", info ? info->repairPrice : 0}});
  }
  out["equipment"] = worn;
  if (options.json) {
    *context.out << json::Dump(out, true) << "\n";
    return 0;
  }
  std::ostream& o = *context.out;
  o << "hero \"" << hero.title << "\"  level " << d.level << "  exp left " << d.expLeft << "  points "
    << d.availablePoints << "  money " << hero.money << "\n";
  for (int i = 0; i < 3; ++i) {
    o << NAMES[i] << " " << d.totals[i] << " = base " << HeroStatsController::BASE_STATS[i] << " + spent "
      << hero.baseStats[i] << " + bonus " << hero.bonusStats[i] << " + equipment " << equipment[i] << "\n";
  }
  o << "damage " << Fixed(d.damage) << "  crit " << Fixed(d.crit, 3) << "  crit damage " << Fixed(d.critDamage)
    << "  dodge " << Fixed(d.dodge, 3) << "  armor " << Fixed(d.armor) << "\n";
  o << "health " << Fixed(d.health * (1.0f - hero.injury), 1) << "/" << Fixed(d.health, 1) << "  energy "
    << Fixed(hero.energy, 1) << "\n";
  o << "backpack:\n";
  // Reads back the array built for the JSON, so the two forms can't disagree; renaming a key above
  // means changing it here as well.
  for (const Json& cell : backpack) {
    o << "  [" << cell["cell"].get<int>() << "] " << cell["name"].get<std::string>();
    // Title, condition, price and repairPrice are set in the same branch, so this one test covers
    // them all.
    if (cell.contains("title")) {
      o << "  " << cell["title"].get<std::string>() << "  condition " << Fixed(cell["condition"].get<float>())
        << "  price " << cell["price"].get<int>() << "  repair " << cell["repairPrice"].get<int>();
    } else {
      o << "  (not in the catalogue)";
    }
    if (cell["equippedSlot"].get<int>() >= 0) o << "  worn in slot " << cell["equippedSlot"].get<int>();
    o << "\n";
  }
  o << "equipment:\n";
  for (const Json& slot : worn) {
    o << "  slot " << slot["slot"].get<int>() << ": cell " << slot["cell"].get<int>() << " "
      << slot["name"].get<std::string>() << "  condition " << Fixed(slot["condition"].get<float>()) << "  repair "
      << slot["repairPrice"].get<int>() << "\n";
  }
  return 0;
}

}  // namespace lf
