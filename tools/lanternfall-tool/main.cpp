// lanternfall-tool: developer commands (store, save, validate, and the generators' previews).
#include <iostream>
#include <string>
#include <vector>

#include "ToolCommands.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return lf::RunTool(arguments, argv[0], std::cout, std::cerr);
}
