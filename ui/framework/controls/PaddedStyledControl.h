// PaddedStyledControl: a bar with a caption between two optional side slots, inside a horizontal
// inset, on a rounded background with an outline.
//
// The leading slot holds either a side text (in the theme's 22-point title font) or a figure
// that a callback draws (Mark). The caption starts where the leading slot ends; with
// CenterCaption it is centred in the space between the two slots instead.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "ui/framework/controls/StyledControl.h"

namespace geometry {
class Box2D;
}

namespace ui::framework {

class PaddedStyledControl : public StyledControl {
 public:
  // Draws a figure into the box of the leading slot.
  using MarkDrawing = std::function<void(geometry::IDrawingTarget& target, const geometry::Box2D& slot)>;

  // Inset 15, DelayRelease set; normal style: the theme's accent colour as text and extra colour
  // and its 14-point font; alternate style: the quarter accent tint as fill.
  // services::NullReferenceError without a current theme.
  PaddedStyledControl();

  // Every setter stores the value only (no refresh).
  [[nodiscard]] const std::optional<std::string>& Caption() const { return caption_; }
  void SetCaption(std::optional<std::string> text) { caption_ = std::move(text); }
  [[nodiscard]] const std::optional<std::string>& LeadingText() const { return leadingText_; }
  void SetLeadingText(std::optional<std::string> text) { leadingText_ = std::move(text); }
  [[nodiscard]] const std::optional<std::string>& TrailingText() const { return trailingText_; }
  void SetTrailingText(std::optional<std::string> text) { trailingText_ = std::move(text); }
  // The horizontal inset of the content.
  [[nodiscard]] double Inset() const { return inset_; }
  void SetInset(double value) { inset_ = value; }
  // The caption centred between the side slots when set, else starting where the leading slot ends.
  [[nodiscard]] bool CenterCaption() const { return centerCaption_; }
  void SetCenterCaption(bool value) { centerCaption_ = value; }
  // A side slot is as wide as its measured text when set, else 44.
  [[nodiscard]] bool MeasureSideTexts() const { return measureSideTexts_; }
  void SetMeasureSideTexts(bool value) { measureSideTexts_ = value; }
  // Added to the width of each occupied side slot.
  [[nodiscard]] double SideTextExtra() const { return sideTextExtra_; }
  void SetSideTextExtra(double value) { sideTextExtra_ = value; }
  // The figure of the leading slot; when set it takes the slot instead of LeadingText.
  [[nodiscard]] const MarkDrawing& Mark() const { return mark_; }
  void SetMark(MarkDrawing mark) { mark_ = std::move(mark); }
  // With FixedMarkSize the mark's slot is MarkSize wide and its box a MarkSize square centred on
  // the bar's middle; without it the slot is 44 wide and as high as the drawing box.
  [[nodiscard]] bool FixedMarkSize() const { return fixedMarkSize_; }
  void SetFixedMarkSize(bool value) { fixedMarkSize_ = value; }
  [[nodiscard]] double MarkSize() const { return markSize_; }
  void SetMarkSize(double value) { markSize_ = value; }
  // When set, where the leading slot (and so the caption) starts instead of Inset.
  [[nodiscard]] const std::optional<double>& CaptionInset() const { return captionInset_; }
  void SetCaptionInset(std::optional<double> value) { captionInset_ = value; }

  // The drawing box as a rounded rectangle of the style's corner radius (0 without): filled with
  // the fill colour, outlined with the pen, each when the style has it.
  void DrawBackground(geometry::IDrawingTarget& target) override;
  // The caption in the style's font shrunk to the space between the slots, then the side texts
  // or the mark. Text without a style text colour is drawn fully transparent.
  void DrawContent(geometry::IDrawingTarget& target) override;

 private:
  std::optional<std::string> caption_;
  std::optional<std::string> leadingText_;
  std::optional<std::string> trailingText_;
  double inset_;
  bool centerCaption_ = false;
  bool measureSideTexts_ = false;
  double sideTextExtra_ = 0.0;
  MarkDrawing mark_;
  bool fixedMarkSize_ = false;
  double markSize_ = 0.0;
  std::optional<double> captionInset_;
};

}  // namespace ui::framework
