// Base of the game's placed components: short access to the node's placement and activity.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace lf {

class AObject : public Component {
 public:
  enum class OrderType { Ascending = 0, Descending = 1 };

  // Orders objects by squared distance of their world positions from a point.
  template <typename T>
  struct DistanceComparer {
    OrderType order = OrderType::Ascending;
    glm::vec3 point{0.0f};

    DistanceComparer() = default;
    explicit DistanceComparer(const glm::vec3& point) : point(point) {}

    // 0 for equal distances; otherwise -1 for "a first" when ascending and a is nearer.
    int Compare(const T& a, const T& b) const {
      float da = SquaredDistance(a.position());
      float db = SquaredDistance(b.position());
      if (da == db) return 0;
      int direction = order == OrderType::Ascending ? -1 : 1;
      return da < db ? direction : -direction;
    }
    // For std::sort and friends: true when a goes before b.
    bool operator()(const T* a, const T* b) const { return Compare(*a, *b) < 0; }

   private:
    float SquaredDistance(const glm::vec3& p) const {
      glm::vec3 d = p - point;
      return d.x * d.x + d.y * d.y + d.z * d.z;
    }
  };

  virtual glm::vec3 position() const { return goTransform().position(); }
  virtual void SetPosition(const glm::vec3& value) { goTransform().SetPosition(value); }
  glm::vec3 localPosition() const { return goTransform().localPosition(); }
  void SetLocalPosition(const glm::vec3& value) { goTransform().SetLocalPosition(value); }
  glm::quat rotation() const { return goTransform().rotation(); }
  void SetRotation(const glm::quat& value) { goTransform().SetRotation(value); }
  glm::quat localRotation() const { return goTransform().localRotation(); }
  void SetLocalRotation(const glm::quat& value) { goTransform().SetLocalRotation(value); }
  glm::vec3 localScale() const { return goTransform().localScale(); }
  void SetLocalScale(const glm::vec3& value) { goTransform().SetLocalScale(value); }
  Node* parent() const { return goTransform().parent(); }
  void SetParent(Node* value) { goTransform().SetParent(value); }

  glm::vec3 forward() const { return goTransform().forward(); }
  void SetForward(const glm::vec3& direction);
  glm::vec3 right() const { return goTransform().right(); }
  void SetRight(const glm::vec3& direction);
  glm::vec3 normal() const { return goTransform().up(); }
  void SetNormal(const glm::vec3& direction);

  // The node's own flag; setting it touches the node only when the value differs.
  virtual bool active() const { return goTransform().activeSelf(); }
  virtual void SetActive(bool value);

  void LookAt(const glm::vec3& point) { goTransform().LookAt(point); }
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self) { goTransform().Rotate(eulerDegrees, space); }

 protected:
  // The node's transform (the node itself in this runtime).
  Node& goTransform() const { return node(); }
};

}  // namespace lf
