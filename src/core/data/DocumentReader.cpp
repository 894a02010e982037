// Typed reading of a save document's objects from its tape.
#include "core/data/DocumentReader.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace lf {
namespace {

// A number not held as an integer still counts when it has no fraction: 3.0 passes, 2.5 does not.
// The finiteness test is needed because the floor of infinity equals infinity.
bool IsIntegral(const DocumentTape& tape, DocumentTape::Index value) {
  if (tape.integer(value)) return true;
  const double d = tape.number(value);
  return std::isfinite(d) && std::floor(d) == d;
}

// Every number below the midpoint between the largest float and 2^128 rounds to a finite float. The
// writer prints the largest float as 3.4028235e38, a little above it, so the bound can't be the
// largest float itself: what the writer writes must read back.
constexpr double FLOAT_LIMIT = 0x1.ffffffp127;

// The comparison is strict because the midpoint itself would round to infinity.
bool FitsFloat(double value) { return std::isfinite(value) && std::fabs(value) < FLOAT_LIMIT; }

// Expects a value that passed FitsFloat. One slightly above the largest float, such as
// 3.4028235e38, is clamped to it, since converting a double beyond the float range is undefined.
float ToFloat(double value) {
  constexpr double largest = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(value, -largest, largest));
}

}  // namespace

// With no parent, path() is empty here. The assert vanishes in release builds, so the caller
// checks the root's type first, as LoadDocument does.
DocumentReader::DocumentReader(const DocumentTape& tape, DocumentErrors& errors)
    : tape_(&tape), errors_(&errors), object_(DocumentTape::ROOT) {
  assert(tape.type(DocumentTape::ROOT) == DocumentTape::Type::Object);
}

// The child shares the parent's tape and error record, and keeps a pointer to the parent and a
// view of the key, so both must outlive it.
DocumentReader::DocumentReader(const DocumentReader& parent, std::string_view key, std::size_t index,
                               DocumentTape::Index value)
    : tape_(parent.tape_), errors_(parent.errors_), object_(value), parent_(&parent), key_(key), index_(index) {}

std::optional<DocumentTape::Index> DocumentReader::Find(std::string_view key) const {
  // EMPTY is not a tape index and must not reach the tape; every field of an empty object simply
  // counts as missing.
  if (object_ == EMPTY) return std::nullopt;
  return tape_->Find(object_, key);
}

void DocumentReader::Known(std::initializer_list<std::string_view> known) const {
  if (object_ == EMPTY) return;
  tape_->ForEachKey(object_, [&](std::string_view key) {
    for (std::string_view name : known) {
      // This leaves only the callback, so the walk goes on with the next key.
      if (name == key) return;
    }
    std::string at = path();
    // An unknown key does not raise the error count, so the load can still succeed and hand the
    // list to its caller.
    errors_->unknownKeys.push_back(at.empty() ? std::string(key) : at + "." + std::string(key));
  });
}

// Built from the root down by recursion: the root gives "", its child "dungeons[0]", and a hero
// under that "dungeons[0].heroes[1]". A reader made by Object has no index and adds only its key.
std::string DocumentReader::path() const {
  if (!parent_) return {};
  std::string result = parent_->path();
  if (result.empty()) {
    result = key_;
  } else {
    result += '.';
    result += key_;
  }
  if (index_ != NO_INDEX) result += "[" + std::to_string(index_) + "]";
  return result;
}

void DocumentReader::Error(std::string_view message) const {
  // Only the first error is reported: later ones are counted, their paths never spelled out.
  if (errors_->count++ > 0) return;
  const std::string at = path();
  errors_->first = at.empty() ? std::string(message) : at + ": " + std::string(message);
}

// Names a field without needing a reader for it, and shares the count with Error, so whichever is
// called first supplies the message.
void DocumentReader::FieldError(std::string_view key, std::string_view message) const {
  if (errors_->count++ > 0) return;
  std::string at = path();
  at = at.empty() ? std::string(key) : at + "." + std::string(key);
  errors_->first = at.empty() ? std::string(message) : at + ": " + std::string(message);
}

// An empty result means missing or of the wrong type; only the latter has recorded an error, and
// callers use their fallback for both.
std::optional<DocumentTape::Index> DocumentReader::NumberField(std::string_view key) const {
  const std::optional<DocumentTape::Index> field = Find(key);
  if (field && tape_->type(*field) != DocumentTape::Type::Number) {
    FieldError(key, "expected a number");
    return std::nullopt;
  }
  return field;
}

