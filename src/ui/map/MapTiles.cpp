// The map pictures' drawings, in picture units (0..1 across, y down: Up is the top edge).
#include "ui/map/MapTiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "core/data/Direction.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiSpriteAtlas.h"
#include "ui/icons/IconCanvas.h"

namespace lf {

namespace {

using V = glm::vec2;
using Mode = IconCanvas::Mode;
constexpr float PI = std::numbers::pi_v<float>;
constexpr int COLUMNS = 8;

constexpr std::array<std::string_view, 26> NAMES{
    "map/tile.0",  "map/tile.1",  "map/tile.2",  "map/tile.3",  "map/tile.4",     "map/tile.5",
    "map/tile.6",  "map/tile.7",  "map/tile.8",  "map/tile.9",  "map/tile.10",    "map/tile.11",
    "map/tile.12", "map/tile.13", "map/tile.14", "map/tile.15", "map/back",       "map/icon.start",
    "map/icon.boss", "map/icon.exit", "map/icon.key", "map/icon.special", "map/icon.quest", "map/icon.hero",
    "map/icon.door", "map/icon.entrance"};

// The room: a thick outline, and for each door a solid passage from the outline to the tile's
// edge, so neighbouring tiles' passages meet at their shared edge and read as one corridor.
void Pattern(IconCanvas& c, int mask) {
  const float outer = 0.2f;
  const float inner = 0.29f;
  const float half = 0.065f;  // half the passage's width
  c.RoundedRect({outer, outer}, {1.0f - outer, 1.0f - outer}, 0.1f);
  c.RoundedRect({inner, inner}, {1.0f - inner, 1.0f - inner}, 0.04f, 1.0f, Mode::Erase);
  const auto has = [mask](Direction d) { return (mask & (1 << static_cast<int>(d))) != 0; };
  if (has(Direction::Up)) c.RoundedRect({0.5f - half, 0.0f}, {0.5f + half, outer + 0.02f}, 0.0f);
  if (has(Direction::Down)) c.RoundedRect({0.5f - half, 1.0f - outer - 0.02f}, {0.5f + half, 1.0f}, 0.0f);
  if (has(Direction::Left)) c.RoundedRect({0.0f, 0.5f - half}, {outer + 0.02f, 0.5f + half}, 0.0f);
  if (has(Direction::Right)) c.RoundedRect({1.0f - outer - 0.02f, 0.5f - half}, {1.0f, 0.5f + half}, 0.0f);
}

void Back(IconCanvas& c) { c.RoundedRect({0.06f, 0.06f}, {0.94f, 0.94f}, 0.14f); }

// The arrival room: a flag on its pole.
void Start(IconCanvas& c) {
  c.Line({0.3f, 0.12f}, {0.3f, 0.9f}, 0.09f);
  const std::array<V, 4> flag{V{0.32f, 0.14f}, V{0.82f, 0.27f}, V{0.32f, 0.5f}, V{0.32f, 0.14f}};
  c.Polygon(flag);
  c.Line({0.16f, 0.9f}, {0.5f, 0.9f}, 0.08f);
}

// The boss: a skull.
void Boss(IconCanvas& c) {
  c.Circle({0.5f, 0.42f}, 0.34f);
  c.RoundedRect({0.3f, 0.55f}, {0.7f, 0.9f}, 0.08f);
  c.Circle({0.36f, 0.45f}, 0.09f, 1.0f, Mode::Erase);
  c.Circle({0.64f, 0.45f}, 0.09f, 1.0f, Mode::Erase);
  const std::array<V, 3> nose{V{0.5f, 0.56f}, V{0.44f, 0.67f}, V{0.56f, 0.67f}};
  c.Polygon(nose, 1.0f, Mode::Erase);
  c.Line({0.42f, 0.78f}, {0.42f, 0.9f}, 0.04f, 1.0f, Mode::Erase);
  c.Line({0.58f, 0.78f}, {0.58f, 0.9f}, 0.04f, 1.0f, Mode::Erase);
}

// The way back to the town: a portal's ring around a spark.
void Exit(IconCanvas& c) {
  c.Ring({0.5f, 0.5f}, 0.36f, 0.12f);
  c.Arc({0.5f, 0.5f}, 0.2f, 0.07f, -PI * 0.9f, PI * 0.4f);
  c.Circle({0.5f, 0.5f}, 0.07f);
}

// A dead-end key room: a key.
void Key(IconCanvas& c) {
  c.Ring({0.3f, 0.5f}, 0.17f, 0.1f);
  c.Line({0.46f, 0.5f}, {0.88f, 0.5f}, 0.1f);
  c.Line({0.72f, 0.5f}, {0.72f, 0.68f}, 0.08f);
  c.Line({0.84f, 0.5f}, {0.84f, 0.64f}, 0.08f);
}

// The quest or final room: a five-pointed star.
void Special(IconCanvas& c) {
  std::array<V, 10> shape{};
  for (int i = 0; i < 10; ++i) {
    const float angle = -PI / 2.0f + PI * static_cast<float>(i) / 5.0f;
    const float radius = i % 2 == 0 ? 0.44f : 0.19f;
    shape[static_cast<std::size_t>(i)] = V{0.5f, 0.54f} + radius * V(std::cos(angle), std::sin(angle));
  }
  c.Polygon(shape);
}

// A reward waits here: a round badge with an exclamation mark cut through it, the one shape on the
// map that is not a room or a way.
void Quest(IconCanvas& c) {
  c.Circle({0.5f, 0.5f}, 0.45f);
  c.Line({0.5f, 0.2f}, {0.5f, 0.56f}, 0.14f, 1.0f, Mode::Erase);
  c.Circle({0.5f, 0.77f}, 0.08f, 1.0f, Mode::Erase);
}

// The hero: a "you are here" ring around a dot.
void Hero(IconCanvas& c) {
  c.Ring({0.5f, 0.5f}, 0.38f, 0.13f);
  c.Circle({0.5f, 0.5f}, 0.19f);
}

// A door between the town's areas.
void Door(IconCanvas& c) {
  c.RoundedRect({0.26f, 0.12f}, {0.74f, 0.9f}, 0.2f);
  c.Circle({0.62f, 0.54f}, 0.06f, 1.0f, Mode::Erase);
}

// A way down into the dungeon: an arch with steps going down inside it.
void Entrance(IconCanvas& c) {
  c.RoundedRect({0.1f, 0.14f}, {0.9f, 0.92f}, 0.36f);
  c.RoundedRect({0.28f, 0.32f}, {0.72f, 0.92f}, 0.22f, 1.0f, Mode::Erase);
  c.Line({0.36f, 0.56f}, {0.64f, 0.56f}, 0.07f);
  c.Line({0.4f, 0.72f}, {0.6f, 0.72f}, 0.07f);
}

void Blit(Image& sheet, const Image& picture, int left, int top) {
  for (int y = 0; y < picture.height; ++y) {
    std::copy_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width * 4, picture.width * 4,
                sheet.pixels.begin() + (static_cast<std::ptrdiff_t>(top + y) * sheet.width + left) * 4);
  }
}

}  // namespace

