// The localisation texts of one language for the developer commands, read from the content.
#pragma once

#include "items/catalogue/ItemTexts.h"

namespace lf {

class Resources;

// The text of a tag in `language` (0 English, 1 Russian), or the tag itself when it has none.
// Reading errors leave their tags out.
TextLookup LoadTextLookup(Resources& resources, int language);

}  // namespace lf
