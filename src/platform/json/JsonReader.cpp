/*
 * Reads typed values out of a parsed JSON value and turns each problem into an entry in a shared
 * error list, so a caller can read a whole record and check the list once at the end. Named
 * getters go through Field or NumberField, which look the key up and check its type, then convert
 * the result or return the fallback. Nested readers share the same list and extend the path, so an
 * error names the exact spot, such as "game.position.y".
 */
#include "platform/json/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lf {
namespace {

// One static object serves every absent nested object. JsonReader keeps only a pointer to its
// value, so a temporary here would leave that pointer dangling.
const Json& EmptyObject() {
  static const Json empty = Json::object();
  return empty;
}

// A number written with a fraction or exponent still counts when its value is whole: 3.0 and 2e3
// pass, 3.5 does not.
bool IsIntegral(const Json& value) {
  if (value.is_number_integer()) return true;
  if (value.is_number_float()) {
    double d = value.get<double>();
    return std::isfinite(d) && std::floor(d) == d;
  }
  return false;
}

// Every value that rounds to a finite float: the largest float prints as 3.4028235e38, a little
// above its exact value, and must read back.
bool FitsFloat(double value) { return std::isfinite(value) && std::fabs(value) < 0x1.ffffffp127; }

// Values just above the largest float, such as 3.4028235e38 read as a double, are clamped before
// the cast, because converting a double outside float's range is undefined. Callers run FitsFloat
// first, so nothing far out of range is silently clamped.
float ToFloat(double value) {
  constexpr double LARGEST = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(value, -LARGEST, LARGEST));
}

}  // namespace

// Keeps pointers to the value and the error list, so both must outlive the reader; only the path
// is owned.
JsonReader::JsonReader(const Json& value, JsonErrors& errors, std::string path)
    : value_(&value), errors_(&errors), path_(std::move(path)) {}

// A key whose value is null still counts as present; a value that is not an object has no keys.
bool JsonReader::Has(std::string_view key) const {
  return value_->is_object() && value_->contains(key);
}

void JsonReader::FieldError(std::string_view key, std::string_view message) const {
  errors_->Add(path_.empty() ? std::string(key) : path_ + "." + std::string(key), std::string(message));
}

// Returns a pointer into the document, or nullptr once any error is recorded. A null value acts as
// an object without fields and adds no error, even for a Required key, while a null stored under
// the key itself fails the type test. The test wants one exact type, which is why numbers have
// their own lookup.
const Json* JsonReader::Field(std::string_view key, Presence presence, Json::value_t type,
                              const char* typeName) const {
  if (!value_->is_object()) {
    if (!value_->is_null()) Error("expected an object");
    return nullptr;
  }
  auto it = value_->find(key);
  if (it == value_->end()) {
    if (presence == Presence::Required) FieldError(key, "missing");
    return nullptr;
  }
  if (it->type() != type) {
    FieldError(key, std::string("expected ") + typeName);
    return nullptr;
  }
  return &*it;
}

// The same lookup as Field, but it takes signed, unsigned and floating numbers alike, which are
// three separate types in the JSON library.
const Json* JsonReader::NumberField(std::string_view key, Presence presence) const {
  if (!value_->is_object()) {
    if (!value_->is_null()) Error("expected an object");
    return nullptr;
  }
  auto it = value_->find(key);
  if (it == value_->end()) {
    if (presence == Presence::Required) FieldError(key, "missing");
    return nullptr;
  }
  if (!it->is_number()) {
    FieldError(key, "expected a number");
    return nullptr;
  }
  return &*it;
}

int JsonReader::Int(std::string_view key, int fallback, Presence presence) const {
  const Json* field = NumberField(key, presence);
  if (!field) return fallback;
  if (!IsIntegral(*field)) {
    FieldError(key, "expected an integer");
    return fallback;
  }
  // The range is tested as a double before any narrowing. A double holds both int limits exactly,
  // so 2147483647 passes and 2147483648 is refused.
  double d = field->get<double>();
  if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
    FieldError(key, "integer out of range");
    return fallback;
  }
  return field->is_number_integer() ? static_cast<int>(field->get<std::int64_t>()) : static_cast<int>(d);
}

int JsonReader::IntIn(std::string_view key, int min, int max, int fallback, Presence presence) const {
  // An absent field returns here, so the fallback is never tested against min and max and may lie
  // outside them.
  if (!Has(key)) {
    if (presence == Presence::Required) FieldError(key, "missing");
    return fallback;
  }
  // Int reports failure only through the error list, so a grown count is the sign that it failed.
  // Without this check a fallback outside the range would add a second, misleading error. With
  // 1..5, a stored 9 gives "value 9 outside 1..5".
  std::size_t before = errors_->all().size();
  int value = Int(key, fallback, presence);
  if (errors_->all().size() != before) return fallback;
  if (value < min || value > max) {
    FieldError(key, "value " + std::to_string(value) + " outside " + std::to_string(min) + ".." + std::to_string(max));
    return fallback;
  }
  return value;
}

