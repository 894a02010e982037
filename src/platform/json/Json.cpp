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

std::optional<glm::vec4> ParseColor(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t i = 1, c = 0; i + 1 < text.size(); i += 2, ++c) {
    int high = hex(text[i]), low = hex(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return glm::vec4(channels[0], channels[1], channels[2], channels[3]);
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
