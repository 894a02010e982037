// Input fields: editing, focus and the caret.
#include "platform/ui/UiInputField.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/text/TextService.h"
#include "platform/text/Utf8.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace lf {
namespace {

// Edits one line of text as code points and draws the caret; the characters themselves are drawn
// by a linked UiText. characters_ is what gets edited, with caret_ between 0 and its size, while
// text_ is the UTF-8 copy, so an edit must be followed by Encode and RefreshViews. A click takes
// the focus through the UiEventSystem service, which then calls ReadKeyboard from Process until
// the focus goes elsewhere.
std::string Encode(const std::vector<char32_t>& characters) {
  std::string utf8;
  for (const char32_t c : characters) AppendUtf8(utf8, c);
  return utf8;
}

// One line of printable text: control characters (tabs, line breaks, escapes) are left out.
bool Printable(char32_t c) { return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0); }

}  // namespace

// Must be called every frame for its key, since it adds up the held time itself. The press fires
// at once, and repeats begin after REPEAT_DELAY.
bool UiInputField::KeyRepeat::Fire(const ButtonState& key, float deltaTime) {
  if (key.wentDown) {
    held = 0.0f;
    return true;
  }
  if (!key.held) {
    held = 0.0f;
    return false;
  }
  const float before = held;
  held += deltaTime;
  if (held < REPEAT_DELAY) return false;
  // Fires once per interval boundary crossed since the delay ended (at most once per frame).
  const auto ticks = [](float t) { return std::floor((t - REPEAT_DELAY) / REPEAT_INTERVAL); };
  // If the delay were 0.5 s and the interval 0.1 s, going from 0.58 to 0.62 would fire (tick 0 to
  // 1), but 0.62 to 0.66 would not.
  return before < REPEAT_DELAY || ticks(held) > ticks(before);
}

void UiInputField::SetText(std::string_view utf8) {
  characters_ = DecodeUtf8(utf8);
  std::erase_if(characters_, [](char32_t c) { return !Printable(c); });
  // The limit counts code points, not bytes, and 0 means no limit.
  if (maxLength > 0 && static_cast<int>(characters_.size()) > maxLength) characters_.resize(maxLength);
  text_ = Encode(characters_);
  caret_ = static_cast<int>(characters_.size());
  RefreshViews();
}

// Changes only characters_ and caret_; the caller brings text_ and the views up to date. Text
// beyond maxLength is dropped, but what fitted stays.
bool UiInputField::Insert(std::string_view utf8) {
  bool changed = false;
  for (const char32_t c : DecodeUtf8(utf8)) {
    if (!Printable(c)) continue;
    if (maxLength > 0 && static_cast<int>(characters_.size()) >= maxLength) break;
    characters_.insert(characters_.begin() + caret_, c);
    ++caret_;
    changed = true;
  }
  return changed;
}

bool UiInputField::keyboardActive() const {
  const UiEventSystem* events = runtime().Service<UiEventSystem>();
  return events && events->focusedField() == this && isActiveAndEnabled();
}

bool UiInputField::IsInteractable() const { return interactable && GroupStateOf(node()).interactable; }

void UiInputField::Activate() {
  UiEventSystem* events = runtime().Service<UiEventSystem>();
  if (!events || !IsInteractable() || !isActiveAndEnabled()) return;
  events->SetFocus(this);
  caret_ = static_cast<int>(characters_.size());
  // Restarts the repeat timers, so a key already held when the field gains focus waits the full
  // delay before acting.
  backspace_ = left_ = right_ = {};
  RestartBlink();
}

void UiInputField::Deactivate() {
  UiEventSystem* events = runtime().Service<UiEventSystem>();
  // Leaves the focus alone when another field has it.
  if (events && events->focusedField() == this) events->SetFocus(nullptr);
}

void UiInputField::ReadKeyboard(const InputState& input, float unscaledDeltaTime) {
  // Checked on each call because a canvas group can turn the field off while it has the focus.
  if (!IsInteractable()) {
    Deactivate();
    return;
  }
  bool changed = Insert(input.text());
  // Taken after Insert, which reports through changed; this catches caret moves made by the arrow
  // keys alone.
  const int before = caret_;
  if (backspace_.Fire(input.key(Key::Backspace), unscaledDeltaTime) && caret_ > 0) {
    // The caret sits before the character of its own index, so at 3 this removes index 2.
    characters_.erase(characters_.begin() + caret_ - 1);
    --caret_;
    changed = true;
  }
  if (left_.Fire(input.key(Key::Left), unscaledDeltaTime)) caret_ = std::max(caret_ - 1, 0);
  if (right_.Fire(input.key(Key::Right), unscaledDeltaTime)) {
    caret_ = std::min(caret_ + 1, static_cast<int>(characters_.size()));
  }
  if (changed) {
    text_ = Encode(characters_);
    RefreshViews();
    // Raised once text_ and the views agree, so listeners never see a half-made edit.
    onChanged.Raise(*this, text_);
  }
  if (changed || caret_ != before) RestartBlink();
  if (input.KeyWentDown(Key::Enter)) {
    // Comes after the edits, so Enter submits text typed in the same frame. If a listener moves
    // the focus to another field, the Deactivate below leaves it there.
    onSubmit.Raise(*this, text_);
    Deactivate();
  }
}

