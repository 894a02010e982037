// The two navigation questions of rooms and their elements, on the runtime's current surface.
#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

namespace lf {

class Runtime;

// The nearest point of the surface of the areas in `mask` within `distance` of point; nothing
// when there is none or no surface exists.
std::optional<glm::vec3> SampleNavPoint(const Runtime& runtime, const glm::vec3& point, float distance, std::uint32_t mask);
// Traces along the surface of the areas in `mask`; the point where an edge stopped the trace, or
// nothing when it reached the target (or no surface exists).
std::optional<glm::vec3> TraceNavEdge(const Runtime& runtime, const glm::vec3& source, const glm::vec3& target,
                                      std::uint32_t mask);

}  // namespace lf
