/*
 * Turns the sketch's members and their calculated displacements into view placements and strokes
 * the deflected axes from them. Displacements are first gathered by member id, then PlaceMembers
 * looks each member up, bends its axis in coordinates relative to the member and maps that curve
 * between the two view end points. Drawing works from the finished placements and uses the project
 * only to decide which members are emphasised. Nothing is kept between calls, and a placement has
 * its transform and magnification worked into it, so a change of zoom or displacements needs new
 * placements before drawing.
 */
#include "ui/sketch/frame/SketchMembers.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "services/guard/Exceptions.h"
#include "ui/sketch/frame/SketchEmphasis.h"
#include "ui/sketch/frame/SketchFigures.h"
#include "ui/sketch/frame/SketchLayout.h"
#include "ui/sketch/frame/SketchPalette.h"
#include "ui/symbols/scene/DrawingStyleSet.h"

namespace ui::sketch {

using numeric::DoubleVector;
using numeric::TransformMatrix;

namespace {

// The member's axis bent by its displacements (positions 0..1, offsets across in view units, a
// positive offset to the right of the member's view direction). A member of length 0 and one
// without displacements keep the straight axis.
geometry::ExtrusionProfile DeflectedCurve(const Deflection* deflection, double length, double viewScale,
                                          double magnification) {
  geometry::ExtrusionProfile curve;
  // Written as a negated comparison so that a NaN length also keeps the straight axis; the
  // division by length below needs a positive value.
  if (deflection == nullptr || !(length > 0.0)) return curve;
  const DoubleVector& u = deflection->Axial;
  const DoubleVector& v = deflection->Transverse;
  // The transverse list decides whether there is a shape at all: when it is absent or empty the
  // axis stays straight, even if axial values exist.
  const int32_t n = v.IsAbsent() ? 0 : v.Count();
  if (n == 0) return curve;
  if (u.IsAbsent() || u.Count() != n) {
    throw std::invalid_argument("a member's axial and transverse displacements differ in length");
  }
  // The minus sign turns a positive transverse displacement to the left of the member's direction,
  // since positive offsets lie to its right. On a member running left to right it therefore shows
  // as upward on the screen.
  const DoubleVector w = v * -(viewScale * magnification);
  // The n stations are spaced evenly over the length in metres, then shifted by the magnified
  // axial displacement and divided by the length. For 5 stations on a 4 m member, an axial 0.01 m
  // at the third with magnification 10 gives (2 + 0.1) / 4 = 0.525 instead of 0.5. Offsets are
  // already in view units and are not divided.
  const DoubleVector p = u * magnification + DoubleVector::Linspace(n, 0.0, length);
  curve.Set(w, p / length);
  return curve;
}

// Maps a curve onto the view line from a to b. Positions are fractions and multiply the whole
// vector d, while offsets are view lengths and multiply the unit normal.
std::shared_ptr<geometry::DrawingPath> PlaceCurve(const geometry::ExtrusionProfile& curve, const DoubleVector& a,
                                                  const DoubleVector& b) {
  const DoubleVector d = b - a;
  const double length = d.Length();
  // Coinciding end points get a zero direction instead of a division by 0, so the normal vanishes
  // and the points collapse onto a.
  const DoubleVector u = length > 0.0 ? d / length : DoubleVector::Zero2();
  // With view y pointing down this is the right-hand normal: direction (1, 0) gives (0, 1), which
  // points down the screen.
  const DoubleVector normal = DoubleVector::CreateXY(-u.Y(), u.X());
  auto path = std::make_shared<geometry::DrawingPath>();
  for (int32_t i = 0; i < curve.X.Count(); ++i) {
    const DoubleVector q = a + d * curve.X[i] + normal * curve.Y[i];
    path->AddPoint({q.X(), q.Y()});
  }
  return path;
}

}  // namespace

// Results without a deflection get no entry, so PlaceMembers finds nothing for those members and
// leaves their axes straight.
DeflectionTable SketchMembers::Deflections(const SketchState& state) {
  DeflectionTable table;
  if (!state.Results) return table;
  for (const MemberResult& result : state.Results->MemberResults) {
    if (result.Deflection) table.emplace(result.MemberId, *result.Deflection);
  }
  return table;
}

std::vector<MemberPlacement> SketchMembers::PlaceMembers(const SketchModel& model, const DeflectionTable& deflections,
                                                         const TransformMatrix& transform, double magnification) {
  if (!model.Project) throw services::NullReferenceError("the sketch model has no project");
  const NodeTable nodes = SketchTables::Nodes(model);
  const DoubleVector origin = SketchLayout::ToView(transform, DoubleVector::Zero3());
  // The view length of one metre, measured along x only. It serves members at any angle because
  // the fit scales x and y by the same amount.
  const double viewScale = (SketchLayout::ToView(transform, DoubleVector::CreateXYZ(1.0, 0.0, 0.0)) - origin).Length();
  const symbols::DrawingStyleSet style = symbols::DrawingStyleSet::CreateStandard();
  std::vector<MemberPlacement> placements;
  placements.reserve(model.Project->Members->size());
  std::size_t index = 0;
  for (const engine::records::SketchMember& member : *model.Project->Members) {
    // Designs are matched to members by position, not by id, so both lists must keep the same
    // order. A missing or shorter list leaves the remaining members without a design.
    const engine::records::DesignWithShape* design =
        model.Items && index < model.Items->size() ? &(*model.Items)[index] : nullptr;
    ++index;
    const DoubleVector a = SketchTables::EndNode(nodes, member.StartNodeId).Position.ToDoubleVector();
    const DoubleVector b = SketchTables::EndNode(nodes, member.EndNodeId).Position.ToDoubleVector();
    MemberPlacement placement;
    placement.MemberId = member.Id;
    placement.StartNodeId = member.StartNodeId;
    placement.EndNodeId = member.EndNodeId;
    placement.ViewStart = SketchLayout::ToView(transform, a);
    placement.ViewEnd = SketchLayout::ToView(transform, b);
    // Length and angle come from model coordinates, as the band needs them; the curve and figure
    // use the view end points instead.
    const DoubleVector d = b - a;
    const double length = d.Length();
    const double angle = std::atan2(d.Y(), d.X());
    const auto found = deflections.find(member.Id);
    const Deflection* deflection = found == deflections.end() ? nullptr : &found->second;
    placement.Curve = DeflectedCurve(deflection, length, viewScale, magnification);
    placement.DeflectedPath = PlaceCurve(placement.Curve, placement.ViewStart, placement.ViewEnd);
    // The band starts as a flat line along the member and gets its height only when a section
    // figure is placed below.
    placement.Band.Box = geometry::Box2D::Init(0.0, 0.0, length, 0.0);
    // Rotation comes before translation, so the box turns about its own origin, the start node.
    // For a member from (2, 1) to (2, 4) the band's end (3, 0) turns to (0, 3) and moves to (2,
    // 4).
    placement.Band.Transform =
        TransformMatrix::Multiply(TransformMatrix::RotationZ(angle), TransformMatrix::Translation(a));
    placement.HasNoOutline = true;
    if (length > 0.0) {
      if (const auto section = SketchFigures::SectionOf(design)) {
        placement.Figure =
            SketchFigures::Place(*section, style, placement.ViewStart, placement.ViewEnd, length, placement.Curve);
        // A section alone is not enough: if no figure results, the band stays flat and
        // HasNoOutline stays true, which also puts the axis in the later drawing group.
        if (placement.Figure) {
          placement.Band.Box = SketchFigures::BandOf(section->Outline, length);
          placement.HasNoOutline = false;
        }
      }
    }
    placements.push_back(std::move(placement));
  }
  return placements;
}

// Fills in just the ids that the emphasis tests in DrawDeflectedLines work with; it is not a full
// copy of the model's member.
engine::records::SketchMember SketchMembers::MemberOf(const MemberPlacement& placement) {
  engine::records::SketchMember member;
  member.Id = placement.MemberId;
  member.StartNodeId = placement.StartNodeId;
  member.EndNodeId = placement.EndNodeId;
  return member;
}

void SketchMembers::DrawDeflectedLines(geometry::IDrawingTarget& target, const SketchModel& model,
                                       const std::vector<MemberPlacement>& placements,
                                       const std::optional<std::string>& selectedMemberId,
                                       const engine::records::EditorSelection* selection) {
  if (!model.Project) throw services::NullReferenceError("the sketch model has no project");
  const SketchEmphasis emphasis(*model.Project, selectedMemberId, selection);
  const auto selectedPen = SketchPalette::SelectedLinePen();
  const auto touchingPen = SketchPalette::TouchingLinePen();
  const auto otherPen = SketchPalette::OtherLinePen();

  // Placement points into the caller's vector, which must stay unchanged while the entries are in
  // use. Last affects drawing order only; the pen is chosen separately in the drawing loop.
  struct Entry {
    const MemberPlacement* Placement;
    engine::records::SketchMember Member;
    bool Last;
  };
  std::vector<Entry> entries;
  entries.reserve(placements.size());
  for (const MemberPlacement& placement : placements) {
    engine::records::SketchMember member = MemberOf(placement);
    const bool last = placement.HasNoOutline || emphasis.TouchesSelectedNode(member);
    entries.push_back({&placement, std::move(member), last});
  }
  // Every axis is drawn; the ones the user is working on end up on top.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) { return !x.Last && y.Last; });
  for (const Entry& entry : entries) {
    if (!entry.Placement->DeflectedPath) continue;
    const geometry::Pen* pen = otherPen.get();
    // The selected member is tested first, so it keeps the solid pen even when it also touches the
    // selected node.
    if (emphasis.IsSelectedMember(entry.Member)) {
      pen = selectedPen.get();
    } else if (emphasis.TouchesSelectedNode(entry.Member) || emphasis.SharesNodeWithSelected(entry.Member)) {
      pen = touchingPen.get();
    }
    target.DrawPath(pen, *entry.Placement->DeflectedPath);
  }
}

}  // namespace ui::sketch
