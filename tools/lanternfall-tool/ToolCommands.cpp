/*
 * Turns an argument list into one command run and its exit code. RunTool pulls the global options
 * into a ToolContext, takes the first remaining word as the command and passes what is left to
 * that command's function. The store and save commands open the SQLite store afresh on each run,
 * and a command that changes it must end with Flush, whose result decides the exit code. Results
 * go to context.out and problems to context.err, so a caller can capture both.
 */
#include "ToolCommands.h"

#include <charconv>
#include <fstream>
#include <ostream>
#include <sstream>

#include "ContentValidator.h"
#include "CreatureCommands.h"
#include "RoomCommands.h"
#include "ItemCommands.h"
#include "app/CommandLine.h"
#include "core/data/Data.h"
#include "core/save/GameResources.h"
#include "platform/json/Json.h"
#include "platform/resources/Resources.h"
#include "platform/store_sqlite/SqliteStore.h"

namespace lf {
namespace {

constexpr const char* STORE_FILE = "lanternfall.db";

// Printed both by help and after a usage error. A new command needs its line here as well as a
// branch in RunTool.
const char* USAGE =
    "usage: lanternfall-tool [--data-dir DIR] [--content DIR] COMMAND\n"
    "  store keys | get KEY | set KEY (--int N | --string S | --file F) | delete KEY\n"
    "  save show [--pretty]\n"
    "  validate\n"
    "  layout --grid G --keys K --rooms R [--special Up|Right|Down|Left] --seed S [--count M]\n"
    "         [--json | --png FILE | --iterations N]\n"
    "  floor --level N --seed S [--count M] [--json | --png FILE]\n"
    "  items list [--json]\n"
    "  items roll --level N --seed S [--count M] [--quality Q] [--lang en|ru] [--json]\n"
    "  hero show [--lang en|ru] [--json]\n"
    "  creatures list [--lang en|ru] [--json]\n"
    "  room --level N --seed S --room ID|all [--json]\n";

std::filesystem::path StorePath(const ToolContext& context) {
  return context.dataDir.value_or(DefaultDataDir()) / STORE_FILE;
}

enum class Access { Read, Write };

// Opens the store. A read needs an existing one and opens it for reading only, so that it changes
// nothing on disk and works on a folder that can't be written; a write creates it.
std::unique_ptr<SqliteStore> OpenStore(const ToolContext& context, Access access) {
  std::filesystem::path path = StorePath(context);
  // The error_code overload keeps exists from throwing; a path that can't be examined counts as
  // missing.
  std::error_code ignored;
  if (access == Access::Read && !std::filesystem::exists(path, ignored)) {
    *context.err << "No store at " << path.string() << "\n";
    return nullptr;
  }
  std::string error;
  auto store = SqliteStore::Open(path, &error,
                                 access == Access::Read ? SqliteStore::Mode::ReadOnly : SqliteStore::Mode::ReadWrite);
  // Both failure paths have printed their message by the time null is returned, so callers just
  // return 1.
  if (!store) *context.err << error << "\n";
  return store;
}

// Returns the bad-usage code itself, so that a command can report and leave with one return
// statement.
int Usage(const ToolContext& context, const std::string& problem) {
  *context.err << "lanternfall-tool: " << problem << "\n" << USAGE;
  return 2;
}

}  // namespace

// Each verb is matched together with its exact argument count, so `get` without a key or `keys`
// with an extra word falls through to the usage error at the end.
int RunStoreCommand(const ToolContext& context, const std::vector<std::string>& arguments) {
  if (arguments.empty()) return Usage(context, "store needs keys, get, set or delete");
  const std::string& verb = arguments[0];
  if (verb == "keys" && arguments.size() == 1) {
    auto store = OpenStore(context, Access::Read);
    if (!store) return 1;
    for (const std::string& key : store->Keys()) *context.out << key << "\n";
    return 0;
  }
  if (verb == "get" && arguments.size() == 2) {
    auto store = OpenStore(context, Access::Read);
    if (!store) return 1;
    // Text is tried before integer, and the key counts as missing only when neither is found. Both
    // print bare, so the text "5" and the integer 5 look the same.
    if (auto text = store->FindString(arguments[1])) {
      *context.out << *text << "\n";
    } else if (auto number = store->FindInt(arguments[1])) {
      *context.out << *number << "\n";
    } else {
      *context.err << "No key \"" << arguments[1] << "\"\n";
      return 1;
    }
    return 0;
  }
  if (verb == "set" && arguments.size() == 4) {
    const std::string& key = arguments[1];
    const std::string& kind = arguments[2];
    const std::string& value = arguments[3];
    // One of these is filled by the branches below, or the function has already returned.
    std::optional<int> number;
    std::optional<std::string> text;
    if (kind == "--int") {
      int parsed = 0;
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
      // from_chars stops at the first character it can't use, so the end check is what rejects
      // "12x". "-5" passes; a leading space, a plus sign, an empty value or a number too large for
      // int does not.
      if (error != std::errc() || end != value.data() + value.size()) {
        return Usage(context, "--int expects an integer, not \"" + value + "\"");
      }
      number = parsed;
    } else if (kind == "--string") {
      text = value;
    } else if (kind == "--file") {
      // Binary mode keeps the bytes as they are, without line-ending translation on Windows.
      std::ifstream in(value, std::ios::binary);
      if (!in) {
        *context.err << "Can't read " << value << "\n";
        return 1;
      }
      std::ostringstream content;
      // An empty file inserts nothing and sets the failbit of content, but str() still gives an
      // empty string, so an empty text is set.
      content << in.rdbuf();
      text = content.str();
    } else {
      return Usage(context, "set needs --int N, --string S or --file F");
    }
    // Opened only once the value is known, because opening for writing creates the store: a bad
    // integer or an unreadable file leaves the disk untouched.
    auto store = OpenStore(context, Access::Write);
    if (!store) return 1;
    if (number) store->SetInt(key, *number);
    if (text) store->SetString(key, *text);
    if (!store->Flush()) {
      *context.err << "The store could not write \"" << key << "\"\n";
      return 1;
    }
    return 0;
  }
  if (verb == "delete" && arguments.size() == 2) {
    auto store = OpenStore(context, Access::Write);
    if (!store) return 1;
    store->DeleteKey(arguments[1]);
    return store->Flush() ? 0 : 1;
  }
  return Usage(context, "bad store command");
}

int RunSaveCommand(const ToolContext& context, const std::vector<std::string>& arguments) {
  bool pretty = arguments.size() == 2 && arguments[1] == "--pretty";
  // The empty check must come first, as arguments[0] is read right after it.
  if (arguments.empty() || arguments[0] != "show" || (arguments.size() == 2 && !pretty) || arguments.size() > 2) {
    return Usage(context, "save needs show [--pretty]");
  }
  auto store = OpenStore(context, Access::Read);
  if (!store) return 1;
  // Read only: an unreadable document is reported and left where it is.
  auto text = store->FindString(GameResources::DATA_KEY);
  // FindString comes back empty both for an absent key and for a value that isn't text; HasKey
  // tells the two apart for the message.
  if (!text) {
    *context.err << (store->HasKey(GameResources::DATA_KEY) ? "The stored game is not a text"
                                                           : "No stored game")
                 << " (key \"" << GameResources::DATA_KEY << "\")\n";
    return 1;
  }
  LoadResult<Data> result = Data::Load(*text);
  if (!result) {
    *context.err << "The stored game can't be read: " << result.error << "\n";
    return 1;
  }
  // What the game would repair when it loads the document, and the keys its next save drops.
  for (const std::string& repair : result.repairs) *context.err << "Repaired on load: " << repair << "\n";
  for (const std::string& key : result.unknownKeys) *context.err << "Unknown key, dropped: " << key << "\n";
  // Prints what the loaded Data saves, not the stored text, so repairs are included and unknown
  // keys are gone. Notes about both went to err, which leaves only the document on out.
  std::string document = result.value->Save();
  // Parsed again only to indent it; the dereference relies on Save producing valid JSON.
  if (pretty) document = json::Dump(*json::Parse(document), true);
  *context.out << document << "\n";
  return 0;
}

int RunValidateCommand(const ToolContext& context, const std::vector<std::string>& arguments) {
  if (!arguments.empty()) return Usage(context, "validate takes no arguments");
  auto root = Resources::FindContentRoot(context.executable, context.contentDir);
  if (!root) {
    *context.err << "No content folder found (use --content DIR)\n";
    return 1;
  }
  Resources resources(*root);
  ValidationReport report = ValidateContent(resources);
  // All the errors are listed before the closing count, so one run shows everything the validator
  // reported.
  for (const std::string& error : report.errors) *context.err << error << "\n";
  if (!report.ok()) {
    *context.err << report.errors.size() << " problem(s) in " << root->string() << "\n";
    return 1;
  }
  *context.out << "Content OK: " << report.filesChecked << " files in " << root->string() << "\n";
  return 0;
}

int RunTool(const std::vector<std::string>& arguments, const std::filesystem::path& executable, std::ostream& out,
            std::ostream& err) {
  ToolContext context{std::nullopt, std::nullopt, executable, &out, &err};
  std::vector<std::string> rest;
  // The global options are accepted before or after the command, and the last one wins when
  // repeated. One without a value stays in rest: `validate --content` reaches RunValidateCommand
  // as an argument and ends as bad usage.
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if ((arguments[i] == "--data-dir" || arguments[i] == "--content") && i + 1 < arguments.size()) {
      (arguments[i] == "--data-dir" ? context.dataDir : context.contentDir) = arguments[i + 1];
      ++i;
    } else {
      rest.push_back(arguments[i]);
    }
  }
  if (rest.empty()) return Usage(context, "no command");
  // A copy, since the erase below shifts the elements and a reference would then name the next
  // argument.
  std::string command = rest.front();
  rest.erase(rest.begin());
  if (command == "store") return RunStoreCommand(context, rest);
  if (command == "save") return RunSaveCommand(context, rest);
  if (command == "validate") return RunValidateCommand(context, rest);
  if (command == "layout") return RunLayoutCommand(context, rest);
  if (command == "floor") return RunFloorCommand(context, rest);
  if (command == "items") return RunItemsCommand(context, rest);
  if (command == "hero") return RunHeroCommand(context, rest);
  if (command == "creatures") return RunCreaturesCommand(context, rest);
  if (command == "room") return RunRoomCommand(context, rest);
  // Help that was asked for goes to out with code 0, unlike Usage, which writes to err and returns
  // 2.
  if (command == "--help" || command == "help") {
    out << USAGE;
    return 0;
  }
  return Usage(context, "unknown command \"" + command + "\"");
}

}  // namespace lf
