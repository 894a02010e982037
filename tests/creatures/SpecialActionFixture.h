// A creature fixture for the special and boss actions: creatures whose behaviour stays out of the
// way, each with one action under test at "Actions/Act" driven frame by frame as a behaviour would,
// a recording area effect, and a quiet minion to summon.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "creatures/CreatureFixture.h"
#include "units/projectiles/AreaEffect.h"

namespace lf::test {

// Records where it was made and with what damage.
class TestArea : public AreaEffect {
 public:
  struct Made {
    glm::vec3 position;
    float damage;
  };
  static inline std::vector<Made> made;
  void Init(UnitController* /*hero*/, float totalDamage) override { made.push_back({position(), totalDamage}); }
};

class SpecialActionTest : public CreatureTest {
 protected:
  SpecialActionTest();

  // A creature "name" with the action type/fields at "Actions/Act" (beside an idle action), the
  // given view component and, when effects, a status-effects controller.
  void WriteActor(const std::string& name, const std::string& type, const std::string& fields,
                  const std::string& view = R"({"type": "CreatureView", "meshRenderer": "Model"})", bool effects = false,
                  const std::string& controller = R"("config": "TestBeast")");

  template <typename T>
  T& Make(const std::string& name, const std::string& type, const std::string& fields, const glm::vec3& at,
          const glm::vec3& facing = {0, 0, 1},
          const std::string& view = R"({"type": "CreatureView", "meshRenderer": "Model"})", bool effects = false,
          const std::string& controller = R"("config": "TestBeast")") {
    WriteActor(name, type, fields, view, effects, controller);
    creature_ = Spawn(name, at, facing);
    EXPECT_NE(creature_, nullptr);
    T* action = creature_->node().Find("Actions/Act")->template GetComponent<T>();
    action->Init(*creature_);
    return *action;
  }

  void Perform(CreatureAction& action);
  // The behaviour's frame work for one action: its update while it is current, then the frame.
  void Drive(CreatureAction& action, int frames);
  // Drives until the predicate holds or `frames` have passed; whether it held.
  template <typename P>
  bool DriveUntil(CreatureAction& action, int frames, P done) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Drive(action, 1);
    }
    return done();
  }

  CreatureController* creature_ = nullptr;
  int completions_ = 0;
};

}  // namespace lf::test
