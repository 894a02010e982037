#include "core/save/GameResources.h"

#include "platform/log/Log.h"
#include "platform/scene/Runtime.h"
#include "platform/store/KeyValueStore.h"

namespace lf {

GameResources* GameResources::Find(Runtime& runtime) {
  Weak<GameResources>& remembered = runtime.Remembered<GameResources>();
  if (GameResources* instance = remembered.Get(); instance && !instance->destroying() && !instance->node().destroying()) {
    return instance;
  }
  GameResources* instance = runtime.FindComponent<GameResources>(true);
  if (instance && (instance->destroying() || instance->node().destroying())) instance = nullptr;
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
  if (!instance) instance = node->AddComponent<GameResources>();
  runtime.Remembered<GameResources>() = instance;
  return instance;
}

GameResources* GameResources::Acquire(Runtime& runtime, bool* loaded) {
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

bool GameResources::Load() {
  KeyValueStore& store = runtime().store();
  if (!store.HasKey(DATA_KEY)) return false;
  std::optional<std::string> text = store.FindString(DATA_KEY);
  if (!text) {
    KeepUnreadable(std::to_string(store.GetInt(DATA_KEY)), "stored as a number, not a text");
    return false;
  }
  LoadResult<Data> result = Data::Load(*text);
  if (!result) {
    KeepUnreadable(*text, result.error);
    return false;
  }
  data = std::move(*result.value);
  return true;
}

void GameResources::KeepUnreadable(const std::string& text, const std::string& reason) {
  KeyValueStore& store = runtime().store();
  // Never overwrite an earlier backup that holds something else.
  std::string key = UNREADABLE_KEY;
  for (int n = 2; store.HasKey(key) && store.GetString(key) != text; ++n) key = std::string(UNREADABLE_KEY) + "." + std::to_string(n);
  store.SetString(key, text);
  store.DeleteKey(DATA_KEY);
  store.Flush();
  Log::Error("The stored game can't be read (" + reason + "); it is kept under \"" + key + "\" and a new game begins.");
}

bool GameResources::KeepStoredCopy(const std::string& reason) {
  KeyValueStore& store = runtime().store();
  std::optional<std::string> text = store.FindString(DATA_KEY);
  if (!text) return !store.HasKey(DATA_KEY);
  std::string key = BACKUP_KEY;
  for (int n = 2; store.HasKey(key) && store.GetString(key) != *text; ++n) key = std::string(BACKUP_KEY) + "." + std::to_string(n);
  store.SetString(key, *text);
  if (!store.Flush() || store.FindString(key) != text) {
    Log::Error("The stored game could not be copied to \"" + key + "\"; it is left as it is and nothing is saved over it.");
    return false;
  }
  Log::Info("The stored game is kept under \"" + key + "\" (" + reason + ").");
  return true;
}

bool GameResources::Save() {
  KeyValueStore& store = runtime().store();
  store.SetString(DATA_KEY, data.Save());
  return store.Flush();
}

void GameResources::Remove() {
  node().Destroy();
  Destroy();
}

}  // namespace lf
