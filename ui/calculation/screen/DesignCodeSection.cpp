/*
 * Shows one design code as a single tall row. BuildContent makes the row, ShowDesignCode turns a
 * key into three texts and puts them on it, and LayoutChildren places it at the frame RowFrameFor
 * computes. The badge is measured after a change of text and again after a change of layout, since
 * both affect it. Showing a code needs the row to exist, while layout and tree changes tolerate
 * its absence.
 */
#include "ui/calculation/screen/DesignCodeSection.h"

#include <string>

#include "engine/checks/strengths/DesignCode.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/figures/ThemePalette.h"
#include "numeric/DoubleVector.h"
#include "services/guard/Exceptions.h"
#include "ui/calculation/screen/ScreenTexts.h"
#include "ui/framework/elements/StackLayout.h"
#include "ui/framework/theme/LayoutMetrics.h"
#include "ui/framework/theme/Theme.h"

namespace ui::calculation {

namespace {

// The texts of one code's row.
struct CodeTexts {
  // Becomes the row's caption.
  std::string Title;
  // Becomes the row's subtitle.
  std::string Name;
  // Becomes the row's value text, which is drawn as the badge.
  std::string Badge;
};

// Each test checks that a key is present before reading it, so an absent key falls through to the
// empty result.
CodeTexts TextsForKey(const std::optional<std::string_view>& key) {
  using engine::checks::DesignCodeKey;
  if (key && *key == DesignCodeKey::StrengthDesign) {
    // This code and the next one use the same badge text; title and name tell them apart.
    return {ScreenText(DesignCodeTitle::StrengthDesign), ScreenText(DesignCodeName::StrengthDesign),
            ScreenText(DesignCodeBadge::Shared)};
  }
  if (key && *key == DesignCodeKey::AllowableStress) {
    return {ScreenText(DesignCodeTitle::AllowableStress), ScreenText(DesignCodeName::AllowableStress),
            ScreenText(DesignCodeBadge::Shared)};
  }
  if (key && *key == DesignCodeKey::PartialFactor) {
    return {ScreenText(DesignCodeTitle::PartialFactor), ScreenText(DesignCodeName::PartialFactor),
            ScreenText(DesignCodeBadge::PartialFactor)};
  }
  return {};
}

// Measuring text needs a graphics platform. Without a current one the step is skipped, and a later
// layout or ShowDesignCode measures again.
void MeasureBadge(screens::TallValueControl& control) {
  if (const auto graphics = geometry::GraphicsPlatform::Current()) control.LayoutBadge(*graphics->MeasuringTarget());
}

}  // namespace

// With 15 of padding on each side and s = 15, a width of 375 gives half = (360 - 30) / 2 = 165, so
// the row is 345 wide at x = 15. A width of 1001 gives 478, cut to 264, so the row is 543 wide at
// x = 229.
DesignCodeSection::RowFrame DesignCodeSection::RowFrameFor(double width, const framework::Margins& padding) {
  const double s = framework::LayoutMetrics::Snap(framework::Theme::RowHeight / 3.0);
  double half = ((width - s) - (padding.Left + padding.Right)) * 0.5;
  // Written so that a NaN half fails the test and stays NaN.
  if (half >= kMaximumHalf) half = kMaximumHalf;
  const double h = framework::LayoutMetrics::Snap(half);
  // Built from the snapped half, so the width matches two equal halves and the gap between them.
  const double rowWidth = 2.0 * h + s;
  return {framework::LayoutMetrics::Snap((width - rowWidth) * 0.5), rowWidth};
}

void DesignCodeSection::BuildContent() {
  control_ = std::make_shared<screens::TallValueControl>();
  control_->BoldCaption = true;
  control_->SetMaxValueWidth(kBadgeWidth);
  AddChildrenInOrder({control_});
}

void DesignCodeSection::OnTreeChanged() {
  ScreenSection::OnTreeChanged();
  screens::LayoutDefaults::ApplyPadding(*this);
  // The row takes its colours when made; after a switch between the light and the dark style it
  // takes them again here.
  if (control_) {
    control_->TakeThemeColors();
    control_->Refresh();
  }
}

void DesignCodeSection::LayoutChildren() {
  // A layout pass may come before the row is built; there is nothing to place then.
  if (!control_) return;
  const RowFrame row = RowFrameFor(Bounds().Width(), Padding());
  framework::StackLayout::Arrange(*this, numeric::DoubleVector::CreateXY(row.X, Padding().Top), row.Width, 0.0);
  MeasureBadge(*control_);
}

void DesignCodeSection::ShowDesignCode(const std::optional<std::string_view>& key) {
  // Fetched first, so an unbuilt section throws before anything is changed.
  screens::TallValueControl& control = RequiredControl();
  CodeTexts texts = TextsForKey(key);
  control.SetCaption(std::move(texts.Title));
  control.SetSubtitle(std::move(texts.Name));
  control.SetValueText(std::move(texts.Badge));
  control.SetBadgeColor(geometry::figures::ThemePalette::ForName(kBadgePalette).Base);
  // Must follow the new value text, or the badge would keep the size of the previous one.
  MeasureBadge(control);
  control.Refresh();
}

screens::TallValueControl& DesignCodeSection::RequiredControl() const {
  if (!control_) throw services::NullReferenceError("the design code section is not built");
  return *control_;
}

}  // namespace ui::calculation
