// The one holder of the save tree across scenes: loads the document from the store once per run
// and writes it back whole at the save points.
//
// A stored document that cannot be read (truncated, garbled, or failing validation) is moved to a
// backup key once the copy is confirmed, one line is logged, and the game carries on as with no
// stored game. A document the reader repaired, or one with keys it does not know, is copied to a
// backup key before anything is saved over it. docs/save-format.md describes the keys.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/data/Data.h"
#include "platform/scene/Component.h"

namespace lf {

class Runtime;

class GameResources : public Component {
 public:
  static constexpr const char* DATA_KEY = "game.resources.data";
  static constexpr const char* UNREADABLE_KEY = "game.resources.data.unreadable";
  static constexpr const char* BACKUP_KEY = "game.resources.data.backup";
  static constexpr const char* TEMPLATE = "GameResources";
  // Localisation key of the notice that the stored game was kept aside as unreadable.
  static constexpr const char* UNREADABLE_TAG = "save.unreadable";

  // The living instance, or nothing; remembered, and looked up again once the remembered one is gone.
  static GameResources* Find(Runtime& runtime);
  // A new instance from the template "GameResources", named so, surviving scene loads. Loads nothing.
  static GameResources* Instantiate(Runtime& runtime);
  // Find(), else Instantiate() and Load() when a document is stored: the calling order of the scenes.
  // `loaded` tells whether a stored game was read.
  static GameResources* Acquire(Runtime& runtime, bool* loaded = nullptr);

  bool hasSavedData() const;
  // Reads the stored document into data; false when there is none or it cannot be read (then data
  // is left untouched and the document is moved to UNREADABLE_KEY, once the copy there is
  // confirmed). Repairs (and skin indices beyond the skin catalogue, reset to the default skin's)
  // are logged in one line and listed in repairs(); a repaired document, or one with unknown keys,
  // is copied to BACKUP_KEY.
  bool Load();
  // Writes the document under DATA_KEY and flushes; false when the store reported a failure, and
  // false without writing while a stored text that must be kept first could not be copied. A float
  // that is not a finite number is logged once and saved with its last good value.
  bool Save();
  void Remove();
  // Before code replaces the stored tree with another game: copies the text stored under DATA_KEY
  // to BACKUP_KEY (or ".2", ".3", ... when that holds another text) and checks the write. True when
  // nothing is stored or the copy is confirmed; false when the copy could not be made, and then
  // Save() tries the copy again first and writes nothing over the stored game while it fails.
  bool KeepStoredCopy(const std::string& reason);

  // The last Load() kept the stored game aside as unreadable: the menu tells the player
  // (UNREADABLE_TAG).
  bool setAside() const { return setAside_; }
  // What the last Load() repaired, one line each.
  const std::vector<std::string>& repairs() const { return repairs_; }

  Data data{3};

 private:
  // A copy of the stored text that must exist before anything is written over it.
  struct PendingCopy {
    const char* key;
    std::string reason;
  };

  bool KeepUnreadable(const std::string& text, const std::string& reason);
  // Copies `text` to `baseKey` (or ".2", ".3", ... when that holds another text), flushes and reads
  // it back; the key on success.
  std::optional<std::string> CopyText(const char* baseKey, const std::string& text);
  void RepairSkins(std::vector<std::string>& repairs);
  void KeepLastGoodValues();

  bool setAside_ = false;
  std::vector<std::string> repairs_;
  std::optional<PendingCopy> pending_;
  // The text last read or written: where a value that is no longer finite is taken back from.
  std::string lastGoodText_;
  // What the last save escaped, so that the next one does not escape the unchanged rooms again.
  Data::SaveCache saveCache_;
};

}  // namespace lf
