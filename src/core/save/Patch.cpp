/*
 * Keeps the record of a migration as an int in the store, where a key that was never written reads
 * as 0, meaning not applied.
 */
#include "core/save/Patch.h"

#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "platform/store/KeyValueStore.h"

namespace lf {

bool Patch::applied() const { return runtime().store().GetInt(id, 0) > 0; }

void Patch::SetApplied(bool value) { runtime().store().SetInt(id, value ? 1 : 0); }

void Patch::Configure(const ComponentConfig& config) {
  id = config.fields().String("id", id, Presence::Required);
  // An empty id would leave the migration without a key of its own.
  if (id.empty()) config.fields().FieldError("id", "a migration needs the store key that records it");
}

}  // namespace lf
