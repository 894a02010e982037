// The forms in which the developer tool shows a generated floor: its save JSON, text and a picture.
#pragma once

#include <string>

#include "core/data/Data.h"
#include "generation/layout/PreviewImage.h"

namespace lf {

// The floor exactly as the save document writes it (docs/save-format.md): {"rooms": [...]} with
// every room's id, mask, type, visited, cache (a default one when it has none), coordinate and
// connections, in that order.
std::string LevelToJson(const Data::Level& level);

// One character per grid cell by the room's role ('.' no room, 'o' Default, 'K' Key, 'S' Start,
// 'B' Boss, 'E' Exit, '*' Special), the top line holding the largest y; each line ends with '\n'.
std::string LevelToText(const Data::Level& level);

// Rooms coloured by role, a door drawn for each connection.
PreviewImage RenderLevelImage(const Data::Level& level, int cellPixels = 16);

}  // namespace lf
