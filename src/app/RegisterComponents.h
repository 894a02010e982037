// Every component type of the game, registered under its template name.
#pragma once

namespace lf {

class ComponentRegistry;

void RegisterGameComponents(ComponentRegistry& registry);

}  // namespace lf
