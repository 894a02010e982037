/*
 * Moves the save tree between the store and the remembered instance. Load parses the stored text,
 * moves the result into data, repairs it and asks for a copy when the next save would lose
 * something. Save first settles a copy that failed earlier, then replaces non-finite floats,
 * writes and flushes. Both rely on CopyText, and pending_ carries a failed copy over to Save,
 * which writes nothing until that copy succeeds. lastGoodText_, set by Load and Save, is where the
 * float repair finds earlier values.
 */
#include "core/save/GameResources.h"

#include <cmath>
#include <map>

#include "core/data/DataCheck.h"
#include "hero/skin/HeroSkinConfig.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Runtime.h"
#include "platform/store/KeyValueStore.h"

namespace lf {

GameResources* GameResources::Find(Runtime& runtime) {
  Weak<GameResources>& remembered = runtime.Remembered<GameResources>();
  // Remove() destroys both the component and its node, so either flag makes the remembered
  // instance count as gone.
  if (GameResources* instance = remembered.Get(); instance && !instance->destroying() && !instance->node().destroying()) {
    return instance;
  }
  GameResources* instance = runtime.FindComponent<GameResources>(true);
  if (instance && (instance->destroying() || instance->node().destroying())) instance = nullptr;
  // Stored even when null, which drops the reference to an instance that is being destroyed.
  remembered = instance;
  return instance;
}

GameResources* GameResources::Instantiate(Runtime& runtime) {
  Node* node = runtime.Instantiate(TEMPLATE);
  if (!node) {
    // The template is part of the content; without it the game still needs its tree.
    node = runtime.scene().CreateNode(TEMPLATE);
    node->AddComponent<GameResources>();
  }
  node->SetName(TEMPLATE);
  runtime.DontDestroyOnLoad(*node);
  GameResources* instance = node->GetComponent<GameResources>();
  // A template that lacks the component still yields a usable holder.
  if (!instance) instance = node->AddComponent<GameResources>();
  // From here on Find() starts with this instance; an earlier one is not destroyed, only no longer
  // remembered.
  runtime.Remembered<GameResources>() = instance;
  return instance;
}

GameResources* GameResources::Acquire(Runtime& runtime, bool* loaded) {
  // Stays false when an instance already exists, even if that one loaded a game earlier.
  if (loaded) *loaded = false;
  if (GameResources* found = Find(runtime)) return found;
  GameResources* instance = Instantiate(runtime);
  if (instance->hasSavedData()) {
    bool ok = instance->Load();
    if (loaded) *loaded = ok;
  }
  return instance;
}

bool GameResources::hasSavedData() const { return runtime().store().HasKey(DATA_KEY); }

namespace {

std::string Join(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += (joined.empty() ? "" : "; ") + line;
  return joined;
}

// The stored document as a text; a number stored in its place as its digits.
std::optional<std::string> StoredText(const KeyValueStore& store) {
  if (std::optional<std::string> text = store.FindString(GameResources::DATA_KEY)) return text;
  if (std::optional<int> number = store.FindInt(GameResources::DATA_KEY)) return std::to_string(*number);
  return std::nullopt;
}

}  // namespace

bool GameResources::Load() {
  KeyValueStore& store = runtime().store();
  setAside_ = false;
  repairs_.clear();
  if (!store.HasKey(DATA_KEY)) return false;
  std::optional<std::string> text = store.FindString(DATA_KEY);
  if (!text) {
    // The digits are what is kept, so a stored number 42 becomes the text "42" under the
    // unreadable key.
    KeepUnreadable(std::to_string(store.GetInt(DATA_KEY)), "stored as a number, not a text");
    return false;
  }
  LoadResult<Data> result = Data::Load(*text);
  if (!result) {
    KeepUnreadable(*text, result.error);
    return false;
  }
  // Replaced only after parsing succeeded, so the failing returns above leave the current tree
  // untouched.
  data = std::move(*result.value);
  repairs_ = std::move(result.repairs);
  // Needs data in place, and adds to the reader's repairs so that both kinds reach the log line
  // and the backup decision below.
  RepairSkins(repairs_);
  // This is the text before repairs; KeepLastGoodValues sends it through the same reader again
  // when it needs a value.
  lastGoodText_ = *text;
  std::string reason;
  if (!repairs_.empty()) {
    Log::Info("The stored game was repaired: " + Join(repairs_));
    reason = "repaired when loaded";
  }
  if (!result.unknownKeys.empty()) {
    reason += std::string(reason.empty() ? "" : "; ") + "holds keys this version drops: " + Join(result.unknownKeys);
  }
  // The stored text stays as it was until the next save; a copy is kept before that save changes it.
  if (!reason.empty()) KeepStoredCopy(reason);
  return true;
}

std::optional<std::string> GameResources::CopyText(const char* baseKey, const std::string& text) {
  KeyValueStore& store = runtime().store();
  // Never overwrite an earlier copy that holds something else.
  std::string key = baseKey;
  // Stops at the first key that is free or already holds this text. If the base key holds another
  // text and ".2" holds this one, ".2" is reused and no ".3" is made, so repeated attempts don't
  // pile up copies.
  for (int n = 2; store.HasKey(key) && store.FindString(key) != text; ++n) key = std::string(baseKey) + "." + std::to_string(n);
  if (store.FindString(key) != text) store.SetString(key, text);
  // Success means flushed and read back equal; callers delete or overwrite the original on the
  // strength of this result.
  if (!store.Flush() || store.FindString(key) != text) return std::nullopt;
  return key;
}

bool GameResources::KeepUnreadable(const std::string& text, const std::string& reason) {
  KeyValueStore& store = runtime().store();
  const std::optional<std::string> key = CopyText(UNREADABLE_KEY, text);
  if (!key) {
    Log::Error("The stored game can't be read (" + reason + ") and could not be kept aside under \"" + UNREADABLE_KEY +
               "\"; it is left in place and nothing is saved over it.");
    // Save() finds this and tries the copy again before it writes.
    pending_ = PendingCopy{UNREADABLE_KEY, reason};
    return false;
  }
  // The original goes only once the copy is confirmed; in the other order a failed write would
  // lose the game.
  store.DeleteKey(DATA_KEY);
  store.Flush();  // when the removal fails the text is still kept: the next start finds its copy again
  setAside_ = true;
  Log::Error("The stored game can't be read (" + reason + "); it is kept under \"" + *key + "\" and a new game begins. [" +
             UNREADABLE_TAG + "]");
  return true;
}

bool GameResources::KeepStoredCopy(const std::string& reason) {
  KeyValueStore& store = runtime().store();
  std::optional<std::string> text = store.FindString(DATA_KEY);
  if (!text) return !store.HasKey(DATA_KEY);
  const std::optional<std::string> key = CopyText(BACKUP_KEY, *text);
  if (!key) {
    Log::Error(std::string("The stored game could not be copied to \"") + BACKUP_KEY +
               "\"; it is left as it is and nothing is saved over it.");
    pending_ = PendingCopy{BACKUP_KEY, reason};  // Save() tries again and refuses while it fails
    return false;
  }
  Log::Info("The stored game is kept under \"" + *key + "\" (" + reason + ").");
  return true;
}

void GameResources::RepairSkins(std::vector<std::string>& repairs) {
  Resources& resources = runtime().resources();
  if (!resources.Exists(HeroSkinConfig::PATH)) return;
  JsonErrors errors;
  std::shared_ptr<const HeroSkinConfig> skins = resources.Load<HeroSkinConfig>(HeroSkinConfig::PATH, errors);
  // Without a catalogue there is nothing to check against; its own errors are reported where it is used.
  if (!skins || skins->skinConfigs.empty()) return;
  for (std::size_t d = 0; d < data.dungeons.size(); ++d) {
    for (std::size_t h = 0; h < data.dungeons[d].heroes.size(); ++h) {
      Data::Hero::Skin& skin = data.dungeons[d].heroes[h].skin;
      const std::string path = "dungeons[" + std::to_string(d) + "].heroes[" + std::to_string(h) + "].skin";
      // With 3 body types, type 3 is the first one rejected. The whole skin is replaced, because
      // the face and hair indices are counted in lists that belong to the body type.
      if (static_cast<std::size_t>(skin.type) >= skins->skinConfigs.size()) {
        repairs.push_back(path + ".type: " + std::to_string(skin.type) + " beyond the " +
                          std::to_string(skins->skinConfigs.size()) + " body types; the default skin of type 0");
        skin = skins->DefaultSkin(0);
        continue;
      }
      const SkinConfig& config = skins->skinConfigs[static_cast<std::size_t>(skin.type)];
      auto check = [&](const char* name, int& value, std::size_t count, int fallback) {
        // An empty list gives nothing to check against and leaves the value alone. The cast turns
        // a negative value into a huge one, so with 4 entries both 4 and -1 become the fallback
        // while 3 stays.
        if (count == 0 || static_cast<std::size_t>(value) < count) return;
        repairs.push_back(path + "." + name + ": " + std::to_string(value) + " beyond the catalogue's " +
                          std::to_string(count) + "; set to the default " + std::to_string(fallback));
        value = fallback;
      };
      // Colours are counted in lists shared by the body types, faces and hair in the lists of this
      // type.
      check("bodyColor", skin.bodyColor, skins->skinColors.size(), config.defaultSkin.bodyColor);
      check("faceType", skin.faceType, config.faceTextures.size(), config.defaultSkin.faceType);
      check("hairType", skin.hairType, config.hairMeshes.size(), config.defaultSkin.hairType);
      check("hairColor", skin.hairColor, skins->hairColors.size(), config.defaultSkin.hairColor);
    }
  }
}

void GameResources::KeepLastGoodValues() {
  bool found = false;
  // The first pass only looks, so a save without bad floats doesn't pay for parsing the last good
  // text.
  ForEachFloat(data, [&](const auto&, float value, float) { found = found || !std::isfinite(value); });
  if (!found) return;
  std::map<std::string, float> last;
  if (!lastGoodText_.empty()) {
    if (LoadResult<Data> stored = Data::Load(lastGoodText_)) {
      ForEachFloat(*stored.value, [&](const auto& path, float value, float) { last.emplace(path(), value); });
    }
  }
  std::vector<std::string> paths;
  ForEachFloat(data, [&](const auto& path, float& value, float fallback) {
    if (std::isfinite(value)) return;
    paths.push_back(path());
    const auto kept = last.find(paths.back());
    // A NaN whose last good value was 0.5 becomes 0.5. When the path is missing from that text, or
    // its value there isn't finite either, the fallback handed over by ForEachFloat is used.
    value = kept != last.end() && std::isfinite(kept->second) ? kept->second : fallback;
  });
  Log::Error("Save: " + std::to_string(paths.size()) +
             " value(s) were not finite numbers and keep their last good values: " + Join(paths));
}

bool GameResources::Save() {
  KeyValueStore& store = runtime().store();
  if (pending_) {
    // A stored text that must be kept before it is written over.
    if (std::optional<std::string> stored = StoredText(store)) {
      // A number left in place by KeepUnreadable arrives here as its digits, so it can be kept as
      // well.
      if (!CopyText(pending_->key, *stored)) {
        Log::Error(std::string("The stored game could not be kept under \"") + pending_->key + "\" (" + pending_->reason +
                   "); nothing is saved over it.");
        return false;
      }
    }
    // Reached when the copy exists or nothing is stored any more; later saves then skip this step.
    pending_.reset();
  }
  // Has to run before the tree is turned into text, or the non-finite values would be written out.
  KeepLastGoodValues();
  std::string text = data.Save(&saveCache_);
  store.SetString(DATA_KEY, text);
  if (!store.Flush()) return false;
  // Only a flushed text becomes the source for later float repairs; after a failed flush the
  // earlier one stays.
  lastGoodText_ = std::move(text);
  return true;
}

void GameResources::Remove() {
  // Nothing is saved here, so changes made to data since the last Save() are dropped with the
  // instance.
  node().Destroy();
  Destroy();
}

}  // namespace lf
