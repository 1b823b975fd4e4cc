// SketchMembers: every member of the sketch placed in the view (its end points, its band for
// hit-testing and its deflected axis bent by its displacements) and the deflected axes drawn in
// the pens of the selection.
//
// The band's box runs from 0 to the member's model length along it; its transform turns the box
// about z by the member's angle and moves it to the start node (model coordinates). The deflected
// axis is in view coordinates: the member's straight line bent across by the transverse
// displacements and stretched along by the axial ones, both multiplied by the magnification.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingPath.h"
#include "geometry/drawing/ExtrusionProfile.h"
#include "numeric/DoubleVector.h"
#include "numeric/TransformMatrix.h"
#include "ui/sketch/frame/SketchState.h"

namespace geometry {
class IDrawingTarget;
}

namespace ui::sketch {

struct MemberFigure;

struct PlacedBox {
  geometry::Box2D Box = geometry::Box2D::Zero();
  numeric::TransformMatrix Transform = numeric::TransformMatrix::Identity();
};

struct MemberPlacement {
  std::optional<std::string> MemberId;
  std::optional<std::string> StartNodeId;
  std::optional<std::string> EndNodeId;
  numeric::DoubleVector ViewStart;
  numeric::DoubleVector ViewEnd;
  PlacedBox Band;
  // The member's deflected axis: positions 0..1 along it and offsets across it in view units.
  geometry::ExtrusionProfile Curve;
  std::shared_ptr<geometry::DrawingPath> DeflectedPath;
  // The member's section figure along it; null without an outline.
  std::shared_ptr<const MemberFigure> Figure;
  // No section outline was drawn along the member: its band has no height.
  bool HasNoOutline = true;
};

struct SketchMembers {
  // The members whose results carry a displaced shape; empty without results.
  [[nodiscard]] static DeflectionTable Deflections(const SketchState& state);

  // One placement per member of the model, in member order, with its section figure when its
  // design resolves to a section (the design of the same place in the model's list). A member whose
  // two nodes lie at one place (length 0) gets a straight axis, no figure and a band of length 0.
  // Needs the current application theme. std::out_of_range for a member
  // end whose node is not in the model; std::invalid_argument for a deflection whose axial and
  // transverse lists differ in length.
  [[nodiscard]] static std::vector<MemberPlacement> PlaceMembers(const SketchModel& model,
                                                                 const DeflectionTable& deflections,
                                                                 const numeric::TransformMatrix& transform,
                                                                 double magnification);

  // The member a placement stands for: its Id and its two end nodes.
  [[nodiscard]] static engine::records::SketchMember MemberOf(const MemberPlacement& placement);

  // Every member's deflected axis: the selected member's in the selected pen, its neighbours' and
  // those touching the selected node in the touching pen, the rest in the other pen. Axes of
  // members without an outline and of members touching the selected node come last, over the
  // others. An absent selection record is an empty selection.
  static void DrawDeflectedLines(geometry::IDrawingTarget& target, const SketchModel& model,
                                 const std::vector<MemberPlacement>& placements,
                                 const std::optional<std::string>& selectedMemberId,
                                 const engine::records::EditorSelection* selection);
};

}  // namespace ui::sketch
