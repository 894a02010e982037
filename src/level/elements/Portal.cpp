/*
 * Takes a portal from use to the owner's answer. Interact stores the hero, Use spends the portal
 * and opens the view, and FinishUse asks the callback with the destination; a refusal frees the
 * portal again. Announce runs after Use, so it can see whether the answer already came back as a
 * refusal. The two Interact methods differ only in the teleport flag they pass.
 */
#include "level/elements/Portal.h"

#include "level/elements/ElementView.h"
#include "platform/scene/ComponentConfig.h"
#include "presentation/effects/WorldSound.h"
#include "presentation/animations/ElementAnimation.h"

namespace lf {

void PortalView::Open(std::function<void()> callback) {
  PlayWorldSound(audioSource.Get());
  if (ElementAnimation* animation = openAnimation.Get()) {
    animation->Play(std::move(callback));
  } else if (callback) {
    callback();
  }
}

void PortalView::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  config.NodeReference("openAnimation", [this, f](Node* node) {
    openAnimation = node->GetComponent<ElementAnimation>();
    if (!openAnimation) f.FieldError("openAnimation", "the node \"" + node->name() + "\" has no element animation");
  });
  ReadElementSound(config, audioSource);
}

void Portal::Init(Callback callback) {
  callback_ = std::move(callback);
  if (!prefab.empty() && !view_) view_ = CreateView<PortalView>(*this, prefab);
}

void Portal::FinishUse() {
  // With no callback the portal stays used, just as when the way is accepted.
  if (!callback_ || callback_(destination)) return;
  used_ = false;
  // Refused after the hero was told it is leaving: it may act again.
  Node* hero = user_.Get();
  if (announced_ && hero) {
    if (auto* user = hero->GetComponent<ElementUser>()) user->OnRelocationCancelled();
  }
}

void Portal::Announce(Node& hero, bool teleport) {
  if (!used_) return;  // refused at once: the hero never started to leave
  announced_ = true;
  if (auto* user = hero.GetComponent<ElementUser>()) user->OnRelocating(teleport);
}

void Portal::Use() {
  used_ = true;
  // Cleared on each use, so a refusal that comes at once does not cancel a departure announced in
  // an earlier use.
  announced_ = false;
  if (PortalView* view = view_.Get()) {
    view->Open([portal = Weak<Portal>(this)] {
      if (Portal* self = portal.Get()) self->FinishUse();
    });
  } else {
    FinishUse();
  }
}

void Portal::Interact(Node& hero) {
  user_ = Weak<Node>(&hero);
  Use();
  Announce(hero, true);
}

void DungeonEntrance::Interact(Node& hero) {
  user_ = Weak<Node>(&hero);
  Use();
  Announce(hero, false);
}

void Portal::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  prefab = f.String("prefab", prefab);
  point = f.Vector3("point", point);
  // A missing field means "down"; an unknown word is reported and leaves destination unchanged.
  const std::string text = f.String("destination", "down");
  if (auto parsed = ParseDestination(text)) {
    destination = *parsed;
  } else {
    f.FieldError("destination", "expected \"up\", \"down\" or \"town\"");
  }
}

}  // namespace lf
