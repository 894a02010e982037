// Typed reading of one object of a DocumentTape, by the save reader's rules: a missing field reads
// as its fallback, a wrong one records an error naming its path and yields the fallback. The same
// rules and messages as JsonReader and savejson (SaveJson.h) on a DOM, but a path is only spelled
// out when an error needs it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <initializer_list>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/data/DocumentTape.h"

namespace lf {

// The first error of a read and how many there were, and the keys the reader did not know.
struct DocumentErrors {
  std::size_t count = 0;
  std::string first;  // "path: message"
  std::vector<std::string> unknownKeys;  // "dungeons[0].future", in the text's order

  bool ok() const { return count == 0; }
};

class DocumentReader {
 public:
  static constexpr glm::quat IDENTITY = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);

  // The root object of a tape (which must be an object).
  DocumentReader(const DocumentTape& tape, DocumentErrors& errors);
  // Readers refer to their parents for their paths, so they stay where they were made.
  DocumentReader(const DocumentReader&) = delete;
  DocumentReader& operator=(const DocumentReader&) = delete;

  bool Has(std::string_view key) const { return Find(key).has_value(); }
  // Notes every member of this object whose key is not among `known` in errors().unknownKeys.
  void Known(std::initializer_list<std::string_view> known) const;

  int Int(std::string_view key, int fallback = 0) const;
  // An int in [min, max]; an int below `min`.
  int IntIn(std::string_view key, int min, int max, int fallback) const;
  int IntAtLeast(std::string_view key, int min, int fallback = 0) const;
  // A finite number that fits a float.
  float Float(std::string_view key, float fallback = 0.0f) const;
  bool Bool(std::string_view key, bool fallback = false) const;
  std::string String(std::string_view key) const;
  // {"x", "y", "z"} and {"x", "y", "z", "w"}; missing components take the fallback's.
  glm::vec3 Vector(std::string_view key, glm::vec3 fallback = glm::vec3(0.0f)) const;
  glm::quat Quaternion(std::string_view key, glm::quat fallback = IDENTITY) const;

  // A nested object; a missing or wrong one reads as an empty object.
  DocumentReader Object(std::string_view key) const;

  // Calls each(record reader, index) for every element of the array field `key`, as
  // savejson::Records does: false, calling nothing, when the field is missing or wrong (not an
  // array, or not exactly `expectedCount` elements: "expected 24 cells, found 3"); an element
  // that is not an object is an error and is skipped.
  template <typename Each>
  bool Records(std::string_view key, Each each, std::optional<std::size_t> expectedCount = std::nullopt,
               std::string_view noun = "elements") const {
    const std::optional<DocumentTape::Index> array = Find(key);
    if (!array) return false;
    if (tape_->type(*array) != DocumentTape::Type::Array) {
      FieldError(key, "expected an array");
      return false;
    }
    const std::size_t size = tape_->size(*array);
    if (expectedCount && size != *expectedCount) {
      FieldError(key, "expected " + std::to_string(*expectedCount) + " " + std::string(noun) + ", found " +
                          std::to_string(size));
      return false;
    }
    DocumentTape::Index element = tape_->FirstElement(*array);
    for (std::size_t index = 0; index < size; ++index) {
      const DocumentReader record(*this, key, index, element);
      if (tape_->type(element) == DocumentTape::Type::Object) {
        each(record, index);
      } else {
        record.Error("expected an object");
      }
      element = tape_->Skip(element);
    }
    return true;
  }

  // Records an error at this object's path, or at its field `key`.
  void Error(std::string_view message) const;
  void FieldError(std::string_view key, std::string_view message) const;
  // "dungeons[0].heroes[0]", "" at the root.
  std::string path() const;
  const DocumentErrors& errors() const { return *errors_; }

 private:
  static constexpr std::size_t NO_INDEX = static_cast<std::size_t>(-1);
  static constexpr DocumentTape::Index EMPTY = static_cast<DocumentTape::Index>(-1);

  // The object at `value` (EMPTY for an empty one) reached through parent.key, or parent.key[index].
  DocumentReader(const DocumentReader& parent, std::string_view key, std::size_t index, DocumentTape::Index value);

  std::optional<DocumentTape::Index> Find(std::string_view key) const;
  // The field when present and a number; a wrong type records an error.
  std::optional<DocumentTape::Index> NumberField(std::string_view key) const;

  const DocumentTape* tape_;
  DocumentErrors* errors_;
  DocumentTape::Index object_;
  const DocumentReader* parent_ = nullptr;
  std::string_view key_;
  std::size_t index_ = NO_INDEX;
};

}  // namespace lf
