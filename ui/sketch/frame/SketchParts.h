// SketchParts: the drawing operations of the calculation sketch that are not members: the grid
// and its axis labels, the read-outs of a measured, dragged or selected point, the node support
// symbols and member end markers, and the force and moment symbols of the node results.
//
// Every operation draws into an IDrawingTarget in view points (y down) and keeps nothing between
// calls; model points go through SketchLayout::ToView. Lengths such as arrow lengths, label
// offsets and gaps are in view units and do not change with the zoom. The operations need the
// current theme (services::NullReferenceError without one); a record they need that is absent is
// a services::NullReferenceError too, and an id missing from a table where the drawing cannot do
// without the node is std::out_of_range. Quantities are written with the unit context the caller
// passes (the user's unit preferences and number format of the project).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/records/PointValues.h"
#include "engine/records/ProjectDocument.h"
#include "geometry/values/ColorRgba.h"
#include "numeric/DoubleVector.h"
#include "numeric/TransformMatrix.h"
#include "ui/results/curves/NumberFormatContext.h"
#include "ui/sketch/frame/SketchState.h"

namespace geometry {
class Box2D;
class FontSpec;
class IDrawingTarget;
class Pen;
struct TextLabelStyle;
}  // namespace geometry

namespace ui::framework {
struct ControlStyle;
}

namespace numeric {
class Quantity;
}

namespace ui::sketch {

// The unit context of the sketch's texts: the user's unit preferences and the project's number
// format (made from the project's settings by the screens' design services).
using UnitContext = results::NumberFormatContext;

// The fixed texts of the read-outs.
struct SketchTexts {
  // Around the stored-unit form of a coordinate shown beside the user's unit: before it and after
  // it on the y labels ("(1.5 m) 4.9213 ft"), after the user's form on the x labels
  // ("4.9213 ft (1.5 m)").
  static constexpr std::string_view kFirstYText = "(";
  static constexpr std::string_view kSecondYText = ") ";
  static constexpr std::string_view kFirstXText = " (";
  static constexpr std::string_view kSecondXText = ")";
  // Before the selected node's two readings, its x and y.
  static constexpr std::string_view kFirstReadingPrefix = "x = ";
  static constexpr std::string_view kSecondReadingPrefix = "y = ";
};

// How a member end is joined: 0 rigidly, any other code through a hinge.
using JointCode = std::uint8_t;

struct SketchParts {
  // --- Grid and axis labels ---

  // The grid (major and minor lines strictly inside the view box, then the two axes through the
  // model origin across the whole box) in colour g; returns the minor spacing in the user's unit
  // (the major step in that unit over the minor count). When the view has no grid (a transform
  // without a finite inverse) only the axes are drawn, where they are finite, and
  // `previousMinorSpacing` is returned.
  static double DrawGrid(geometry::IDrawingTarget& target, const SketchModel& model,
                         const numeric::TransformMatrix& transform, const geometry::Box2D& viewBox,
                         const geometry::ColorRgba& color, double previousMinorSpacing);
  // The values of the grid lines: along the bottom (turned a quarter turn, reading upward) and
  // along the right edge, majors in `color` with the unit symbol, minors at half alpha without it,
  // leaving the last 44 points of either edge free and keeping `bottomInset` clear at the bottom.
  static void DrawGridLabels(geometry::IDrawingTarget& target, const SketchModel& model,
                             const numeric::TransformMatrix& transform, const geometry::Box2D& viewBox,
                             const geometry::ColorRgba& color, double bottomInset);
  // 5: a third of the row third.
  [[nodiscard]] static double LabelGap();
  // The theme's 12-point font.
  [[nodiscard]] static geometry::FontSpec LabelFont();

  // --- Read-outs ---

