/*
 * Turns the framework's colours, fonts and alignment numbers into platform values and applies them
 * to a text field used as a label. The background goes to the layer, and is read back from there.
 */
#include "ui/ios/host/NativeIosLabel.h"

#include "geometry/drawing/FontSpec.h"
#include "services/guard/Guard.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/canvas/Conversions.h"

namespace ui::ios {

BaseNativeIosLabel::BaseNativeIosLabel() { SetClassName(std::string(kBaseClassName)); }

geometry::ColorRgba BaseNativeIosLabel::BackgroundColor() const {
  const auto color = GetLayer().BackgroundColor();
  return color ? FromNative(*color) : geometry::ColorRgba{0, 0, 0, 0};
}

void BaseNativeIosLabel::SetBackgroundColor(const geometry::ColorRgba& color) {
  GetLayer().SetBackgroundColor(ToCgColor(color));
  // Asks for a redraw, since the colour was set on the layer and not through the view.
  SetNeedsDisplay();
}

void BaseNativeIosLabel::SetLabelTextColor(const geometry::ColorRgba& color) {
  platform::TextInput::SetTextColor(ToUiColor(color));
}

void BaseNativeIosLabel::SetLabelFont(const geometry::FontSpec& font) { platform::TextInput::SetFont(ToNativeFont(font)); }

NativeIosLabel::NativeIosLabel() {
  SetClassName(std::string(kClassName));
  SetMinimumFontSize(8.0);
  if (const auto theme = framework::Theme::Current()) SetLabelFont(theme->Font14());
}

void NativeIosLabel::SetTextAlignment(std::int32_t alignment) {
  // When the soft guard returns, the value falls back to 0: an alignment of 7 is reported and
  // shown as left. The cast below relies on the platform's enum using the same numbers 0 to 2.
  if (alignment < 0 || alignment > 2) {
    services::Guard::Fail(services::Guard::Soft(), "text alignment " + std::to_string(alignment) +
                                                       " is none of 0 (left), 1 (centre) or 2 (right); left is used");
    alignment = 0;
  }
  SetAlignment(static_cast<platform::TextAlignment>(alignment));
}

std::shared_ptr<platform::View> NativeIosLabel::HitTest(platform::Point /*point*/) { return nullptr; }

}  // namespace ui::ios
