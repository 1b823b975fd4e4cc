// The distance measure of the sketch.
#include <memory>
#include <string>

#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/LabelLayout.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/drawing/TextLabel.h"
#include "numeric/Quantity.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "services/core/NumberText.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/framework/theme/Theme.h"
#include "ui/sketch/frame/SketchLayout.h"
#include "ui/sketch/frame/SketchPalette.h"
#include "ui/sketch/frame/SketchParts.h"

namespace ui::sketch {

using numeric::DoubleVector;

namespace {

constexpr double kDistanceLineWidth = 2.0;
constexpr int kDistanceLabelAlpha = 204;

// The end's point: its node's current position when it is attached to one.
const engine::records::QuantityTriple& EndPoint(const engine::records::DrawAnchor& end, const NodeTable& nodes) {
  // An attached end ignores its own stored point, so the measure follows the node when it moves.
  // The result is a reference, so the anchor and the node table must outlive its use.
  return end.Node ? SketchTables::EndNode(nodes, end.Node).Position : end.Point;
}

}  // namespace

geometry::TextLabelStyle SketchParts::DistanceLabelStyle(const framework::ControlStyle& style, bool attachedEnd,
                                                         const DoubleVector& direction) {
  geometry::TextLabelStyle label;
  label.Background = std::make_shared<geometry::SolidBrush>(style.Background.WithAlpha(kDistanceLabelAlpha));
  // The text colour tells whether the measure's end is attached to a node.
  label.TextColor = attachedEnd ? SketchPalette::AccentStrong() : SketchPalette::AmberStrong();
  label.Font = framework::Theme::Current()->Font14();
  label.HorizontalAlign = 1;
  label.VerticalAlign = 1;
  label.InsetX = 8.0;
  label.InsetY = 1.0;
  label.CornerRadius = 5.0;
  label.Direction = direction;
  return label;
}

void SketchParts::DrawDistance(geometry::IDrawingTarget& target, const Measure* measure,
                               const numeric::TransformMatrix& transform, const framework::ControlStyle& style,
                               const NodeTable& nodes, const UnitContext& units) {
  // A missing record is a caller's error, whereas a record with an open end is an ordinary state
  // in which there is nothing to draw yet.
  if (measure == nullptr) throw services::NullReferenceError("the sketch has no measure record");
  if (!measure->From || !measure->To) return;
  const engine::records::QuantityTriple& from = EndPoint(*measure->From, nodes);
  const engine::records::QuantityTriple& to = EndPoint(*measure->To, nodes);
  // The view points serve only the line and the label; the distance below is taken from the model
  // points.
  const DoubleVector f = SketchLayout::PointToView(transform, from);
  const DoubleVector t = SketchLayout::PointToView(transform, to);
  geometry::Pen pen(geometry::ColorRgba::Accent(), kDistanceLineWidth);
  SketchPalette::MakeDashed(pen);
  geometry::DrawingTargetExtensions::DrawLine(target, &pen, f.X(), f.Y(), t.X(), t.Y());

  // Measured between the untransformed points, so zooming or panning the view does not change the
  // number. Ends at 0, 0, 0 and 3, 4, 0 read as 5 metres.
  const double metres = (to.ToDoubleVector() - from.ToDoubleVector()).Length();
  // The value is stated in metres first; the project's units then only choose how it is displayed.
  const numeric::Quantity distance = numeric::Quantity::Of(numeric::UnitDefinitions::Metre().Key, metres)
                                         .WithPreferredDisplayUnit(numeric::QuantityKindTags::Length, units.Units);
  const std::string text = services::NumberText::FormatQuantityValue(distance, units.Format(), false, true, true,
                                                                     std::nullopt, true);
  // Only the To end decides the colour, even if From is attached to a node. The direction is the
  // line's direction in the view, not in the model.
  const geometry::TextLabelStyle label = DistanceLabelStyle(style, measure->To->Node.has_value(), t - f);
  // The size is measured with the same style the label is drawn with, so a style change must come
  // before this line. Ends at 100, 50 and 300, 150 put the label at 200, 100.
  const DoubleVector size = geometry::TextLabelStyle::MeasurePadded(target, text, label);
  geometry::TextLabel::Draw(target, text, (f + t) * 0.5, label, size);
}

}  // namespace ui::sketch