  // The measure's end (at its node's current position when it is attached to one): a disc of
  // diameter 44 in the accent colour (attached) or amber (free), and its crosshair. Nothing
  // without an end. Needs the measure record.
  static void DrawMeasureReadout(geometry::IDrawingTarget& target, const numeric::TransformMatrix& transform,
                                 const geometry::Box2D& viewBox,
                                 const SketchEditContext& context, const NodeTable& nodes, double topInset,
                                 double bottomInset, const UnitContext& units);
  // The crosshair of the dragged node, else of the selected node or member end; nothing when none
  // is found in the table (or it is an empty node). Needs the touch record, and the selection
  // record when no node is dragged.
  static void DrawFocusReadout(geometry::IDrawingTarget& target, const numeric::TransformMatrix& transform,
                               const SketchEditContext& context,
                               const NodeTable& nodes, const geometry::Box2D& viewBox, double topInset,
                               double bottomInset, const UnitContext& units);
  // A thin amber line from the dragged node (or the measure end's node) to the node under the
  // finger. Nothing without a touch record or without either node id.
  static void DrawTouchLine(geometry::IDrawingTarget& target, const numeric::TransformMatrix& transform,
                            const SketchEditContext& context, const NodeTable& nodes);
  // Two faint lines through P across the box and the point's coordinates along them: y left and
  // right of P (at most 176 away, at least 5 inside the box), x below and above P, turned.
  static void DrawCrosshair(geometry::IDrawingTarget& target, const geometry::Box2D& box,
                            const engine::records::QuantityTriple& point, const UnitContext& units,
                            double topInset, double bottomInset, const geometry::ColorRgba& color,
                            const numeric::DoubleVector& p);
  // The coordinate in the user's length unit and, when its own display unit writes it otherwise,
  // in that unit too.
  [[nodiscard]] static std::pair<std::string, std::optional<std::string>> CoordinateTexts(
      const numeric::Quantity& q, const UnitContext& units);

  // The distance measure: a dashed line in the accent colour between its two ends (an attached
  // end at its node's current position) and, at the line's middle and turned along it, the
  // distance in the user's length unit on a rounded label of the page colour. Nothing unless both
  // ends are set. Needs the measure record; std::out_of_range for an end whose node is not in the
  // table.
  static void DrawDistance(geometry::IDrawingTarget& target, const Measure* measure,
                           const numeric::TransformMatrix& transform, const framework::ControlStyle& style,
                           const NodeTable& nodes, const UnitContext& units);
  // The distance label's style: the page colour at alpha 204 behind text in the accent colour
  // (the measure's end on a node) or amber (a free end), the 14-point font, centred, padding 8
  // by 1, corner 5, along the direction.
  [[nodiscard]] static geometry::TextLabelStyle DistanceLabelStyle(const framework::ControlStyle& style,
                                                                   bool attachedEnd,
                                                                   const numeric::DoubleVector& direction);

  // --- Node support symbols and member end markers ---

  // Every node's support symbol in its node style (by the selection and the touch records), the
  // colours' alpha multiplied by alphaFactor; the outlines only in the second pass.
  static void DrawNodeSymbols(geometry::IDrawingTarget& target, const SketchModel& model,
                              const numeric::TransformMatrix& transform,
                              const engine::records::EditorSelection* selection,
                              const engine::records::EditorTouchState* touch, bool secondPass, double alphaFactor);
  // One node: the fixed freedoms as a rounded square (x and y), two bars (x or y alone) or
  // nothing, and a centre mark that is square with a fixed rotation and round without.
  static void DrawNodeSymbol(geometry::IDrawingTarget& target, const numeric::TransformMatrix& transform,
                             const engine::records::SketchNode& node, const geometry::ColorRgba& fill,
                             const geometry::ColorRgba& mark, const std::optional<geometry::ColorRgba>& outline);
  static void DrawRoundedMarker(geometry::IDrawingTarget& target, const geometry::ColorRgba& fill,
                                const std::optional<geometry::ColorRgba>& outline, const geometry::Box2D& box,
                                double corner);
  static void DrawDiscMarker(geometry::IDrawingTarget& target, const geometry::ColorRgba& fill,
                             const std::optional<geometry::ColorRgba>& outline, const geometry::Box2D& box);
  static void DrawXBars(geometry::IDrawingTarget& target, const geometry::ColorRgba& fill,
                        const std::optional<geometry::ColorRgba>& outline, const numeric::DoubleVector& p, double s,
                        double corner);
  static void DrawYBars(geometry::IDrawingTarget& target, const geometry::ColorRgba& fill,
                        const std::optional<geometry::ColorRgba>& outline, const numeric::DoubleVector& p, double s,
                        double corner);
  // The marker of the member end at P (Q the other end), turned along the member: a disc with a
  // dot for a hinge, a rounded square with four corner dots for a rigid joint; amber when
  // highlighted.
  static void DrawMemberEndMarker(geometry::IDrawingTarget& target, const numeric::DoubleVector& p,
                                  const numeric::DoubleVector& q, JointCode joint, bool highlightA, bool highlightB,
                                  const numeric::TransformMatrix& transform);

