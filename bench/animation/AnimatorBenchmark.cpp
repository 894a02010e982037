// One frame of 100 animators playing the sandbox controller: Update and pose for each.
#include <cstdlib>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerReader.h"

namespace lf {
namespace {

constexpr int ANIMATORS = 100;
constexpr float FRAME = 1.0f / 60.0f;

// Sums what it receives, so the pose is not optimised away.
class SummingPose : public PoseTarget {
 public:
  void SetLocalPosition(std::string_view, const glm::vec3& position) override { sum += position.x + position.y; }
  void SetLocalRotation(std::string_view, const glm::quat& rotation) override { sum += rotation.w; }
  void SetLocalScale(std::string_view, const glm::vec3& scale) override { sum += scale.y; }
  float sum = 0.0f;
};

std::shared_ptr<const AnimatorController> LoadSandbox() {
  JsonErrors errors;
  std::optional<AnimatorController> controller =
      LoadAnimatorController(std::filesystem::path(LANTERNFALL_CONTENT_DIR) / "animators" / "Sandbox.json", errors);
  if (!controller) std::abort();
  return std::make_shared<const AnimatorController>(std::move(*controller));
}

void BM_HundredAnimatorsFrame(benchmark::State& state) {
  std::shared_ptr<const AnimatorController> controller = LoadSandbox();
  std::vector<std::unique_ptr<Animator>> animators;
  std::vector<Subscription> subscriptions;
  int events = 0;
  for (int i = 0; i < ANIMATORS; ++i) {
    auto animator = std::make_unique<Animator>(controller);
    subscriptions.push_back(animator->onEvent.Subscribe([&events](Animator&, const AnimationEvent&) { ++events; }));
    animator->SetBool("Run", i % 2 == 0);
    animator->SetFloat("Speed", 0.5f + 0.01f * static_cast<float>(i));
    // Stagger the animators so their states and times differ.
    for (int frame = 0; frame < i; ++frame) animator->Update(FRAME);
    animators.push_back(std::move(animator));
  }
  SummingPose pose;
  int frame = 0;
  for (auto _ : state) {
    // A quarter of the animators start an attack every half second, as a busy fight would.
    bool attack = frame % 30 == 0;
    for (std::size_t i = 0; i < animators.size(); ++i) {
      Animator& animator = *animators[i];
      if (attack && i % 4 == static_cast<std::size_t>(frame / 30) % 4) animator.SetTrigger("Attack");
      animator.Update(FRAME);
      animator.ApplyPose(pose);
    }
    ++frame;
  }
  benchmark::DoNotOptimize(pose.sum);
  benchmark::DoNotOptimize(events);
  state.counters["animators"] = ANIMATORS;
}
BENCHMARK(BM_HundredAnimatorsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lf

BENCHMARK_MAIN();
