// ValueLabel and LabelGeometry: the text box that shows a value at an anchor on a drawing, with
// its placement, its measured size and the range its centre is held in.
//
// A label lays itself out (its style taken from a visual style, measuring the content or a typed
// entry with its unit and the gap between, the font shrunk to an available size, centre
// clamping), reports the box a finger can hit, and draws itself: the box with the content, or
// the typed entry and its unit in the editing style, and the caret between them while the keypad
// blinks it. The span label rows place labels through it; a DrawingLayer owns one per editable
// value.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/TextLabel.h"
#include "numeric/DoubleVector.h"

namespace geometry {
class IDrawingTarget;
class ITextMeasurer;
}  // namespace geometry

namespace util {
struct VisualStyle;
}

namespace ui::symbols {

class LabelGeometry {
 public:
  // No content, position or size; the style centred both ways, padding 8 by 1, corner 5, no
  // fill, border, font size or direction; the centre range 0 to the largest single-precision
  // value.
  LabelGeometry();

  // What the label draws: its content, position (the anchor) and style; the placement's own size
  // is left unset.
  [[nodiscard]] const geometry::TextLabel& Placement() const { return placement_; }
  [[nodiscard]] geometry::TextLabel& Placement() { return placement_; }
  // The measured content size, without padding; absent until measured.
  [[nodiscard]] const numeric::DoubleVector& Size() const { return size_; }
  void SetSize(numeric::DoubleVector size) { size_ = std::move(size); }
  // The width of a measured typed entry (0 otherwise), the space before its unit, and the
  // unit's width.
  [[nodiscard]] double ValueWidth() const { return valueWidth_; }
  void SetValueWidth(double width) { valueWidth_ = width; }
  [[nodiscard]] const std::optional<double>& Gap() const { return gap_; }
  void SetGap(std::optional<double> gap) { gap_ = gap; }
  [[nodiscard]] double UnitWidth() const { return unitWidth_; }
  void SetUnitWidth(double width) { unitWidth_ = width; }
  // The range that holds the label's centre.
  [[nodiscard]] double MinX() const { return minX_; }
  void SetMinX(double x) { minX_ = x; }
  [[nodiscard]] double MaxX() const { return maxX_; }
  void SetMaxX(double x) { maxX_ = x; }

  // The placement's style with the visual style's set fields laid over it.
  void ApplyStyle(const util::VisualStyle& style);
  // Holds the centre x of a label of the width within [MinX + width / 2, MaxX - width / 2], or in
  // the middle of that range when the label is wider than it.
  void ClampCentre(double width, double& x) const;

 private:
  geometry::TextLabel placement_;
  numeric::DoubleVector size_;
  double valueWidth_ = 0.0;
  std::optional<double> gap_;
  double unitWidth_ = 0.0;
  double minX_ = 0.0;
  double maxX_ = static_cast<double>(std::numeric_limits<float>::max());
};

class ValueLabel {
 public:
  // The space between a typed value and its unit.
  static constexpr double DefaultGap = 12.0;
  // The smallest box a finger hits.
  static constexpr double MinimumTouchSize = 44.0;

  // A new geometry; hittable and shown.
  ValueLabel() = default;

