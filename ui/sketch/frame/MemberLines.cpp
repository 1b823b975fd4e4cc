// SketchParts: the straight member lines with their end markers, and the turn that lays a
// member's drawings along it.
#include <memory>
#include <vector>

#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/theme/Theme.h"
#include "ui/sketch/frame/SketchEmphasis.h"
#include "ui/sketch/frame/SketchLayout.h"
#include "ui/sketch/frame/SketchPalette.h"
#include "ui/sketch/frame/SketchParts.h"

namespace ui::sketch {

using geometry::ColorRgba;
using numeric::DoubleVector;

namespace {

constexpr ColorRgba kMemberGrey{255, 128, 128, 128};
constexpr double kMemberLineWidth = 2.0;
// Replaces the alpha of whichever colour was picked, grey or amber; 204 of 255 is 80 percent
// opacity.
constexpr std::int32_t kMemberLineAlpha = 204;

// The order of the tests sets the priority. The selected member is solid amber, and is tested
// first so that it cannot come out dashed; members touching the selected node or sharing a node
// with the selected member are dashed amber; the rest, and all members when nothing is selected,
// stay grey.
geometry::Pen MemberLinePen(const SketchEmphasis& emphasis, const engine::records::SketchMember& member) {
  ColorRgba colour = kMemberGrey;
  bool dashed = false;
  if (!emphasis.NothingSelected()) {
    if (emphasis.IsSelectedMember(member)) {
      colour = SketchPalette::Amber;
    } else if (emphasis.TouchesSelectedNode(member) || emphasis.SharesNodeWithSelected(member)) {
      colour = SketchPalette::Amber;
      dashed = true;
    }
  }
  geometry::Pen pen(colour.WithAlpha(kMemberLineAlpha), kMemberLineWidth);
  if (dashed) SketchPalette::MakeDashed(pen);
  return pen;
}

}  // namespace

// Draws each member's line before its two end markers, so the markers lie on top of it. Members
// follow the project's order, and a later one covers an earlier one where they cross.
void SketchParts::DrawMemberLines(geometry::IDrawingTarget& target, const SketchModel& model,
                                  const numeric::TransformMatrix& transform,
                                  const engine::records::EditorSelection* selection,
                                  const std::optional<std::string>& selectedMemberId) {
  if (!model.Project) throw services::NullReferenceError("the sketch model has no project");
  const NodeTable nodes = SketchTables::Nodes(model);
  const SketchEmphasis emphasis(*model.Project, selectedMemberId, selection);
  const engine::records::EditorSelection& e = emphasis.Selection();
  for (const engine::records::SketchMember& member : *model.Project->Members) {
    const auto& start = SketchTables::EndNode(nodes, member.StartNodeId);
    const auto& end = SketchTables::EndNode(nodes, member.EndNodeId);
    const DoubleVector p = SketchLayout::PointToView(transform, start.Position);
    const DoubleVector q = SketchLayout::PointToView(transform, end.Position);
    const geometry::Pen pen = MemberLinePen(emphasis, member);
    geometry::DrawingTargetExtensions::DrawLine(target, &pen, p.X(), p.Y(), q.X(), q.Y());

    // A member end is highlighted where the record names it: pressed at touch-down (A) or
    // selected (B). An absent node id names no end.
    const auto pressed = [&](const std::optional<std::string>& node) {
      // Two empty optionals compare equal, so without the first test an absent node id would match
      // an absent StartId. The member id is compared too, because several members can meet at one
      // node and only one end should light up.
      return node && node == e.StartId && member.Id == e.EndId;
    };
    const auto chosen = [&](const std::optional<std::string>& node) {
      return node && node == e.RelatedId && member.Id == e.SelectedId;
    };
    // The marker's own end comes first and the far end second; the second call swaps p and q so
    // that each marker is set inward from its own end. A set flag gives joint code 1, the disc
    // form, and a clear one gives 0, the box form.
    DrawMemberEndMarker(target, p, q, member.Flag1 ? 1 : 0, pressed(member.StartNodeId), chosen(member.StartNodeId),
                        transform);
    DrawMemberEndMarker(target, q, p, member.Flag2 ? 1 : 0, pressed(member.EndNodeId), chosen(member.EndNodeId),
                        transform);
  }
}

// Leaves the target turned, so the caller has to save the state before and restore it afterwards.
// Points go through the three steps in reverse: the pivot moves to the origin, the turn follows,
// and the origin moves to the anchor.
void SketchParts::RotateAbout(geometry::IDrawingTarget& target, const DoubleVector& anchor, const DoubleVector& pivot,
                              double angle) {
  // Checked before the first change, so a refused call leaves the target as it was.
  if (anchor.Count() < 2 || pivot.Count() < 2) throw std::invalid_argument("a turn needs two-component points");
  target.Translate(anchor.X(), anchor.Y());
  target.Rotate(-angle);
  target.Translate(-pivot.X(), -pivot.Y());
}

}  // namespace ui::sketch
