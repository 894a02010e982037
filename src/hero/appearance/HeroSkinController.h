// The hero's appearance: puts the stored skin (body type, skin colour, face, hair, hair colour) on
// the hero's model and gives the hero's view the body type's voice. HeroController::Init applies it
// before the worn items go on, so that a helmet finds the hair to hide.
#pragma once

#include <memory>
#include <string>

#include "core/data/Data.h"
#include "hero/appearance/HeroSkinModel.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class BodyHeroViewSlot;
class Node;
struct HeroSkinConfig;

class HeroSkinController : public Component {
 public:
  std::string skinConfig = "heroes/Skins";  // content path of the catalogue
  Weak<Node> model;                          // the model dressed; default the node's child "Model"
  Weak<BodyHeroViewSlot> body;               // default: the first below the model

  // Resolves the stored skin (indices out of range show the first entry of their list; the record
  // is not changed) and shows it. Without a catalogue (logged) the model stays as it is.
  void Init(const Data::Hero::Skin& data);

  // The catalogue (nullptr when it cannot be read; the errors are logged once).
  std::shared_ptr<const HeroSkinConfig> catalogue();
  const HeroSkin& skin() const { return look_.skin(); }
  const HeroSkinModel& look() const { return look_; }

  // "skinConfig", "model" and "body" (node paths).
  void Configure(const ComponentConfig& config) override;

 private:
  Node* ModelNode();

  HeroSkinModel look_;
  std::shared_ptr<const HeroSkinConfig> catalogue_;
  bool reported_ = false;
};

// Reads the skin catalogue at `path`, logging its errors; nullptr when it cannot be read.
std::shared_ptr<const HeroSkinConfig> LoadSkinCatalogue(Runtime& runtime, const std::string& path);

}  // namespace lf
