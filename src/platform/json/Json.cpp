#include "platform/json/Json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace lf::json {

bool IsFinite(float value) { return std::isfinite(value); }

Json FromFloat(float value) {
  if (!std::isfinite(value)) return Json(0.0);
  // The shortest text that reads back as this float, re-read as a double: the writer then prints
  // that same short text, and reading it back as a float gives the original bits.
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return Json(static_cast<double>(value));
  double wide = 0.0;
  std::from_chars(buffer, end, wide);
  return Json(wide);
}

Json FromVector(const glm::vec3& value) {
  Json result = Json::object();
  result["x"] = FromFloat(value.x);
  result["y"] = FromFloat(value.y);
  result["z"] = FromFloat(value.z);
  return result;
}

Json FromQuaternion(const glm::quat& value) {
  Json result = Json::object();
  result["x"] = FromFloat(value.x);
  result["y"] = FromFloat(value.y);
  result["z"] = FromFloat(value.z);
  result["w"] = FromFloat(value.w);
  return result;
}

std::string Dump(const Json& value, bool pretty) {
  return value.dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> Parse(std::string_view text, std::string* error) {
  // With exceptions, to learn the position of a fault; a number too large for a double is also
  // refused here (out_of_range), never let through.
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace lf::json
