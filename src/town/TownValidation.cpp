// Town content checks, on the raw scene and template files.
#include "town/TownValidation.h"

#include <map>
#include <memory>

#include "dialogs/DefaultDialogConfig.h"
#include "dialogs/DialogValidation.h"
#include "platform/json/Json.h"
#include "platform/resources/Resources.h"
#include "quests/QuestsConfig.h"

namespace lf {

namespace {

// The checks run in two passes over each file: Collect flattens the node tree into these records,
// then Checker judges every record by its component type. ValidateTownContent fills the lookups,
// feeds the town scene and the matching templates to one Checker, and appends the dialog errors to
// its list. The json pointer refers into the document Resources loaded and owns nothing, so a
// record is of use only while that document stays loaded.
struct FoundComponent {
  std::string nodeName;
  std::string path;  // of the component, for the error
  const Json* json = nullptr;
};

// A missing key and a value that is no string both give an empty string, so callers handle the two
// cases alike.
std::string Str(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Walks depth first and adds a node's own components before those of its children. The path grows
// with each step, so the second component of the first child of object 2 ends in
// ".objects[2].children[0].components[1]".
void Collect(const Json& node, const std::string& path, std::vector<FoundComponent>& out) {
  if (!node.is_object()) return;
  std::string name = Str(node, "name");
  // A node placed from a template may carry no name of its own; it then goes by the template's
  // name, which is also the name a door's connection has to use.
  if (name.empty()) name = Str(node, "template");
  if (const auto components = node.find("components"); components != node.end() && components->is_array()) {
    for (std::size_t i = 0; i < components->size(); ++i) {
      out.push_back({name, path + ".components[" + std::to_string(i) + "]", &(*components)[i]});
    }
  }
  if (const auto children = node.find("children"); children != node.end() && children->is_array()) {
    for (std::size_t i = 0; i < children->size(); ++i) {
      Collect((*children)[i], path + ".children[" + std::to_string(i) + "]", out);
    }
  }
}

class Checker {
 public:
  Checker(Resources& resources, TownContentLookups lookups) : resources_(resources), lookups_(std::move(lookups)) {}

  // Checks one file. A scene keeps its nodes in an "objects" array, while a template is itself the
  // root node. The errors of successive calls add up in the same list.
  void File(const std::string& resourcePath, bool isScene) {
    const Json* json = resources_.LoadJson(resourcePath);
    if (!json) return;  // the scene and template checks report files that do not read
    const std::string file = resources_.DisplayName(resourcePath);
    std::vector<FoundComponent> found;
    if (isScene) {
      if (const auto objects = json->find("objects"); objects != json->end() && objects->is_array()) {
        for (std::size_t i = 0; i < objects->size(); ++i) Collect((*objects)[i], file + ".objects[" + std::to_string(i) + "]", found);
      }
    } else {
      Collect(*json, file, found);
    }
    // Both maps are local to the call, so a door can only be paired with a door of the same file.
    // They receive the same keys together, which is why every name in doors has a path.
    std::map<std::string, std::string> doors;  // node name → connection
    std::map<std::string, std::string> doorPaths;
    for (const FoundComponent& c : found) Component(c, doors, doorPaths);
    // Pairs are judged only after all components have been read, because a door may come before
    // the one it leads to. If A leads to B and B leads to C, A is reported as not led back to. The
    // count test precedes doors[connection], so that lookup never inserts a door during the loop.
    for (const auto& [name, connection] : doors) {
      const std::string& at = doorPaths[name];
      if (connection.empty()) {
        errors.push_back(at + ".connection: door \"" + name + "\" has no pair");
      } else if (!doors.count(connection)) {
        errors.push_back(at + ".connection: door \"" + name + "\" leads to \"" + connection + "\", which is no door");
      } else if (doors[connection] != name) {
        errors.push_back(at + ".connection: door \"" + name + "\" leads to \"" + connection + "\", which does not lead back");
      }
    }
  }

  std::vector<std::string> errors;

 private:
  // An empty tag passes: a text left out is no error here, only one that names an unknown key.
  void Text(const std::string& at, const std::string& tag) {
    if (!tag.empty() && !lookups_.textExists(tag)) errors.push_back(at + ": \"" + tag + "\" is no localisation key");
  }
  void Item(const std::string& at, const std::string& name) {
    if (!lookups_.itemExists(name)) errors.push_back(at + ": no item \"" + name + "\"");
  }
  // With required set, an empty name is itself an error; otherwise it is passed over without a
  // lookup.
  void Quest(const std::string& at, const std::string& name, bool required) {
    if (name.empty()) {
      if (required) errors.push_back(at + ": a quest is needed");
      return;
    }
    if (!lookups_.questExists(name)) errors.push_back(at + ": no quest \"" + name + "\"");
  }
  // Runs the given member check on each string of an optional array, adding the key and index to
  // the path, as in ".phrases[2]". An absent list or an entry that is no string is skipped without
  // an error.
  void Strings(const Json& object, const char* key, const std::string& at, void (Checker::*check)(const std::string&, const std::string&)) {
    const auto list = object.find(key);
    if (list == object.end() || !list->is_array()) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
      if ((*list)[i].is_string()) (this->*check)(at + "." + key + "[" + std::to_string(i) + "]", (*list)[i].get<std::string>());
    }
  }

  // Picks the checks by the component's type; types not named here pass unchecked. Doors are only
  // recorded, since File can judge them once the whole file is known.
  void Component(const FoundComponent& c, std::map<std::string, std::string>& doors,
                 std::map<std::string, std::string>& doorPaths) {
    const Json& json = *c.json;
    if (!json.is_object()) return;
    const std::string type = Str(json, "type");
    if (type == "TownDoor") {
      doors[c.nodeName] = Str(json, "connection");
      doorPaths[c.nodeName] = c.path;
    } else if (type == "TownDungeonEntrance" || type == "TownDungeonQuestEntrance") {
      const auto level = json.find("level");
      // The stored level counts from 0 and the message from 1: 14 is floor 15 and passes, while 15
      // is reported as floor 16. A level that is absent or no integer counts as 0, the first
      // floor.
      const int value = level != json.end() && level->is_number_integer() ? level->get<int>() : 0;
      if (value < 0 || value > 14) {
        errors.push_back(c.path + ".level: the entrance leads to floor " + std::to_string(value + 1) + ", outside 1-15");
      }
      if (type == "TownDungeonQuestEntrance") {
        Quest(c.path + ".quest", Str(json, "quest"), true);
        Strings(json, "phrases", c.path, &Checker::Text);
      }
    } else if (type == "QuestCitizenBehaviour" || type == "QuestDialogController" || type == "CollectorCitizenBehaviour" ||
               type == "QuestMarker") {
      Quest(c.path + ".quest", Str(json, "quest"), true);
    } else if (type == "TownLocation") {
      Text(c.path + ".id", Str(json, "id"));
      Strings(json, "items", c.path, &Checker::Item);
    } else if (type == "RestingSpot") {
      Strings(json, "phrases", c.path, &Checker::Text);
    } else if (type == "TownSignpost") {
      if (const auto pointers = json.find("pointers"); pointers != json.end() && pointers->is_array()) {
        for (std::size_t i = 0; i < pointers->size(); ++i) {
          if ((*pointers)[i].is_object()) Text(c.path + ".pointers[" + std::to_string(i) + "].text", Str((*pointers)[i], "text"));
        }
      }
    } else if (type == "PhrasesDialogController") {
      Text(c.path + ".id", Str(json, "id"));
      Strings(json, "phrases", c.path, &Checker::Text);
    }
    // A separate test rather than another branch of the chain, because QuestDialogController has
    // already matched above for its quest and needs its dialog checked too.
    if (type == "DefaultDialogController" || type == "QuestDialogController" || type == "PuppetDialogController") {
      const std::string dialog = Str(json, "dialog");
      if (dialog.empty() || !resources_.Exists(std::string(DefaultDialogConfig::FOLDER) + dialog)) {
        errors.push_back(c.path + ".dialog: no dialog content \"" + dialog + "\" in dialogs/");
      }
    }
  }

  Resources& resources_;
  TownContentLookups lookups_;
};

// Looks only at the file name: for "templates/a/NpcB" it tests "NpcB". Without a slash
// find_last_of gives npos, and adding 1 wraps to 0, so the whole path is tested.
bool IsTownTemplate(const std::string& path) {
  const std::string name = path.substr(path.find_last_of('/') + 1);
  return name.rfind("Town", 0) == 0 || name.rfind("Npc", 0) == 0 || name.rfind("Animal", 0) == 0;
}

}  // namespace

// Takes the lookups by value so that the empty ones can be filled in here; those the caller set
// are kept. All three must be filled before the Checker is built, as it calls them without testing
// them.
std::vector<std::string> ValidateTownContent(Resources& resources, TownContentLookups lookups) {
  if (!lookups.itemExists) {
    lookups.itemExists = [&resources](std::string_view name) { return resources.Exists("templates/" + std::string(name)); };
  }
  if (!lookups.textExists) lookups.textExists = LoadTextLookup(resources);
  if (!lookups.questExists) {
    JsonErrors ignored;  // the quest check reports them
    auto quests = resources.Load<QuestsConfig>(QuestsConfig::PATH, ignored);
    // The lambda holds its own copy of the quests pointer. If the quests did not load, every named
    // quest counts as unknown.
    lookups.questExists = [quests](std::string_view name) { return quests && quests->Find(name) != nullptr; };
  }
  // The lookups are copied, not moved, because textExists is needed again for the dialog files
  // below.
  Checker checker(resources, lookups);
  // Content without a town scene is no error; the templates are still checked.
  if (resources.Exists("scenes/Town")) checker.File("scenes/Town", true);
  for (const std::string& path : resources.List("templates", ".json")) {
    if (IsTownTemplate(path)) checker.File(path, false);
  }
  std::vector<std::string> errors = std::move(checker.errors);
  for (std::string& error : ValidateDialogContent(resources, lookups.textExists)) errors.push_back(std::move(error));
  return errors;
}

}  // namespace lf
