// The checks of `lanternfall-tool validate` for creature content.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "creatures/actions/CreatureAreaAttackAction.h"
#include "creatures/actions/CreatureIdleAction.h"
#include "creatures/actions/CreatureLongAttackAction.h"
#include "creatures/actions/CreatureLongMeleeAttackAction.h"
#include "creatures/actions/CreatureMeleeAttackAction.h"
#include "creatures/actions/CreatureRangeAttackAction.h"
#include "creatures/actions/CreatureRoundShotAction.h"
#include "creatures/actions/CreatureStaticAttackAction.h"
#include "creatures/actions/CreatureStaticRangeAttackAction.h"
#include "creatures/actions/special/CreatureBurrowAttackAction.h"
#include "creatures/actions/special/CreatureDashAttackAction.h"
#include "creatures/actions/special/CreatureDefenceAction.h"
#include "creatures/actions/special/CreatureGrenadeAttackAction.h"
#include "creatures/actions/special/CreatureHealAction.h"
#include "creatures/actions/special/CreatureHiddenAttackAction.h"
#include "creatures/actions/special/CreatureRelocationAction.h"
#include "creatures/actions/special/CreatureSummonAction.h"
#include "creatures/actions/special/CreatureTeleportAction.h"
#include "creatures/behaviours/CreatureBossStageBehaviour.h"
#include "creatures/boss/DragonFlyAttackAction.h"
#include "creatures/boss/DragonMassiveAttackAction.h"
#include "creatures/boss/DragonView.h"
#include "creatures/boss/ReaperSpecialAttackAction.h"
#include "creatures/behaviours/CreatureDefaultBehaviour.h"
#include "creatures/controller/CreatureController.h"
#include "creatures/registration/CreatureComponents.h"
#include "creatures/view/CreatureView.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorControllerReader.h"
#include "platform/animation_nodes/AnimatorComponent.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Template.h"
#include "platform/store/MemoryStore.h"

namespace lf {
namespace {

// Resource names of templates start with this; the same constant is put in front of names for
// lookups and cut off again from listed paths.
constexpr const char* TEMPLATE_PREFIX = "templates/";
// Only a first filter on the name. A template such as a creature's health bar may pass it too, and
// is dropped later because its root has no CreatureController.
constexpr const char* CREATURE_PREFIX = "Creature";

// The path of a node from the template's root ("Actions/Bite"; "" for the root).
std::string PathOf(const Node& node, const Node& root) {
  // Walks upwards and puts each parent's name in front: for Bite below Actions the path is first
  // "Bite", then "Actions/Bite", and the root ends the walk without adding its own name.
  std::string path;
  for (const Node* at = &node; at && at != &root; at = at->parent()) {
    path = path.empty() ? at->name() : at->name() + "/" + path;
  }
  return path;
}

// What an animator controller offers the creature's actions.
class AnimatorCheck {
 public:
  // Keeps only a reference, so the controller must outlive the check. Needs makes one as a
  // temporary for a single question.
  explicit AnimatorCheck(const AnimatorController& controller) : controller_(controller) {}

  // A transition whose conditions include the trigger (or the bool being true) into a state
  // carrying the tag, whose AttackType conditions (if any) accept the value.
  bool Reaches(std::string_view parameter, std::string_view tag, std::optional<int> attackType = std::nullopt) const {
    const std::optional<int> index = controller_.FindParameter(parameter);
    // A parameter the controller does not declare cannot drive a transition, so the answer is no
    // before any transition is looked at.
    if (!index) return false;
    for (const AnimatorTransition& transition : controller_.transitions) {
      // An empty tag accepts whatever state the transition leads to, which suits parameters such
      // as "Fly", where only the reaction matters.
      if (!tag.empty() && !controller_.states[static_cast<std::size_t>(transition.to)].HasTag(tag)) continue;
      // Both flags must hold on the same transition. With attack type 2, a transition on "Attack"
      // with AttackType equal to 2 is accepted, one with AttackType equal to 1 is refused, and one
      // with no AttackType condition serves every type. One match is enough.
      bool uses = false;
      bool accepts = true;
      for (const AnimatorCondition& condition : transition.conditions) {
        if (condition.parameter == *index && condition.mode == ConditionMode::If) uses = true;
        if (attackType && IsAttackType(condition) && !Accepts(condition, *attackType)) accepts = false;
      }
      if (uses && accepts) return true;
    }
    return false;
  }

