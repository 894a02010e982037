// The JSON form of scenario save records and of their common element.
#include <exception>

#include "core/data/Data.h"
#include "core/data/SaveJson.h"

namespace lf {

Json Data::Scenario::Element::ToJson() const {
  Json json = Json::object();
  json["name"] = name;
  json["value"] = json::FromFloat(value);
  json["data"] = data;
  json["position"] = json::FromVector(position);
  json["rotation"] = json::FromQuaternion(rotation);
  return json;
}

// The braces evaluate left to right, so the fields are read in the order ToJson sets them, which
// settles which of two faults is met first.
Data::Scenario::Element Data::Scenario::Element::Read(const JsonReader& object) {
  return {object.String("name"), object.Float("value"), object.String("data"), savejson::Vector(object, "position"),
          savejson::Quaternion(object, "rotation")};
}

std::string Data::Scenario::Save() const {
  Json json = Json::object();
  WriteFields(json);
  return json::Dump(json);
}

// This base version adds nothing, so where it is the one called, Save dumps an empty object.
void Data::Scenario::WriteFields(Json&) const {}

void Data::Scenario::ReadFields(const JsonReader&) {}

// Starting from an explicit array makes an empty list an empty array; a default Json would be
// null.
Json Data::Scenario::ToJson(const std::vector<Element>& elements) {
  Json json = Json::array();
  for (const Element& element : elements) json.push_back(element.ToJson());
  return json;
}

// A record that is not an object is skipped, so the result can be shorter than the stored array.
std::vector<Data::Scenario::Element> Data::Scenario::ReadElements(const JsonReader& object, std::string_view key) {
  std::vector<Element> elements;
  savejson::Records(object, key, [&](const JsonReader& record, std::size_t) { elements.push_back(Element::Read(record)); });
  return elements;
}

std::optional<Json> Data::Scenario::ParseObject(std::string_view text, std::string& error) {
  try {
    std::optional<Json> json = json::Parse(text, &error);
    // A failed parse skips this test and is returned below with the parser's error; a root such as
    // [1] parses but is refused here.
    if (json && !json->is_object()) {
      error = "expected an object at the root";
      return std::nullopt;
    }
    return json;
  } catch (const std::exception& e) {
    // The parser reports some faults (a number too large for a double) by an exception.
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace lf
