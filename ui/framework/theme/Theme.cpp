// The framework theme's colours, fonts and metrics.
#include "ui/framework/theme/Theme.h"

#include <utility>

#include "geometry/drawing/Pen.h"
#include "services/guard/Exceptions.h"
#include "services/guard/SharedSlot.h"
#include "util/core/FrameworkOptions.h"

namespace ui::framework {

namespace {

using geometry::ColorRgba;
using geometry::FontSpec;
using geometry::PaletteColors;

// The one slot that holds the current theme, empty until SetCurrent fills it.
services::SharedSlot<Theme>& CurrentSlot() {
  static services::SharedSlot<Theme> slot;
  return slot;
}

// The single-precision factors below are part of the colours: widened to double they are not
// 0.2, 0.6 and 0.9, and the truncated channels show it (55 x (1 - 0.2F) gives 43, not 44).
constexpr double kHighlightDarkening = static_cast<double>(0.2F);
constexpr double kInkDarkeningDark = static_cast<double>(0.9F);
// Here too the widened factor shows: 55 x (1 - 0.6F) falls just below 22 and truncates to 21.
constexpr double kInkDarkeningLight = static_cast<double>(0.6F);

// The options are read on each call, so a font made after new options are published takes their
// family.
FontSpec FirstFamilyFont(float size) {
  return FontSpec(util::FrameworkOptions::Current()->SystemFontFamily(), static_cast<double>(size));
}

FontSpec SecondFamilyFont(float size) {
  return FontSpec(util::FrameworkOptions::Current()->BoldFontFamily(), static_cast<double>(size));
}

}  // namespace

// The returned pointer shares ownership, so a caller can finish drawing with its theme even if
// SetCurrent replaces it meanwhile.
std::shared_ptr<Theme> Theme::Current() {
  auto theme = CurrentSlot().Load();
  if (!theme) throw services::NullReferenceError("no theme is current");
  return theme;
}

// Storing null is accepted and makes Current throw again.
void Theme::SetCurrent(std::shared_ptr<Theme> theme) { CurrentSlot().Store(std::move(theme)); }

const DisplayEnvironment& Theme::RequireEnvironment() const {
  if (!environment_) throw services::NullReferenceError("the theme has no display environment");
  return *environment_;
}

bool Theme::PlatformStyleOption() const { return RequireEnvironment().IsDarkStyle(); }

ControlStyle Theme::DefaultStyle() const { return storedDefaultStyle_; }

bool Theme::PageFlag() const { return false; }

double Theme::HalfRowSpan() const { return RowHeight * 0.5; }

// Goes through the virtual AccentColor, so a theme that overrides only the accent changes this
// colour too, together with the strokes and tints.
ColorRgba Theme::SurfaceColor() const { return AccentColor(); }

ColorRgba Theme::AccentColor() const { return backgroundShades_.Positive; }

// In dark style this is the grey of OverlayColors, (10, 10, 10) on a phone and (30, 30, 30)
// elsewhere. Both styles need the environment, because the style test asks it.
ColorRgba Theme::InputFieldColor() const {
  return PlatformStyleOption() ? OverlayColors().Base : backgroundShades_.Base;
}

std::shared_ptr<geometry::Pen> Theme::AccentStroke1() const { return std::make_shared<geometry::Pen>(AccentColor(), 1.0); }

std::shared_ptr<geometry::Pen> Theme::AccentStroke2() const { return std::make_shared<geometry::Pen>(AccentColor(), 2.0); }

// The base accent is this same blue, so the three tints differ from the accent only in a theme
// that overrides AccentColor.
ColorRgba Theme::AccentTint25() const { return AccentColor().Blend(PaletteColors::Blue, 0.25); }

ColorRgba Theme::AccentTint50() const { return AccentColor().Blend(PaletteColors::Blue, 0.5); }

ColorRgba Theme::AccentTint75() const { return AccentColor().Blend(PaletteColors::Blue, 0.75); }

// Dark style gives (196, 159, 43): each channel of (246, 199, 55) is multiplied by 1 - 0.2F and
// truncated.
ColorRgba Theme::HighlightFill() const {
  return PlatformStyleOption() ? PaletteColors::Yellow.Blend(ColorRgba::Black, kHighlightDarkening) : PaletteColors::Yellow;
}

// Dark style keeps about a tenth of each channel, giving (24, 19, 5); light style gives (98, 79,
// 21).
ColorRgba Theme::HighlightInk() const {
  return PaletteColors::Yellow.Blend(ColorRgba::Black, PlatformStyleOption() ? kInkDarkeningDark : kInkDarkeningLight);
}

// Compares the device kind itself instead of calling IsPhone, so an environment that overrides
// IsPhone alone does not change the grey.
geometry::ColorShades Theme::OverlayColors() const {
  const bool phone = RequireEnvironment().DeviceKind() == DisplayEnvironment::kPhone;
  const ColorRgba grey = phone ? ColorRgba::FromRgb(10, 10, 10) : ColorRgba::FromRgb(30, 30, 30);
  return {ColorRgba::Black, grey, ColorRgba::White};
}

FontSpec Theme::Font12() const { return FirstFamilyFont(util::FrameworkOptions::TextSizeSmall); }

FontSpec Theme::Font14() const { return FirstFamilyFont(util::FrameworkOptions::TextSizeNormal); }

FontSpec Theme::Font16() const { return FirstFamilyFont(util::FrameworkOptions::TextSizeMedium); }

FontSpec Theme::Font18() const { return FirstFamilyFont(util::FrameworkOptions::TextSizeLarge); }

FontSpec Theme::Font22() const { return FirstFamilyFont(util::FrameworkOptions::TextSizeTitle); }

FontSpec Theme::FontB12() const { return SecondFamilyFont(util::FrameworkOptions::TextSizeSmall); }

FontSpec Theme::FontB14() const { return SecondFamilyFont(util::FrameworkOptions::TextSizeNormal); }

// Takes its family from the font choice, so unlike Font12 and its siblings it needs the display
// environment but not the framework options.
FontSpec Theme::TitleFont(double size) const { return FontFromChoice(FontChoiceA(), size); }

FontSpec Theme::TitleFont22() const { return TitleFont(static_cast<double>(util::FrameworkOptions::TextSizeTitle)); }

FontSpec Theme::FontFromChoice(const FontChoice& choice, double size) const {
  const bool alternative = RequireEnvironment().DeviceKind() == DisplayEnvironment::kAlternativeFontDevice;
  return FontSpec(alternative ? choice.AlternativeFamily : choice.Family, size, 0, choice.Face);
}

// Both families are the same, so titles look alike on every device kind, though FontFromChoice
// still asks the environment for the kind.
FontChoice Theme::FontChoiceA() { return {"DejaVu Sans Bold", "DejaVu Sans Bold", "DejaVu Sans Bold"}; }

FontChoice Theme::FontChoiceB() { return {"DejaVu Sans", "DejaVu Sans", "Book"}; }

std::array<float, 2> Theme::HalfRowInset() {
  (void)Current();  // the inset is the current theme's, and there must be one
  // RowSixth is static and would answer without a theme, so only the call above makes a missing
  // one fail. The value is 44 / 3 snapped to 15, then 7.5 snapped to the even 8, which a float
  // holds exactly.
  const auto inset = static_cast<float>(RowSixth());
  return {inset, inset};
}

}  // namespace ui::framework
