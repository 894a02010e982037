// The save document's writer: every field in its stored order, places holding nothing written as
// default records, the hero's transition never written. It streams into the text (DocumentWriter),
// so its bytes are those a DOM dumped by json::Dump would give.
#include <cmath>
#include <optional>

#include "core/data/Data.h"
#include "core/data/DataCheck.h"
#include "core/data/DocumentWriter.h"
#include "platform/log/Log.h"

namespace lf {
namespace {

// Each Write overload emits a value only: the caller has already written the key, or opened the
// array, that it belongs to. The order of the Key calls is the stored order, so swapping two lines
// changes the document's bytes.
void Write(DocumentWriter& out, const Data::Stats& stats) {
  out.BeginObject();
  out.Key("strength").Int(stats.strength);
  out.Key("dexterity").Int(stats.dexterity);
  out.Key("vitality").Int(stats.vitality);
  out.EndObject();
}

void Write(DocumentWriter& out, const glm::vec3& vector) {
  out.BeginObject();
  out.Key("x").Float(vector.x);
  out.Key("y").Float(vector.y);
  out.Key("z").Float(vector.z);
  out.EndObject();
}

// The components go out as x, y, z, w, while glm's constructor takes w first;
// DocumentReader::Quaternion finds them by key, so the two orders need not agree.
void Write(DocumentWriter& out, const glm::quat& rotation) {
  out.BeginObject();
  out.Key("x").Float(rotation.x);
  out.Key("y").Float(rotation.y);
  out.Key("z").Float(rotation.z);
  out.Key("w").Float(rotation.w);
  out.EndObject();
}

void Write(DocumentWriter& out, const Data::Item& item) {
  out.BeginObject();
  out.Key("name").String(item.name);
  out.Key("condition").Float(item.condition);
  out.Key("recent").Bool(item.recent);
  out.Key("data").String(item.data);
  out.EndObject();
}

void Write(DocumentWriter& out, const Data::Inventory& inventory) {
  out.BeginObject();
  out.Key("items").BeginArray();
  // A free cell is written as a default item instead of being left out, because ReadInventory
  // fails unless the array has exactly one record per cell. With 24 cells of which 3 are filled,
  // 24 records are written, and each item keeps its index.
  for (const std::optional<Data::Item>& cell : inventory.items) Write(out, cell ? *cell : Data::Item());
  out.EndArray();
  out.EndObject();
}

void Write(DocumentWriter& out, const Data::Hero::Location& location) {
  out.BeginObject();
  out.Key("id").Int(location.id);
  out.Key("level").Int(location.level);
  out.Key("position");
  Write(out, location.position);
  out.Key("rotation");
  Write(out, location.rotation);
  // `transition` lives in memory only.
  out.EndObject();
}

void Write(DocumentWriter& out, const Data::Hero& hero) {
  out.BeginObject();
  out.Key("money").Int(hero.money);
  out.Key("exp").Int(hero.exp);
  out.Key("injury").Float(hero.injury);
  out.Key("energy").Float(hero.energy);
  out.Key("isDefeated").Bool(hero.isDefeated);
  out.Key("title").String(hero.title);
  out.Key("skin").BeginObject();
  out.Key("type").Int(hero.skin.type);
  out.Key("bodyColor").Int(hero.skin.bodyColor);
  out.Key("faceType").Int(hero.skin.faceType);
  out.Key("hairType").Int(hero.skin.hairType);
  out.Key("hairColor").Int(hero.skin.hairColor);
  out.EndObject();
  out.Key("baseStats");
  Write(out, hero.baseStats);
  out.Key("bonusStats");
  Write(out, hero.bonusStats);
  out.Key("location");
  Write(out, hero.location);
  out.Key("progress").BeginObject().Key("maxDungeonLevel").Int(hero.progress.maxDungeonLevel).EndObject();
  out.Key("inventory");
  Write(out, hero.inventory);
  out.Key("equipments").BeginArray();
  // The item number is an index into the inventory, which is why the inventory above must keep its
  // free cells: dropping them would shift the items these records point to.
  for (const Data::Hero::Slot& slot : hero.equipments) {
    out.BeginObject().Key("slot").Int(slot.slot).Key("item").Int(slot.item).EndObject();
  }
  out.EndArray();
  out.Key("effects").BeginArray();
  for (const Data::StatusEffect& effect : hero.effects) {
    out.BeginObject().Key("type").Int(effect.type).Key("data").String(effect.data).EndObject();
  }
  out.EndArray();
  out.EndObject();
}

void Write(DocumentWriter& out, const Data::Room::Coordinate& coordinate) {
  out.BeginObject().Key("x").Int(coordinate.x).Key("y").Int(coordinate.y).EndObject();
}

void Write(DocumentWriter& out, const Data::Room& room) {
  static const Data::Room::Cache NO_CACHE;
  // Both operands are const lvalues, so this binds a reference and copies no cached text. The
  // shared default stands in for a room without a cache; such a room reads back with a default
  // cache, not with none.
  const Data::Room::Cache& cache = room.cache ? *room.cache : NO_CACHE;
  out.BeginObject();
  out.Key("id").Int(room.id);
  out.Key("mask").Int(room.mask);
  // The enumerator's number is what is stored, and ReadRoom accepts 0 up to Special, so
  // renumbering the types would change the meaning of existing saves.
  out.Key("type").Int(static_cast<int>(room.type));
  out.Key("visited").Bool(room.visited);
  out.Key("cache").BeginObject();
  out.Key("name").String(cache.name);
  out.Key("scenario").Int(cache.scenario);
  out.Key("data").String(cache.data);
  out.EndObject();
  out.Key("coordinate");
  Write(out, room.coordinate);
  out.Key("connections").BeginArray();
  for (const Data::Room::Connection& connection : room.connections) {
    out.BeginObject();
    out.Key("coordinate");
    Write(out, connection.coordinate);
    out.Key("direction").Int(static_cast<int>(connection.direction));
    out.EndObject();
  }
  out.EndArray();
  out.EndObject();
}

// A missing level and a level without rooms give the same record, an object with an empty rooms
// array. Both read back as a level without rooms.
void Write(DocumentWriter& out, const std::optional<Data::Level>& level) {
  out.BeginObject();
  out.Key("rooms").BeginArray();
  if (level) {
    for (const Data::Room& room : level->rooms) {
      // The callback writes through the writer it is handed, not through `out`, so Room decides
      // where the record's text goes.
      out.Room(room, [&room](DocumentWriter& writer) { Write(writer, room); });
    }
  }
  out.EndArray();
  out.EndObject();
}

void Write(DocumentWriter& out, const Data::Town& town) {
  out.BeginObject();
  // The scenario is itself a long text, so it goes through NestedText, which can reuse its escaped
  // form from an earlier save; short strings use String.
  out.Key("scenario").NestedText(town.scenario);
  out.Key("portal").BeginObject();
  out.Key("active").Bool(town.portal.active);
  out.Key("level").Int(town.portal.level);
  out.Key("room").Int(town.portal.room);
  out.Key("position");
  Write(out, town.portal.position);
  out.EndObject();
  out.EndObject();
}

void Write(DocumentWriter& out, const Data::Dungeon& dungeon) {
  out.BeginObject();
  out.Key("town");
  Write(out, dungeon.town);
  // When there are heroes, ReadDungeon refuses an index that designates none of them; with no
  // heroes any index is accepted.
  out.Key("heroIndex").Int(dungeon.heroIndex);
  out.Key("heroes").BeginArray();
  for (const Data::Hero& hero : dungeon.heroes) Write(out, hero);
  out.EndArray();
  out.Key("quests").BeginArray();
  for (const Data::Quest& quest : dungeon.quests) {
    out.BeginObject();
    out.Key("id").String(quest.id);
    out.Key("progress").Float(quest.progress);
    out.Key("rewarded").Bool(quest.rewarded);
    out.EndObject();
  }
  out.EndArray();
  out.Key("levels").BeginArray();
  // One record is written per floor, present or not, since the reader demands exactly LEVELS_COUNT
  // of them.
  for (const std::optional<Data::Level>& level : dungeon.levels) Write(out, level);
  out.EndArray();
  out.Key("statistic").BeginObject();
  out.Key("kills").Int(dungeon.statistic.kills);
  out.Key("chests").Int(dungeon.statistic.chests);
  out.Key("rooms").Int(dungeon.statistic.rooms);
  out.Key("traps").Int(dungeon.statistic.traps);
  out.EndObject();
  out.Key("time").Float(dungeon.time);
  out.Key("stage").Int(static_cast<int>(dungeon.stage));
  out.EndObject();
}

// A little more than the document's length, so that the text is not moved while it grows: the
// nested texts dominate a played game's document, the records around them are short.
std::size_t EstimatedSize(const Data& data) {
  // The figures are allowances per record, and the 5 / 4 leaves a quarter more for escapes in
  // nested texts. One dungeon with an 8000 byte scenario, one hero, two quests and no rooms gives
  // 4096 + 1024 + 10000 + 4096 + 128 = 19344. The result only sizes the reservation and never
  // limits what is written.
  std::size_t size = 4096;
  for (const Data::Dungeon& dungeon : data.dungeons) {
    size += 1024 + dungeon.town.scenario.size() * 5 / 4;
    size += dungeon.heroes.size() * 4096 + dungeon.quests.size() * 64;
    for (const std::optional<Data::Level>& level : dungeon.levels) {
      if (!level) continue;
      for (const Data::Room& room : level->rooms) {
        size += 320 + (room.cache ? room.cache->data.size() * 5 / 4 : 0);
      }
    }
  }
  return size;
}

}  // namespace

// Entries are matched by position: the nth nested text of this document is compared with the nth
// entry in the cache. Calls must therefore come in the same order from save to save to find their
// entries; a shifted text is merely escaped again, since the full text is compared before reuse.
DocumentWriter& DocumentWriter::NestedText(std::string_view value) {
  if (!cache_) return String(value);
  Value();
  std::vector<Data::SaveCache::TextEntry>& entries = cache_->texts_;
  if (nested_ >= entries.size()) entries.resize(nested_ + 1);
  // The reference is taken after the resize, which could move the entries and leave an earlier one
  // dangling.
  Data::SaveCache::TextEntry& entry = entries[nested_++];
  // A new entry's text is empty and so equals an empty value; the second test keeps it from
  // counting as a match before anything has been escaped.
  if (entry.text == value && !entry.escaped.empty()) {
    text_ += entry.escaped;
    return *this;
  }
  // Escaping appends straight to the document, and everything from `start` on is then copied into
  // the entry, so the text is escaped once for both.
  const std::size_t start = text_.size();
  JsonWriter::AppendEscaped(text_, value);
  entry.text.assign(value);
  entry.escaped.assign(text_, start);
  return *this;
}

// Without a cache, every nested text is escaped afresh; with one, the caller keeps it between
// saves and the bytes stay the same.
std::string Data::Save(SaveCache* cache) const {
  // A value that is not a finite number has no JSON form: it is written as 0.0, and said so.
  std::vector<std::string> nonFinite;
  // The check runs over all floats before writing, so one message can list every bad value. path()
  // is called only for those, so an ordinary save builds no path strings.
  ForEachFloat(*this, [&](const auto& path, float value, float) {
    if (!std::isfinite(value)) nonFinite.push_back(path());
  });
  if (!nonFinite.empty()) {
    std::string list;
    for (const std::string& path : nonFinite) list += (list.empty() ? "" : ", ") + path;
    Log::Error("The save document holds " + std::to_string(nonFinite.size()) +
               " value(s) that are not finite numbers, written as 0.0: " + list);
  }
  DocumentWriter out(cache);
  out.Reserve(EstimatedSize(*this));
  out.BeginObject();
  out.Key("dungeons").BeginArray();
  for (const Dungeon& game : dungeons) Write(out, game);
  out.EndArray();
  out.Key("selectedSlot").Int(selectedSlot);
  out.EndObject();
  // This must follow the last nested text: only then is the count of cache entries used by this
  // document final.
  out.ForgetUnused();
  return out.Take();
}

std::string Data::Stats::Save() const {
  DocumentWriter out;
  Write(out, *this);
  return out.Take();
}

std::string Data::Level::Save() const {
  DocumentWriter out;
  // The overload for levels takes an optional, so the level is copied into one.
  Write(out, std::optional<Data::Level>(*this));
  return out.Take();
}

}  // namespace lf
