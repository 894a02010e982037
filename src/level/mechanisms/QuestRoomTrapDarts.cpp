/*
 * Fires a dart on demand instead of on a timer. Trigger makes sure the view has been tried, picks
 * the placement, creates the dart, then plays the sound and passes on the damage. The view is made
 * by whichever of Start and Trigger runs first.
 */
#include "level/mechanisms/QuestRoomTrapDarts.h"

#include "level/elements/ElementView.h"
#include "platform/scene/ComponentConfig.h"
#include "presentation/effects/WorldSound.h"
#include "units/projectiles/Mount.h"

namespace lf {

void QuestRoomTrapDartsView::Fire() { PlayWorldSound(audioSource.Get()); }

void QuestRoomTrapDartsView::Configure(const ComponentConfig& config) {
  config.NodeReference("firePoint", [this](Node* node) { firePoint = node; });
  ReadElementSound(config, audioSource);
}

void QuestRoomTrapDarts::Start() { MakeView(); }

void QuestRoomTrapDarts::MakeView() {
  if (viewMade_) return;
  // Set before the attempt, so a prefab that yields no view is not tried again at each shot.
  viewMade_ = true;
  if (!prefab.empty()) view_ = CreateView<QuestRoomTrapDartsView>(*this, prefab);
}

Mount* QuestRoomTrapDarts::Trigger() {
  // A quest may fire in the frame the trap is made, before its Start.
  MakeView();
  if (node().destroying() || mountPrefab.empty()) return nullptr;
  Node* from = &node();
  QuestRoomTrapDartsView* view = view_.Get();
  if (view) from = view->firePoint ? view->firePoint.Get() : &view->node();
  Mount* dart = Mount::Instantiate<Mount>(runtime(), mountPrefab, from->position(), from->rotation(), &node());
  if (!dart) return nullptr;
  // Comes after the null check, so a dart that could not be made is not heard either.
  if (view) view->Fire();
  dart->Init(damage);
  return dart;
}

void QuestRoomTrapDarts::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  damage = f.Float("damage", damage);
  if (damage < 0.0f) f.FieldError("damage", "must not be negative");
  prefab = f.String("prefab", prefab);
  mountPrefab = f.String("mountPrefab", mountPrefab, Presence::Required);
}

}  // namespace lf
