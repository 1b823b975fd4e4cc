// SketchParts: the read-outs of the measured, dragged or selected point and the touch line.
#include <algorithm>
#include <numbers>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "numeric/Quantity.h"
#include "numeric/QuantityKindTags.h"
#include "services/core/NumberText.h"
#include "services/guard/Exceptions.h"
#include "ui/sketch/frame/SketchLayout.h"
#include "ui/sketch/frame/SketchPalette.h"
#include "ui/sketch/frame/SketchParts.h"

namespace ui::sketch {

using engine::records::QuantityTriple;
using numeric::DoubleVector;

namespace {

// The coordinate labels stand this far from the point along their line at most.
constexpr double kReadoutReach = 176.0;
// The highlight of the measure's end: a disc of twice this radius.
constexpr double kMeasureDiscRadius = 22.0;
// The alpha of the crosshair's lines.
constexpr int kCrosshairAlpha = 76;

// Checks one of the edit context's shared records and returns a reference into it without taking a
// share of its own, so the caller's context has to outlive the reference. An empty pointer ends
// the drawing with an error that names the record through what.
template <class T>
const T& RequireRecord(const std::shared_ptr<const T>& record, const char* what) {
  if (!record) throw services::NullReferenceError(std::string("the sketch has no ") + what + " record");
  return *record;
}

// The coordinate's texts joined: the user's form alone, or with the stored-unit form added.
std::string JoinedYText(const std::pair<std::string, std::optional<std::string>>& texts) {
  if (!texts.second) return texts.first;
  std::string text(SketchTexts::kFirstYText);
  text += *texts.second;
  text += SketchTexts::kSecondYText;
  text += texts.first;
  return text;
}

// Takes the same pair as JoinedYText but joins it the other way round: here the preferred form
// comes first and the stored-unit form follows between the two x separators, while the y text
// opens with the stored-unit form.
std::string JoinedXText(const std::pair<std::string, std::optional<std::string>>& texts) {
  if (!texts.second) return texts.first;
  std::string text = texts.first;
  text += SketchTexts::kFirstXText;
  text += *texts.second;
  text += SketchTexts::kSecondXText;
  return text;
}

// The x coordinate written along the vertical line through x, turned a quarter turn about its
// anchor: from the anchor toward the point (Start) or ending at the anchor (End).
void DrawVerticalCoordinate(geometry::IDrawingTarget& target, geometry::TextAlignment alignment,
                            const std::string& text, const geometry::FontSpec& font,
                            const geometry::SolidBrush& brush, double x, double y) {
  target.SaveState();
  target.Translate(x, y);
  target.Rotate(-std::numbers::pi / 2.0);
  // Moves the anchor back to the origin before the turn, so the anchor itself stays put. A spot 10
  // to the right of it, (x + 10, y), becomes (10, 0), turns to (0, -10) and lands at (x, y - 10),
  // so the text runs upward on a view whose y grows downward.
  target.Translate(-x, -y);
  geometry::DrawingTargetExtensions::DrawTextAligned(target, text, font, &brush, x, y, alignment);
  // Ends the turn. DrawCrosshair draws two vertical labels in a row, and without this the second
  // would be turned on top of the first.
  target.RestoreState();
}

}  // namespace

// Formats the quantity twice with the same format, once as it is stored and once in the preferred
// length unit. The preferred text is always first; the second entry is filled only when the stored
// form reads differently, and its absence tells JoinedYText and JoinedXText to write a single
// value.
std::pair<std::string, std::optional<std::string>> SketchParts::CoordinateTexts(const numeric::Quantity& q,
                                                                                 const UnitContext& units) {
  const services::TextRecord format = units.Format();
  std::string own = services::NumberText::FormatQuantityValue(q, format, false, true, true, std::nullopt, true);
  std::string preferred = services::NumberText::FormatQuantityValue(
      q.WithPreferredDisplayUnit(numeric::QuantityKindTags::Length, units.Units), format, false, true, true,
      std::nullopt, true);
  // The finished texts are compared, not the units, so a value that reads the same both ways is
  // shown once. The comparison has to come before the moves, which empty the strings.
  if (own == preferred) return {std::move(preferred), std::nullopt};
  return {std::move(preferred), std::move(own)};
}

// The same point comes in twice: p places the lines and labels in the view, and point supplies the
// coordinate values that are written. The caller must derive p from point, or the labels would
// describe another place.
void SketchParts::DrawCrosshair(geometry::IDrawingTarget& target, const geometry::Box2D& box,
                                const QuantityTriple& point, const UnitContext& units, double topInset,
                                double bottomInset, const geometry::ColorRgba& color, const DoubleVector& p) {
  const double gap = LabelGap();
  const geometry::FontSpec font = LabelFont();
  const geometry::SolidBrush brush(color);
  const auto pen = geometry::Pen::Create(color.WithAlpha(kCrosshairAlpha));
  target.DrawLine(pen.get(), box.Left(), p.Y(), box.Right(), p.Y());
  target.DrawLine(pen.get(), p.X(), box.Top(), p.X(), box.Bottom());

  // The point's offset first: a NaN point stays NaN (std::max and std::min keep their first
  // argument when the comparison fails) rather than snapping to an edge.
  const std::string yText = JoinedYText(CoordinateTexts(point.Y, units));
  // With the box's left edge at 0 and p.X() at 500 the label starts at 324; at p.X() 100 the
  // offset would be -76, so the label starts one gap inside the edge instead. The right-hand label
  // mirrors this.
  target.DrawText(yText, font, &brush, std::max(p.X() - kReadoutReach, box.Left() + gap), p.Y());
  geometry::DrawingTargetExtensions::DrawTextRight(target, yText, font, &brush,
                                                   std::min(p.X() + kReadoutReach, box.Right() - gap), p.Y());

  const std::string xText = JoinedXText(CoordinateTexts(point.X, units));
  // The lower label starts 176 below the point and runs up toward it: p.Y() 300 gives 476. Near
  // the bottom the anchor stops above the gap and the bottom inset, which keeps that strip free.
  DrawVerticalCoordinate(target, geometry::TextAlignment::Start, xText, font, brush, p.X(),
                         std::min(box.Bottom() - gap - bottomInset, p.Y() + kReadoutReach));
  // The upper label ends 176 above the point, at 124 for p.Y() 300, but no higher than the top
  // inset.
  DrawVerticalCoordinate(target, geometry::TextAlignment::End, xText, font, brush, p.X(),
                         std::max(box.Top() + topInset, p.Y() - kReadoutReach));
}

void SketchParts::DrawMeasureReadout(geometry::IDrawingTarget& target, const numeric::TransformMatrix& transform,
                                     const geometry::Box2D& viewBox, const SketchEditContext& context,
                                     const NodeTable& nodes, double topInset, double bottomInset,
                                     const UnitContext& units) {
  const Measure& measure = RequireRecord(context.Measure, "measure");
  if (!measure.To) return;
  const bool attached = measure.To->Node.has_value();
  // An attached end is read from the node table, so the read-out follows a moved node even if the
  // measure's own Point is older. An attached node that the table lacks makes at() throw
  // std::out_of_range.
  const QuantityTriple& point = attached ? nodes.at(measure.To->Node).Position : measure.To->Point;
  const DoubleVector p = SketchLayout::PointToView(transform, point);
  const geometry::ColorRgba color = attached ? SketchPalette::AccentStrong() : SketchPalette::AmberStrong();
  const geometry::SolidBrush disc(color);
  // The disc goes down first so that the crosshair's lines and texts lie over it.
  geometry::DrawingTargetExtensions::DrawBoxVariant3(target, &disc,
                                                     geometry::Box2D::AroundPoint(p, kMeasureDiscRadius));
  DrawCrosshair(target, viewBox, point, units, topInset, bottomInset, color, p);
}

// Takes the first id present in the order touch PrimaryId, touch SecondaryId, selection SubjectId,
// selection RelatedId, so a running touch edit wins over the selection. The selection record is
// required only when the touch names neither.
void SketchParts::DrawFocusReadout(geometry::IDrawingTarget& target, const numeric::TransformMatrix& transform,
                                   const SketchEditContext& context, const NodeTable& nodes,
                                   const geometry::Box2D& viewBox, double topInset, double bottomInset,
                                   const UnitContext& units) {
  const auto& touch = RequireRecord(context.Touch, "touch");
  std::optional<std::string> focus = touch.PrimaryId ? touch.PrimaryId : touch.SecondaryId;
  if (!focus) {
    const auto& selection = RequireRecord(context.Selection, "selection");
    focus = selection.SubjectId ? selection.SubjectId : selection.RelatedId;
  }
  if (!focus) return;
  const auto found = nodes.find(focus);
  // An id without a node, or a node equal to a default-made one, draws nothing here, whereas
  // DrawMeasureReadout throws for an unknown node.
  if (found == nodes.end() || found->second == engine::records::SketchNode{}) return;
  const QuantityTriple& point = found->second.Position;
  DrawCrosshair(target, viewBox, point, units, topInset, bottomInset, SketchPalette::AmberStrong(),
                SketchLayout::PointToView(transform, point));
}

void SketchParts::DrawTouchLine(geometry::IDrawingTarget& target, const numeric::TransformMatrix& transform,
                                const SketchEditContext& context, const NodeTable& nodes) {
  // Without a touch record no line is drawn, but the measure record must still be there, so a
  // context lacking both throws.
  if (!context.Touch) {
    (void)RequireRecord(context.Measure, "measure");
    return;
  }
  const auto& touch = *context.Touch;
  std::optional<std::string> start = touch.PrimaryId ? touch.PrimaryId : touch.SecondaryId;
  if (!start) {
    const Measure& measure = RequireRecord(context.Measure, "measure");
    // A free measure end has no Node, so start stays empty and the next test returns without
    // drawing.
    if (measure.To) start = measure.To->Node;
  }
  if (!start || !touch.TargetId) return;
  // Both ids must be in the table; at() throws std::out_of_range otherwise.
  const DoubleVector a = SketchLayout::PointToView(transform, nodes.at(start).Position);
  const DoubleVector b = SketchLayout::PointToView(transform, nodes.at(touch.TargetId).Position);
  const auto pen = geometry::Pen::Create(SketchPalette::Amber);
  geometry::DrawingTargetExtensions::DrawLine(target, pen.get(), a.X(), a.Y(), b.X(), b.Y());
}

}  // namespace ui::sketch
