// Tests of the poses an Animator sends: tracks over state time, rest poses, blending.
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "AnimatorTestSupport.h"
#include "platform/animation/Animator.h"

namespace lf {
namespace {

// Stands in for the scene and keeps the last value sent per node, so a test can ask what ApplyPose
// wrote. Nothing is cleared between calls: an old entry stays until it is overwritten, and a node
// that was not written is missing from its map.
class RecordingPose : public PoseTarget {
 public:
  void SetLocalPosition(std::string_view node, const glm::vec3& position) override {
    positions[std::string(node)] = position;
  }
  void SetLocalRotation(std::string_view node, const glm::quat& rotation) override {
    rotations[std::string(node)] = rotation;
  }
  void SetLocalScale(std::string_view node, const glm::vec3& scale) override { scales[std::string(node)] = scale; }

  std::map<std::string, glm::vec3> positions;
  std::map<std::string, glm::quat> rotations;
  std::map<std::string, glm::vec3> scales;
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A quaternion and its negation describe the same rotation, so the components cannot be compared
// directly. For unit quaternions the absolute dot product is 1 exactly when the rotations match.
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected) {
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

// Takes degrees, the unit of the rotation tracks, and converts them to the radians glm expects.
glm::quat Euler(float x, float y, float z) { return glm::quat(glm::radians(glm::vec3(x, y, z))); }

const char* POSE_CONTROLLER = R"({
  "parameters": [{"name": "Swap", "type": "trigger"}],
  "states": [
    {"name": "A", "duration": 1, "tracks": [
      {"node": "Arm", "property": "rotation", "x": [[0, 0], [1, 90]]},
      {"node": "Body", "property": "position", "y": [[0, 0], [1, 1]]},
      {"node": "Body", "property": "scale", "y": 1.5}
    ]},
    {"name": "B", "duration": 1, "loop": true, "tracks": [
      {"node": "Arm", "property": "rotation", "x": 180, "y": [[0, 0], [1, 40]]}
    ]}
  ],
  "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Swap"}], "duration": 0.2}]})";

TEST(AnimatorPoseTest, TracksMoveNodesFromTheirRestPose) {
  Animator animator(test::MakeController(POSE_CONTROLLER));
  // The rest turns about y and the track about x, so swapping the two factors of the product would
  // change the result.
  const glm::quat armRest = Euler(0.0f, 90.0f, 0.0f);
  animator.SetRestPosition("Body", glm::vec3(1.0f, 2.0f, 0.0f));
  animator.SetRestScale("Body", glm::vec3(2.0f));
  animator.SetRestRotation("Arm", armRest);
  animator.SetRestPosition("Nobody", glm::vec3(5.0f));  // no channel: ignored

  RecordingPose pose;
  animator.Update(0.5f);
  animator.ApplyPose(pose);
  // Position tracks add to the rest: 2 + 0.5 at half time.
  ExpectNear(pose.positions.at("Body"), glm::vec3(1.0f, 2.5f, 0.0f));
  // Scale tracks multiply the rest: 2 * 1.5 = 3 for y. The axes without a curve count as 1 and
  // keep 2.
  ExpectNear(pose.scales.at("Body"), glm::vec3(2.0f, 3.0f, 2.0f));
  ExpectSameRotation(pose.rotations.at("Arm"), armRest * Euler(45.0f, 0.0f, 0.0f));
  // Three channels give three writes, so "Nobody" was not sent.
  EXPECT_EQ(pose.positions.size() + pose.rotations.size() + pose.scales.size(), 3u);

  animator.Update(5.0f);  // a finished state holds its last pose
  animator.ApplyPose(pose);
  ExpectNear(pose.positions.at("Body"), glm::vec3(1.0f, 3.0f, 0.0f));
}

TEST(AnimatorPoseTest, ATransitionBlendsLinearlyAndStatesWithoutATrackHoldTheRest) {
  Animator animator(test::MakeController(POSE_CONTROLLER));
  animator.SetRestPosition("Body", glm::vec3(0.0f, 2.0f, 0.0f));
  RecordingPose pose;
  animator.Update(0.5f);
  animator.SetTrigger("Swap");
  animator.Update(0.1f);  // half way through the 0.2 s blend; A went on to 0.6, B is at 0.1
  animator.ApplyPose(pose);
  // B has no position track and counts as offset 0, so half of A's 0.6 remains.
  ExpectNear(pose.positions.at("Body"), glm::vec3(0.0f, 2.0f + 0.5f * 0.6f, 0.0f));
  ExpectNear(pose.scales.at("Body"), glm::vec3(1.0f, 1.25f, 1.0f));
  // The angles are averaged before the quaternion is built: x is (54 + 180) / 2 = 117 and y is (0
  // + 4) / 2 = 2.
  ExpectSameRotation(pose.rotations.at("Arm"), Euler(0.5f * 54.0f + 0.5f * 180.0f, 0.5f * 4.0f, 0.0f));

  animator.Update(0.15f);  // blend over: B alone, at 0.25 of its loop
  animator.ApplyPose(pose);
  // B has no track for Body, yet the rest must be sent; otherwise the recorder would still hold
  // 2.3 from the blend.
  ExpectNear(pose.positions.at("Body"), glm::vec3(0.0f, 2.0f, 0.0f));
  ExpectNear(pose.scales.at("Body"), glm::vec3(1.0f));
  ExpectSameRotation(pose.rotations.at("Arm"), Euler(180.0f, 10.0f, 0.0f));

  animator.Update(1.0f);  // a loop repeats its keys
  animator.ApplyPose(pose);
  ExpectSameRotation(pose.rotations.at("Arm"), Euler(180.0f, 10.0f, 0.0f));
}

}  // namespace
}  // namespace lf
