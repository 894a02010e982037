/*
 * Spells the parameter type and pose property enums as words, and finds tags, parameters and
 * states by exact, case-sensitive name with a linear scan.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>

namespace lf {

// The controller reader recognises a type by comparing the file's text with these words, so
// changing one changes the accepted format.
std::string_view ToString(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Trigger:
      return "trigger";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Float:
      return "float";
  }
  return "trigger";
}

std::string_view ToString(PoseProperty property) {
  switch (property) {
    case PoseProperty::Position:
      return "position";
    case PoseProperty::Rotation:
      return "rotation";
    case PoseProperty::Scale:
      return "scale";
  }
  return "position";
}

bool AnimatorState::HasTag(std::string_view tag) const {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Conditions and speed parameters store the returned index, so the order of `parameters` must not
// change once they refer to it.
std::optional<int> AnimatorController::FindParameter(std::string_view parameterName) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<int> AnimatorController::FindState(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace lf
