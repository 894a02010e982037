// The scripted player at its backpack: opens the inventory screen with the inventory key and works
// it by clicks, as a person does: a found piece whose values beat the worn one's is selected and
// equipped, one after another, then the screen is closed with the back key; or a portal scroll is
// selected and read (the screen closes itself for it).
#pragma once

#include <string>

#include "autoplay/AutoPlayHands.h"
#include "autoplay/AutoPlayReport.h"
#include "platform/scene/Weak.h"

namespace lf {

class HeroController;
class Node;
class Runtime;
class UIInventoryScreen;

class AutoPlayOutfit {
 public:
  enum class Errand { Equip, ReadPortalScroll };

  AutoPlayOutfit(Runtime& runtime, AutoPlayHands& hands, AutoPlayReport& report)
      : runtime_(runtime), hands_(hands), report_(report) {}

  // Whether a carried find beats what is worn / a portal scroll is carried (read from the hero's
  // backpack as the screen would show it).
  bool HasBetterFind(HeroController& hero) const;
  bool CarriesPortalScroll(HeroController& hero) const;
  // The inventory key, for the errand; Step works the screen once it shows.
  void Open(Errand errand, long frame, HeroController& hero);
  // True while the inventory screen is up or being opened: this frame belongs to it.
  bool Step(long frame, HeroController& hero);

 private:
  int NextSlot(HeroController& hero) const;
  int ScrollCount(HeroController& hero) const;
  bool Click(const Node& node);

  Runtime& runtime_;
  AutoPlayHands& hands_;
  AutoPlayReport& report_;
  Weak<UIInventoryScreen> screen_;
  std::string scene_;
  Errand errand_ = Errand::Equip;
  long openUntil_ = -1;  // the frame by which the screen should have shown
  long nextClick_ = 0;
  int clicks_ = 0;
  bool shown_ = false;
  int scrollsAtOpen_ = -1;  // scrolls carried when a reading errand began; -1: none under way
  std::string pending_;  // the piece whose equip button was pressed, counted once it is worn
};

}  // namespace lf
