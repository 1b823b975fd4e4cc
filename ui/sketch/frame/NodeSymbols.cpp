// SketchParts: the node support symbols and the member end markers.
#include <algorithm>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/theme/Theme.h"
#include "ui/sketch/frame/SketchLayout.h"
#include "ui/sketch/frame/SketchPalette.h"
#include "ui/sketch/frame/SketchParts.h"

namespace ui::sketch {

using geometry::Box2D;
using geometry::ColorRgba;
using numeric::DoubleVector;

namespace {

// The stroke of every outline of the node and end symbols.
constexpr double kOutlineWidth = 1.0;

// Fills without a stroke; it serves both as the base of DrawDiscMarker and for the small dots of
// the member end markers.
void FillDisc(geometry::IDrawingTarget& target, const ColorRgba& fill, const Box2D& box) {
  const geometry::SolidBrush brush(fill);
  geometry::DrawingTargetExtensions::DrawBoxVariant3(target, &brush, box);
}

}  // namespace

// The fill goes down first and the stroke over it, so the outline keeps its full width. Without an
// outline only the fill is drawn.
void SketchParts::DrawRoundedMarker(geometry::IDrawingTarget& target, const ColorRgba& fill,
                                    const std::optional<ColorRgba>& outline, const Box2D& box, double corner) {
  const geometry::SolidBrush brush(fill);
  geometry::DrawingTargetExtensions::DrawBox(target, &brush, box, corner);
  if (outline) {
    const geometry::Pen pen(*outline, kOutlineWidth);
    geometry::DrawingTargetExtensions::DrawBoxVariant2(target, &pen, box, corner);
  }
}

void SketchParts::DrawDiscMarker(geometry::IDrawingTarget& target, const ColorRgba& fill,
                                 const std::optional<ColorRgba>& outline, const Box2D& box) {
  FillDisc(target, fill, box);
  if (outline) {
    const geometry::Pen pen(*outline, kOutlineWidth);
    geometry::DrawingTargetExtensions::DrawBoxWithPen(target, &pen, box);
  }
}

// The positions come from SketchLayout; each bar is filled and outlined on its own, so where bars
// overlap a later one covers the outline of an earlier one.
void SketchParts::DrawXBars(geometry::IDrawingTarget& target, const ColorRgba& fill,
                            const std::optional<ColorRgba>& outline, const DoubleVector& p, double s, double corner) {
  for (const Box2D& bar : SketchLayout::XBarBoxes(p, s)) DrawRoundedMarker(target, fill, outline, bar, corner);
}

void SketchParts::DrawYBars(geometry::IDrawingTarget& target, const ColorRgba& fill,
                            const std::optional<ColorRgba>& outline, const DoubleVector& p, double s, double corner) {
  for (const Box2D& bar : SketchLayout::YBarBoxes(p, s)) DrawRoundedMarker(target, fill, outline, bar, corner);
}

// Works in two layers: a body that shows which of the two directions are held, then a centre mark
// that shows whether the rotation is held. The outline is optional, and mark is used only for a
// node held in both directions when no outline is given.
void SketchParts::DrawNodeSymbol(geometry::IDrawingTarget& target, const numeric::TransformMatrix& transform,
                                 const engine::records::SketchNode& node, const ColorRgba& fill, const ColorRgba& mark,
                                 const std::optional<ColorRgba>& outline) {
  const bool fixX = node.Flag1;
  const bool fixY = node.Flag2;
  const bool fixRotation = node.Flag3;
  const DoubleVector p = SketchLayout::PointToView(transform, node.Position);
  const double s = SketchLayout::NodeSymbolSize(transform);
  // A sketch zoomed far out (a large frame fitted to a phone) makes symbols under 4 points: the
  // centre mark shrinks to nothing rather than to a negative size and corner, which the canvas
  // refuses, taking the rest of the sketch with it.
  const double k = std::max(0.0, s / 4.0 - 1.0);
  // The corner follows the centre mark and stops at 5. A symbol size of 40 gives k = 9 and a
  // corner of 2.7; a size of 80 gives k = 19, where 5.7 is cut to 5.
  const double w = std::min(0.3 * k, 5.0);

  // Both directions held give one box, and a single one gives its bars. With neither held there is
  // no body, and the centre mark alone stands for the node.
  if (fixX && fixY) {
    DrawRoundedMarker(target, fill, outline, Box2D::AroundPoint(p, s / 2.0), w);
  } else if (fixY) {
    DrawYBars(target, fill, outline, p, s, w);
  } else if (fixX) {
    DrawXBars(target, fill, outline, p, s, w);
  }

  // Drawn after the body so that it stays visible on top of it.
  const Box2D m = Box2D::AroundPoint(p, k);
  if (fixX && fixY) {
    // The box body already covers the centre with the fill colour, so the mark is only stroked
    // here. Without an outline the stroke takes the mark colour, which keeps the rotation
    // readable.
    const geometry::Pen pen(outline.value_or(mark), kOutlineWidth);
    if (fixRotation) {
      geometry::DrawingTargetExtensions::DrawBoxVariant2(target, &pen, m, w);
    } else {
      geometry::DrawingTargetExtensions::DrawBoxWithPen(target, &pen, m);
    }
  } else if (fixRotation) {
    DrawRoundedMarker(target, fill, outline, m, w);
  } else {
    DrawDiscMarker(target, fill, outline, m);
  }
}

// All three records are checked before the loop, so a missing one throws before any symbol is
// drawn.
void SketchParts::DrawNodeSymbols(geometry::IDrawingTarget& target, const SketchModel& model,
                                  const numeric::TransformMatrix& transform,
                                  const engine::records::EditorSelection* selection,
                                  const engine::records::EditorTouchState* touch, bool secondPass,
                                  double alphaFactor) {
  if (!model.Project) throw services::NullReferenceError("the sketch model has no project");
  if (selection == nullptr) throw services::NullReferenceError("the sketch has no selection record");
  if (touch == nullptr) throw services::NullReferenceError("the sketch has no touch record");
  for (const auto& node : *model.Project->Nodes) {
    const NodeMarks marks{node.Id == touch->PrimaryId, node.Id == touch->TargetId, node.Id == selection->SubjectId,
                          node.Id == selection->PendingId};
    const NodeStyle style = SketchPalette::NodeStyleFor(marks, framework::Theme::Current()->DefaultStyle().Background);
    // Outside the second pass the outline is withheld, and in the second pass the style may still
    // have none. The alpha factor scales the body and base colours but leaves the outline as the
    // palette gives it.
    const std::optional<ColorRgba> outline = secondPass ? style.Outline : std::nullopt;
    DrawNodeSymbol(target, transform, node, style.Body.MultiplyAlpha(alphaFactor),
                   style.Base.MultiplyAlpha(alphaFactor), outline);
  }
}

// Here p is the end the marker belongs to and q the far end, which only supplies the direction and
// length. Highlight A wins over B when both are set, for the fill and the outline alike.
void SketchParts::DrawMemberEndMarker(geometry::IDrawingTarget& target, const DoubleVector& p, const DoubleVector& q,
                                      JointCode joint, bool highlightA, bool highlightB,
                                      const numeric::TransformMatrix& transform) {
  const ColorRgba fill = highlightA   ? SketchPalette::AmberFaint()
                         : highlightB ? SketchPalette::AmberFill()
                                      : SketchPalette::SlateFill();
  const ColorRgba outline = highlightA   ? SketchPalette::AmberFaint()
                            : highlightB ? SketchPalette::AmberEdge()
                                         : SketchPalette::SlateEdge();
  const ColorRgba dots = SketchPalette::ShadowFill();

  const DoubleVector d = q.To2D() - p.To2D();
  const double length = d.Length();
  // A member whose ends coincide has no direction, and dividing by its length would give NaN
  // components. The zero vector keeps the marker's centre at p, and both length shares, 0.15 and
  // 0.3, come to 0.
  const DoubleVector u = length > 0.0 ? d / length : DoubleVector::Zero2();
  // The symbol size first: a NaN size wins over the member's share (std::min keeps its first
  // argument when the comparison fails).
  const double s = std::min(SketchLayout::SymbolSize(transform, 0.1), 0.15 * length);
  // Dots scale with the marker: a member 100 long caps s at 15, which makes c 3.
  const double c = s / 5.0;
  const double o = std::min(SketchLayout::SymbolSize(transform, 0.2), 0.3 * length);
  // The distance is capped at 0.3 of the length, so the two markers of a member keep apart: on a
  // length of 100 their centres lie no further in than 30 and 70.
  const DoubleVector m = p.To2D() + u * o;

  // Turns the target about m, so everything up to RestoreState can be laid out as if the member
  // were horizontal. An early return added in between would have to restore the state as well.
  target.SaveState();
  target.Translate(m.X(), m.Y());
  target.Rotate(u.Angle());
  target.Translate(-m.X(), -m.Y());
  const Box2D b = Box2D::AroundPoint(m, s);
  // A nonzero code gives a disc with one dot in its centre; zero gives a rounded box with four
  // dots.
  if (joint != 0) {
    DrawDiscMarker(target, fill, outline, b);
    FillDisc(target, dots, Box2D::AroundPoint(m, c));
  } else {
    const geometry::SolidBrush brush(fill);
    geometry::DrawingTargetExtensions::DrawBox(target, &brush, b, c);
    const geometry::Pen pen(outline, kOutlineWidth);
    geometry::DrawingTargetExtensions::DrawBoxVariant2(target, &pen, b, c);
    // The dots sit half of s from the centre along both axes: with s = 15 they are at 7.5 either
    // way. They are drawn last so that the box's fill and stroke do not cover them, and they turn
    // with the member.
    const double h = s / 2.0;
    const double corners[4][2] = {{-h, -h}, {-h, h}, {h, -h}, {h, h}};
    for (const auto& corner : corners) {
      FillDisc(target, dots, Box2D::AroundPoint(m + DoubleVector::CreateXY(corner[0], corner[1]), c));
    }
  }
  target.RestoreState();
}

}  // namespace ui::sketch