 private:
  bool IsAttackType(const AnimatorCondition& condition) const {
    // The parameter is recognised by its exact name, so an animator that names it differently has
    // its conditions ignored and its transitions count as open to each attack type.
    return controller_.parameters[static_cast<std::size_t>(condition.parameter)].name == "AttackType";
  }
  bool Accepts(const AnimatorCondition& condition, int value) const {
    const AnimatorParameter& parameter = controller_.parameters[static_cast<std::size_t>(condition.parameter)];
    const float v = static_cast<float>(value);
    // The threshold sits in a different member for whole-number and other parameters; both are
    // brought to float so that one comparison serves both. With Greater and a threshold of 1, type
    // 2 passes and type 1 does not.
    const float threshold = parameter.type == AnimatorParameterType::Int ? static_cast<float>(condition.intThreshold)
                                                                        : condition.floatThreshold;
    switch (condition.mode) {
      case ConditionMode::Equals: return v == threshold;
      case ConditionMode::NotEquals: return v != threshold;
      case ConditionMode::Greater: return v > threshold;
      case ConditionMode::Less: return v < threshold;
      // The remaining modes compare no number, so they give no reason to refuse the attack type.
      default: return true;
    }
  }

  const AnimatorController& controller_;
};

// Checks one built creature template and adds a line per problem to a list shared with the other
// checks. Run is the way in: it sets root_ and the animator, on which the later steps depend. It
// does not stop at the first problem, so one pass shows what is wrong with the whole creature.
class CreatureTemplateCheck {
 public:
  CreatureTemplateCheck(Resources& resources, std::string file, std::vector<std::string>& problems)
      : resources_(resources), file_(std::move(file)), problems_(problems) {}

  void Run(Node& root, const CreatureController& creature) {
    // The root and the animator come first: CheckList, PathExists and PathOf work from root_, and
    // Needs stays silent as long as animator_ is empty.
    root_ = &root;
    LoadAnimator(root);
    Template(creature.healthBarPrefab, "CreatureController.healthBarPrefab");
    if (const CreatureView* view = root.GetComponent<CreatureView>()) CheckView(*view);
    else Problem("CreatureView: missing on the root");
    const auto* standard = root.GetComponent<CreatureDefaultBehaviour>();
    const auto* boss = root.GetComponent<CreatureBossStageBehaviour>();
    // The two behaviours are tested independently, so a root that carries both has both checked.
    if (standard) CheckDefault(*standard);
    if (boss) CheckBoss(*boss);
    if (!standard && !boss) Problem("a behaviour (CreatureDefaultBehaviour or CreatureBossStageBehaviour): missing on the root");
    std::vector<CreatureAction*> actions;
    // Actions are collected from the tree and not from the behaviour's lists, so an action that no
    // list names is checked as well.
    root.GetComponentsInChildren(actions, true);
    for (const CreatureAction* action : actions) CheckAction(*action);
  }

 private:
  void Problem(const std::string& text) { problems_.push_back(file_ + ": " + text); }

  void Template(const std::string& name, const std::string& field) {
    // An empty name means that the field is not used and is no problem here. A field that must be
    // filled needs its own test, as effectPrefab of ReaperSpecialAttackAction has.
    if (!name.empty() && !resources_.Exists(TEMPLATE_PREFIX + name)) Problem(field + ": no template " + name);
  }
  void Sound(const std::string& name, const std::string& field) {
    if (!name.empty() && !resources_.Exists("sounds/" + name)) Problem(field + ": no sound " + name);
  }

  void LoadAnimator(Node& root) {
    const AnimatorComponent* component = nullptr;
    // The animator the view refers to is preferred; a search through the tree is the fallback when
    // there is no view or its reference is empty.
    if (const CreatureView* view = root.GetComponent<CreatureView>()) component = view->animator.Get();
    if (!component) component = root.GetComponentInChildren<AnimatorComponent>(true);
    if (!component) {
      Problem("Animator: the creature has none");
      return;
    }
    // Kept before the file is looked up, because Needs names the animator in its messages.
    animatorName_ = component->controller;
    std::optional<std::filesystem::path> file = resources_.Resolve(component->controller);
    if (!file) {
      // Returning here leaves animator_ empty, so a missing animator gives this one line and not a
      // further one for each action that needs a transition.
      Problem("Animator.controller: no animator " + component->controller);
      return;
    }
    JsonErrors ignored;  // the animator's own errors are reported by its file check
    animator_ = LoadAnimatorController(*file, ignored);
  }