std::span<const std::string_view> MapTiles::Names() { return NAMES; }

std::optional<Image> MapTiles::Paint(std::string_view name, int size) {
  if (size < 1) return std::nullopt;
  IconCanvas canvas(size);
  constexpr std::string_view TILE = "map/tile.";
  if (name.starts_with(TILE)) {
    const std::string number(name.substr(TILE.size()));
    if (number.empty() || number.size() > 2 || !std::all_of(number.begin(), number.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) return std::nullopt;
    const int mask = std::stoi(number);
    if (mask > 15) return std::nullopt;
    Pattern(canvas, mask);
  } else if (name == "map/back") {
    Back(canvas);
  } else if (name == "map/icon.start") {
    Start(canvas);
  } else if (name == "map/icon.boss") {
    Boss(canvas);
  } else if (name == "map/icon.exit") {
    Exit(canvas);
  } else if (name == "map/icon.key") {
    Key(canvas);
  } else if (name == "map/icon.special") {
    Special(canvas);
  } else if (name == "map/icon.quest") {
    Quest(canvas);
  } else if (name == "map/icon.hero") {
    Hero(canvas);
  } else if (name == "map/icon.door") {
    Door(canvas);
  } else if (name == "map/icon.entrance") {
    Entrance(canvas);
  } else {
    return std::nullopt;
  }
  return canvas.ToImage();
}

IconSheet BuildMapTileSheet(int tileSize) {
  IconSheet sheet;
  const int size = std::max(1, tileSize);
  const int cell = size + 2 * ICON_PADDING;
  const int count = static_cast<int>(NAMES.size());
  const int rows = (count + COLUMNS - 1) / COLUMNS;
  sheet.image = Image::Filled(COLUMNS * cell, rows * cell, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
  for (int i = 0; i < count; ++i) {
    const std::string_view name = NAMES[static_cast<std::size_t>(i)];
    const std::optional<Image> picture = MapTiles::Paint(name, size);
    if (!picture) continue;
    const int left = (i % COLUMNS) * cell + ICON_PADDING;
    const int top = (i / COLUMNS) * cell + ICON_PADDING;
    Blit(sheet.image, *picture, left, top);
    sheet.icons.push_back({std::string(name), {static_cast<float>(left), static_cast<float>(top),
                                               static_cast<float>(size), static_cast<float>(size)}});
  }
  return sheet;
}

TextureHandle InstallMapTiles(Renderer& renderer, UiSpriteAtlas& atlas, int tileSize) {
  const IconSheet sheet = BuildMapTileSheet(tileSize);
  const TextureHandle texture = renderer.CreateTexture(sheet.image, {TextureFilter::Linear, TextureWrap::Clamp});
  if (!texture) {
    Log::Warning("Map tiles: the renderer refused the tile sheet");
    return texture;
  }
  const glm::ivec2 size{sheet.image.width, sheet.image.height};
  for (const IconSheet::Placed& placed : sheet.icons) atlas.AddFromSheet(placed.name, texture, size, placed.pixels);
  return texture;
}

bool EnsureMapTiles(Runtime& runtime) {
  UiSpriteAtlas* atlas = runtime.Service<UiSpriteAtlas>();
  if (!atlas) return false;
  if (atlas->Find(NAMES.front())) return true;
  RenderScene* scene = runtime.Service<RenderScene>();
  if (!scene) return false;
  // The texture stays with the renderer for the app's run, as the icon sheet does.
  return static_cast<bool>(InstallMapTiles(scene->renderer(), *atlas));
}

}  // namespace lf
