/*
 * Lists the enemy catalogue with each creature's numbers, actions and loot, as text or JSON.
 * RunCreaturesCommand reads its options before it looks for the content folder, so bad usage is
 * reported even when there is no content. It then loads the catalogue and the texts, and for each
 * entry calls ReadTemplate, which picks the behaviour and actions out of the raw template JSON
 * without building any components. One loop serves both formats: text is written as it goes, while
 * JSON is gathered into an array and printed at the end.
 */
#include "CreatureCommands.h"
#include "ToolTexts.h"

#include <memory>
#include <ostream>
#include <sstream>

#include "creatures/controller/EnemyConfig.h"
#include "items/catalogue/ItemQuality.h"
#include "platform/json/Json.h"
#include "platform/resources/Resources.h"

namespace lf {
namespace {

// Returns the exit code for bad usage, so a caller can print the problem and leave in one
// statement.
int Usage(const ToolContext& context, const std::string& problem) {
  *context.err << "lanternfall-tool: " << problem << "\n"
               << "  creatures list [--lang en|ru] [--json]\n";
  return 2;
}

// One action of a creature template: its node under "Actions", component type and weight.
struct ActionInfo {
  std::string name;
  std::string type;
  double weight = 1.0;
};

// Stays empty when the template can't be read or has nothing that matches; the listing goes on
// either way.
struct KindInfo {
  std::string behaviour;
  std::vector<ActionInfo> actions;
};

// The behaviour and actions of "templates/Creature<id>", read from the file as it stands.
KindInfo ReadTemplate(Resources& resources, const std::string& id) {
  KindInfo info;
  const Json* document = resources.LoadJson("templates/Creature" + id);
  if (!document || !document->is_object()) return info;
  if (const auto components = document->find("components"); components != document->end() && components->is_array()) {
    for (const Json& component : *components) {
      const std::string type = component.value("type", "");
      // Matches "Behaviour" anywhere in the type name. If several components match, the last one
      // is kept.
      if (type.find("Behaviour") != std::string::npos) info.behaviour = type;
    }
  }
  const auto children = document->find("children");
  if (children == document->end() || !children->is_array()) return info;
  for (const Json& child : *children) {
    if (child.value("name", "") != "Actions") continue;
    const auto actions = child.find("children");
    if (actions == child.end() || !actions->is_array()) continue;
    for (const Json& action : *actions) {
      const auto components = action.find("components");
      if (components == action.end() || !components->is_array()) continue;
      // Each component on an action's node becomes an entry of its own, so a node with two
      // components gives two entries with the same name.
      for (const Json& component : *components) {
        ActionInfo entry{action.value("name", ""), component.value("type", ""), 1.0};
        // A weight that is absent or not a number leaves the default of 1 from the line above.
        if (const auto weight = component.find("weight"); weight != component.end() && weight->is_number()) {
          entry.weight = weight->get<double>();
        }
        info.actions.push_back(entry);
      }
    }
  }
  return info;
}

// "CreatureMeleeAttackAction" -> "MeleeAttack".
std::string ShortType(const std::string& type) {
  std::string name = type;
  // The 8 and 6 are the lengths of "Creature" and "Action". A name without them is returned
  // unchanged, and "CreatureAction" loses both parts and becomes empty.
  if (name.starts_with("Creature")) name = name.substr(8);
  if (name.ends_with("Action")) name.resize(name.size() - 6);
  return name;
}

std::string Number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

int RunCreaturesCommand(const ToolContext& context, const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments[0] != "list") return Usage(context, "creatures needs a subcommand");
  bool json = false;
  int language = 0;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == "--json") {
      json = true;
    } else if (arguments[i] == "--lang" && i + 1 < arguments.size()) {
      // Steps onto the value, so the loop does not read it as an option next.
      const std::string& value = arguments[++i];
      if (value != "en" && value != "ru") return Usage(context, "--lang expects en or ru, not \"" + value + "\"");
      language = value == "ru" ? 1 : 0;
    } else {
      // Also reached by a --lang that is the last argument, because the branch above requires a
      // value after it.
      return Usage(context, "unknown option " + arguments[i]);
    }
  }
  auto root = Resources::FindContentRoot(context.executable, context.contentDir);
  if (!root) {
    *context.err << "No content folder found (use --content DIR)\n";
    return 1;
  }
  Resources resources(*root);
  JsonErrors errors;
  std::shared_ptr<const EnemiesConfig> catalogue = EnemiesConfig::Find(resources, errors);
  if (!catalogue) {
    *context.err << "The enemy catalogue can't be read: " << errors.First() << "\n";
    return 1;
  }
  const TextLookup text = LoadTextLookup(resources, language);

  Json list = Json::array();
  for (const EnemyConfig& kind : catalogue->items) {
    const KindInfo info = ReadTemplate(resources, kind.id);
    const std::string tag = kind.id + ".title";
    std::string name = text(tag);
    // Getting the tag itself back is taken to mean that there is no text. For the id "Rat" the tag
    // is "Rat.title", and the title then falls back to "Rat".
    if (name == tag) name = kind.id;
    if (json) {
      Json actions = Json::array();
      for (const ActionInfo& action : info.actions) {
        // JSON keeps the full component type, while the text listing shortens it with ShortType.
        actions.push_back(Json{{"name", action.name}, {"type", action.type}, {"weight", action.weight}});
      }
      Json loot = Json::array();
      for (const Loot::Element& element : kind.loot.items) {
        loot.push_back(Json{{"item", element.item}, {"weight", json::FromFloat(element.weight)}});
      }
      list.push_back(Json{{"id", kind.id},
                          {"title", name},
                          {"look", kind.look},
                          {"floors", Json{{"min", kind.firstFloor}, {"max", kind.lastFloor}}},
                          {"health", json::FromFloat(kind.health)},
                          {"damage", kind.damage},
                          {"speed", json::FromFloat(kind.speed)},
                          {"exp", kind.exp},
                          {"behaviour", info.behaviour},
                          {"actions", actions},
                          {"loot", Json{{"range", json::FromFloat(kind.loot.range)},
                                        {"count", kind.loot.count},
                                        {"chance", json::FromFloat(kind.loot.chance)},
                                        {"minQuality", std::string(QualityName(kind.loot.minQuality))},
                                        {"items", loot}}}});
      // Skips the text output below, which would otherwise mix with the JSON on the same stream.
      continue;
    }
    std::ostream& out = *context.out;
    out << kind.id << "  \"" << name << "\"  " << (kind.look.empty() ? "-" : kind.look) << " floors "
        << kind.firstFloor << "-" << kind.lastFloor << "  health " << Number(kind.health) << " damage " << kind.damage
        << " speed " << Number(kind.speed) << " exp " << kind.exp << "\n    actions:";
    if (info.actions.empty()) out << " (no template)";
    for (const ActionInfo& action : info.actions) out << " " << ShortType(action.type) << "(" << Number(action.weight) << ")";
    out << "\n    loot: chance " << Number(kind.loot.chance) << " x" << kind.loot.count << " from "
        << QualityName(kind.loot.minQuality) << ":";
    for (const Loot::Element& element : kind.loot.items) out << " " << element.item << "(" << Number(element.weight) << ")";
    out << "\n";
  }
  // Printed once after the loop, so the output is a single JSON document; an empty catalogue gives
  // an empty array.
  if (json) *context.out << list.dump(1) << "\n";
  return 0;
}

}  // namespace lf