void UiInputField::OnPointerClick(const UiPointerEventData&) { Activate(); }

void UiInputField::SetTextView(UiText* view) {
  textView_ = view;
  // Draw places the caret on the first line only, so the text must not wrap.
  if (view) view->wrap = false;
  RefreshViews();
}

void UiInputField::SetPlaceholderView(UiText* view) {
  placeholderView_ = view;
  RefreshViews();
}

void UiInputField::RefreshViews() {
  if (UiText* view = textView_.Get()) view->text = text_;
  if (UiText* view = placeholderView_.Get()) {
    // An empty placeholder keeps whatever text the view already has.
    if (!placeholder.empty()) view->text = placeholder;
    view->node().SetActive(characters_.empty());
  }
}

void UiInputField::RestartBlink() { blinkStart_ = runtime().time().unscaledTime; }

void UiInputField::Draw(const UiDrawContext& context) {
  if (!keyboardActive() || !context.text) return;
  const double since = runtime().time().unscaledTime - blinkStart_;
  // Shown in the first half of each period: with a period of 1 s, from 0 to 0.5 s after the last
  // restart. Zero or less keeps the caret lit.
  if (caretBlinkPeriod > 0.0f && std::fmod(since, caretBlinkPeriod) >= 0.5 * caretBlinkPeriod) return;
  UiText* view = textView_.Get();
  const std::optional<ScreenRect> viewRect = view ? ScreenRectOf(view->node()) : std::nullopt;
  if (!view || !viewRect) return;

  // With no text, a single space shows where the first character would go.
  const TextLayout& layout = characters_.empty()
                                 ? context.text->Layout(" ", view->PixelStyle(context.scale), {viewRect->width, viewRect->height})
                                 : view->layout();
  if (layout.lines.empty()) return;
  float x = layout.lines.front().position.x;
  const auto& glyphs = layout.glyphs;
  if (!characters_.empty() && !glyphs.empty()) {
    const std::size_t at = static_cast<std::size_t>(caret_);
    // Indexing by caret_ relies on one glyph per character. Past the last glyph, the caret goes
    // after its advance.
    x = at < glyphs.size() ? glyphs[at].position.x : glyphs.back().position.x + static_cast<float>(glyphs.back().advance);
  }
  ScreenQuad quad;
  // At least one pixel, so a small canvas scale can't round the caret away: 2 units at scale 0.2
  // would give 0.
  const float width = std::max(1.0f, std::round(caretWidth * context.scale));
  quad.rect = {viewRect->x + x - width * 0.5f, viewRect->y + layout.lines.front().position.y, width, layout.lineHeight};
  quad.color = drawnColor();
  context.Add(quad);
}

void UiInputField::Configure(const ComponentConfig& config) {
  UiGraphic::Configure(config);
  const JsonReader& f = config.fields();
  placeholder = f.String("placeholder", placeholder);
  maxLength = std::max(0, f.Int("maxLength", maxLength));
  interactable = f.Bool("interactable", interactable);
  caretWidth = f.Float("caretWidth", caretWidth);
  caretBlinkPeriod = f.Float("caretBlinkPeriod", caretBlinkPeriod);
  // Must follow maxLength, which SetText uses to trim.
  SetText(f.String("text"));
  // The callback holds its own copy of the reader, so it doesn't depend on f when it runs.
  config.NodeReference("textView", [this, reader = f](Node* node) {
    UiText* view = node->GetComponent<UiText>();
    if (!view) reader.FieldError("textView", "the node \"" + node->name() + "\" has no UiText");
    SetTextView(view);
  });
  config.NodeReference("placeholderView", [this, reader = f](Node* node) {
    UiText* view = node->GetComponent<UiText>();
    if (!view) reader.FieldError("placeholderView", "the node \"" + node->name() + "\" has no UiText");
    SetPlaceholderView(view);
  });
}

}  // namespace lf
