// The menu's hero preview: shows a stored hero (their look and worn items) or a look being edited
// on the customisation screen, and answers that screen's questions about the skin catalogue.
// The preview hero is `view`, or a copy of `heroTemplate` made at this node when none is set.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/data/Data.h"
#include "hero/appearance/HeroCustomizationProvider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class HeroPreviewView;
class MovingAnimation;
struct HeroSkinConfig;

class HeroPreviewController : public Component, public HeroCustomizationProvider {
 public:
  static constexpr const char* TEMPLATE = "HeroPreview";

  std::string skinConfig = "heroes/Skins";  // content path of the catalogue
  std::string heroTemplate = TEMPLATE;
  Weak<HeroPreviewView> view;
  Weak<MovingAnimation> zoomInAnimation;
  Weak<MovingAnimation> zoomOutAnimation;

  // The stored hero: their look, then their worn items.
  void Init(const Data::Hero& data);
  // Shows a look (indices out of range show the first entry of their list).
  void Setup(const Data::Hero::Skin& skin) override;
  int bodyColorCount() const override;
  int hairColorCount() const override;
  int GetHairCount(int type) const override;
  int GetFaceCount(int type) const override;
  Data::Hero::Skin GetDefaultSkinData(int type) const override;
  Data::Hero::Skin GetRandomSkinData() override;

  // The preview's cast gesture and cry (the customisation was confirmed).
  void Select();
  // Plays the zoom in / out, when configured; `done` runs at its end (at once without one).
  void Show(std::function<void()> done = {});
  void Hide(std::function<void()> done = {});

  // The preview hero, made on first use; nullptr when the template is missing (logged).
  HeroPreviewView* previewView();
  // The catalogue (nullptr when it cannot be read; logged once). An empty one answers 0 counts.
  const HeroSkinConfig* catalogue() const;

  // "skinConfig", "heroTemplate", "view", "zoomInAnimation", "zoomOutAnimation" (node paths).
  void Configure(const ComponentConfig& config) override;

 protected:
  void Start() override;

 private:
  mutable std::shared_ptr<const HeroSkinConfig> catalogue_;
  mutable bool reported_ = false;
};

}  // namespace lf
