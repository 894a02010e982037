/*
 * Converts a layout to text, JSON or a picture, and text back to a layout. Both text directions
 * share one character table indexed by cell code, and both flip the rows, because y grows upward
 * while lines run downward.
 */
#include "generation/layout/LayoutOutput.h"

#include <vector>

#include "generation/layout/DungeonGenerator.h"
#include "platform/json/Json.h"

namespace lf {
namespace {

constexpr char CODE_CHARS[] = {'.', '#', 'K', 'S'};

char CodeChar(int code) { return code >= 0 && code < 4 ? CODE_CHARS[code] : '?'; }

// '?' is not in the table, so text written from a layout with an unknown code cannot be read back.
std::optional<int> CharCode(char c) {
  for (int code = 0; code < 4; ++code) {
    if (CODE_CHARS[code] == c) return code;
  }
  return std::nullopt;
}

}  // namespace

std::string LayoutToText(const Layout& layout) {
  std::string text;
  for (int y = layout.height - 1; y >= 0; --y) {
    for (int x = 0; x < layout.width; ++x) text += CodeChar(layout.At(x, y));
    text += '\n';
  }
  return text;
}

std::optional<Layout> LayoutFromText(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    // The last line may lack its '\n'; a final '\n' does not add an empty line.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  if (lines.empty()) return Layout();
  const int width = static_cast<int>(lines.front().size());
  const int height = static_cast<int>(lines.size());
  Layout layout(width, height);
  for (int row = 0; row < height; ++row) {
    const std::string_view line = lines[static_cast<std::size_t>(row)];
    // The first line sets the width, and a line of another length makes the whole text invalid.
    if (static_cast<int>(line.size()) != width) return std::nullopt;
    for (int x = 0; x < width; ++x) {
      const std::optional<int> code = CharCode(line[static_cast<std::size_t>(x)]);
      if (!code) return std::nullopt;
      // Of 3 lines, the first goes to y = 2 and the last to y = 0.
      layout.Set(x, height - 1 - row, *code);
    }
  }
  return layout;
}

std::string LayoutToJson(const Layout& layout) {
  Json columns = Json::array();
  for (int x = 0; x < layout.width; ++x) {
    Json column = Json::array();
    for (int y = 0; y < layout.height; ++y) column.push_back(layout.At(x, y));
    columns.push_back(std::move(column));
  }
  Json json = Json::object();
  json["cells"] = std::move(columns);
  return json::Dump(json);
}

PreviewImage RenderLayoutImage(const Layout& layout, int cellPixels) {
  static constexpr PreviewImage::Color COLORS[] = {
      {0, 0, 0, 0}, {170, 170, 170, 255}, {230, 190, 60, 255}, {80, 160, 230, 255}};
  // The door test asks about neighbours beyond the edge, so Contains must come before At, which
  // asserts its range.
  const auto isRoom = [&](int x, int y) { return layout.Contains(x, y) && layout.At(x, y) != DungeonGenerator::NONE; };
  return RenderGrid(
      layout.width, layout.height, cellPixels,
      [&](int x, int y) -> std::optional<PreviewImage::Color> {
        const int code = layout.At(x, y);
        if (code == DungeonGenerator::NONE) return std::nullopt;
        // Codes without a colour of their own show as magenta instead of indexing past the table.
        return code > 0 && code < 4 ? COLORS[code] : PreviewImage::Color{255, 0, 255, 255};
      },
      [&](int x, int y, Direction direction) {
        const DungeonGenerator::Coordinate step = DungeonGenerator::DirectionToVector(direction);
        return isRoom(x + step.x, y + step.y);
      });
}

}  // namespace lf
