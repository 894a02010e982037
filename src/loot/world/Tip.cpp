#include "loot/world/Tip.h"

#include "core/localization/Localizator.h"
#include "platform/audio/AudioService.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "presentation/effects/Effect.h"

namespace lf {

bool TipsDialogController::InitDialog() {
  textIndex_ = 0;
  return !texts.empty();
}

std::optional<std::string> TipsDialogController::GetDialog() {
  if (textIndex_ >= 0 && textIndex_ < static_cast<int>(texts.size())) {
    return Localizator::GetTextByTag(runtime(), texts[static_cast<std::size_t>(textIndex_++)]);
  }
  onDialogFinish.Raise(*this);
  return std::nullopt;
}

void TipsDialogController::Configure(const ComponentConfig& config) {
  id = config.fields().String("id");
  config.fields().Array("texts", [&](const JsonReader& tag, std::size_t) { texts.push_back(tag.AsString()); });
}

TipsDialogController* Tip::dialogController() const { return node().GetComponent<TipsDialogController>(); }

void Tip::Init(Location& /*location*/, bool withEffect) {
  if (!withEffect || dropEffect.empty() || glow_) return;
  glow_ = Effect::Instantiate(runtime(), dropEffect, position(), rotation(), &node());
}

void Tip::Interact(ItemPicker& picker) {
  if (!interactable()) return;
  picker.Dialog(node());
  if (!clip.empty()) {
    if (auto* audio = runtime().Service<AudioService>()) {
      if (auto sound = audio->FindClip(clip)) audio->PlayOneShot(*sound);
    }
  }
  ReleaseGlow();
}

void Tip::ReleaseGlow() {
  if (Effect* glow = glow_.Get()) glow->Remove();
  glow_ = nullptr;
}

void Tip::OnDestroy() { ReleaseGlow(); }

void Tip::Configure(const ComponentConfig& config) {
  Item::Configure(config);
  clip = config.fields().String("clip");
  dropEffect = config.fields().String("dropEffect");
}

}  // namespace lf
