// SketchHitTest: what lies under a finger on the calculation sketch (a node, a member's band, a
// member end marker) and where a dragged member end goes so that its marker stays under the
// finger.
//
// Everything is compared in view points except the member band, which is tested in the member's
// own axes (model metres) so that a turned member keeps a straight band. The probes only report
// what is hit; which hit wins over another and what a gesture does with it is the editor's
// business. Sizes come from SketchLayout::SymbolSize, so the probes need the current theme
// (services::NullReferenceError without one), as the drawing does.
#pragma once

#include <optional>
#include <string>

#include "engine/records/ProjectDocument.h"
#include "numeric/DoubleVector.h"
#include "numeric/TransformMatrix.h"
#include "ui/sketch/frame/SketchComposer.h"
#include "ui/sketch/frame/SketchMembers.h"
#include "ui/sketch/frame/SketchState.h"

namespace ui::sketch {

// A node under the finger: the distance from its view position to the touch and that position.
struct NodeHit {
  double Distance = 0.0;
  numeric::DoubleVector ViewPosition;
};

// The nearest node under the finger.
struct NearestNodeHit {
  engine::records::SketchNode Node;
  numeric::DoubleVector ViewPosition;
  double Distance = 0.0;
};

// The nearest member whose band is under the finger and the touch's distance from its axis
// (model units).
struct MemberBandHit {
  engine::records::SketchMember Member;
  double Distance = 0.0;
};

// A member end marker under the finger: the end's node, the marker's view centre and the distance
// from the touch; with the member when it is the nearest of a model's.
struct MemberEndHit {
  engine::records::SketchNode Node;
  numeric::DoubleVector MarkerCentre;
  double Distance = 0.0;
  engine::records::SketchMember Member;
};

// Whether a touch is tested with the larger targets of a finger (wide) or the drawn symbols.
enum class TouchReach : bool { Drawn = false, Wide = true };

struct SketchHitTest {
  // The node when the touch is on its symbol: narrow, within a quarter of the symbol size of its
  // centre; wide, on the drawn square (x and y fixed), on either bar (x or y alone; a miss falls
  // through to the next test), on the centre square of a fixed rotation, else within
  // max(size/2, 22)/2.
  [[nodiscard]] static std::optional<NodeHit> HitNode(const engine::records::SketchNode& node,
                                                      const numeric::TransformMatrix& transform,
                                                      const numeric::DoubleVector& touch, TouchReach reach);
  // The hit node nearest to the touch, leaving out the node whose Id is `excludedId` (an absent Id
  // is an Id like any other).
  [[nodiscard]] static std::optional<NearestNodeHit> HitNearestNode(const engine::records::ProjectDocument& geometry,
                                                                    const numeric::DoubleVector& touch,
                                                                    const numeric::TransformMatrix& transform,
                                                                    const std::optional<std::string>& excludedId,
                                                                    TouchReach reach);

  // The touch's distance from the member axis when it lies in the member's band, the band at least
  // 44 view units high; none for an absent band, and none when the sketch transform or the band's
  // transform has no inverse (a view of size 0 shows nothing that could be touched).
  [[nodiscard]] static std::optional<double> MemberBandDistance(const std::optional<PlacedBox>& band,
                                                                const numeric::TransformMatrix& transform,
                                                                const numeric::DoubleVector& touch);
  // The member whose band holds the touch nearest to its axis; a member without a band in `bands`
  // is never hit (the first band of an Id counts).
  [[nodiscard]] static std::optional<MemberBandHit> HitNearestMemberBand(const SketchModel& model,
                                                                         const numeric::DoubleVector& touch,
                                                                         const MemberBands& bands,
                                                                         const numeric::TransformMatrix& transform);

  // The member end whose marker is under the touch, the start end first; none for a member of
  // length 0. The member's nodes must be in the table (std::out_of_range otherwise). The result's
  // Member is the given one.
  [[nodiscard]] static std::optional<MemberEndHit> HitMemberEnd(const engine::records::SketchMember& member,
                                                                const NodeTable& nodes,
                                                                const numeric::TransformMatrix& transform,
                                                                const numeric::DoubleVector& touch, TouchReach reach);
  // The nearest member end of the model's members under the touch (drawn reach).
  [[nodiscard]] static std::optional<MemberEndHit> HitNearestMemberEnd(const SketchModel& model,
                                                                       const numeric::DoubleVector& touch,
                                                                       const NodeTable& nodes,
                                                                       const numeric::TransformMatrix& transform);

  // P's distance from the line through A and B when it is at most 11 and P lies between the ends
  // (|B - A| larger than both |B - P| and |A - P|); none otherwise.
  [[nodiscard]] static std::optional<double> DistanceToSegment(const numeric::DoubleVector& p,
                                                               const numeric::DoubleVector& a,
                                                               const numeric::DoubleVector& b);
  // P's distance from the line through A and B (NaN when A equals B).
  [[nodiscard]] static double DistanceToLine(const numeric::DoubleVector& p, const numeric::DoubleVector& a,
                                             const numeric::DoubleVector& b);

  // Where the dragged end `nodeId` of member `memberId` goes so that its end marker sits under the
  // touch: the touch moved SymbolSize(0.2) further from the fixed end F (the touch itself when it
  // is at F). std::out_of_range for a member or node not in the geometry.
  [[nodiscard]] static numeric::DoubleVector EndPointFromMarker(const engine::records::ProjectDocument& geometry,
                                                                const numeric::DoubleVector& touch,
                                                                const std::optional<std::string>& memberId,
                                                                const std::optional<std::string>& nodeId,
                                                                const numeric::TransformMatrix& transform);
};

}  // namespace ui::sketch
