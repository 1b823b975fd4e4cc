// SketchHitTest: nodes, member bands and member ends under a touch, and the dragged end's point.
#include "ui/sketch/frame/SketchHitTest.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "ui/sketch/frame/SketchLayout.h"

namespace ui::sketch {

using engine::records::SketchMember;
using engine::records::SketchNode;
using numeric::DoubleVector;
using numeric::TransformMatrix;

namespace {

// Half the standard row height: the least reach of a finger on a node in wide mode.
constexpr double kWideNodeRadius = 22.0;
// The least reach of a finger on a member end marker in wide mode.
constexpr double kWideEndRadius = 11.0;
// The least height of a member's band: a touch target's 44 view units.
constexpr double kMinimumBandHeight = 44.0;
// How far from a segment a point still counts as on it.
constexpr double kSegmentReach = 11.0;

// Component-wise between the box's corners, whichever way round they are.
bool Between(const geometry::Box2D& box, const DoubleVector& p) {
  const double x0 = std::min(box.Start().X(), box.End().X());
  const double x1 = std::max(box.Start().X(), box.End().X());
  const double y0 = std::min(box.Start().Y(), box.End().Y());
  const double y1 = std::max(box.Start().Y(), box.End().Y());
  return p.X() >= x0 && p.X() <= x1 && p.Y() >= y0 && p.Y() <= y1;
}

// The first bar is compared with its corners sorted, so the direction in which they run does not
// matter for it; the second relies on the box's own Contains.
bool InBars(const std::array<geometry::Box2D, 2>& bars, const DoubleVector& p) {
  return Between(bars[0], p) || bars[1].Contains(p);
}

// The first node with the Id counts. The result refers into the geometry, so it must not outlive
// it or a change to its node list.
const SketchNode& NodeById(const engine::records::ProjectDocument& geometry, const std::optional<std::string>& id) {
  if (geometry.Nodes) {
    for (const SketchNode& node : *geometry.Nodes) {
      if (node.Id == id) return node;
    }
  }
  throw std::out_of_range("the sketch has no node '" + id.value_or("") + "'");
}

}  // namespace

std::optional<NodeHit> SketchHitTest::HitNode(const SketchNode& node, const TransformMatrix& transform,
                                              const DoubleVector& touch, TouchReach reach) {
  const bool wide = reach == TouchReach::Wide;
  const double size = SketchLayout::NodeSymbolSize(transform);
  // A NaN size stays NaN here (std::max would drop it), so that nothing is hit in a broken view.
  const double half = size * 0.5;
  // The radius is halved again in the tests below. A symbol size of 30 gives a wide radius of 22
  // and a reach of 11, against 7.5 for the drawn symbol; at size 60 both reach 15.
  const double radius = std::isnan(half) ? half : std::max(half, wide ? kWideNodeRadius : 0.0);
  const DoubleVector p = SketchLayout::PointToView(transform, node.Position);
  const double d = (p - touch).Length();
  // The distance is measured to the node's centre even when a bar or square was hit, so
  // HitNearestNode can compare hits of different shapes.
  const auto hit = [&](bool inside) { return inside ? std::optional<NodeHit>(NodeHit{d, p}) : std::nullopt; };
  if (!wide) return hit(d < radius * 0.5);
  // This must come before the single-flag tests: a node with both flags is decided by its square
  // alone, and a miss here is final instead of falling through to the bars.
  if (node.Flag1 && node.Flag2) return hit(geometry::Box2D::AroundPoint(p, size * 0.5).Contains(touch));
  if (node.Flag1 && InBars(SketchLayout::XBarBoxes(p, size), touch)) return hit(true);
  if (node.Flag2 && InBars(SketchLayout::YBarBoxes(p, size), touch)) return hit(true);
  if (node.Flag3) return hit(geometry::Box2D::AroundPoint(p, radius * 0.5).Contains(touch));
  return hit(d < radius * 0.5);
}

std::optional<NearestNodeHit> SketchHitTest::HitNearestNode(const engine::records::ProjectDocument& geometry,
                                                            const DoubleVector& touch, const TransformMatrix& transform,
                                                            const std::optional<std::string>& excludedId,
                                                            TouchReach reach) {
  std::optional<NearestNodeHit> best;
  if (!geometry.Nodes) return best;
  for (const SketchNode& node : *geometry.Nodes) {
    if (node.Id == excludedId) continue;
    const auto hit = HitNode(node, transform, touch, reach);
    // The strict comparison keeps the earlier node in the list when two are equally near.
    if (hit && (!best || hit->Distance < best->Distance)) best = NearestNodeHit{node, hit->ViewPosition, hit->Distance};
  }
  return best;
}

std::optional<double> SketchHitTest::MemberBandDistance(const std::optional<PlacedBox>& band,
                                                        const TransformMatrix& transform, const DoubleVector& touch) {
  if (!band) return std::nullopt;
  const TransformMatrix toModel = transform.TryInverse();
  if (toModel.IsAbsent()) return std::nullopt;
  const TransformMatrix toMember = band->Transform.TryInverse();
  if (toMember.IsAbsent()) return std::nullopt;
  // The touch goes from view to model and then into the member's own axes, where the member lies
  // along x and its axis is y = 0. Swapping the two inverses would give a wrong point.
  const DoubleVector local = touch.To2D().Transform(toModel).Transform(toMember);

  // The 44 view units in model length: the difference of two transformed points drops the
  // transform's shift. At 50 view units per metre this is 0.88 m.
  const double least = DoubleVector::CreateXYZ(kMinimumBandHeight, 0.0, 0.0).Transform(toModel).X() -
                       DoubleVector::CreateXYZ(0.0, 0.0, 0.0).Transform(toModel).X();
  const geometry::Box2D& box = band->Box;
  double x0 = box.Start().X();
  double x1 = box.End().X();
  double y0 = box.Start().Y();
  double y1 = box.End().Y();
  const double height = y1 - y0;
  // A band without height becomes the least band about the axis; a lower one grows to it. (Growing
  // the least band once more would reach 44 units either side, not the 22 a touch target has.)
  if (height == 0.0) {
    y0 = -least / 2.0;
    y1 = least / 2.0;
  } else if (height < least) {
    // Both sides grow equally, so the band keeps its centre. With a least height of 0.88, a band
    // from -0.15 to 0.15 grows by 0.29 each way to -0.44 to 0.44.
    double grow = (least - height) / 2.0;
    if (std::isnan(grow)) grow = 0.0;
    y0 -= grow;
    y1 += grow;
  }
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  const double x = local.X();
  const double y = local.Y();
  // Only the height was widened, so a touch beyond either end of the member misses. The result is
  // the distance from the axis, not from the middle of the band, which matters for a section that
  // lies off the axis. A NaN coordinate fails the comparisons and gives none.
  if (x >= x0 && x <= x1 && y >= y0 && y <= y1) return std::abs(y);
  return std::nullopt;
}

std::optional<MemberBandHit> SketchHitTest::HitNearestMemberBand(const SketchModel& model, const DoubleVector& touch,
                                                                 const MemberBands& bands,
                                                                 const TransformMatrix& transform) {
  std::optional<MemberBandHit> best;
  if (!model.Project || !model.Project->Members) return best;
  for (const SketchMember& member : *model.Project->Members) {
    // The Id may be listed with an absent band; MemberBandDistance then answers none and the
    // member is passed over.
    const auto band = std::find_if(bands.begin(), bands.end(), [&](const auto& b) { return b.first == member.Id; });
    if (band == bands.end()) continue;
    const auto d = MemberBandDistance(band->second, transform, touch);
    // Distances are in model units for each member, so they compare directly; at a tie the earlier
    // member stays.
    if (d && (!best || *d < best->Distance)) best = MemberBandHit{member, *d};
  }
  return best;
}

std::optional<MemberEndHit> SketchHitTest::HitMemberEnd(const SketchMember& member, const NodeTable& nodes,
                                                        const TransformMatrix& transform, const DoubleVector& touch,
                                                        TouchReach reach) {
  const SketchNode& start = SketchTables::EndNode(nodes, member.StartNodeId);
  const SketchNode& end = SketchTables::EndNode(nodes, member.EndNodeId);
  const DoubleVector s = SketchLayout::PointToView(transform, start.Position);
  const DoubleVector e = SketchLayout::PointToView(transform, end.Position);
  const DoubleVector v = e - s;
  const double l = v.Length();
  // The direction u below divides by this length.
  if (l == 0.0) return std::nullopt;

  const double symbol = SketchLayout::SymbolSize(transform, 0.1);
  // The marker radius is at most 15% of the member's view length, so markers shrink on short
  // members. A NaN size stays NaN, and both distance tests below then fail.
  double w = std::isnan(symbol) ? symbol : std::min(symbol, l * 0.15);
  if (reach == TouchReach::Wide && !std::isnan(w)) w = std::max(w, kWideEndRadius);
  // Markers sit inside the ends by at most 30% of the length, so their centres are at least 40%
  // apart. Two drawn radii add up to 30% at most and cannot overlap. At length 40, with the limits
  // in force, the centres are at 12 and 28 with radius 6.
  const double offset = std::min(SketchLayout::SymbolSize(transform, 0.2), l * 0.3);
  const DoubleVector u = v / l;
  const DoubleVector ms = s + u * offset;
  const DoubleVector me = e - u * offset;
  const double ds = (touch - ms).Length();
  // The start end is returned without looking at the other one. In wide reach the markers of a
  // short member can overlap (centres 16 apart, radius 11 each), and the start then wins even if
  // the end is nearer.
  if (ds < w) return MemberEndHit{start, ms, ds, member};
  const double de = (touch - me).Length();
  if (de < w) return MemberEndHit{end, me, de, member};
  return std::nullopt;
}

std::optional<MemberEndHit> SketchHitTest::HitNearestMemberEnd(const SketchModel& model, const DoubleVector& touch,
                                                               const NodeTable& nodes,
                                                               const TransformMatrix& transform) {
  std::optional<MemberEndHit> best;
  if (!model.Project || !model.Project->Members) return best;
  for (const SketchMember& member : *model.Project->Members) {
    // A member that refers to a node missing from the table ends the whole search with the
    // exception from HitMemberEnd.
    const auto hit = HitMemberEnd(member, nodes, transform, touch, TouchReach::Drawn);
    if (hit && (!best || hit->Distance < best->Distance)) best = hit;
  }
  return best;
}

double SketchHitTest::DistanceToLine(const DoubleVector& p, const DoubleVector& a, const DoubleVector& b) {
  const DoubleVector v = b - a;
  // The cross product of the line's direction and the offset to P, divided by the line's length.
  // For A (0, 0), B (10, 0) and P (4, 3) this is 30 / 10 = 3. The line has no ends here;
  // DistanceToSegment adds that limit.
  return std::abs(v.X() * (a.Y() - p.Y()) - (a.X() - p.X()) * v.Y()) / v.Length();
}

std::optional<double> SketchHitTest::DistanceToSegment(const DoubleVector& p, const DoubleVector& a,
                                                       const DoubleVector& b) {
  const double c = DistanceToLine(p, a, b);
  // A NaN distance (A at B) is no distance either.
  if (!(c <= kSegmentReach)) return std::nullopt;
  const double length = (b - a).Length();
  // P must be nearer to each end than the ends are to each other, which is tighter than having its
  // foot on the segment. With A (0, 0) and B (10, 0), P (4, 3) passes with distances 6.7 and 5,
  // but P (0, 3) is 10.4 from B and fails.
  if (length > (b - p).Length() && length > (a - p).Length()) return c;
  return std::nullopt;
}

// The result is a view point, like the touch. It reverses the marker offset of HitMemberEnd, where
// the marker sits inside the end by SymbolSize(0.2).
DoubleVector SketchHitTest::EndPointFromMarker(const engine::records::ProjectDocument& geometry,
                                               const DoubleVector& touch, const std::optional<std::string>& memberId,
                                               const std::optional<std::string>& nodeId,
                                               const TransformMatrix& transform) {
  const SketchMember* member = nullptr;
  if (geometry.Members) {
    const auto found = std::find_if(geometry.Members->begin(), geometry.Members->end(),
                                    [&](const SketchMember& m) { return m.Id == memberId; });
    if (found != geometry.Members->end()) member = &*found;
  }
  if (member == nullptr) throw std::out_of_range("the sketch has no member '" + memberId.value_or("") + "'");
  const SketchNode& start = NodeById(geometry, member->StartNodeId);
  const SketchNode& end = NodeById(geometry, member->EndNodeId);
  // Only the end node's Id is compared: for any other nodeId, even one foreign to the member, the
  // end node is the fixed one.
  const SketchNode& fixed = end.Id == nodeId ? start : end;
  const DoubleVector f = SketchLayout::PointToView(transform, fixed.Position);
  const DoubleVector away = touch - f;
  const double length = away.Length();
  if (length == 0.0) return touch;
  // With F at (0, 0), a touch at (30, 40) and a symbol size of 20, the end goes to (42, 56), 70
  // from F, and its marker 20 further in lands on the touch. On a member so short that
  // HitMemberEnd limits the offset to 30% of the length, the marker lies further out than the
  // touch.
  return touch + away / length * SketchLayout::SymbolSize(transform, 0.2);
}

}  // namespace ui::sketch
