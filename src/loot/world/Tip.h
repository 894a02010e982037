// Readable tips lying in rooms: using one starts its conversation (the hero's onDialog with the
// tip's node); the tip stays and can be read again. TipsDialogController hands out its texts one
// by one until the last.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "loot/world/Item.h"
#include "platform/scene/Weak.h"

namespace lf {

class AudioSource;
class Effect;

class TipsDialogController : public Component {
 public:
  std::string id;                  // the dialog's id
  std::vector<std::string> texts;  // localisation tags, in reading order

  Event<TipsDialogController&> onDialogFinish;

  // Starts over at the first text; false when there is nothing to read.
  bool InitDialog();
  // The localised text at the current position, moving on; after the last, onDialogFinish and
  // nothing.
  std::optional<std::string> GetDialog();
  int textIndex() const { return textIndex_; }

  void Configure(const ComponentConfig& config) override;

 private:
  int textIndex_ = 0;
};

class Tip : public Item {
 public:
  Weak<AudioSource> audioSource;  // played when read; may be empty
  std::string dropEffect;  // glow template while unread; "" for none

  InteractionType interactionType() const override { return InteractionType::Search; }
  // withEffect and a glow template: the glow under the tip.
  void Init(Location& location, bool withEffect) override;
  // The conversation starts (picker.Dialog with the node of the tip's dialog), the sound plays and
  // the glow goes.
  using Item::Interact;
  void Interact(ItemPicker& picker) override;
  TipsDialogController* dialogController() const;
  bool glowing() const { return static_cast<bool>(glow_); }

  void Configure(const ComponentConfig& config) override;

 protected:
  void OnDestroy() override;

 private:
  void ReleaseGlow();
  Weak<Effect> glow_;
};

}  // namespace lf