  // An action's animator needs; nothing to say when the animator did not load.
  void Needs(const std::string& where, std::string_view parameter, std::string_view tag, std::optional<int> attackType) {
    if (!animator_) return;
    if (AnimatorCheck(*animator_).Reaches(parameter, tag, attackType)) return;
    // The parts add up to a line such as: Actions/Bite CreatureMeleeAttackAction.attackType:
    // (animator) has no transition on "Attack" into a state tagged "Attack" for AttackType 2. The
    // tag and the attack type are left out when the caller did not ask for them.
    std::string text = where + ": " + animatorName_ + " has no transition on \"" + std::string(parameter) + "\"";
    if (!tag.empty()) text += " into a state tagged \"" + std::string(tag) + "\"";
    if (attackType) text += " for AttackType " + std::to_string(*attackType);
    Problem(text);
  }

  void CheckView(const CreatureView& view) {
    // The first entry fixes the element type for the braces that follow, so it has to keep its
    // explicit std::pair. The strings are held by pointer to avoid copying them.
    for (const auto& [name, field] : {std::pair{&view.hitEffect, "hitEffect"}, {&view.bloodEffect, "bloodEffect"},
                                      {&view.blockEffect, "blockEffect"}, {&view.spawnEffect, "spawnEffect"},
                                      {&view.healingEffect, "healingEffect"}}) {
      Template(*name, std::string("CreatureView.") + field);
    }
    Sound(view.aggroEffect, "CreatureView.aggroEffect");
    Sound(view.woundEffect, "CreatureView.woundEffect");
    Sound(view.dieEffect, "CreatureView.dieEffect");
  }

  // The list is taken by value because resolving its paths fills in its actions; the copy takes
  // that change and the const behaviour stays as it was built.
  void CheckList(ActionList list, const std::string& field) {
    if (list.paths.empty()) {
      Problem(field + ": empty");
      return;
    }
    // Resolve hands back the paths at which it found no action, and each becomes its own line. The
    // check goes on with those that were found.
    for (const std::string& path : list.Resolve(*root_)) Problem(field + ": no creature action at \"" + path + "\"");
    // Adds the weights of the actions that resolved. Weights 0 and 2 give 2 and pass; 0 and 0
    // leave nothing to choose from. If no path resolved, the sum is 0 too, so this line follows
    // the ones about the paths.
    float sum = 0.0f;
    for (const Weak<CreatureAction>& action : list.actions) {
      if (action) sum += action->weight;
    }
    if (!(sum > 0.0f)) Problem(field + ": every action has weight 0");
  }

  // Both lists are required: a creature with an empty idle list is reported even if its aggro list
  // is complete.
  void CheckDefault(const CreatureDefaultBehaviour& behaviour) {
    CheckList(behaviour.idleActions, "CreatureDefaultBehaviour.idleActions");
    CheckList(behaviour.aggroActions, "CreatureDefaultBehaviour.aggroActions");
  }

  void CheckBoss(const CreatureBossStageBehaviour& behaviour) {
    if (behaviour.stages.empty()) Problem("CreatureBossStageBehaviour.stages: empty");
    for (std::size_t i = 0; i < behaviour.stages.size(); ++i) {
      // Stages are counted from 0 in the message, like the positions in the JSON array.
      CheckList(behaviour.stages[i].actions, "CreatureBossStageBehaviour.stages[" + std::to_string(i) + "].actions");
    }
    // Asked once for the whole behaviour and without an attack type, since it does not depend on
    // what a stage contains.
    Needs("CreatureBossStageBehaviour", "Emotion", "Emotion", std::nullopt);
  }

