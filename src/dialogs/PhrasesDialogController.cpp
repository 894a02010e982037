// Tips in order.
#include "dialogs/PhrasesDialogController.h"

#include "core/localization/Localizator.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"

namespace lf {

// Rewinds to the first phrase, so a repeated conversation starts over. An empty list returns
// before Begin and no conversation is started.
bool PhrasesDialogController::InitDialog(Node& /*hero*/) {
  textIndex_ = 0;
  if (phrases.empty()) return false;
  return Begin();
}

Dialog PhrasesDialogController::GetDialog() {
  if (talking() && textIndex_ < phrases.size()) {
    // The post-increment moves on for the next call: with two phrases, calls return phrases 0 and
    // 1, and the third finishes the dialog.
    return Dialog{Localizator::GetTextByTag(runtime(), phrases[textIndex_++])};
  }
  FinishDialog();
  return Dialog::Empty();
}

void PhrasesDialogController::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  speaker = f.String("id", speaker);
  f.Array("phrases", [&](const JsonReader& phrase, std::size_t) { phrases.push_back(phrase.AsString()); });
}

}  // namespace lf
