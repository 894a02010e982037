// The forms in which the developer tool shows a layout: text, JSON and a picture.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "generation/layout/Layout.h"
#include "generation/layout/PreviewImage.h"

namespace lf {

// One character per cell ('.' none, '#' corridor, 'K' key, 'S' special, '?' any other code), one
// line per row, the top line holding the largest y so that Up is up; every line ends with '\n'.
std::string LayoutToText(const Layout& layout);
// The reverse of LayoutToText (lines top to bottom, all of one length); nothing for other text.
std::optional<Layout> LayoutFromText(std::string_view text);

// {"cells": [[...], ...]} indexed cells[x][y], as the generator returns the grid.
std::string LayoutToJson(const Layout& layout);

// Cells coloured by kind, with a door between every two orthogonally adjacent room cells.
PreviewImage RenderLayoutImage(const Layout& layout, int cellPixels = 16);

}  // namespace lf
