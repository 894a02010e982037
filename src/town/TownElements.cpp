// Shared helpers of the town's objects.
#include "town/TownElements.h"

#include "core/localization/Localizator.h"
#include "hero/controller/HeroController.h"
#include "level/elements/InteractableElement.h"
#include "platform/random/Random.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"

namespace lf {

HeroController* HeroOf(Node& hero) { return hero.GetComponent<HeroController>(); }

void AnnounceRelocation(Node& hero, bool teleport) {
  // The two components are looked up separately, so a node with just one of them still gets its
  // part of the call.
  if (auto* user = hero.GetComponent<ElementUser>()) user->OnRelocating(teleport);
  if (HeroController* controller = HeroOf(hero)) controller->Relocate();
}

std::string DrawPhrase(Runtime& runtime, const std::vector<std::string>& phrases) {
  // Returns before the random draw. HeroSay ignores the empty text, so callers can chain the two
  // without checking the list.
  if (phrases.empty()) return {};
  // The upper bound has to be exclusive: three phrases may give index 0, 1 or 2.
  const int index = runtime.random().Range(0, static_cast<int>(phrases.size()));
  return Localizator::GetTextByTag(runtime, phrases[static_cast<std::size_t>(index)]);
}

void HeroSay(Node& hero, const std::string& text) {
  if (text.empty()) return;
  if (HeroController* controller = HeroOf(hero)) controller->Say(text);
}

}  // namespace lf
