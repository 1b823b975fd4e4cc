// The value labels of a result diagram part: an accepted label, the working items of a candidate
// point label and group label, and what the group labels of one part are built with.
//
// Labels and items are diagram items of geometry::DiagramHelpers: their key is the text and their
// vector the anchor, so "the same text" and "less than 1 apart in x" are its SameKey and IsNear.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/TextLabel.h"
#include "numeric/DoubleVector.h"
#include "numeric/UnitKey.h"
#include "numeric/UnitPreferences.h"
#include "services/core/TextRecord.h"

namespace geometry {
class IDrawingTarget;
}
namespace ui::symbols {
class RecentBoxes;
}

namespace ui::sketch {

// One accepted label.
struct DiagramLabel {
  std::string Text;
  // The label's box: its text measured in the style's font, plus the paddings.
  geometry::Box2D Box;
  // The diagram point the label belongs to.
  numeric::DoubleVector Anchor;
  geometry::TextLabelStyle Style;
  // A position label: drawn once per distinct text, with a vertical tick.
  bool ByPosition = false;
  // The box lies above the anchor (point labels).
  bool Above = false;

  [[nodiscard]] std::string_view Key() const { return Text; }
  [[nodiscard]] const numeric::DoubleVector& Vector() const { return Anchor; }
};

// The texts of position labels drawn so far in one drawing pass of a figure, shared by the group
// labels and the callouts of all its parts.
using DrawnTexts = std::unordered_set<std::string>;

// The point labels of a part: those of the figure's first point sequence, then of its second.
using PointLabels = std::pair<std::vector<DiagramLabel>, std::vector<DiagramLabel>>;

// A candidate label: its text, the diagram point it belongs to, its measured size and the left
// edge of its box. The two kinds differ only in which labels they repeat.
struct LabelItem {
  std::string Text;
  numeric::DoubleVector Anchor;
  numeric::DoubleVector Size;
  double X = 0.0;

  [[nodiscard]] std::string_view Key() const { return Text; }
  [[nodiscard]] const numeric::DoubleVector& Vector() const { return Anchor; }
  // The box's top: anchor y − height above the anchor, else anchor y.
  [[nodiscard]] double Top(bool above) const;
  // The box (X, y, width, height).
  [[nodiscard]] geometry::Box2D BoxAt(double y) const;
};

// A candidate point label.
struct PointLabelItem : LabelItem {
  // The same text and anchors less than 1 apart in x.
  [[nodiscard]] bool Matches(const DiagramLabel& label) const;
};

// A candidate group label.
struct GroupLabelItem : LabelItem {
  // The same text, wherever it stands.
  [[nodiscard]] bool Matches(const DiagramLabel& label) const;
};

// What the labels of one placed part are built with. The target and the recent boxes are not
// owned: they must outlive the building (the point labels use no recent boxes).
struct DiagramLabelContext {
  // When set, values are labelled at |value| × factor.
  std::optional<double> ValueFactor;
  // The data point that maps to the box's lower left corner, and the scales from data to points.
  double OriginX = 0.0;
  double OriginY = 0.0;
  double WidthScale = 0.0;
  double HeightScale = 0.0;
  numeric::DoubleVector BoxPosition;
  numeric::DoubleVector BoxSize;
  // Zero values get a label of their position.
  bool LabelZeroPositions = false;
  // The SI units of positions and of the part's values, the part's kind tag, the user's units and
  // the number format of value texts.
  numeric::UnitKey LengthUnit;
  numeric::UnitKey ValueUnit;
  std::string_view KindTag;
  numeric::UnitPreferences Units;
  services::TextRecord NumberFormat;
  // Values are drawn with the opposite sign.
  bool Negate = false;
  geometry::IDrawingTarget* Target = nullptr;
  geometry::TextLabelStyle LabelStyle;
  symbols::RecentBoxes* Boxes = nullptr;

  // The diagram point of a data point (px, py): ((px, py) − origin) × scales + (box x, box bottom).
  [[nodiscard]] numeric::DoubleVector AnchorOf(double px, double py) const;
};

}  // namespace ui::sketch
