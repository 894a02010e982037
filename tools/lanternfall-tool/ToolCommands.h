// The commands of lanternfall-tool, callable from tests with their output captured.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace lf {

struct ToolContext {
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> contentDir;
  std::filesystem::path executable;
  std::ostream* out;
  std::ostream* err;
};

// Exit codes: 0 success, 1 failure (one line on err), 2 bad usage.
int RunStoreCommand(const ToolContext& context, const std::vector<std::string>& arguments);
int RunSaveCommand(const ToolContext& context, const std::vector<std::string>& arguments);
int RunValidateCommand(const ToolContext& context, const std::vector<std::string>& arguments);
int RunLayoutCommand(const ToolContext& context, const std::vector<std::string>& arguments);
int RunFloorCommand(const ToolContext& context, const std::vector<std::string>& arguments);

// Parses the global options and runs the named command.
int RunTool(const std::vector<std::string>& arguments, const std::filesystem::path& executable, std::ostream& out,
            std::ostream& err);

}  // namespace lf