  [[nodiscard]] const LabelGeometry& Geometry() const { return geometry_; }
  [[nodiscard]] LabelGeometry& Geometry() { return geometry_; }
  // The text typed on the keypad and its unit text, shown instead of the content while set.
  [[nodiscard]] const std::optional<std::string>& EntryText() const { return entryText_; }
  void SetEntryText(std::optional<std::string> text) { entryText_ = std::move(text); }
  [[nodiscard]] const std::optional<std::string>& EntryUnitText() const { return entryUnitText_; }
  void SetEntryUnitText(std::optional<std::string> text) { entryUnitText_ = std::move(text); }
  // The (width, height) the font is shrunk into; absent: the font's own size.
  [[nodiscard]] const numeric::DoubleVector& AvailableSize() const { return availableSize_; }
  void SetAvailableSize(numeric::DoubleVector size) { availableSize_ = std::move(size); }
  // Draws an icon at the label's end; measuring adds a square of the label's height for it.
  [[nodiscard]] const geometry::TextLabel::IconPainter& IconDrawer() const { return iconDrawer_; }
  void SetIconDrawer(geometry::TextLabel::IconPainter drawer) { iconDrawer_ = std::move(drawer); }
  [[nodiscard]] bool Highlighted() const { return highlighted_; }
  void SetHighlighted(bool value) { highlighted_ = value; }
  [[nodiscard]] bool EntryActive() const { return entryActive_; }
  void SetEntryActive(bool value) { entryActive_ = value; }
  [[nodiscard]] bool CaretOn() const { return caretOn_; }
  void SetCaretOn(bool value) { caretOn_ = value; }
  [[nodiscard]] bool Hittable() const { return hittable_; }
  void SetHittable(bool value) { hittable_ = value; }
  [[nodiscard]] bool Shown() const { return shown_; }
  void SetShown(bool value) { shown_ = value; }

  // Takes the typed texts away and marks the entry inactive: the label shows its content again.
  void Clear();

  // Measures the label in its style's font (gap 12), and again in the font fitted to the
  // available size (2 points narrower), scaling the gap by the fonts' ratio; stores the fitted
  // style in the placement. services::NullReferenceError when there is neither a typed entry nor
  // a content.
  void Update(geometry::ITextMeasurer& measurer);
  // The style with a transparent fill, text colour and border; font, alignments, padding and
  // direction kept.
  [[nodiscard]] static geometry::TextLabelStyle TransparentStyle(const geometry::TextLabelStyle& style);
  // The placement's style made transparent: a hidden label keeps its place but shows nothing.
  void MakeTransparent();

  // The label's box on the drawing: the measured size plus the padding, placed at the anchor by
  // the alignments; width and height exchanged when the label is turned a quarter either way
  // (within 0.001 rad). Absent for a label that is not hittable or not shown, or not yet measured.
  [[nodiscard]] std::optional<geometry::Box2D> VisibleBounds() const;
  // The visible bounds, or none.
  [[nodiscard]] std::vector<geometry::Box2D> HitBoxes() const;
  // The hit boxes, each grown about its centre to at least 44 x 44.
  [[nodiscard]] std::vector<geometry::Box2D> TouchBoxes() const;
  // Draws the label unless it is hidden or has no content: in the current application theme's
  // editing label style while its entry is active or it is highlighted; the typed entry and its
  // unit in place of the content while both are set; then the caret while it is on and an entry
  // is typed. services::NullReferenceError without a current application theme when the editing
  // style is needed.
  void Draw(geometry::IDrawingTarget& target) const;
  // The offset of a box of the size from its anchor for the style's horizontal (vertical)
  // alignment: 0 at the start, minus half the extent centred, minus the extent at the end.
  [[nodiscard]] static double AlignmentOffsetX(const geometry::TextLabelStyle& style, const numeric::DoubleVector& size);
  [[nodiscard]] static double AlignmentOffsetY(const geometry::TextLabelStyle& style, const numeric::DoubleVector& size);

 private:
  void Measure(geometry::ITextMeasurer& measurer, const geometry::FontSpec& font, bool hideIcon);
  // The measured size plus twice the padding.
  [[nodiscard]] numeric::DoubleVector PaddedSize(const geometry::TextLabelStyle& style) const;
  void DrawCaret(geometry::IDrawingTarget& target, const geometry::TextLabelStyle& style,
                 const numeric::DoubleVector& box) const;

  LabelGeometry geometry_;
  std::optional<std::string> entryText_;
  std::optional<std::string> entryUnitText_;
  numeric::DoubleVector availableSize_;
  geometry::TextLabel::IconPainter iconDrawer_;
  bool highlighted_ = false;
  bool entryActive_ = false;
  bool caretOn_ = false;
  bool hittable_ = true;
  bool shown_ = true;
};

}  // namespace ui::symbols
