// Shattering props: the push of each piece from the blast points, heavy pieces, landing, looping
// and a pooled copy that shatters again on every use.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "core/scenes/SceneResources.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/scene/RuntimeTestFixture.h"
#include "presentation/effects/Effect.h"
#include "presentation/effects/HitEffect.h"
#include "presentation/fx/FxComponents.h"
#include "presentation/fx/ShatteredEffectSystem.h"

namespace lf {
namespace {

// Tests the shattering in two ways: the push formula on a bare system object, and whole effects
// built from a small JSON template on a test runtime. The fixture registers the components and
// writes the template, each test takes a copy with Instantiate, and Frames steps time by hand.
// Particles are looked at only after a first frame has started a new copy. Settings that shape the
// particles must therefore be changed between Instantiate and that frame.
constexpr float FRAME = 0.02f;
const glm::quat IDENTITY(1, 0, 0, 0);

class ShatteredEffectSystemTest : public ::testing::Test, protected test::RuntimeFixture {
 protected:
  // The components are registered before any test builds the template that names them. Near lies
  // 0.5 from the blast point; Edge lies sqrt(1 + 0.04), about 1.02, and Far about 1.53 away, both
  // past the range of 1, so only Near is pushed. Equal min and max leave the strength of the push
  // and of the spin no room to vary.
  ShatteredEffectSystemTest() {
    RegisterRenderComponents(registry_);
    RegisterEffectComponents(registry_);
    RegisterFxComponents(registry_);
    // Three pieces: one at the blast, one halfway to the edge of its range, one beyond it.
    WriteContent("templates/Crate.json", R"({"name": "Crate",
      "components": [{"type": "AutoRemoveEffect", "delay": 5},
                     {"type": "ShatteredEffectSystem", "explosionRange": 1, "explosionPoints": [{"x": 0, "y": 0, "z": 0}],
                      "force": {"min": 2, "max": 2}, "rotationForce": {"min": 10, "max": 10}, "groundHeight": 0,
                      "seed": 5}],
      "children": [
        {"name": "Near", "position": {"x": 0, "y": 0.5, "z": 0}, "components": [{"type": "MeshRenderer"}]},
        {"name": "Edge", "position": {"x": 1, "y": 0.2, "z": 0}, "components": [{"type": "MeshRenderer"}]},
        {"name": "Far", "position": {"x": 0, "y": 0.3, "z": 1.5}, "components": [{"type": "MeshRenderer"}]}]})");
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime().Frame(FRAME);
  }
};

// Each blast point pushes along the line from itself to the piece with strength 1 - distance /
// range, and nothing from the range outwards. With range 2 and a blast at the origin, a piece 1
// away gets 1 - 1/2 = 0.5 and one 0.5 away gets 1 - 0.25 = 0.75.
TEST(ShatteredEffectSystemPush, FallsOffWithDistanceAndStopsAtTheRange) {
  ShatteredEffectSystem system;
  system.explosionRange = 2.0f;
  struct Case {
    glm::vec3 piece;
    glm::vec3 push;
  };
  const std::array<Case, 4> cases{{{{1, 0, 0}, {0.5f, 0, 0}},
                                   {{0, 0, -0.5f}, {0, 0, -0.75f}},
                                   {{0, 2, 0}, {0, 0, 0}},
                                   {{3, 0, 0}, {0, 0, 0}}}};
  for (const Case& c : cases) {
    const glm::vec3 push = system.CalculateImpulseVector(c.piece);
    EXPECT_NEAR(glm::length(push - c.push), 0.0f, 1e-5f) << c.piece.x << "," << c.piece.y << "," << c.piece.z;
  }
  // Two blast points add up; a piece on a point gets nothing from it.
  system.explosionPoints = {{-1, 0, 0}, {1, 0, 0}};
  // The piece is sqrt(2) from both points, so each gives 1 - 1.414 / 2 = 0.293 along its diagonal.
  // The sideways parts cancel and the upward parts add: 2 * 0.707 * 0.293 = 0.414.
  EXPECT_NEAR(glm::length(system.CalculateImpulseVector({0, 1, 0}) - glm::vec3(0, 2 * 0.70710677f * (1 - 0.70710677f), 0)), 0.0f, 1e-5f);
  // The second point has no direction to push in, being where the piece is, and the first is
  // exactly the range of 2 away, so both give zero.
  EXPECT_NEAR(glm::length(system.CalculateImpulseVector({1, 0, 0}) - glm::vec3(0.0f)), 0.0f, 1e-5f);
  system.explosionRange = 0.0f;
  EXPECT_EQ(system.CalculateImpulseVector({0.1f, 0, 0}), glm::vec3(0.0f)) << "no range, no push (and no division by zero)";
}

TEST_F(ShatteredEffectSystemTest, PiecesFlyOutFallAndStayWhereTheyLand) {
  auto* system = ShatteredEffectSystem::Instantiate(runtime(), "Crate", {0, 0, 0}, IDENTITY);
  ASSERT_NE(system, nullptr);
  Frames(1);
  ASSERT_EQ(system->particles().size(), 3u);
  // Particles come in the order of the template's children: Near, Edge, Far.
  const auto& near = system->particles()[0];
  const auto& edge = system->particles()[1];
  const auto& far = system->particles()[2];
  EXPECT_TRUE(near.active);
  EXPECT_GT(system->node().Find("Near")->localPosition().y, 0.5f) << "thrown up from the blast below it";
  EXPECT_EQ(edge.direction, glm::vec3(0.0f)) << "at the range's edge: no push";
  EXPECT_EQ(far.direction, glm::vec3(0.0f));
  const glm::quat farRotation = system->node().Find("Far")->localRotation();
  // With the first frame this makes 4.02 s, long enough to land but short of the template's 5 s
  // removal delay, so the effect is still in use when it is checked.
  Frames(200);
  for (const auto& particle : system->particles()) EXPECT_FALSE(particle.active);
  const Node* landed = system->node().Find("Near");
  // A piece is found landed only once it has passed the ground, and it is not lifted back, so it
  // may rest slightly below 0.
  EXPECT_LE(landed->localPosition().y, 0.0f);
  EXPECT_GT(landed->localPosition().y, -0.5f) << "stopped near the ground, not falling for ever";
  // A quaternion and its negative are the same rotation, hence the absolute value of the dot
  // product.
  EXPECT_NEAR(std::abs(glm::dot(system->node().Find("Far")->localRotation(), farRotation)), 1.0f, 1e-5f) << "no push, no spin";
}

TEST_F(ShatteredEffectSystemTest, APieceOfFullMassNeitherMovesNorSpins) {
  auto* system = ShatteredEffectSystem::Instantiate(runtime(), "Crate", {0, 0, 0}, IDENTITY);
  system->massEffect.enable = true;
  // Set before the first frame, because the masses are worked out when the particles are made. The
  // result is capped: a piece well over these bounds still has mass 1, which cancels the push and
  // the spin entirely.
  system->massEffect.bounds = glm::vec3(0.1f);  // every unit piece is heavier than this
  Frames(1);                                   // started: particles made with their masses
  // Throws the pieces again, so the checks below cover a throw made with the masses in place.
  system->Emit();
  const Node* near = system->node().Find("Near");
  const glm::vec3 before = near->localPosition();
  const glm::quat turned = near->localRotation();
  Frames(30);
  EXPECT_FLOAT_EQ(system->particles()[0].mass, 1.0f);
  EXPECT_EQ(near->localPosition(), before);
  EXPECT_EQ(near->localRotation(), turned);
}

TEST_F(ShatteredEffectSystemTest, WithLoopThePiecesAreThrownAgainTheFrameAfterTheLastLands) {
  auto* system = ShatteredEffectSystem::Instantiate(runtime(), "Crate", {0, 0, 0}, IDENTITY);
  system->loop = true;
  Frames(1);
  const auto anyActive = [&] {
    for (const auto& particle : system->particles()) {
      if (particle.active) return true;
    }
    return false;
  };
  int frame = 0;
  // The limit of 500 frames turns a piece that never comes down into a failed assertion instead of
  // an endless loop.
  while (system->node().Find("Near")->localPosition().y > 0.0f && frame < 500) {
    Frames(1);
    ++frame;
  }
  ASSERT_LT(frame, 500);
  // The last piece went under the ground this frame; the next frame finds it landed and, with no
  // piece left in flight, throws them all again from where they started.
  Frames(1);
  EXPECT_TRUE(anyActive());
  // The tolerance leaves room for the movement a piece may already have made in the frame that
  // threw it again.
  EXPECT_NEAR(system->node().Find("Near")->localPosition().y, 0.5f, 0.2f);
}

TEST_F(ShatteredEffectSystemTest, APooledCopyShattersAgainFromTheStartOnEveryUse) {
  auto* first = ShatteredEffectSystem::Instantiate(runtime(), "Crate", {0, 0, 0}, IDENTITY);
  Frames(200);
  Effect* effect = first->node().GetComponent<Effect>();
  // Only 4 s of the 5 s delay have passed, so the copy is put back by hand for the next
  // Instantiate to find.
  effect->Remove();
  auto* again = ShatteredEffectSystem::Instantiate(runtime(), "Crate", {3, 0, 3}, IDENTITY);
  ASSERT_EQ(again, first);
  // Read before any frame has run, so the reset belongs to taking the copy, not to its first
  // update. The position is local, which is why the effect's new place at (3, 0, 3) does not show
  // in it.
  EXPECT_EQ(again->node().Find("Near")->localPosition(), glm::vec3(0, 0.5f, 0)) << "back at its start";
  EXPECT_TRUE(again->particles()[0].active);
  Frames(1);
  EXPECT_GT(again->node().Find("Near")->localPosition().y, 0.5f);
}

// The plain template is built before the missing system is noticed. The copy must then go back to
// the pool, or each such call would leave one behind in the scene; the idle count of 1 shows that
// it did. An unknown template gives null too.
TEST_F(ShatteredEffectSystemTest, ATemplateWithoutTheSystemGoesBackToThePool) {
  WriteContent("templates/Plain.json", R"({"name": "Plain", "components": [{"type": "AutoRemoveEffect"}]})");
  EXPECT_EQ(ShatteredEffectSystem::Instantiate(runtime(), "Plain", {0, 0, 0}, IDENTITY), nullptr);
  EXPECT_EQ(runtime().FindComponent<SceneResources>()->IdleCount("Plain"), 1u);
  EXPECT_EQ(ShatteredEffectSystem::Instantiate(runtime(), "Missing", {0, 0, 0}, IDENTITY), nullptr);
}

}  // namespace
}  // namespace lf
