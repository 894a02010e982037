// JSON on nlohmann's ordered_json: floats in their shortest exact form, vectors and quaternions as
// objects of their components, NaN and infinity refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

namespace lf {

using Json = nlohmann::ordered_json;

namespace json {

// The float as a JSON number that prints as the float's shortest round-trip text ("0.1", not
// "0.10000000149011612"). A NaN or an infinity is written as 0 (callers validate before writing).
Json FromFloat(float value);
bool IsFinite(float value);

// "#rrggbb" or "#rrggbbaa" as components 0..1; nothing for any other text.
std::optional<glm::vec4> ParseColor(std::string_view text);

// {"x", "y", "z"} and {"x", "y", "z", "w"}.
Json FromVector(const glm::vec3& value);
Json FromQuaternion(const glm::quat& value);

// Compact text (no spaces) or pretty text (two-space indent).
std::string Dump(const Json& value, bool pretty = false);

// Parses a JSON text; on failure returns nothing and fills `error` with a one-line reason.
std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);

}  // namespace json
}  // namespace lf
