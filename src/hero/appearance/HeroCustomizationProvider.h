// What the hero customisation screen asks of the menu's hero preview: the catalogue's counts, the
// default and a random look, and showing a look on the preview hero.
#pragma once

#include "core/data/Data.h"

namespace lf {

class HeroCustomizationProvider {
 public:
  virtual ~HeroCustomizationProvider() = default;

  virtual int bodyColorCount() const = 0;
  virtual int hairColorCount() const = 0;
  // Shows the look on the preview hero at once.
  virtual void Setup(const Data::Hero::Skin& skin) = 0;
  // The body type's number of hair styles / faces (type 0's for a type out of range).
  virtual int GetHairCount(int type) const = 0;
  virtual int GetFaceCount(int type) const = 0;
  virtual Data::Hero::Skin GetDefaultSkinData(int type) const = 0;
  // Draws from the game's generator: body type, skin colour, face, hair, hair colour.
  virtual Data::Hero::Skin GetRandomSkinData() = 0;
};

}  // namespace lf