int DocumentReader::Int(std::string_view key, int fallback) const {
  const std::optional<DocumentTape::Index> field = NumberField(key);
  if (!field) return fallback;
  if (!IsIntegral(*tape_, *field)) {
    FieldError(key, "expected an integer");
    return fallback;
  }
  const double d = tape_->number(*field);
  // Both int limits are exact as doubles, so 2147483647 passes and 2147483648 fails. The test must
  // precede the cast, which is undefined out of range.
  if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
    FieldError(key, "integer out of range");
    return fallback;
  }
  return static_cast<int>(d);
}

int DocumentReader::IntIn(std::string_view key, int min, int max, int fallback) const {
  // A missing field returns the fallback untested, so a fallback may lie outside the range.
  if (!Has(key)) return fallback;
  const std::size_t before = errors_->count;
  const int value = Int(key, fallback);
  // Int returns the fallback on a fault too, so only the count tells the cases apart. Without this
  // test, a fallback out of range would add a second error.
  if (errors_->count != before) return fallback;
  if (value < min || value > max) {
    FieldError(key, "value " + std::to_string(value) + " outside " + std::to_string(min) + ".." + std::to_string(max));
    return fallback;
  }
  return value;
}

int DocumentReader::IntAtLeast(std::string_view key, int min, int fallback) const {
  if (!Has(key)) return fallback;
  const std::size_t before = errors_->count;
  const int value = Int(key, fallback);
  if (errors_->count != before) return fallback;
  // For a room cache's scenario the minimum is -1: -1 is accepted, -2 is refused, and a missing
  // field reads as 0.
  if (value < min) {
    FieldError(key, "value " + std::to_string(value) + " below " + std::to_string(min));
    return fallback;
  }
  return value;
}

float DocumentReader::Float(std::string_view key, float fallback) const {
  const std::optional<DocumentTape::Index> field = NumberField(key);
  if (!field) return fallback;
  const double d = tape_->number(*field);
  if (!FitsFloat(d)) {
    FieldError(key, "expected a finite number");
    return fallback;
  }
  return ToFloat(d);
}

bool DocumentReader::Bool(std::string_view key, bool fallback) const {
  const std::optional<DocumentTape::Index> field = Find(key);
  if (!field) return fallback;
  const DocumentTape::Type type = tape_->type(*field);
  if (type != DocumentTape::Type::True && type != DocumentTape::Type::False) {
    FieldError(key, "expected true or false");
    return fallback;
  }
  return type == DocumentTape::Type::True;
}

std::string DocumentReader::String(std::string_view key) const {
  const std::optional<DocumentTape::Index> field = Find(key);
  if (!field) return {};
  if (tape_->type(*field) != DocumentTape::Type::String) {
    FieldError(key, "expected a string");
    return {};
  }
  // The text is copied, so the result does not depend on the tape's lifetime.
  return std::string(tape_->string(*field));
}

DocumentReader DocumentReader::Object(std::string_view key) const {
  const std::optional<DocumentTape::Index> field = Find(key);
  if (field && tape_->type(*field) != DocumentTape::Type::Object) FieldError(key, "expected an object");
  const bool object = field && tape_->type(*field) == DocumentTape::Type::Object;
  // A field of the wrong type gives one error and then an empty object, so reading its members
  // yields fallbacks and no further errors. Copying is deleted; the reader is built directly in
  // the caller's object.
  return DocumentReader(*this, key, NO_INDEX, object ? *field : EMPTY);
}

glm::vec3 DocumentReader::Vector(std::string_view key, glm::vec3 fallback) const {
  const DocumentReader vector = Object(key);
  vector.Known({"x", "y", "z"});
  // The braces fix the order x, y, z, so of two faulty components the earlier is reported. A
  // missing vector yields the whole fallback.
  return {vector.Float("x", fallback.x), vector.Float("y", fallback.y), vector.Float("z", fallback.z)};
}

glm::quat DocumentReader::Quaternion(std::string_view key, glm::quat fallback) const {
  const DocumentReader q = Object(key);
  q.Known({"x", "y", "z", "w"});
  // The same expression as savejson::Quaternion, so that of two faulty components the same one is
  // reported first by either reader.
  return glm::quat(q.Float("w", fallback.w), q.Float("x", fallback.x), q.Float("y", fallback.y),
                   q.Float("z", fallback.z));
}

}  // namespace lf
