/*
 * Queues node references while a template is being read and looks them up from its root when
 * Resolve runs.
 */
#include "platform/scene/ComponentConfig.h"

#include "platform/scene/Node.h"

namespace lf {

void TemplateContext::Resolve() {
  for (Pending& pending : pending_) {
    Node* target = pending.path.empty() ? root_ : root_->Find(pending.path);
    if (!target) {
      // A missing node is reported and the remaining references are still resolved.
      errors_->Add(pending.errorPath, "no node at path \"" + pending.path + "\"");
      continue;
    }
    pending.assign(target);
  }
  pending_.clear();
}

void ComponentConfig::NodeReference(std::string_view key, std::function<void(Node*)> assign) const {
  if (!reader_.Has(key)) return;
  std::string path = reader_.String(key);
  context_->Defer(std::move(path), reader_.path() + "." + std::string(key), std::move(assign));
}

}  // namespace lf