  // Finds the concrete type by trying casts in turn, and the first match ends the chain. A type
  // derived from another one in the chain must therefore be tested before its base, or the base's
  // branch takes it. What matches nothing here goes on to CheckSpecialAction.
  void CheckAction(const CreatureAction& action) {
    const std::string where = PathOf(action.node(), *root_);
    // Builds the place named in a message from path, type and field, for example "Actions/Bite
    // CreatureMeleeAttackAction.sound".
    auto field = [&](const char* type, const char* name) { return where + " " + type + "." + name; };
    if (const auto* melee = dynamic_cast<const CreatureMeleeAttackAction*>(&action)) {
      Needs(field("CreatureMeleeAttackAction", "attackType"), "Attack", "Attack", melee->attackType);
      Sound(melee->sound, field("CreatureMeleeAttackAction", "sound"));
    } else if (const auto* charge = dynamic_cast<const CreatureLongMeleeAttackAction*>(&action)) {
      // Driven by the "LongAttack" parameter, yet the state it leads to carries the ordinary
      // "Attack" tag; the same holds for CreatureLongAttackAction below.
      Needs(field("CreatureLongMeleeAttackAction", "attackType"), "LongAttack", "Attack", charge->attackType);
      Sound(charge->sound, field("CreatureLongMeleeAttackAction", "sound"));
    } else if (const auto* breath = dynamic_cast<const CreatureLongAttackAction*>(&action)) {
      Needs(field("CreatureLongAttackAction", "attackType"), "LongAttack", "Attack", breath->attackType);
    } else if (const auto* range = dynamic_cast<const CreatureRangeAttackAction*>(&action)) {
      Needs(field("CreatureRangeAttackAction", "attackType"), "Attack", "Attack", range->attackType);
      Template(range->mountPrefab, field("CreatureRangeAttackAction", "mountPrefab"));
      Sound(range->sound, field("CreatureRangeAttackAction", "sound"));
    } else if (const auto* still = dynamic_cast<const CreatureStaticAttackAction*>(&action)) {
      // Each half is checked only when it is enabled, so leftover values in a disabled half cause
      // no report.
      if (still->meleeAttack.enable) {
        Needs(field("CreatureStaticAttackAction", "meleeAttack.attackType"), "Attack", "Attack", still->meleeAttack.attackType);
        PathExists(still->meleeAttack.attackSurfaceNode, field("CreatureStaticAttackAction", "meleeAttack.attackSurfaceNode"));
      }
      if (still->rangeAttack.enable) {
        Needs(field("CreatureStaticAttackAction", "rangeAttack.attackType"), "Attack", "Attack", still->rangeAttack.attackType);
        Template(still->rangeAttack.mountPrefab, field("CreatureStaticAttackAction", "rangeAttack.mountPrefab"));
        PathExists(still->rangeAttack.firePointPath, field("CreatureStaticAttackAction", "rangeAttack.firePoint"));
      }
      // With both halves off the action could not attack at all, and the two tests above would
      // have passed over it in silence.
      if (!still->meleeAttack.enable && !still->rangeAttack.enable) {
        Problem(field("CreatureStaticAttackAction", "meleeAttack") + ": neither meleeAttack nor rangeAttack is enabled");
      }
    } else if (const auto* hidden = dynamic_cast<const CreatureStaticRangeAttackAction*>(&action)) {
      Needs(field("CreatureStaticRangeAttackAction", "attackType"), "Attack", "Attack", hidden->attackType);
      // This action needs three separate reactions from the animator: an attack for its type, a
      // cast, and a transition on "Appear", for which the target state's tag does not matter.
      Needs(field("CreatureStaticRangeAttackAction", "cast"), "Cast", "Cast", std::nullopt);
      Needs(field("CreatureStaticRangeAttackAction", "appear"), "Appear", "", std::nullopt);
      Template(hidden->mountPrefab, field("CreatureStaticRangeAttackAction", "mountPrefab"));
      Template(hidden->appearEffect, field("CreatureStaticRangeAttackAction", "appearEffect"));
      Template(hidden->disappearEffect, field("CreatureStaticRangeAttackAction", "disappearEffect"));
    } else if (const auto* star = dynamic_cast<const CreatureRoundShotAction*>(&action)) {
      Needs(field("CreatureRoundShotAction", "attackType"), "Attack", "Attack", star->attackType);
      Template(star->projectilePrefab, field("CreatureRoundShotAction", "projectilePrefab"));
      Sound(star->sound, field("CreatureRoundShotAction", "sound"));
    } else if (const auto* area = dynamic_cast<const CreatureAreaAttackAction*>(&action)) {
      Needs(field("CreatureAreaAttackAction", "attackType"), "Attack", "Attack", area->attackType);
      Template(area->hitEffect, field("CreatureAreaAttackAction", "hitEffect"));
    } else {
      CheckSpecialAction(action, where);
    }
  }

