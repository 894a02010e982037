/*
 * Lets the hero read a tip: Interact hands the tip's node to the picker for a conversation, plays
 * the sound and puts out the glow. The dialog controller on the same node serves its texts one by
 * one, and InitDialog must rewind it before each new reading. Interact does not disable the tip,
 * so it can be read again.
 */
#include "loot/world/Tip.h"

#include "core/localization/Localizator.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "presentation/effects/Effect.h"
#include "presentation/effects/WorldSound.h"
#include "presentation/sound/AudioSource.h"

namespace lf {

bool TipsDialogController::InitDialog() {
  textIndex_ = 0;
  return !texts.empty();
}

std::optional<std::string> TipsDialogController::GetDialog() {
  if (textIndex_ >= 0 && textIndex_ < static_cast<int>(texts.size())) {
    // The index moves on after each text. With two texts, the third call raises onDialogFinish and
    // returns nullopt, as does each further call until InitDialog.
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
  PlayWorldSound(audioSource.Get());
  ReleaseGlow();
}

void Tip::ReleaseGlow() {
  if (Effect* glow = glow_.Get()) glow->Remove();
  // Clearing the handle makes a repeated release harmless, as when a tip already read is
  // destroyed.
  glow_ = nullptr;
}

void Tip::OnDestroy() { ReleaseGlow(); }

void Tip::Configure(const ComponentConfig& config) {
  Item::Configure(config);
  const JsonReader& fields = config.fields();
  config.NodeReference("audioSource", [this, fields](Node* node) {
    audioSource = node->GetComponent<AudioSource>();
    if (!audioSource) fields.FieldError("audioSource", "the node \"" + node->name() + "\" has no AudioSource");
  });
  dropEffect = config.fields().String("dropEffect");
}

}  // namespace lf
