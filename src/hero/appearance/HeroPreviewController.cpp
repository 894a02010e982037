/*
 * Drives the hero on the menu's stage and answers the customisation screen from the same skin
 * catalogue. Looks arrive as indices, are resolved by the catalogue into a full skin and handed to
 * the preview view, which dresses the model. Both the catalogue and the preview hero are fetched
 * on first use, so the methods can be called in whatever order the menu needs. A missing catalogue
 * gives zero counts and default skins rather than an error to the caller.
 */
#include "hero/appearance/HeroPreviewController.h"

#include "hero/appearance/HeroPreviewView.h"
#include "hero/appearance/HeroSkinController.h"
#include "hero/appearance/SkinOption.h"
#include "hero/skin/HeroSkinConfig.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "presentation/animations/MovingAnimation.h"

namespace lf {

// A failed load sets `reported_`, so later calls return nullptr without reading or logging again.
// The members are mutable because the const count queries may be the first to load it.
const HeroSkinConfig* HeroPreviewController::catalogue() const {
  if (!catalogue_ && !reported_) {
    catalogue_ = LoadSkinCatalogue(runtime(), skinConfig);
    reported_ = !catalogue_;
  }
  return catalogue_.get();
}

// A configured `view` wins. Otherwise a copy of the template is made as a child of this node and
// remembered in `view`, so later calls reuse it.
HeroPreviewView* HeroPreviewController::previewView() {
  if (HeroPreviewView* shown = view.Get()) return shown;
  Node* copy = runtime().Instantiate(heroTemplate, node().position(), node().rotation(), &node());
  if (!copy) return nullptr;
  auto* made = copy->GetComponent<HeroPreviewView>();
  if (!made) {
    Log::Error("Template " + heroTemplate + " has no HeroPreviewView");
    // Without the component the copy is useless, so it goes at once; `view` stays empty and the
    // next call tries again.
    copy->Destroy();
    return nullptr;
  }
  view = made;
  return made;
}

// A skin given in the scene options replaces the stored look, but the worn items still come from
// the record. The look goes on first, so the items are put on a model that is already dressed.
void HeroPreviewController::Init(const Data::Hero& data) {
  Setup(SkinFromSceneOptions(runtime()).value_or(data.skin));
  if (HeroPreviewView* shown = previewView()) shown->Init(data);
}

// Both lookups run before the check, so the preview hero is made even when there is no catalogue
// to dress it from.
void HeroPreviewController::Setup(const Data::Hero::Skin& skin) {
  const HeroSkinConfig* skins = catalogue();
  HeroPreviewView* shown = previewView();
  if (!skins || !shown) return;
  shown->Setup(skins->GetSkin(skin));
}

int HeroPreviewController::bodyColorCount() const {
  const HeroSkinConfig* skins = catalogue();
  return skins ? static_cast<int>(skins->skinColors.size()) : 0;
}

int HeroPreviewController::hairColorCount() const {
  const HeroSkinConfig* skins = catalogue();
  return skins ? static_cast<int>(skins->hairColors.size()) : 0;
}

int HeroPreviewController::GetHairCount(int type) const {
  const HeroSkinConfig* skins = catalogue();
  return skins ? static_cast<int>(skins->GetSkinConfig(type).hairMeshes.size()) : 0;
}

int HeroPreviewController::GetFaceCount(int type) const {
  const HeroSkinConfig* skins = catalogue();
  return skins ? static_cast<int>(skins->GetSkinConfig(type).faceTextures.size()) : 0;
}

Data::Hero::Skin HeroPreviewController::GetDefaultSkinData(int type) const {
  const HeroSkinConfig* skins = catalogue();
  return skins ? skins->GetDefaultSkinData(type) : Data::Hero::Skin{};
}

// Draws from the runtime's shared generator, so each call with a catalogue advances that sequence;
// without one nothing is drawn.
Data::Hero::Skin HeroPreviewController::GetRandomSkinData() {
  const HeroSkinConfig* skins = catalogue();
  return skins ? skins->GetRandomSkinData(runtime().random()) : Data::Hero::Skin{};
}

void HeroPreviewController::Start() {
  // Under --skin the stage shows that hero from the first frame, whatever the menu does first.
  if (std::optional<Data::Hero::Skin> skin = SkinFromSceneOptions(runtime())) Setup(*skin);
}

void HeroPreviewController::Select() {
  if (HeroPreviewView* shown = previewView()) shown->Select();
}

namespace {

// Hands `done` to the animation or runs it here, never both, so a menu waiting on it continues
// even where no zoom is configured. The emptiness check matters because calling an empty
// std::function throws.
void PlayOrFinish(MovingAnimation* animation, std::function<void()> done) {
  if (animation) {
    animation->Play(std::move(done));
  } else if (done) {
    done();
  }
}

}  // namespace

void HeroPreviewController::Show(std::function<void()> done) { PlayOrFinish(zoomInAnimation.Get(), std::move(done)); }

void HeroPreviewController::Hide(std::function<void()> done) { PlayOrFinish(zoomOutAnimation.Get(), std::move(done)); }

void HeroPreviewController::Configure(const ComponentConfig& config) {
  const JsonReader& fields = config.fields();
  skinConfig = fields.String("skinConfig", skinConfig);
  heroTemplate = fields.String("heroTemplate", heroTemplate);
  // The view may sit on the named node or below it, while the two zoom animations must be on the
  // named nodes themselves.
  config.NodeReference("view", [this](Node* node) { view = node ? node->GetComponentInChildren<HeroPreviewView>(true) : nullptr; });
  config.NodeReference("zoomInAnimation", [this](Node* node) {
    zoomInAnimation = node ? node->GetComponent<MovingAnimation>() : nullptr;
  });
  config.NodeReference("zoomOutAnimation", [this](Node* node) {
    zoomOutAnimation = node ? node->GetComponent<MovingAnimation>() : nullptr;
  });
}

}  // namespace lf
