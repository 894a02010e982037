// The hero's speech view.
#include "ui/hud/UIHeroDialogView.h"

#include "platform/log/Log.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace lf {

namespace {

void SetActive(const Weak<Node>& node, bool value) {
  if (Node* found = node.Get()) found->SetActive(value);
}

// The node at a path below root ("" is none), with a message naming the field when a given path
// names nothing.
Node* FindBelow(Node& root, const std::string& path, const std::string& field) {
  if (path.empty()) return nullptr;
  Node* found = root.Find(path);
  if (!found) Log::Warning(field + ": nothing at \"" + path + "\"");
  return found;
}

template <typename T>
T* FindComponentBelow(Node& root, const std::string& path, const std::string& field) {
  Node* found = FindBelow(root, path, field);
  T* component = found ? found->GetComponent<T>() : nullptr;
  // A path that names nothing was already reported by FindBelow, so this message is kept for a
  // node that exists but lacks the component.
  if (found && !component) Log::Warning(field + ": \"" + path + "\" has no such widget");
  return component;
}

}  // namespace

// Show, Hide and shown() all go through this choice, so they act on the same node whether or not a
// canvas is set.
Node* UIHeroDialogView::root() const {
  if (Node* set = canvas.Get()) return set;
  return &node();
}

void UIHeroDialogView::SetRootShown(bool value) const { root()->SetActive(value); }

bool UIHeroDialogView::shown() const { return root()->activeSelf(); }

void UIHeroDialogView::Show(const std::string& text, float delay) {
  // Phrase and pointers share one root, so each Show hides the other's view before it switches its
  // own on.
  SetActive(pointersView.view, false);
  if (UiText* view = phaseView.textView.Get()) view->text = text;
  SetActive(phaseView.view, true);
  SetRootShown(true);
  // Replaces whatever time was left from an earlier speech. A delay of 0 or less starts no
  // countdown, and the speech then stays until Hide or another Show.
  timer_ = delay;
}

void UIHeroDialogView::Show(std::span<const HeroDialogPointer> pointers, float delay) {
  SetActive(phaseView.view, false);
  // Walks the rows, not the pointers, so that rows left over from a longer signpost are switched
  // off.
  for (std::size_t i = 0; i < pointersView.pointerViews.size(); ++i) {
    const PointerView& row = pointersView.pointerViews[i];
    if (i >= pointers.size()) {
      SetActive(row.view, false);
      continue;
    }
    SetActive(row.view, true);
    // In C++ the remainder keeps the sign of the left side, so 4 is added before the second
    // remainder to land in 0..3, the range of ARROW_SPRITES: -1 becomes 3 (right) and 5 becomes 1
    // (left).
    const int direction = ((pointers[i].direction % 4) + 4) % 4;
    if (UiImage* arrow = row.iconView.Get()) {
      arrow->spriteName = ARROW_SPRITES[direction];
      arrow->sprite = {};
    }
    if (UiText* text = row.textView.Get()) text->text = pointers[i].text;
  }
  SetActive(pointersView.view, true);
  SetRootShown(true);
  timer_ = delay;
}

void UIHeroDialogView::Hide() {
  // Ends the countdown too, so Update has nothing left to do for a speech hidden early.
  timer_ = 0.0f;
  SetRootShown(false);
}

void UIHeroDialogView::Awake() {
  Node& self = node();
  const std::string& at = configPath_;
  // Here and below, a part without a path is skipped, so a reference set from code is not
  // overwritten with nothing.
  if (!canvasPath_.empty()) canvas = FindBelow(self, canvasPath_, at + ".canvas");
  if (!phasePath_.empty()) phaseView.view = FindBelow(self, phasePath_, at + ".phaseView.view");
  if (!phaseTextPath_.empty()) phaseView.textView = FindComponentBelow<UiText>(self, phaseTextPath_, at + ".phaseView.textView");
  if (!pointersPath_.empty()) pointersView.view = FindBelow(self, pointersPath_, at + ".pointersView.view");
  for (std::size_t i = 0; i < pointerPaths_.size(); ++i) {
    const PointerPaths& paths = pointerPaths_[i];
    const std::string row = at + ".pointersView.pointerViews[" + std::to_string(i) + "]";
    // The row is added even if some of its parts are not found, which keeps row numbers in step
    // with the template; Show checks each part before using it.
    pointersView.pointerViews.push_back({FindBelow(self, paths.view, row + ".view"),
                                         FindComponentBelow<UiImage>(self, paths.iconView, row + ".iconView"),
                                         FindComponentBelow<UiText>(self, paths.textView, row + ".textView")});
  }
  pointerPaths_.clear();
  // The component keeps running while its root is hidden, so the root is a child, not its node.
  if (root() != &self) Hide();
}

void UIHeroDialogView::Update(float /*deltaTime*/) {
  // A timer at 0 or below means no countdown is running, either because the view is hidden or
  // because the speech has no time limit.
  if (timer_ <= 0.0f) return;
  timer_ -= runtime().time().unscaledDeltaTime;
  if (timer_ <= 0.0f) Hide();
}

void UIHeroDialogView::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  configPath_ = f.path();
  canvasPath_ = f.String("canvas", canvasPath_);
  const JsonReader phase = f.Object("phaseView");
  phasePath_ = phase.String("view", phasePath_);
  phaseTextPath_ = phase.String("textView", phaseTextPath_);
  const JsonReader pointers = f.Object("pointersView");
  pointersPath_ = pointers.String("view", pointersPath_);
  // Rows are replaced as a whole, while the single paths above keep their present value when the
  // template leaves them out.
  pointerPaths_.clear();
  pointers.Array("pointerViews", [this](const JsonReader& row, std::size_t) {
    pointerPaths_.push_back({row.String("view"), row.String("iconView"), row.String("textView")});
  });
}

}  // namespace lf
