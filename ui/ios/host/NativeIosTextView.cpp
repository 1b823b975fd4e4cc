/*
 * Runs a multi-line platform text area for its owning element and paints the placeholder itself in
 * DrawRect. Edits reach the owner through handlers that live from Attached to Detached. ShownText
 * is a note of the last known text, and comparing it with the new text decides whether the
 * placeholder has to appear or vanish. Collapsing hides the text by swapping its colour, so the
 * colour setter and DrawRect both have to check the collapsed state.
 */
#include "ui/ios/host/NativeIosTextView.h"

#include <utility>

#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/SolidBrush.h"
#include "platform/graphics/GraphicsContext.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/canvas/Conversions.h"
#include "ui/ios/canvas/NativeCanvas.h"
#include "ui/ios/host/TextInputSupport.h"

namespace ui::ios {

namespace {

// No text noted yet and an empty text count as the same state.
bool IsEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }

}  // namespace

NativeIosTextView::NativeIosTextView() {
  SetClassName(std::string(kClassName));
  ApplyStyle();
  // Without a current theme the platform's own background stays.
  if (const auto theme = framework::Theme::Current()) View::SetBackgroundColor(ToUiColor(theme->InputFieldColor()));
}

std::shared_ptr<framework::PeerControlF> NativeIosTextView::OwnerElement() const {
  return std::dynamic_pointer_cast<framework::PeerControlF>(Owner());
}

void NativeIosTextView::SetShownText(std::optional<std::string> text) {
  // The comparison needs the old note, so it comes before the store. Going from none to "" asks
  // for no redraw, "" to "a" asks for one, and "a" to "ab" does not.
  if (IsEmpty(shownText_) != IsEmpty(text)) SetNeedsDisplay();
  shownText_ = std::move(text);
}

void NativeIosTextView::SetText(const std::string& text) {
  platform::TextInput::SetText(text);
  SetShownText(text);
}

void NativeIosTextView::SetTextColor(const geometry::ColorRgba& color) {
  // Applying the colour now would make the hidden text visible, so it is kept for the moment the
  // view expands.
  if (collapsed_) {
    shownTextColor_ = ToUiColor(color);
    return;
  }
  platform::TextInput::SetTextColor(ToUiColor(color));
}

void NativeIosTextView::SetFont(const geometry::FontSpec& font) { platform::TextInput::SetFont(ToNativeFont(font)); }

void NativeIosTextView::SetEditable(bool value) {
  platform::TextArea::SetEditable(value);
  // ApplyStyle reads IsEditable, so it has to follow the base setter.
  ApplyStyle();
}

void NativeIosTextView::SetInset(double top, double bottom, double left, double right) {
  SetTextContainerInset(platform::Insets{top, left, bottom, right});
}

void NativeIosTextView::SetCollapsed(bool value) {
  // This guard protects the saved colour: collapsing twice would otherwise save the transparent
  // colour over the real one, and the text would stay invisible after expanding.
  if (value == collapsed_) return;
  collapsed_ = value;
  // The text stays; only its colour is taken away while collapsed.
  if (collapsed_) {
    shownTextColor_ = platform::TextInput::TextColor();
    platform::TextInput::SetTextColor(platform::Color{0, 0, 0, 0});
  } else {
    // The saved colour is handed back and the store emptied. A colour set during the collapse is
    // the one that comes back.
    platform::TextInput::SetTextColor(std::exchange(shownTextColor_, std::nullopt));
  }
  // DrawRect leaves the placeholder out while collapsed, so either change needs a repaint.
  SetNeedsDisplay();
}

void NativeIosTextView::SetFirstResponder(bool active) {
  if (active) {
    BecomeFirstResponder();
  } else {
    ResignFirstResponder();
  }
}

void NativeIosTextView::Attached() {
  NativePeerView::Attached();
  Unsubscribe();
  changedToken_ = Changed.Add([this](platform::TextArea&) {
    // The owner hears first. If its callback replaces the text through SetText, the sync after it
    // still notes what the view then holds.
    NotifyText();
    SyncShownText();
  });
  beganToken_ = Began.Add([this](platform::TextArea&) {
    if (const auto owner = OwnerElement()) owner->Editing().NotifyBegan();
  });
  endedToken_ = Ended.Add([this](platform::TextArea&) {
    // The note is brought up to date before the owner is told, so ShownText already matches the
    // text passed to NotifyEnded.
    SyncShownText();
    if (const auto owner = OwnerElement()) owner->Editing().NotifyEnded(platform::TextInput::Text());
  });
}

void NativeIosTextView::Detached() {
  NativePeerView::Detached();
  Unsubscribe();
}

void NativeIosTextView::Unsubscribe() {
  if (changedToken_) Changed.Remove(*std::exchange(changedToken_, std::nullopt));
  if (beganToken_) Began.Remove(*std::exchange(beganToken_, std::nullopt));
  if (endedToken_) Ended.Remove(*std::exchange(endedToken_, std::nullopt));
}

void NativeIosTextView::DrawRect(platform::Rect rect) {
  platform::TextArea::DrawRect(rect);
  // The placeholder needs all three: no text, an editable view and one that is not collapsed.
  if (!platform::TextInput::Text().empty() || !IsEditable() || collapsed_) return;
  auto canvas = NativeCanvas::Wrap(platform::GraphicsContextStack::Current());
  // Disposes the canvas on each way out of the function, exceptions included. It is declared after
  // the canvas and so is destroyed before it.
  struct Disposer {
    NativeCanvas& canvas;
    ~Disposer() { canvas.Dispose(); }
  } disposer{*canvas};
  // A view with no font set measures and draws with the platform's body font.
  const auto font = FromNative(GetFont().value_or(platform::Font::Preferred(platform::TextStyle::Body)));
  const auto brush = geometry::SolidBrush::Create(placeholderColor_);
  const platform::Insets inset = TextContainerInset();
  // The vertical position lies one line below the inset: a top inset of 8 and a line height of 20
  // draw at 28.
  canvas->DrawText(placeholderText_, font, brush.get(), inset.left, inset.top + font.LineHeight());
}

void NativeIosTextView::PressesBegan(const platform::PressSet& presses) {
  if (TextInputSupport::HoldsEscape(presses)) {
    ResignFirstResponder();
    return;
  }
  NativePeerView::PressesBegan(presses);
}

bool NativeIosTextView::BecomeFirstResponder() {
  // A refused focus returns here and leaves the host's content open.
  if (!NativePeerView::BecomeFirstResponder()) return false;
  TextInputSupport::CloseHostContent();
  return true;
}

void NativeIosTextView::ApplyStyle() {
  auto& layer = GetLayer();
  if (IsEditable()) {
    TextInputSupport::ApplyInputBorder(layer);
  } else {
    // Clears the border that an earlier editable state may have left on the layer.
    layer.SetBorderWidth(0);
  }
}

void NativeIosTextView::NotifyText() {
  const auto owner = OwnerElement();
  if (owner && owner->TextChanged()) owner->TextChanged()(platform::TextInput::Text());
}

void NativeIosTextView::SyncShownText() { SetShownText(platform::TextInput::Text()); }

}  // namespace ui::ios