float JsonReader::Float(std::string_view key, float fallback, Presence presence) const {
  const Json* field = NumberField(key, presence);
  if (!field) return fallback;
  double d = field->get<double>();
  if (!FitsFloat(d)) {
    FieldError(key, "expected a finite number");
    return fallback;
  }
  return ToFloat(d);
}

bool JsonReader::Bool(std::string_view key, bool fallback, Presence presence) const {
  const Json* field = Field(key, presence, Json::value_t::boolean, "true or false");
  return field ? field->get<bool>() : fallback;
}

std::string JsonReader::String(std::string_view key, std::string fallback, Presence presence) const {
  const Json* field = Field(key, presence, Json::value_t::string, "a string");
  return field ? field->get<std::string>() : fallback;
}

// Field checks that the member is an object, then Object makes a reader for it so component errors
// carry the full path. Once the vector is present all three components are required: without y,
// the result keeps x and z, takes fallback.y and reports y as missing.
glm::vec3 JsonReader::Vector3(std::string_view key, glm::vec3 fallback, Presence presence) const {
  const Json* field = Field(key, presence, Json::value_t::object, "an object with x, y, z");
  if (!field) return fallback;
  JsonReader vector = Object(key);
  return {vector.Float("x", fallback.x, Presence::Required), vector.Float("y", fallback.y, Presence::Required),
          vector.Float("z", fallback.z, Presence::Required)};
}

glm::quat JsonReader::Quaternion(std::string_view key, glm::quat fallback, Presence presence) const {
  const Json* field = Field(key, presence, Json::value_t::object, "an object with x, y, z, w");
  if (!field) return fallback;
  JsonReader q = Object(key);
  // The glm constructor takes w first, unlike the x, y, z, w order named in the error text.
  return glm::quat(q.Float("w", fallback.w, Presence::Required), q.Float("x", fallback.x, Presence::Required),
                   q.Float("y", fallback.y, Presence::Required), q.Float("z", fallback.z, Presence::Required));
}

glm::vec4 JsonReader::Color(std::string_view key, glm::vec4 fallback, Presence presence) const {
  const Json* field = Field(key, presence, Json::value_t::string, "a colour \"#rrggbb\" or \"#rrggbbaa\"");
  if (!field) return fallback;
  // Field has already reported a value that is not a string, so the error below covers only
  // strings that do not parse as a colour.
  if (auto color = json::ParseColor(field->get<std::string>())) return *color;
  FieldError(key, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
  return fallback;
}

glm::vec4 JsonReader::AsColor(glm::vec4 fallback) const {
  if (value_->is_string()) {
    if (auto color = json::ParseColor(value_->get<std::string>())) return *color;
  }
  Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
  return fallback;
}

// Always gives a usable reader. An absent object reads as empty, not null, so Required fields
// asked of it are still reported as missing under the child path.
JsonReader JsonReader::Object(std::string_view key, Presence presence) const {
  std::string childPath = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  const Json* field = Field(key, presence, Json::value_t::object, "an object");
  return JsonReader(field ? *field : EmptyObject(), *errors_, std::move(childPath));
}

int JsonReader::AsInt(int fallback) const {
  if (!IsIntegral(*value_)) {
    Error("expected an integer");
    return fallback;
  }
  double d = value_->get<double>();
  if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
    Error("integer out of range");
    return fallback;
  }
  return static_cast<int>(d);
}

float JsonReader::AsFloat(float fallback) const {
  // The type test must come first, since get<double> throws on a string, an array or an object.
  if (!value_->is_number() || !FitsFloat(value_->get<double>())) {
    Error("expected a finite number");
    return fallback;
  }
  return ToFloat(value_->get<double>());
}

std::string JsonReader::AsString(std::string fallback) const {
  if (!value_->is_string()) {
    Error("expected a string");
    return fallback;
  }
  return value_->get<std::string>();
}

glm::vec3 JsonReader::AsVector3(glm::vec3 fallback) const {
  // Null is refused here, whereas the field getters would pass over it and return the fallback
  // without an error.
  if (!value_->is_object()) {
    Error("expected an object with x, y, z");
    return fallback;
  }
  return {Float("x", fallback.x, Presence::Required), Float("y", fallback.y, Presence::Required),
          Float("z", fallback.z, Presence::Required)};
}

}  // namespace lf
