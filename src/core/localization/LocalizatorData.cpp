/*
 * Loads the text table from a folder of JSON files, one category per file, and offers checks and
 * edits over it. LoadFolder collects the categories, and the other methods walk every field of
 * each one. Problems in the files go to the caller's error list instead of stopping the load.
 */
#include "core/localization/LocalizatorData.h"

#include <set>

#include "platform/resources/Resources.h"

namespace lf {

const std::vector<std::string>& LocalizatorData::labels() {
  static const std::vector<std::string> labels{"Eng :", "Rus :"};
  return labels;
}

LocalizatorData::Category LocalizatorData::Category::Read(const JsonReader& reader) {
  Category category;
  category.name = reader.String("name", {}, Presence::Required);
  category.foldout = reader.Bool("foldout");
  reader.Array(
      "fields",
      [&](const JsonReader& entry, std::size_t) {
        Field field;
        field.tag = entry.String("tag", {}, Presence::Required);
        field.foldout = entry.Bool("foldout");
        // Order matters: a text's position here is the language id that selects it.
        entry.Array("values", [&](const JsonReader& value, std::size_t) { field.values.push_back(value.AsString()); },
                    Presence::Required);
        // The error is recorded, but the field still joins the category.
        if (field.tag.empty()) entry.FieldError("tag", "empty tag");
        category.fields.push_back(std::move(field));
      },
      Presence::Required);
  return category;
}

LocalizatorData LocalizatorData::LoadFolder(Resources& resources, const std::string& folder, JsonErrors& errors) {
  LocalizatorData data;
  for (const std::string& path : resources.List(folder, ".json")) {
    // A file that yields no category is left out and the rest still load.
    if (auto category = resources.Load<Category>(path, errors)) data.categories.push_back(*category);
  }
  return data;
}

// Writes exactly two text columns: a missing text leaves its column empty, and texts past the
// second are left out. Tag "a" with only "Hi" gives "a;Hi;".
std::string LocalizatorData::DumpFields() const {
  std::string text;
  for (const Category& category : categories) {
    for (const Field& field : category.fields) {
      text += field.tag + ";" + (!field.values.empty() ? field.values[0] : "") + ";" +
              (field.values.size() > 1 ? field.values[1] : "") + "\n";
    }
  }
  return text;
}

std::vector<std::string> LocalizatorData::MissingTexts() const {
  std::vector<std::string> missing;
  for (const Category& category : categories) {
    for (const Field& field : category.fields) {
      // Only the number of texts is compared, so an empty string counts as present.
      if (field.values.size() < labels().size()) missing.push_back(category.name + "->" + field.tag);
    }
  }
  return missing;
}

std::vector<std::string> LocalizatorData::DuplicateTags() const {
  std::set<std::string> seen;
  std::vector<std::string> duplicates;
  for (const Category& category : categories) {
    for (const Field& field : category.fields) {
      // insert reports false for a tag already seen, so a tag defined three times is listed twice.
      if (!seen.insert(field.tag).second) duplicates.push_back(field.tag);
    }
  }
  return duplicates;
}

void LocalizatorData::ReplaceText(const std::string& oldText, const std::string& newText) {
  // An empty search string matches at every position, so the loop below would never end.
  if (oldText.empty()) return;
  for (Category& category : categories) {
    for (Field& field : category.fields) {
      for (std::string& value : field.values) {
        // The search resumes after the inserted text, so a newText that contains oldText isn't
        // replaced again: "a" to "aa" turns "ba" into "baa" and stops.
        for (std::size_t at = value.find(oldText); at != std::string::npos; at = value.find(oldText, at + newText.size())) {
          value.replace(at, oldText.size(), newText);
        }
      }
    }
  }
}

}  // namespace lf
