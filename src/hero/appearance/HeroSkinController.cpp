/*
 * Dresses the playing hero's model from stored skin indices. Init resolves them through the
 * catalogue, applies the look, refreshes the body slot so that clothes and armour agree, and
 * passes the skin's sounds to the voice. The catalogue is loaded once and then shared.
 */
#include "hero/appearance/HeroSkinController.h"

#include "hero/appearance/HeroViewSlot.h"
#include "hero/appearance/SkinOption.h"
#include "hero/appearance/SkinVoice.h"
#include "hero/skin/HeroSkinConfig.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"

namespace lf {

// Errors are logged whether or not a catalogue comes back, so a result can be usable and still
// have left messages in the log.
std::shared_ptr<const HeroSkinConfig> LoadSkinCatalogue(Runtime& runtime, const std::string& path) {
  JsonErrors errors;
  std::shared_ptr<const HeroSkinConfig> config = runtime.resources().Load<HeroSkinConfig>(path, errors);
  for (const JsonError& error : errors.all()) Log::Error(error.ToString());
  return config;
}

std::shared_ptr<const HeroSkinConfig> HeroSkinController::catalogue() {
  // One failed read is final for this component: `reported_` stops both another attempt and a
  // repeated log.
  if (!catalogue_ && !reported_) {
    catalogue_ = LoadSkinCatalogue(runtime(), skinConfig);
    reported_ = !catalogue_;
  }
  return catalogue_;
}

Node* HeroSkinController::ModelNode() {
  if (!model) model = node().Find("Model");
  return model.Get();
}

void HeroSkinController::Init(const Data::Hero::Skin& data) {
  const std::shared_ptr<const HeroSkinConfig> skins = catalogue();
  Node* root = ModelNode();
  if (!skins || !root) {
    if (!root) Log::Error("HeroSkinController: no model to dress [" + node().name() + "]");
    return;
  }
  // A skin from the scene options takes precedence over the stored one; `data` itself is left
  // untouched.
  const HeroSkin skin = skins->GetSkin(SkinFromSceneOptions(runtime()).value_or(data));
  look_.Apply(runtime(), *root, skin);
  if (!body) body = root->GetComponentInChildren<BodyHeroViewSlot>(true);
  if (BodyHeroViewSlot* slot = body.Get()) {
    // Must follow Apply: the slot records the colours of the cloth meshes now on the model,
    // including those a new body look has just brought.
    if (!slot->body) slot->body = root;
    slot->Init();
  }
  // The voice is optional and is looked for on this component's own node, not on the model.
  if (auto* voice = node().GetComponent<SkinVoice>()) voice->SetSoundEffects(skin.audioConfig);
}

void HeroSkinController::Configure(const ComponentConfig& config) {
  const JsonReader& fields = config.fields();
  skinConfig = fields.String("skinConfig", skinConfig);
  config.NodeReference("model", [this](Node* node) { model = node; });
  config.NodeReference("body", [this](Node* node) { body = node ? node->GetComponent<BodyHeroViewSlot>() : nullptr; });
}

}  // namespace lf
