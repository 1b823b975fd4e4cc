// ResultStyle: how the diagram renderer strokes, fills, labels and marks one series of a result
// figure. A record with value equality; callers change texts and colours on a copy.
//
// The diagram part builder knows this record as DiagramStyle; its names for the members here are
// ShowArrows (DrawArrows), ArrowsAtBaseline (ArrowsForPositive), ArrowsAtTips (ArrowsForNegative),
// CurvePen (Stroke), AxisPen (SecondaryPen) and CurveFill (Fill).
//
// A new style, and every operation here, reads the current application theme
// (ui::symbols::AppTheme::Current), which start-up installs before any screen is built; without
// one they fail with services::NullReferenceError.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "geometry/drawing/TextLabel.h"
#include "geometry/values/ColorRgba.h"

namespace geometry {
class ILabelContent;
class Pen;
}  // namespace geometry

namespace ui::results {

struct ResultStyle {
  // A marker text: none, a plain text, or a laid-out label (a symbol with its small texts).
  // Texts compare by their characters, labels by identity.
  using MarkerText = std::variant<std::monostate, std::string, std::shared_ptr<geometry::ILabelContent>>;

  // The renderer draws value arrows for the series only when set.
  bool DrawArrows = false;
  // Arrow stems at the sample points whose value is positive, and at the others.
  bool ArrowsForPositive = true;
  bool ArrowsForNegative = true;
  bool ArrowHeads = true;
  // Appended to the value label of a label point whose value is positive (negative) beyond its
  // error bound.
  std::optional<std::string> PositiveSuffix;
  std::optional<std::string> NegativeSuffix;
  // The colour of the first and second marker texts, and of the marker note.
  geometry::ColorRgba LabelColor;
  geometry::ColorRgba NoteColor;
  // The fill of the series shape; none: not filled.
  std::optional<geometry::ColorRgba> Fill;
  // The text colour of the series; for a limit line the limit's colour.
  geometry::ColorRgba ValueTextColor;
  std::shared_ptr<const geometry::Pen> SecondaryPen;
  // The outline of the series shape; none: not outlined.
  std::shared_ptr<const geometry::Pen> Stroke;
  // The first marker text, the marker note (drawn in the note colour) and the second marker text.
  MarkerText LabelText;
  MarkerText NoteText;
  MarkerText SecondLabelText;
  // Handed unchanged to the diagram part builder.
  bool PartOption = false;
  // Point marks and value labels of the series are drawn only when set.
  bool ShowMarks = true;
  // The label style of the series' texts; EmptyPart() in a new style.
  geometry::TextLabelStyle Label;

  // The defaults above.
  ResultStyle();

  // A new default label style on every read (DefaultLabel), so the record never changes through
  // it. Neither takes part in equality.
  [[nodiscard]] geometry::TextLabelStyle LabelTemplate() const { return DefaultLabel(); }
  // On the theme's label background (the brand blue), the entry style's text colour, the theme's
  // 12-point font, paddings 8 across and 1 down, corner radius 5.
  [[nodiscard]] geometry::TextLabelStyle DefaultLabel() const;

  // Every member zero or none but the text colour (the default control style's foreground) and
  // the font (the theme's 12-point font).
  [[nodiscard]] static geometry::TextLabelStyle EmptyPart();

  // The style of a series drawn with a section's line colour and width: the theme's half-width
  // pen as its secondary pen, a new default pen of that colour and width as its stroke, the
  // theme's text colour, and EmptyPart() as its label.
  [[nodiscard]] static ResultStyle Create(const geometry::ColorRgba& lineColor, double lineWidth);

  // A new dashed pen of the colour: width 0.5, dash style 1, pattern five on, five off.
  [[nodiscard]] static std::shared_ptr<geometry::Pen> CreateLimitPen(const geometry::ColorRgba& color);

  // Every stored member in declaration order: pens by colour, width, codes and dash pattern, label
  // styles by value (a solid background by its colour), marker texts as above.
  friend bool operator==(const ResultStyle& a, const ResultStyle& b);

  // "ResultStyle { DrawArrows = false, ... }": every member, the computed ones included.
  [[nodiscard]] std::string ToString() const;
};

}  // namespace ui::results
