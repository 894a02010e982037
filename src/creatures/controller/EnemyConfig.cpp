/*
 * Reads the enemy catalogue and the balance table from JSON, checks their values, and writes the
 * table's numbers over the catalogue's records. A bad value is reported through the reader and
 * reading goes on, so one pass can list several problems and the caller has to look at the
 * collected errors. Records and table rows are matched by id alone, through a linear search that
 * stops at the first match.
 */
#include "creatures/controller/EnemyConfig.h"

#include "platform/resources/Resources.h"

namespace lf {
namespace {

// The message for a bad floors entry and the default of lastFloor both spell out 15 themselves, so
// the three must change together.
constexpr int MAX_FLOOR = 15;

}  // namespace

EnemyConfig EnemyConfig::Read(const JsonReader& reader) {
  EnemyConfig config;
  config.id = reader.String("id", {}, Presence::Required);
  config.health = reader.Float("health", config.health, Presence::Required);
  // Written as a negated comparison so that a value that is not a number is refused along with
  // zero and negatives.
  if (!(config.health > 0.0f)) reader.FieldError("health", "must be above 0");
  config.speed = reader.Float("speed", config.speed);
  if (config.speed < 0.0f) reader.FieldError("speed", "must not be negative");
  config.damage = reader.Int("damage", config.damage);
  if (config.damage < 0) reader.FieldError("damage", "must not be negative");
  config.exp = reader.Int("exp", config.exp);
  if (reader.Has("loot")) config.loot = Loot::Read(reader.Object("loot"));
  if (reader.Has("floors")) {
    std::vector<int> floors;
    reader.Array("floors", [&](const JsonReader& element, std::size_t) { floors.push_back(element.AsInt(0)); });
    // The size is tested first, so the indexing after it is valid. [3, 3] passes and means a
    // single floor; [0, 4] fails on the lower bound and [6, 5] on the order. A refused pair leaves
    // the defaults 1 and 15 in place.
    if (floors.size() != 2 || floors[0] < 1 || floors[1] > MAX_FLOOR || floors[0] > floors[1]) {
      reader.FieldError("floors", "must be [first, last] with 1 <= first <= last <= 15");
    } else {
      config.firstFloor = floors[0];
      config.lastFloor = floors[1];
    }
  }
  config.look = reader.String("look", config.look);
  if (!config.look.empty() && config.look != "caves" && config.look != "temple" && config.look != "dungeon") {
    reader.FieldError("look", "must be \"caves\", \"temple\" or \"dungeon\"");
  }
  return config;
}

const EnemyConfig* EnemiesConfig::GetItem(std::string_view id) const {
  for (const EnemyConfig& item : items) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

// The pointer leads into the items vector, so adding or removing records can leave it dangling.
EnemyConfig* EnemiesConfig::GetItem(std::string_view id) {
  for (EnemyConfig& item : items) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

void EnemiesConfig::Setup(const Config& config) {
  for (const ElementConfig& element : config.elements) {
    EnemyConfig* item = GetItem(element.id);
    if (!item) continue;
    item->health = static_cast<float>(element.hp);
    item->speed = element.spd;
    item->damage = element.at;
    item->exp = element.exp;
    item->loot.chance = element.drop;
  }
}

bool EnemiesConfig::Setup(Resources& resources, JsonErrors& errors) {
  std::string error;
  std::optional<std::string> text = resources.ReadText(creaturesConfigData, &error);
  if (!text) text = resources.ReadText(creaturesConfigData + ".json", &error);
  if (!text) {
    errors.Add(creaturesConfigData, error.empty() ? "file not found" : error);
    return false;
  }
  // Errors of the table are collected apart from the caller's, since the caller's list may already
  // hold some. They are copied over, and then even one of them stops the table from being applied,
  // so the catalogue is not left half updated.
  JsonErrors local;
  Config config = Config::Load(*text, local, resources.DisplayName(creaturesConfigData));
  for (const JsonError& e : local.all()) errors.Add(e.path, e.message);
  if (!local.ok()) return false;
  Setup(config);
  return true;
}

EnemiesConfig::Config EnemiesConfig::Config::Read(const JsonReader& reader) {
  Config config;
  reader.Array("elements", [&](const JsonReader& e, std::size_t) {
    ElementConfig element;
    element.id = e.String("id", {}, Presence::Required);
    element.hp = e.Int("hp", 0);
    element.spd = e.Float("spd", 0.0f);
    element.at = e.Int("at", 0);
    element.exp = e.Int("exp", 0);
    element.drop = e.Float("drop", 0.0f);
    if (element.hp <= 0) e.FieldError("hp", "must be above 0");
    if (element.drop < 0.0f || element.drop > 1.0f) e.FieldError("drop", "must lie in 0..1");
    config.elements.push_back(std::move(element));
  }, Presence::Required);
  return config;
}

EnemiesConfig::Config EnemiesConfig::Config::Load(std::string_view data, JsonErrors& errors, const std::string& file) {
  std::string error;
  const std::optional<Json> parsed = json::Parse(data, &error);
  if (!parsed) {
    errors.Add(file, error.empty() ? "not valid JSON" : error);
    return {};
  }
  return Read(JsonReader(*parsed, errors, file));
}

std::string EnemiesConfig::Config::Save() const {
  Json elementsJson = Json::array();
  for (const ElementConfig& element : elements) {
    elementsJson.push_back({{"id", element.id}, {"hp", element.hp}, {"spd", element.spd},
                            {"at", element.at}, {"exp", element.exp}, {"drop", element.drop}});
  }
  Json document = {{"elements", elementsJson}};
  return json::Dump(document);
}

EnemiesConfig EnemiesConfig::Read(const JsonReader& reader) {
  EnemiesConfig config;
  reader.Array("items", [&](const JsonReader& element, std::size_t) {
    config.items.push_back(EnemyConfig::Read(element));
  }, Presence::Required);
  for (std::size_t i = 0; i < config.items.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      // Each record is compared with those before it, because GetItem would never reach a second
      // record of the same id. Empty ids are left out here, as the required id is already reported
      // as missing. An id given three times yields three messages: one for the second record and
      // two for the third.
      if (!config.items[i].id.empty() && config.items[i].id == config.items[j].id) {
        reader.Error("items[" + std::to_string(i) + "].id: \"" + config.items[i].id + "\" given twice");
      }
    }
  }
  config.creaturesConfigData = reader.String("creaturesConfigData", config.creaturesConfigData);
  return config;
}

std::shared_ptr<const EnemiesConfig> EnemiesConfig::Find(Resources& resources, JsonErrors& errors) {
  return resources.Load<EnemiesConfig>(PATH, errors);
}

}  // namespace lf