  // Short form for the actions that cast: the parameter and the state's tag are both "Cast", and
  // no attack type is involved.
  void NeedsCast(const std::string& where) { Needs(where, "Cast", "Cast", std::nullopt); }
  void CheckRange(const Range::Float& range, const std::string& where) {
    // Equal bounds are refused too: 3 to 5 passes, 3 to 3 does not.
    if (range.max <= range.min) Problem(where + ": max must be above min");
  }

  // Second half of the chain begun in CheckAction, with the same rule about derived types. An
  // action that matches no branch, such as CreatureIdleAction, ends here without a finding because
  // it has no requirement listed.
  void CheckSpecialAction(const CreatureAction& action, const std::string& where) {
    auto field = [&](const char* type, const char* name) { return where + " " + type + "." + name; };
    if (const auto* dash = dynamic_cast<const CreatureDashAttackAction*>(&action)) {
      if (dash->pointsCount <= 0) Problem(field("CreatureDashAttackAction", "pointsCount") + ": must be above 0");
      Sound(dash->sound, field("CreatureDashAttackAction", "sound"));
    } else if (const auto* burrow = dynamic_cast<const CreatureBurrowAttackAction*>(&action)) {
      Needs(field("CreatureBurrowAttackAction", "attackType"), "Attack", "Attack", burrow->attackType);
      NeedsCast(field("CreatureBurrowAttackAction", "cast"));
      Template(burrow->burrowEffect, field("CreatureBurrowAttackAction", "burrowEffect"));
      Template(burrow->unburrowEffect, field("CreatureBurrowAttackAction", "unburrowEffect"));
    } else if (const auto* hidden = dynamic_cast<const CreatureHiddenAttackAction*>(&action)) {
      Needs(field("CreatureHiddenAttackAction", "attackType"), "Attack", "Attack", hidden->attackType);
      NeedsCast(field("CreatureHiddenAttackAction", "cast"));
    } else if (const auto* teleport = dynamic_cast<const CreatureTeleportAction*>(&action)) {
      NeedsCast(field("CreatureTeleportAction", "cast"));
      CheckRange(teleport->range, field("CreatureTeleportAction", "range"));
      Template(teleport->teleportEffect, field("CreatureTeleportAction", "teleportEffect"));
    } else if (const auto* walk = dynamic_cast<const CreatureRelocationAction*>(&action)) {
      CheckRange(walk->range, field("CreatureRelocationAction", "range"));
    } else if (const auto* summon = dynamic_cast<const CreatureSummonAction*>(&action)) {
      NeedsCast(field("CreatureSummonAction", "cast"));
      // An empty list would otherwise go unnoticed, as the loop over the names below would simply
      // not run.
      if (summon->creatures.empty()) Problem(field("CreatureSummonAction", "creatures") + ": empty");
      if (summon->count <= 0) Problem(field("CreatureSummonAction", "count") + ": must be above 0");
      CheckRange(summon->range, field("CreatureSummonAction", "range"));
      for (const std::string& name : summon->creatures) Template(name, field("CreatureSummonAction", "creatures"));
      Sound(summon->sound, field("CreatureSummonAction", "sound"));
    } else if (const auto* heal = dynamic_cast<const CreatureHealAction*>(&action)) {
      NeedsCast(field("CreatureHealAction", "cast"));
      if (heal->count <= 0) Problem(field("CreatureHealAction", "count") + ": must be above 0");
      Sound(heal->sound, field("CreatureHealAction", "sound"));
    } else if (dynamic_cast<const CreatureDefenceAction*>(&action)) {
      // Asks for a transition on "Defend" into whatever state; it must be one taken when the
      // parameter is set, because Reaches counts only that condition mode.
      Needs(field("CreatureDefenceAction", "defend"), "Defend", "", std::nullopt);
    } else if (const auto* grenade = dynamic_cast<const CreatureGrenadeAttackAction*>(&action)) {
      Needs(field("CreatureGrenadeAttackAction", "attackType"), "Attack", "Attack", grenade->attackType);
      Template(grenade->grenadePrefab, field("CreatureGrenadeAttackAction", "grenadePrefab"));
      Template(grenade->areaEffectPrefab, field("CreatureGrenadeAttackAction", "areaEffectPrefab"));
    } else if (const auto* fly = dynamic_cast<const DragonFlyAttackAction*>(&action)) {
      Needs(field("DragonFlyAttackAction", "attackType"), "Attack", "Attack", fly->attackType);
      Needs(field("DragonFlyAttackAction", "fly"), "Fly", "", std::nullopt);
      Template(fly->mountPrefab, field("DragonFlyAttackAction", "mountPrefab"));
      Template(fly->windEffect, field("DragonFlyAttackAction", "windEffect"));
      Sound(fly->sound, field("DragonFlyAttackAction", "sound"));
      // Separate from the "Fly" test above it: that one is about the animator, this one about the
      // view that has to raise the flag, and a creature can fail either alone.
      NeedsDragonView(field("DragonFlyAttackAction", "fly"));
    } else if (const auto* rain = dynamic_cast<const DragonMassiveAttackAction*>(&action)) {
      NeedsCast(field("DragonMassiveAttackAction", "cast"));
      Needs(field("DragonMassiveAttackAction", "fly"), "Fly", "", std::nullopt);
      Template(rain->mountPrefab, field("DragonMassiveAttackAction", "mountPrefab"));
      if (rain->intensity <= 0.0f) Problem(field("DragonMassiveAttackAction", "intensity") + ": must be above 0");
      NeedsDragonView(field("DragonMassiveAttackAction", "fly"));
    } else if (const auto* ring = dynamic_cast<const ReaperSpecialAttackAction*>(&action)) {
      NeedsCast(field("ReaperSpecialAttackAction", "cast"));
      Needs(field("ReaperSpecialAttackAction", "appear"), "Appear", "", std::nullopt);
      Template(ring->missilePrefab, field("ReaperSpecialAttackAction", "missilePrefab"));
      // Template accepts an empty name, so the required field is tested here. An empty name gives
      // this line only, and a wrong one gives only the line from Template.
      if (ring->effectPrefab.empty()) Problem(field("ReaperSpecialAttackAction", "effectPrefab") + ": must be set");
      Template(ring->effectPrefab, field("ReaperSpecialAttackAction", "effectPrefab"));
      if (ring->missilesCount <= 0) Problem(field("ReaperSpecialAttackAction", "missilesCount") + ": must be above 0");
      Sound(ring->sound, field("ReaperSpecialAttackAction", "sound"));
    }
  }