  // --- Member lines ---

  // Every member's straight line from its start to its end node (width 2, alpha 204): grey, or
  // amber for the selected member, amber dashed for a member that touches the selected node or
  // shares a node with the selected member (grey for the rest while something is selected); then
  // its two end markers, highlighted where the selection record names that member end. An absent
  // selection record is an empty selection. std::out_of_range for a member end whose node is not
  // in the model.
  static void DrawMemberLines(geometry::IDrawingTarget& target, const SketchModel& model,
                              const numeric::TransformMatrix& transform,
                              const engine::records::EditorSelection* selection,
                              const std::optional<std::string>& selectedMemberId);
  // --- Member result diagrams ---

  // The result diagram of the kind (0 axial force, 1 moment, 2 shear) along every member of the
  // state's member scenes that has a result, in scene order (MemberDiagrams::Draw). With
  // useCommonRange every diagram spans the smallest to the largest value of all members' series
  // of that kind, else each its own. std::out_of_range for another kind, before anything is
  // drawn.
  static void DrawResultDiagrams(geometry::IDrawingTarget& target, const SketchState& state,
                                 const MemberPoints& memberPoints, const DeflectionTable& deflections,
                                 std::int32_t resultKind, bool useCommonRange,
                                 const std::optional<std::string>& selectedMemberId, const UnitContext& units);

  // Turns the target's drawing so that `pivot` of what follows lands on `anchor` and its x axis
  // points at `angle` below the view's x axis: translate to the anchor, rotate by -angle,
  // translate back by the pivot. Both points need two components.
  static void RotateAbout(geometry::IDrawingTarget& target, const numeric::DoubleVector& anchor,
                          const numeric::DoubleVector& pivot, double angle);

  // --- Node forces and moments ---

  // The readings of the selected node (unless a member is selected) and every node's force and
  // moment symbols from the result table. Needs the selection record.
  static void DrawNodeForces(geometry::IDrawingTarget& target, const SketchModel& model,
                             const numeric::TransformMatrix& transform,
                             const engine::records::EditorSelection* selection, const NodeResultTable& results,
                             const UnitContext& units);
  // An arrow 44 long with its head at P pointing along +x (a positive or +0 force) or -x (a
  // negative or -0 force), labelled with the force's magnitude beyond its tail. Nothing for an
  // absent force. DrawForceY does the same along model +y (up the screen).
  static void DrawForce(geometry::IDrawingTarget& target, const std::optional<numeric::Quantity>& value,
                        const numeric::DoubleVector& p, const geometry::Pen& pen, const UnitContext& units);
  static void DrawForceY(geometry::IDrawingTarget& target, const std::optional<numeric::Quantity>& value,
                         const numeric::DoubleVector& p, const geometry::Pen& pen, const UnitContext& units);
  // Two opposite arc arrows of radius 30.8 about P, turning with the moment's sign, labelled with
  // its magnitude up and to the left of P.
  static void DrawMoment(geometry::IDrawingTarget& target, const std::optional<numeric::Quantity>& value,
                         const numeric::DoubleVector& p, const geometry::Pen& pen, const UnitContext& units);
  // The theme's default text colour.
  [[nodiscard]] static geometry::ColorRgba LabelColor();
};

}  // namespace ui::sketch
