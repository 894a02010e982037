// The icons' drawings, in icon units (0..1 across, y down), bold enough to read at 40 pixels.
#include "ui/icons/IconPainter.h"

#include <array>
#include <cmath>
#include <numbers>

#include "ui/icons/IconCanvas.h"

namespace lf {

namespace {

using V = glm::vec2;
using Mode = IconCanvas::Mode;
// Draws each icon as a fixed series of IconCanvas shapes and finds it by name. ENTRIES pairs names
// with drawing functions; Paint searches it, runs the match on a fresh canvas and returns the
// image, while NAMES is derived from the same table. Within a drawing the order matters: later
// shapes cover earlier ones, and Erase cuts through everything painted up to then.
constexpr float PI = std::numbers::pi_v<float>;

// tip and hilt must differ, since their distance is a divisor. All widths are laid off along side,
// so the sword can point in any direction.
void Sword(IconCanvas& c, V tip, V hilt) {
  // A blade from the hilt to the tip, a cross guard, a grip and a pommel.
  const V along = (tip - hilt) / std::hypot(tip.x - hilt.x, tip.y - hilt.y);
  // For Attack, along is about (0.71, -0.71) and side (0.71, 0.71).
  const V side{-along.y, along.x};
  const float half = 0.07f;
  // The edges run parallel until 0.12 before the tip and taper from there.
  const std::array<V, 4> blade{hilt + side * half, tip - along * 0.12f + side * half, tip,
                               tip - along * 0.12f - side * half};
  // The fifth corner squares off the hilt end; with the four alone, the closing edge would cut
  // slantwise across the blade.
  const std::array<V, 5> bladeShape{blade[0], blade[1], blade[2], blade[3], hilt - side * half};
  c.Polygon(bladeShape);
  c.Line(hilt + side * 0.2f, hilt - side * 0.2f, 0.09f);
  const V pommel = hilt - along * 0.2f;
  c.Line(hilt, pommel, 0.08f);
  c.Circle(pommel, 0.065f);
  // The fuller: a darker groove down the blade.
  c.Line(hilt + along * 0.06f, tip - along * 0.16f, 0.025f, 0.72f);
}

void Attack(IconCanvas& c) { Sword(c, {0.86f, 0.14f}, {0.3f, 0.7f}); }

// points may be at most 16, because each takes two of the 32 corners: Skill's 8 use 16 and
// CoinFace's 4 use 8. Outer and inner corners alternate, and a turn of -PI / 2 aims the first one
// up, as y grows downward.
void Star(IconCanvas& c, V centre, int points, float outer, float inner, float turn) {
  std::array<V, 32> shape{};
  const int count = points * 2;
  for (int i = 0; i < count; ++i) {
    const float angle = turn + PI * static_cast<float>(i) / static_cast<float>(points);
    const float radius = i % 2 == 0 ? outer : inner;
    shape[static_cast<std::size_t>(i)] = centre + radius * V(std::cos(angle), std::sin(angle));
  }
  // Only the corners set above are passed; the array's remaining zeros would drag the outline to
  // the top-left corner.
  c.Polygon(std::span<const V>(shape.data(), static_cast<std::size_t>(count)));
}

void Skill(IconCanvas& c) {
  Star(c, {0.5f, 0.5f}, 8, 0.46f, 0.2f, -PI / 2.0f);
  // The hole is wider than the dot painted next, which leaves a clear band 0.05 wide between star
  // and dot.
  c.Circle({0.5f, 0.5f}, 0.12f, 1.0f, Mode::Erase);
  c.Circle({0.5f, 0.5f}, 0.07f);
}

void Door(IconCanvas& c) {
  // A frame with an arched top, the door swung half open inside it, and its handle.
  c.RoundedRect({0.22f, 0.08f}, {0.78f, 0.92f}, 0.2f);
  // The hole leaves 0.08 of frame at the left, top and right, and runs down to the frame's own
  // bottom edge.
  c.RoundedRect({0.3f, 0.16f}, {0.7f, 0.92f}, 0.14f, 1.0f, Mode::Erase);
  const std::array<V, 4> panel{V{0.3f, 0.2f}, V{0.56f, 0.28f}, V{0.56f, 0.98f}, V{0.3f, 0.92f}};
  c.Polygon(panel, 0.85f);
  c.Circle({0.5f, 0.6f}, 0.035f, 1.0f, Mode::Erase);
  // The ground line comes last so that it crosses the panel, whose free edge hangs down to 0.98.
  c.Line({0.1f, 0.92f}, {0.9f, 0.92f}, 0.06f);
}

void Magnifier(IconCanvas& c) {
  c.Ring({0.42f, 0.42f}, 0.24f, 0.1f);
  // The ring's inner edge lies at 0.24 - 0.05 = 0.19, so the dim glass fills it exactly.
  c.Circle({0.42f, 0.42f}, 0.19f, 0.35f);
  c.Line({0.6f, 0.6f}, {0.86f, 0.86f}, 0.14f);
  // With y down, angles between PI and 1.5 PI lie at the upper left, where this glint sits.
  c.Arc({0.42f, 0.42f}, 0.13f, 0.04f, PI * 1.05f, PI * 1.45f, 1.0f);
}

void Hand(IconCanvas& c) {
  // An open hand, palm toward the viewer, reaching down to take something.
  c.RoundedRect({0.27f, 0.42f}, {0.73f, 0.84f}, 0.16f);
  const float tops[4] = {0.2f, 0.1f, 0.12f, 0.22f};
  for (int i = 0; i < 4; ++i) {
    // The fingers stand at x 0.32, 0.44, 0.56 and 0.68; at 0.1 thick they leave gaps of 0.02.
    // Their lower ends at 0.56 lie inside the palm, so nothing separates them from it.
    const float x = 0.32f + 0.12f * static_cast<float>(i);
    c.Line({x, tops[i]}, {x, 0.56f}, 0.1f);
  }
  c.Line({0.3f, 0.66f}, {0.14f, 0.46f}, 0.1f);
  // Centred on the palm's lower edge, the cut takes only its last 0.025.
  c.Line({0.28f, 0.84f}, {0.72f, 0.84f}, 0.05f, 1.0f, Mode::Erase);
}

void Lever(IconCanvas& c) {
  // A lever in its slotted base.
  c.Line({0.5f, 0.72f}, {0.74f, 0.2f}, 0.09f);
  c.Circle({0.76f, 0.17f}, 0.1f);
  c.RoundedRect({0.18f, 0.66f}, {0.82f, 0.88f}, 0.08f);
  c.RoundedRect({0.3f, 0.73f}, {0.7f, 0.79f}, 0.03f, 1.0f, Mode::Erase);
  // The slot cuts through the rod's foot as well as the base, so the pivot is painted after it to
  // stay whole.
  c.Circle({0.5f, 0.72f}, 0.07f, 0.7f);
}

void Bubble(IconCanvas& c) {
  c.RoundedRect({0.1f, 0.16f}, {0.9f, 0.7f}, 0.16f);
  // The tail begins at y 0.64, above the bubble's lower edge at 0.7, so the two overlap without a
  // seam.
  const std::array<V, 3> tail{V{0.26f, 0.64f}, V{0.46f, 0.64f}, V{0.2f, 0.9f}};
  c.Polygon(tail);
  for (int i = 0; i < 3; ++i) c.Circle({0.3f + 0.2f * static_cast<float>(i), 0.43f}, 0.065f, 1.0f, Mode::Erase);
}

void Campfire(IconCanvas& c) {
  c.Line({0.16f, 0.88f}, {0.84f, 0.7f}, 0.1f, 0.8f);
  c.Line({0.16f, 0.7f}, {0.84f, 0.88f}, 0.1f, 0.8f);
  // A flame: a teardrop with a smaller tongue cut out of it.
  const std::array<V, 9> flame{V{0.5f, 0.06f}, V{0.62f, 0.24f}, V{0.73f, 0.42f}, V{0.74f, 0.56f},
                               V{0.64f, 0.7f},  V{0.36f, 0.7f},  V{0.26f, 0.56f}, V{0.28f, 0.4f},
                               V{0.4f, 0.22f}};
  c.Polygon(flame);
  const std::array<V, 5> tongue{V{0.52f, 0.34f}, V{0.61f, 0.52f}, V{0.57f, 0.66f}, V{0.43f, 0.66f},
                                V{0.41f, 0.52f}};
  // The tongue ends at y 0.66 and the flame at 0.7, which keeps a strip of flame beneath the hole.
  c.Polygon(tongue, 1.0f, Mode::Erase);
}

void Backpack(IconCanvas& c) {
  // From PI to 2 PI the arc passes over the top, because y grows downward. Its ends at y 0.24 sink
  // into the body, which starts at 0.22.
  c.Arc({0.5f, 0.24f}, 0.12f, 0.07f, PI, 2.0f * PI);
  c.RoundedRect({0.2f, 0.22f}, {0.8f, 0.9f}, 0.16f);
  // The flap and the front pocket.
  c.Line({0.24f, 0.42f}, {0.76f, 0.42f}, 0.04f, 1.0f, Mode::Erase);
  // The cut is 0.05 larger on every side than the pocket painted next, and that margin is what
  // outlines the pocket.
  c.RoundedRect({0.32f, 0.56f}, {0.68f, 0.82f}, 0.06f, 1.0f, Mode::Erase);
  c.RoundedRect({0.37f, 0.61f}, {0.63f, 0.77f}, 0.04f, 0.85f);
  c.Circle({0.5f, 0.42f}, 0.05f);
}

void Stats(IconCanvas& c) {
  c.Circle({0.5f, 0.5f}, 0.44f);
  c.RoundedRect({0.44f, 0.24f}, {0.56f, 0.76f}, 0.04f, 1.0f, Mode::Erase);
  // Where the two bars cross, alpha is already 0 and stays so; the cuts join into one plus sign.
  c.RoundedRect({0.24f, 0.44f}, {0.76f, 0.56f}, 0.04f, 1.0f, Mode::Erase);
}

void Pause(IconCanvas& c) {
  c.RoundedRect({0.24f, 0.18f}, {0.42f, 0.82f}, 0.05f);
  c.RoundedRect({0.58f, 0.18f}, {0.76f, 0.82f}, 0.05f);
}

void CoinFace(IconCanvas& c) {
  // A rim, a darker face and a four-pointed star stamped on it.
  c.Circle({0.5f, 0.5f}, 0.44f);
  // The smaller radius leaves a bright rim 0.1 wide.
  c.Circle({0.5f, 0.5f}, 0.34f, 0.78f);
  Star(c, {0.5f, 0.5f}, 4, 0.22f, 0.08f, -PI / 2.0f);
}

void Potion(IconCanvas& c) {
  // A round flask with a neck and a cork; the liquid's surface is a cut line.
  c.Circle({0.5f, 0.64f}, 0.28f);
  c.RoundedRect({0.4f, 0.18f}, {0.6f, 0.44f}, 0.03f);
  c.RoundedRect({0.36f, 0.08f}, {0.64f, 0.2f}, 0.04f, 0.8f);
  c.Line({0.26f, 0.56f}, {0.74f, 0.56f}, 0.04f, 1.0f, Mode::Erase);
  c.Circle({0.4f, 0.72f}, 0.05f, 0.75f);
}

void Food(IconCanvas& c) {
  // An apple: two lobes, a stem and a leaf.
  c.Circle({0.38f, 0.58f}, 0.26f);
  c.Circle({0.62f, 0.58f}, 0.26f);
  // The notch between the lobes is cut before the stem is drawn, as the stem starts inside it and
  // would lose its foot.
  c.Circle({0.5f, 0.36f}, 0.06f, 1.0f, Mode::Erase);
  c.Line({0.5f, 0.34f}, {0.55f, 0.12f}, 0.06f);
  const std::array<V, 4> leaf{V{0.58f, 0.22f}, V{0.7f, 0.08f}, V{0.86f, 0.1f}, V{0.74f, 0.24f}};
  c.Polygon(leaf, 0.85f);
  c.Arc({0.38f, 0.6f}, 0.15f, 0.04f, PI * 0.85f, PI * 1.2f, 0.7f);
}

void JoystickBase(IconCanvas& c) {
  // The ring covers radii 0.42 to 0.47, so the dim disc of radius 0.42 meets it without a gap.
  c.Ring({0.5f, 0.5f}, 0.445f, 0.05f);
  c.Circle({0.5f, 0.5f}, 0.42f, 0.35f);
  // Four chevrons toward the directions.
  for (int i = 0; i < 4; ++i) {
    const float angle = PI / 2.0f * static_cast<float>(i);
    const V out{std::cos(angle), std::sin(angle)};
    const V side{-out.y, out.x};
    // Each tip lies 0.37 from the centre; its arms run 0.07 back and 0.08 to either side, staying
    // inside the ring.
    const V tip = V(0.5f) + out * 0.37f;
    c.Line(tip, tip - out * 0.07f + side * 0.08f, 0.035f);
    c.Line(tip, tip - out * 0.07f - side * 0.08f, 0.035f);
  }
}

void JoystickKnob(IconCanvas& c) {
  c.Circle({0.5f, 0.5f}, 0.46f);
  c.Ring({0.5f, 0.5f}, 0.3f, 0.04f, 0.8f);
}

void Helmet(IconCanvas& c) {
  // A dome with a brim, cheek guards, an eye slit and a crest.
  c.Circle({0.5f, 0.52f}, 0.34f);
  c.RoundedRect({0.16f, 0.52f}, {0.84f, 0.88f}, 0.06f);
  c.RoundedRect({0.34f, 0.7f}, {0.66f, 0.9f}, 0.02f, 1.0f, Mode::Erase);
  c.RoundedRect({0.22f, 0.52f}, {0.78f, 0.6f}, 0.03f, 1.0f, Mode::Erase);
  // This bar has to follow both cuts, since it stands in the opening they make.
  c.Line({0.5f, 0.6f}, {0.5f, 0.82f}, 0.07f);
  c.Line({0.5f, 0.18f}, {0.5f, 0.06f}, 0.08f, 0.85f);
}

void Shield(IconCanvas& c) {
  const std::array<V, 7> outline{V{0.16f, 0.12f}, V{0.5f, 0.06f}, V{0.84f, 0.12f}, V{0.84f, 0.46f},
                                 V{0.72f, 0.72f}, V{0.5f, 0.94f}, V{0.28f, 0.72f}};
  c.Polygon(outline);
  const std::array<V, 7> face{V{0.24f, 0.18f}, V{0.5f, 0.13f}, V{0.76f, 0.18f}, V{0.76f, 0.46f},
                              V{0.66f, 0.67f}, V{0.5f, 0.84f}, V{0.34f, 0.67f}};
  // The face is smaller than the outline on all sides, so what remains of the white shape reads as
  // a rim.
  c.Polygon(face, 0.72f);
  c.Line({0.5f, 0.16f}, {0.5f, 0.82f}, 0.08f);
  c.Line({0.26f, 0.38f}, {0.74f, 0.38f}, 0.08f);
}

void Armour(IconCanvas& c) {
  // A breastplate with shoulders and a neck opening.
  const std::array<V, 10> body{V{0.12f, 0.2f}, V{0.36f, 0.1f}, V{0.64f, 0.1f}, V{0.88f, 0.2f}, V{0.86f, 0.44f},
                               V{0.74f, 0.44f}, V{0.74f, 0.9f}, V{0.26f, 0.9f}, V{0.26f, 0.44f}, V{0.14f, 0.44f}};
  c.Polygon(body);
  // The circle is centred on the body's top edge at y 0.1, so only its lower half cuts anything.
  c.Circle({0.5f, 0.1f}, 0.13f, 1.0f, Mode::Erase);
  c.Line({0.5f, 0.3f}, {0.5f, 0.86f}, 0.03f, 1.0f, Mode::Erase);
  c.Line({0.3f, 0.62f}, {0.7f, 0.62f}, 0.03f, 1.0f, Mode::Erase);
}

void Heart(IconCanvas& c) {
  c.Circle({0.32f, 0.36f}, 0.2f);
  c.Circle({0.68f, 0.36f}, 0.2f);
  // The side corners touch the lobes' outlines: (0.13, 0.42) is about 0.199 from the left centre,
  // against a radius of 0.2.
  const std::array<V, 4> point{V{0.13f, 0.42f}, V{0.5f, 0.4f}, V{0.87f, 0.42f}, V{0.5f, 0.88f}};
  c.Polygon(point);
  c.Arc({0.32f, 0.36f}, 0.1f, 0.04f, PI * 1.05f, PI * 1.45f, 0.75f);
}

void Bolt(IconCanvas& c) {
  const std::array<V, 6> shape{V{0.6f, 0.04f}, V{0.2f, 0.56f}, V{0.46f, 0.56f},
                               V{0.38f, 0.96f}, V{0.8f, 0.42f}, V{0.54f, 0.42f}};
  c.Polygon(shape);
}

void Disc(IconCanvas& c) { c.Circle({0.5f, 0.5f}, 0.47f); }
// The outer edge is 0.445 + 0.025 = 0.47, the same as Disc's radius, so the two line up when
// stacked.
void RingShape(IconCanvas& c) { c.Ring({0.5f, 0.5f}, 0.445f, 0.05f); }

// An arrow turned by quarter turns counter-clockwise from pointing up.
void ArrowTurned(IconCanvas& c, int quarterTurns) {
  // Turns a point about the icon's centre. For one turn the arrow's tip (0.5, 0.08) has the offset
  // (0, -0.42), which becomes (-0.42, 0) and lands at (0.08, 0.5), pointing left.
  const auto turn = [quarterTurns](V p) {
    V d = p - V(0.5f);
    for (int i = 0; i < quarterTurns; ++i) d = V(d.y, -d.x);  // a quarter turn counter-clockwise on screen
    return V(0.5f) + d;
  };
  const std::array<V, 3> head{turn({0.5f, 0.08f}), turn({0.88f, 0.5f}), turn({0.12f, 0.5f})};
  c.Polygon(head);
  // The shaft starts at 0.46, inside the head whose base is at 0.5, so the two polygons join.
  const std::array<V, 4> shaft{turn({0.38f, 0.46f}), turn({0.62f, 0.46f}), turn({0.62f, 0.9f}), turn({0.38f, 0.9f})};
  c.Polygon(shaft);
}

void ArrowUp(IconCanvas& c) { ArrowTurned(c, 0); }
void ArrowLeft(IconCanvas& c) { ArrowTurned(c, 1); }
void ArrowDown(IconCanvas& c) { ArrowTurned(c, 2); }
void ArrowRight(IconCanvas& c) { ArrowTurned(c, 3); }

// The name is only a view, so it must refer to text that outlives the table, as the string
// literals do.
struct Entry {
  std::string_view name;
  void (*draw)(IconCanvas&);
};

void MainHand(IconCanvas& c) { Sword(c, {0.5f, 0.06f}, {0.5f, 0.68f}); }

// The size must match the number of rows: one row too many does not compile, one too few leaves an
// entry with an empty name and a null draw.
constexpr std::array<Entry, 28> ENTRIES{{
    {"icons/attack", Attack},
    {"icons/skill", Skill},
    {"icons/use.exit", Door},
    {"icons/use.search", Magnifier},
    {"icons/use.pickUp", Hand},
    {"icons/use.use", Lever},
    {"icons/use.talk", Bubble},
    {"icons/use.rest", Campfire},
    {"icons/inventory", Backpack},
    {"icons/stats", Stats},
    {"icons/pause", Pause},
    {"icons/coin", CoinFace},
    {"icons/potion", Potion},
    {"icons/food", Food},
    {"icons/joystick.base", JoystickBase},
    {"icons/joystick.knob", JoystickKnob},
    {"icons/equipment.head", Helmet},
    {"icons/equipment.mainHand", MainHand},
    {"icons/equipment.hand", Shield},
    {"icons/equipment.body", Armour},
    {"icons/heart", Heart},
    {"icons/bolt", Bolt},
    {"icons/disc", Disc},
    {"icons/ring", RingShape},
    {"icons/arrow.up", ArrowUp},
    {"icons/arrow.left", ArrowLeft},
    {"icons/arrow.down", ArrowDown},
    {"icons/arrow.right", ArrowRight},
}};

// Built at compile time in the order of ENTRIES, so a new row there shows up in Names() by itself.
constexpr std::array<std::string_view, ENTRIES.size()> NAMES = [] {
  std::array<std::string_view, ENTRIES.size()> names{};
  for (std::size_t i = 0; i < ENTRIES.size(); ++i) names[i] = ENTRIES[i].name;
  return names;
}();

// These names are written a second time, so renaming a use icon means changing both tables. Their
// order carries the meaning, as callers index by the interaction's number.
constexpr std::array<std::string_view, 6> USE_NAMES{"icons/use.exit", "icons/use.search", "icons/use.pickUp",
                                                    "icons/use.use",  "icons/use.talk",   "icons/use.rest"};

}  // namespace

// The span views static storage and stays valid for the whole run.
std::span<const std::string_view> IconPainter::Names() { return NAMES; }

std::span<const std::string_view> IconPainter::UseIconNames() { return USE_NAMES; }

// The name must match in full, with its "icons/" prefix. Every call paints from an empty canvas,
// so equal arguments give equal pictures.
std::optional<Image> IconPainter::Paint(std::string_view name, int size) {
  if (size < 1) return std::nullopt;
  for (const Entry& entry : ENTRIES) {
    if (entry.name != name) continue;
    IconCanvas canvas(size);
    entry.draw(canvas);
    return canvas.ToImage();
  }
  return std::nullopt;
}

}  // namespace lf
