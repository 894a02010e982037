// The one holder of the save tree across scenes: loads the document from the store once per run
// and writes it back whole at the save points.
//
// A stored document that cannot be read (truncated, garbled, or failing validation) is moved to a
// backup key, one line is logged, and the game carries on as with no stored game.
#pragma once

#include <string>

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

  // The living instance, or nothing; remembered, and looked up again once the remembered one is gone.
  static GameResources* Find(Runtime& runtime);
  // A new instance from the template "GameResources", named so, surviving scene loads. Loads nothing.
  static GameResources* Instantiate(Runtime& runtime);
  // Find(), else Instantiate() and Load() when a document is stored: the calling order of the scenes.
  // `loaded` tells whether a stored game was read.
  static GameResources* Acquire(Runtime& runtime, bool* loaded = nullptr);

  bool hasSavedData() const;
  // Reads the stored document into data; false when there is none or it cannot be read (then data
  // is left untouched and the document is kept under a backup key).
  bool Load();
  // Writes the document under DATA_KEY and flushes; false when the store reported a failure.
  bool Save();
  void Remove();
  // Before code replaces the stored tree with another game: copies the text stored under DATA_KEY
  // to BACKUP_KEY (or ".2", ".3", ... when that holds another text) and checks the write. True when
  // nothing is stored or the copy is confirmed; false when the copy could not be made, and then the
  // caller must not write over the stored game.
  bool KeepStoredCopy(const std::string& reason);

  Data data{3};

 private:
  void KeepUnreadable(const std::string& text, const std::string& reason);
};

}  // namespace lf
