// Particle emission, life, motion and output.
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace lf {
namespace {

// Steps particle systems through simulated time and checks emission, ageing, motion and the
// billboards they hand to a frame. A test fills in a config, builds the system from it, then
// either plays it so that Update emits by rate and bursts, or calls Emit directly for a known
// count without playing. Update also passes in the emitter's transform, which later Emit and
// AppendTo calls rely on. Lifetimes are often set longer than the simulated span so that deaths do
// not disturb the counts.
const glm::mat4 ORIGIN(1.0f);
// A step that floats add exactly, so emission counts are exact.
constexpr float STEP = 1.0f / 64.0f;

void Simulate(ParticleSystem& system, int steps, float step = STEP, const glm::mat4& emitter = ORIGIN) {
  for (int i = 0; i < steps; ++i) system.Update(step, emitter);
}

TEST(ParticleSystemTest, EmitsBurstsAndRateOverACycle) {
  ParticleSystemConfig config;
  config.duration = 1.0f;
  config.emissionRate = 16.0f;
  config.bursts = {{0.0f, 5}, {0.5f, 3}};
  config.lifetime = {10.0f, 10.0f};
  ParticleSystem system(config);
  system.Play();
  Simulate(system, 1);
  EXPECT_EQ(system.particles().size(), 5u) << "the burst at 0 goes with the first step";
  // Now 64 steps, exactly one second: 16 from the rate plus both bursts. The next cycle's burst at
  // 0 waits for the step that begins there.
  Simulate(system, 63);
  EXPECT_EQ(system.particles().size(), 5u + 3u + 16u);
  // At 16 per second, 0.5 s adds 8. The last step ends at 0.5, and a burst fires in the step that
  // starts at its time, so those 3 are still to come.
  Simulate(system, 32);  // half of the next cycle: its first burst, not yet the one at 0.5
  EXPECT_EQ(system.particles().size(), 24u + 5u + 8u);
}

TEST(ParticleSystemTest, OneShotSystemStopsEmittingAndDiesWithItsParticles) {
  ParticleSystemConfig config;
  config.loop = false;
  config.duration = 0.5f;
  config.emissionRate = 0.0f;
  config.bursts = {{0.0f, 12}};
  config.lifetime = {0.3f, 0.8f};
  ParticleSystem system(config);
  system.Play();
  // This is past the 0.5 s duration, so emission is over, but lifetimes run up to 0.8 s and some
  // particles remain. The 20 steps further on reach about 0.94 s, beyond the longest life.
  Simulate(system, 40);  // 0.625 s
  EXPECT_FALSE(system.isPlaying());
  EXPECT_TRUE(system.isAlive());
  EXPECT_LT(system.particles().size(), 12u);
  Simulate(system, 20);
  EXPECT_FALSE(system.isAlive());
}

TEST(ParticleSystemTest, StopLetsParticlesFinishOrClearsThem) {
  ParticleSystemConfig config;
  config.emissionRate = 100.0f;
  config.lifetime = {1.0f, 1.0f};
  ParticleSystem system(config);
  system.Play();
  Simulate(system, 13);
  const std::size_t alive = system.particles().size();
  ASSERT_GT(alive, 0u);
  system.Stop();
  // Both runs together last 26 / 64 = 0.41 s, well under the 1 s lifetime, so an unchanged count
  // can only mean that emission stopped.
  Simulate(system, 13);
  EXPECT_EQ(system.particles().size(), alive) << "no new ones, none old enough to die";
  system.Stop(ParticleStop::Clear);
  EXPECT_TRUE(system.particles().empty());
  EXPECT_FALSE(system.isAlive());
}

TEST(ParticleSystemTest, NeverHoldsMoreThanItsMaximum) {
  ParticleSystemConfig config;
  config.maxParticles = 50;
  config.emissionRate = 10000.0f;
  config.lifetime = {5.0f, 5.0f};
  ParticleSystem system(config);
  system.Play();
  // The rate asks for 10000 x 3 = 30000 particles in this single update, and none would be old
  // enough to die, so the cap alone holds the number at 50.
  system.Update(3.0f, ORIGIN);  // a long hitch
  EXPECT_EQ(system.particles().size(), 50u);
}

TEST(ParticleSystemTest, MovesUnderGravityAlongTheEmitterDirection) {
  ParticleSystemConfig config;
  config.emissionRate = 0.0f;
  config.spreadAngle = 0.0f;
  config.speed = {2.0f, 2.0f};
  config.direction = {0, 0, 1};
  config.gravity = {0, -10, 0};
  config.lifetime = {5.0f, 5.0f};
  ParticleSystem system(config);
  // The emitter stands at (3, 0, 0) turned so its +Z points along world +X.
  const glm::mat4 emitter = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(3, 0, 0)), glm::radians(90.0f),
                                        glm::vec3(0, 1, 0));
  // Emit takes no transform and uses the one from the latest Update. This zero-length step places
  // the emitter without letting time pass; without it the particle would not start at (3, 0, 0).
  system.Update(0.0f, emitter);
  system.Emit(1);
  Simulate(system, 1000, 0.001f, emitter);
  ASSERT_EQ(system.particles().size(), 1u);
  const auto& particle = system.particles().front();
  EXPECT_NEAR(particle.position.x, 3.0f + 2.0f, 1e-3f);
  // The tolerance leaves room for stepwise integration: plain Euler steps of 1 ms miss the exact
  // fall by about 10 x 1 x 0.001 / 2 = 0.005.
  EXPECT_NEAR(particle.position.y, -5.0f, 0.02f);  // half g t^2
  EXPECT_NEAR(particle.position.z, 0.0f, 1e-3f);
}

