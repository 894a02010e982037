// The table of every text the player reads: per tag, one text per language, in named categories.
// Stored as content/localization/<category>.json:
//   {"name": "menu", "fields": [{"tag": "newgame.title", "values": ["New game", "Новая игра"]}]}
#pragma once

#include <string>
#include <vector>

#include "platform/json/JsonReader.h"

namespace lf {

class Resources;

struct LocalizatorData {
  struct Field {
    std::string tag;
    bool foldout = false;
    std::vector<std::string> values;
  };
  struct Category {
    std::string name;
    bool foldout = false;
    std::vector<Field> fields;

    static Category Read(const JsonReader& reader);
  };

  // Column labels: language index 0 is English, 1 is Russian.
  static const std::vector<std::string>& labels();

  std::vector<Category> categories;

  // Every category file under the folder, in file-name order; errors name file and field.
  static LocalizatorData LoadFolder(Resources& resources, const std::string& folder, JsonErrors& errors);

  // Authoring aids.
  // One "tag;first text;second text\n" line per field.
  std::string DumpFields() const;
  // "category->tag" for every field with fewer texts than there are labels.
  std::vector<std::string> MissingTexts() const;
  // Tags defined more than once over the whole table.
  std::vector<std::string> DuplicateTags() const;
  // Replaces every occurrence of oldText inside every text.
  void ReplaceText(const std::string& oldText, const std::string& newText);
};

}  // namespace lf
