// The two-line list rows that the selection, settings and result screens stack: a leading column
// (a small label figure, or a value badge in the value row), a caption over a subtitle, a check
// glyph for single-choice lists and an optional separator along the top.
//
// Lengths are in points. The value row sizes its badge in LayoutBadge, which the owning screen
// runs in its layout pass: drawing only reads what was measured there, so two draws of one row
// give the same picture.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "geometry/drawing/FontSpec.h"
#include "geometry/values/ColorRgba.h"
#include "ui/framework/controls/StyledControl.h"

namespace geometry {
class LabelLayout;
class ITextMeasurer;
}  // namespace geometry

namespace ui::screens {

class TallLabeledControl : public framework::StyledControl {
 public:
  // The text colour and secondary text colour of the current theme's default control style (the
  // secondary one kept as the style's extra colour), nothing else; the release highlight ends at
  // once. services::NullReferenceError without a current theme.
  TallLabeledControl();

  // The two colours of the construction from the current theme again (after a switch between the
  // light and the dark style); no refresh. services::NullReferenceError without a current theme.
  void TakeThemeColors();

  // Plain properties: a set stores the value and requests nothing.
  [[nodiscard]] const std::shared_ptr<geometry::LabelLayout>& LeadingLabel() const { return leadingLabel_; }
  void SetLeadingLabel(std::shared_ptr<geometry::LabelLayout> label) { leadingLabel_ = std::move(label); }
  [[nodiscard]] const std::optional<std::string>& Caption() const { return caption_; }
  void SetCaption(std::optional<std::string> text) { caption_ = std::move(text); }
  [[nodiscard]] const std::optional<std::string>& Subtitle() const { return subtitle_; }
  void SetSubtitle(std::optional<std::string> text) { subtitle_ = std::move(text); }
  // The width of the leading column from the row's left edge (66 at first).
  [[nodiscard]] double LeadingWidth() const { return leadingWidth_; }
  void SetLeadingWidth(double width) { leadingWidth_ = width; }
  // A height kept with the row (53 at first); the row itself measures by Measure.
  [[nodiscard]] double ContentHeight() const { return contentHeight_; }
  void SetContentHeight(double height) { contentHeight_ = height; }
  [[nodiscard]] const std::optional<double>& CornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(std::optional<double> radius) { cornerRadius_ = radius; }
  [[nodiscard]] bool ShowSeparator() const { return showSeparator_; }
  void SetShowSeparator(bool show) { showSeparator_ = show; }

  // What a single-choice screen reports when the row is tapped.
  std::int32_t OptionValue = 0;
  // The caption in the theme's second font family.
  bool BoldCaption = false;
  // The row takes part in a single choice; the check glyph shows while Checked too.
  bool Checkable = false;
  bool Checked = false;

  // The theme's 14-point font, in its second family when BoldCaption is set.
  [[nodiscard]] virtual geometry::FontSpec CaptionFont() const;
  [[nodiscard]] static geometry::FontSpec BaseCaptionFont();
  [[nodiscard]] static geometry::FontSpec SubtitleFont();
  // The check glyph drawn for the chosen row.
  [[nodiscard]] static std::string_view CheckGlyph();

  // No width of its own, 53 high.
  [[nodiscard]] numeric::DoubleVector Measure() const override;
  // services::InvalidOperationError when ContentHeight is below 0 (0 and NaN pass).
  void ValidateHeight() const;

  // The fill (rounded by CornerRadius when it has one), the pen's lines just outside the top and
  // bottom edges, and the separator.
  void DrawBackground(geometry::IDrawingTarget& target) override;
  // The caption and subtitle centred as one block right of the leading column, the leading label
  // right-aligned in it, and the check glyph in a 44-point column 5 points from the right edge.
  void DrawContent(geometry::IDrawingTarget& target) override;

 private:
  std::shared_ptr<geometry::LabelLayout> leadingLabel_;
  std::optional<std::string> caption_;
  std::optional<std::string> subtitle_;
  double leadingWidth_ = 66.0;
  double contentHeight_ = 53.0;
  std::optional<double> cornerRadius_;
  bool showSeparator_ = false;
};

// The row whose leading column shows a value text in a filled, rounded badge.
class TallValueControl : public TallLabeledControl {
 public:
  TallValueControl();

  [[nodiscard]] const std::optional<std::string>& ValueText() const { return valueText_; }
  void SetValueText(std::optional<std::string> text) { valueText_ = std::move(text); }
  [[nodiscard]] const geometry::ColorRgba& BadgeColor() const { return badgeColor_; }
  void SetBadgeColor(const geometry::ColorRgba& color) { badgeColor_ = color; }
  [[nodiscard]] const geometry::ColorRgba& ValueTextColor() const { return valueTextColor_; }
  void SetValueTextColor(const geometry::ColorRgba& color) { valueTextColor_ = color; }
  // When present the leading column follows the badge, which may use up to this width.
  [[nodiscard]] const std::optional<double>& MaxValueWidth() const { return maxValueWidth_; }
  void SetMaxValueWidth(std::optional<double> width) { maxValueWidth_ = width; }

  // What LayoutBadge measured: the font, the text size and the badge width.
  struct Badge {
    geometry::FontSpec Font;
    numeric::DoubleVector TextSize;
    double Width = 0.0;
  };

  // Measures the badge: the theme's 18-point font shrunk to fit the text into (L - inset - 12, 44)
  // with L = MaxValueWidth, else LeadingWidth, and inset the left padding; the badge is 10 wider
  // than the text. With MaxValueWidth the leading column becomes inset + badge + 2 (0 without a
  // value text). Run by the owner's layout pass after the value or the width changed.
  void LayoutBadge(geometry::ITextMeasurer& measurer);
  // The last measured badge; absent before LayoutBadge or without value text.
  [[nodiscard]] const std::optional<Badge>& MeasuredBadge() const { return badge_; }

  // The badge as measured (nothing when LayoutBadge found none), then the inherited content.
  void DrawContent(geometry::IDrawingTarget& target) override;

 private:
  std::optional<std::string> valueText_;
  geometry::ColorRgba badgeColor_{0, 0, 0, 0};
  geometry::ColorRgba valueTextColor_{255, 255, 255, 255};
  std::optional<double> maxValueWidth_;
  std::optional<Badge> badge_;
};

}  // namespace ui::screens