TEST(ParticleSystemTest, SpreadAngleBoundsTheDirections) {
  ParticleSystemConfig config;
  config.spreadAngle = 30.0f;
  config.lifetime = {5.0f, 5.0f};
  ParticleSystem system(config);
  // No Update follows, so the velocities are still as emitted and gravity has not bent them.
  system.Emit(200);
  for (const auto& particle : system.particles()) {
    // The dot product of unit vectors is the cosine of their angle, which shrinks as the angle
    // grows, so 30 degrees sets a lower limit of about 0.866.
    EXPECT_GE(glm::dot(glm::normalize(particle.velocity), config.direction), std::cos(glm::radians(30.0f)) - 1e-5f);
  }
}

TEST(ParticleSystemTest, SameSeedSameParticles) {
  ParticleSystemConfig config;
  config.speed = {1.0f, 4.0f};
  config.radius = 0.5f;
  ParticleSystem first(config, 7), second(config, 7), other(config, 8);
  for (ParticleSystem* system : {&first, &second, &other}) system->Emit(20);
  // Exact equality is intended: the same seed must give the same random numbers in the same order.
  for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(first.particles()[i].velocity, second.particles()[i].velocity);
  EXPECT_NE(first.particles()[0].velocity, other.particles()[0].velocity);
}

TEST(ParticleSystemTest, AppendsSizedAndColouredBillboardsOverLife) {
  ParticleSystemConfig config;
  config.speed = {0.0f, 0.0f};
  config.lifetime = {2.0f, 2.0f};
  config.startSize = {0.5f, 0.5f};
  config.sizeOverLife.keys = {{0.0f, 1.0f}, {1.0f, 3.0f}};
  config.colorOverLife.keys = {{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
  config.layer = 4;
  config.blend = BlendMode::Alpha;
  ParticleSystem system(config);
  system.SetColor({1, 0.5f, 0, 1});
  system.Emit(1);
  system.Update(1.0f, glm::translate(glm::mat4(1.0f), glm::vec3(0, 2, 0)));

  RenderFrame frame;
  system.AppendTo(frame);
  ASSERT_EQ(frame.particles.size(), 1u);
  const ParticleBatch& batch = frame.particles.front();
  EXPECT_EQ(batch.layer, 4);
  EXPECT_EQ(batch.blend, BlendMode::Alpha);
  EXPECT_EQ(batch.origin, glm::vec3(0, 2, 0));
  ASSERT_EQ(batch.particles.size(), 1u);
  // At age 1 of 2 the size curve gives 2, which multiplies the start size. The colour curve's
  // alpha of 0.5 likewise multiplies the system colour.
  EXPECT_FLOAT_EQ(batch.particles[0].size, 0.5f * 2.0f);  // halfway through its life
  EXPECT_EQ(batch.particles[0].color, glm::vec4(1, 0.5f, 0, 0.5f));

  // With no particles left, no batch is appended at all, not even an empty one.
  system.Stop(ParticleStop::Clear);
  RenderFrame empty;
  system.AppendTo(empty);
  EXPECT_TRUE(empty.particles.empty());
}

TEST(ParticleSystemTest, LocalSpaceParticlesFollowTheEmitter) {
  ParticleSystemConfig config;
  config.worldSpace = false;
  config.speed = {0.0f, 0.0f};
  ParticleSystem system(config);
  system.Emit(1);
  // The particle has no speed and was emitted before this move, so a world-space one would stay
  // behind; reaching x = 5 must come from the emitter's transform.
  system.Update(0.1f, glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 0)));
  RenderFrame frame;
  system.AppendTo(frame);
  EXPECT_EQ(frame.particles[0].particles[0].position, glm::vec3(5, 0, 0));
}

TEST(LinearCurveTest, InterpolatesBetweenKeysAndHoldsTheEnds) {
  LinearCurve<float> curve;
  // A curve without keys returns the second argument.
  EXPECT_EQ(curve.Evaluate(0.3f, 7.0f), 7.0f);
  // Two keys at 0.6 make a jump: 0.4 blends 1 and 3 to 2, while 0.8 starts from the later key and
  // blends 10 and 0 to 5.
  curve.keys = {{0.2f, 1.0f}, {0.6f, 3.0f}, {0.6f, 10.0f}, {1.0f, 0.0f}};
  EXPECT_FLOAT_EQ(curve.Evaluate(0.0f, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.4f, 0.0f), 2.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.8f, 0.0f), 5.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(2.0f, 0.0f), 0.0f);
}

}  // namespace
}  // namespace lf