  // The flight actions raise the "Fly" flag through the dragon's view.
  void NeedsDragonView(const std::string& where) {
    // Casting a null pointer gives null, so a creature without a view is reported here as well.
    if (!dynamic_cast<const DragonView*>(root_->GetComponent<CreatureView>())) Problem(where + ": the creature's view is not a DragonView");
  }

  void PathExists(const std::string& path, const std::string& field) {
    // An empty path counts as not set; a filled one is followed from the creature's root, not from
    // the action's node.
    if (!path.empty() && !root_->Find(path)) Problem(field + ": no node at path \"" + path + "\"");
  }

  Resources& resources_;
  std::string file_;
  std::vector<std::string>& problems_;
  // Null until Run sets it; the check methods use it without testing.
  Node* root_ = nullptr;
  std::string animatorName_;
  // Empty until LoadAnimator succeeds, which is how Needs tells whether it has something to ask.
  std::optional<AnimatorController> animator_;
};

// Checks the catalogue first and then the balance table it points to. The catalogue goes out
// through the last parameter and is null when it could not be loaded, in which case the table is
// not looked at, since its path comes from the catalogue.
void ValidateCatalogue(Resources& resources, const std::function<bool(std::string_view)>& itemExists,
                       std::vector<std::string>& problems, std::shared_ptr<const EnemiesConfig>& catalogue) {
  JsonErrors errors;
  catalogue = EnemiesConfig::Find(resources, errors);
  for (const JsonError& error : errors.all()) problems.push_back(error.ToString());
  if (!catalogue) return;
  const std::string file = resources.DisplayName(EnemiesConfig::PATH);
  for (std::size_t i = 0; i < catalogue->items.size(); ++i) {
    const EnemyConfig& item = catalogue->items[i];
    // Without the callback item names cannot be judged, so loot is passed over while the balance
    // table below is still checked.
    if (!itemExists) continue;
    for (std::size_t k = 0; k < item.loot.items.size(); ++k) {
      const std::string& name = item.loot.items[k].item;
      if (!name.empty() && !itemExists(name)) {
        problems.push_back(file + ".items[" + std::to_string(i) + "].loot.items[" + std::to_string(k) +
                           "].item: no item or template \"" + name + "\"");
      }
    }
  }
  // A catalogue without a table path is complete as it stands.
  if (catalogue->creaturesConfigData.empty()) return;
  std::string error;
  std::optional<std::string> text = resources.ReadText(catalogue->creaturesConfigData, &error);
  // Tries the path as written and then with ".json", in the same order as EnemiesConfig::Setup, so
  // both find the same file.
  if (!text) text = resources.ReadText(catalogue->creaturesConfigData + ".json", &error);
  if (!text) {
    problems.push_back(file + ".creaturesConfigData: " + catalogue->creaturesConfigData + ": file not found");
    return;
  }
  const std::string balance = resources.DisplayName(catalogue->creaturesConfigData);
  JsonErrors balanceErrors;
  const EnemiesConfig::Config config = EnemiesConfig::Config::Load(*text, balanceErrors, balance);
  for (const JsonError& e : balanceErrors.all()) problems.push_back(e.ToString());
  // Setup passes over a row whose id the catalogue lacks without a word, so a misspelt id would
  // lose its numbers unnoticed; here it becomes a problem. If the table did not parse, there are
  // no rows and the loop does nothing.
  for (std::size_t i = 0; i < config.elements.size(); ++i) {
    if (!catalogue->GetItem(config.elements[i].id)) {
      problems.push_back(balance + ".elements[" + std::to_string(i) + "].id: no enemy \"" + config.elements[i].id +
                         "\" in " + file);
    }
  }
}

}  // namespace

// Collects the names of candidate templates, checks the catalogue, then builds each candidate in a
// runtime of its own and runs CreatureTemplateCheck on the result. The checks work on built nodes
// and not on raw JSON, so they see components with their values filled in. An empty result means
// that no check found a problem.
std::vector<std::string> ValidateCreatureContent(Resources& resources, const ComponentRegistry& registry,
                                                 const std::function<bool(std::string_view)>& itemExists) {
  std::vector<std::string> problems;
  std::vector<std::string> templates;
  for (const std::string& path : resources.List("templates", ".json")) {
    // Cuts off the ten characters of "templates/", which BuildTemplate is not given.
    const std::string name = path.substr(std::string(TEMPLATE_PREFIX).size());
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    if (name.rfind(CREATURE_PREFIX, 0) == 0) templates.push_back(name);
  }
  std::shared_ptr<const EnemiesConfig> catalogue;
  // Content with neither creature templates nor a catalogue is accepted. As soon as there is one
  // creature template the catalogue is checked, so a missing one is reported.
  if (!templates.empty() || resources.Exists(EnemiesConfig::PATH)) ValidateCatalogue(resources, itemExists, problems, catalogue);

  MemoryStore store;
  Runtime runtime(store, resources, registry);
  for (const std::string& name : templates) {
    // A new list for each template, dropped afterwards, so that a build error is not reported
    // twice.
    JsonErrors buildErrors;  // reported by the generic template check
    TemplateBuilder builder(runtime.scene(), registry, resources);
    Node* root = builder.BuildTemplate(name, nullptr, buildErrors);
    if (!root) continue;
    if (const auto* creature = root->GetComponent<CreatureController>()) {
      CreatureTemplateCheck(resources, resources.DisplayName(TEMPLATE_PREFIX + name), problems).Run(*root, *creature);
    }
    // The scene is shared by the whole loop, so each tree is given up before the next one is
    // built.
    root->Destroy();
  }
  // The problems are plain strings and hold nothing of the scene, so they remain valid after the
  // runtime is shut down.
  runtime.Shutdown();
  return problems;
}

}  // namespace lf
