// Collapsing query results to one per owner.
#include "platform/physics/ColliderHit.h"

#include <algorithm>

#include "platform/physics/Collider.h"

namespace lf {

std::vector<ColliderHit> FirstPerOwner(std::vector<ColliderHit> hits) {
  // Queries return a handful of hits, so a quadratic scan beats building a set.
  auto kept = hits.begin();
  for (auto hit = hits.begin(); hit != hits.end(); ++hit) {
    const bool seen = hit->owner != NO_OWNER &&
                      std::any_of(hits.begin(), kept, [&](const ColliderHit& earlier) { return earlier.owner == hit->owner; });
    if (!seen) *kept++ = *hit;
  }
  hits.erase(kept, hits.end());
  return hits;
}

}  // namespace lf
