// Checks of the dialog content for `lanternfall-tool validate`.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

class Resources;

// Whether a localisation key has a text.
using TextLookup = std::function<bool(std::string_view tag)>;

// Every file of content/dialogs: reading errors (file and field), a speaker name or a line that is
// no localisation key, a topic without lines.
std::vector<std::string> ValidateDialogContent(Resources& resources, const TextLookup& hasText);

// The localisation keys of content/localization, as a lookup (for the checks of this and the town).
TextLookup LoadTextLookup(Resources& resources);

}  // namespace lf
