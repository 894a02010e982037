// lanternfall: the game. Picks the back ends, boots the first scene and runs the loop.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string error;
  auto line = lf::CommandLine::Parse(arguments, error);
  if (!line) {
    std::fprintf(stderr, "lanternfall: %s\n%s", error.c_str(), lf::CommandLine::Usage());
    return 2;
  }
  if (line->help) {
    std::fputs(lf::CommandLine::Usage(), stdout);
    return 0;
  }
  // Off screen: the window system's off-screen driver, chosen before the window opens.
  if (line->offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  return lf::GameApp(*line, argv[0]).Run();
}
