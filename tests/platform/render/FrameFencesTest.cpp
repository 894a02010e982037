// Frames are fenced as they are issued and the previous frame's fence is waited on before the
// next frame begins, so the CPU never runs more than one frame ahead of the GPU.
#include "platform/render/FrameFences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lf {
namespace {

// Records every call; fence ids count up from 1, or are all 0 for a driver without fences.
class RecordingFences final : public FenceApi {
 public:
  explicit RecordingFences(bool hasFences = true) : hasFences_(hasFences) {}
  std::uint64_t Insert() override {
    if (!hasFences_) {
      log.push_back("insert none");
      return 0;
    }
    log.push_back("insert " + std::to_string(++next_));
    return next_;
  }
  void WaitAndDelete(std::uint64_t fence) override { log.push_back("wait " + std::to_string(fence)); }
  void Finish() override { log.push_back("finish"); }
  std::vector<std::string> log;

 private:
  bool hasFences_;
  std::uint64_t next_ = 0;
};

TEST(FrameFencesTest, EachFrameWaitsForThePreviousFrameBeforeItBegins) {
  RecordingFences api;
  FrameFences fences(api);
  for (int frame = 0; frame < 3; ++frame) {
    fences.BeginFrame();
    api.log.push_back("draw " + std::to_string(frame + 1));
    fences.EndFrame();
    EXPECT_EQ(fences.framesInFlight(), 1);
  }
  const std::vector<std::string> expected = {"draw 1", "insert 1", "wait 1", "draw 2", "insert 2",
                                             "wait 2", "draw 3", "insert 3"};
  EXPECT_EQ(api.log, expected);
  fences.WaitForAll();
  EXPECT_EQ(api.log.back(), "wait 3");
  EXPECT_EQ(fences.framesInFlight(), 0);
  EXPECT_EQ(fences.framesWaited(), 3u);
  fences.WaitForAll();  // nothing pending: no second wait on a released fence
  EXPECT_EQ(api.log.size(), expected.size() + 1);
}

TEST(FrameFencesTest, TwoEndsInARowStillKeepOneFrameInFlight) {
  RecordingFences api;
  FrameFences fences(api);
  fences.EndFrame();
  fences.EndFrame();
  EXPECT_EQ(api.log, (std::vector<std::string>{"insert 1", "wait 1", "insert 2"}));
  EXPECT_EQ(fences.framesInFlight(), 1);
}

TEST(FrameFencesTest, WithoutFencesEveryFrameIsFinished) {
  RecordingFences api(false);
  FrameFences fences(api);
  fences.BeginFrame();
  fences.EndFrame();
  fences.BeginFrame();
  EXPECT_EQ(api.log, (std::vector<std::string>{"insert none", "finish"}));
  EXPECT_EQ(fences.framesInFlight(), 0);
}

}  // namespace
}  // namespace lf
