#include "ui/ios/host/NativeIosCellView.h"

#include <algorithm>
#include <utility>

#include "platform/graphics/Font.h"
#include "platform/views/LabelView.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/elements/PointerInput.h"
#include "ui/ios/canvas/Conversions.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "ui/ios/host/NativeIosView.h"

namespace ui::ios {

NativeIosCellView::NativeIosCellView(std::string reuseIdentifier)
    : NativePeerView<platform::TableCell>(kCellStyle, std::move(reuseIdentifier)) {
  SetClassName(std::string(kClassName));
  // An owner-less, clear view in place of the platform's grey highlight: selection is the
  // element's to show.
  auto selectedBackground = std::make_shared<NativeIosView>();
  selectedBackground->platform::View::SetBackgroundColor(platform::Color{0, 0, 0, 0});
  SetSelectedBackgroundView(std::move(selectedBackground));
  platform::View::SetBackgroundColor(platform::Color{0, 0, 0, 0});
  // The text lines only show text: a touch on them is the cell's, or that of an element the cell
  // holds under them (a card's buttons).
  TitleLabel()->SetUserInteractionEnabled(false);
  DetailLabel()->SetUserInteractionEnabled(false);
}

NativeIosCellView::~NativeIosCellView() = default;

std::shared_ptr<framework::FrameworkObject> NativeIosCellView::Owner() const { return owner_.lock(); }

void NativeIosCellView::SetOwner(const std::shared_ptr<framework::FrameworkObject>& owner) {
  owner_ = std::dynamic_pointer_cast<framework::PeerControlA>(owner);
  // What the cell shows is drawn by its owner: a cell drawn before it had one (or drawn for the
  // previous owner) must be drawn again, or the owner is never drawn and its later refreshes,
  // which wait for a first drawing, are lost.
  platform::View::SetNeedsDisplay();
}

std::string NativeIosCellView::Title() const { return TitleLabel()->Text(); }
void NativeIosCellView::SetTitle(const std::string& text) { TitleLabel()->SetText(text); }
std::string NativeIosCellView::Detail() const { return DetailLabel()->Text(); }
void NativeIosCellView::SetDetail(const std::string& text) { DetailLabel()->SetText(text); }

void NativeIosCellView::SetTitleColor(const geometry::ColorRgba& color) {
  const auto native = ToUiColor(color);
  TitleLabel()->SetTextColor(native);
  DetailLabel()->SetTextColor(native);
}

void NativeIosCellView::SetDetailColor(const geometry::ColorRgba& color) {
  DetailLabel()->SetTextColor(ToUiColor(color));
}

geometry::FontSpec NativeIosCellView::TitleFont() const {
  const auto& label = *TitleLabel();
  if (const auto& font = label.GetFont()) return FromNative(*font);
  // A label without a font draws in the regular family at its default size.
  return geometry::FontSpec(std::string(platform::Font::kRegularFamily), label.DefaultFontSize());
}

void NativeIosCellView::SetTitleFont(const geometry::FontSpec& font) { TitleLabel()->SetFont(ToNativeFont(font)); }
void NativeIosCellView::SetDetailFont(const geometry::FontSpec& font) { DetailLabel()->SetFont(ToNativeFont(font)); }

void NativeIosCellView::SetCellFlag(bool value) {
  TitleLabel()->SetAdjustsFontSizeToFitWidth(value);
  DetailLabel()->SetAdjustsFontSizeToFitWidth(value);
}

void NativeIosCellView::SetSeparatorInsets(double top, double bottom, double left, double right) {
  SetSeparatorInset(platform::Insets{top, left, bottom, right});
}

void NativeIosCellView::Release() {
  owner_.reset();
  SetSelectedBackgroundView(nullptr);
}

void NativeIosCellView::TraitCollectionDidChange(const std::optional<platform::Traits>& previous) {
  platform::TableCell::TraitCollectionDidChange(previous);
  if (const auto owner = CellOwner()) owner->OnTreeChanged();
}

void NativeIosCellView::DrawRect(platform::Rect /*rect*/) { NativeViewPlatform::DrawOwner(Owner()); }

void NativeIosCellView::LayoutSubviews() {
  platform::TableCell::LayoutSubviews();
  if (const auto owner = CellOwner()) owner->LayoutChildren();
}

void NativeIosCellView::AdjustDetailFrame(platform::Rect& frame) const {
  const auto inset = SeparatorInset().value_or(platform::Insets{});
  frame.width = std::max(0.0, platform::View::Frame().width - inset.left - inset.right);
}

void NativeIosCellView::HandleTouches(PointerPhase phase, const platform::TouchSet& touches) {
  if (phase == PointerPhase::Began) IosPlatform::Current()->Host()->DismissKeyboard();
  const auto touch = touches.AnyObject();
  if (!touch) return;
  const auto owner = CellOwner();
  if (!owner) return;
  const auto at = touch->LocationIn(this);
  framework::PointerInput input;
  input.Position = numeric::DoubleVector::CreateXY(at.x, at.y);
  SendPointer(*owner, phase, input);
}

void NativeIosCellView::TouchesBegan(const platform::TouchSet& touches, const platform::TouchEvent& event) {
  platform::TableCell::TouchesBegan(touches, event);
  HandleTouches(PointerPhase::Began, touches);
}

void NativeIosCellView::TouchesMoved(const platform::TouchSet& touches, const platform::TouchEvent& event) {
  platform::TableCell::TouchesMoved(touches, event);
  HandleTouches(PointerPhase::Moved, touches);
}

void NativeIosCellView::TouchesEnded(const platform::TouchSet& touches, const platform::TouchEvent& event) {
  platform::TableCell::TouchesEnded(touches, event);
  HandleTouches(PointerPhase::Ended, touches);
}

void NativeIosCellView::TouchesCancelled(const platform::TouchSet& touches, const platform::TouchEvent& event) {
  platform::TableCell::TouchesCancelled(touches, event);
  HandleTouches(PointerPhase::Cancelled, touches);
}

}  // namespace ui::ios
