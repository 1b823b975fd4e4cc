// SketchFigures: the members' section figures in the calculation sketch. Each member with a
// resolvable section is drawn as its section extruded from the start node to the end node, bent
// by the member's deflected axis, in the section palette of the standard style set; the figure
// lies along the member's view direction with the section's upward side to the left of it (the
// member's local y, as the model draws it).
//
// The selection fades the figures: the fill keeps a share of its alpha (SketchEmphasis's figure
// factor) and, while something is selected, every member but the selected one loses its edges.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/ExtrusionProfile.h"
#include "geometry/figures/FigureView.h"
#include "geometry/figures/SectionFigureData.h"
#include "geometry/outlines/SectionOutline.h"
#include "numeric/DoubleVector.h"
#include "numeric/TransformMatrix.h"
#include "ui/sketch/frame/SketchState.h"

namespace geometry {
class IDrawingTarget;
}

namespace ui::symbols {
struct DrawingStyleSet;
}

namespace ui::sketch {

struct MemberPlacement;

// One member's figure, ready to draw: what the section figure renderer takes, the fit it drew
// with, and the member's view direction (radians, y down) the figure is turned to about its start.
struct MemberFigure {
  geometry::figures::SectionFigureData Data;
  geometry::figures::FigureView View;
  numeric::TransformMatrix Matrix = numeric::TransformMatrix::Identity();
  numeric::DoubleVector ViewStart;
  double ViewAngle = 0.0;
};

// A member's section: its outline turned by the section's angle (metres), and that angle.
struct MemberSection {
  geometry::MarkedOutline Outline;
  std::int32_t AngleDegrees = 0;
};

struct SketchFigures {
  // The section of a member's design: its shape model rebuilt, else its catalogue section, turned
  // by the design's section angle. None when the design or its summary is missing or its section
  // does not resolve.
  [[nodiscard]] static std::optional<MemberSection> SectionOf(const engine::records::DesignWithShape* design);

  // The band of a member of model length L with this outline: from 0 to L along the member, over
  // the section's height across it (centred where the section is).
  [[nodiscard]] static geometry::Box2D BandOf(const geometry::MarkedOutline& outline, double length);

  // The figure of the outline from view point a to view point b over model length L, bent by the
  // curve (positions 0..1, offsets across in view units). None for a member of no length, in the
  // model or in the view. Needs the current application theme.
  [[nodiscard]] static std::shared_ptr<const MemberFigure> Place(const MemberSection& section,
                                                                 const symbols::DrawingStyleSet& style,
                                                                 const numeric::DoubleVector& a,
                                                                 const numeric::DoubleVector& b, double length,
                                                                 const geometry::ExtrusionProfile& curve);

  // Every member's figure in member order, faded by the selection (see above). An absent
  // selection record is an empty selection. Needs the graphics service.
  static void DrawSectionFigures(geometry::IDrawingTarget& target, const SketchModel& model,
                                 const std::vector<MemberPlacement>& placements,
                                 const std::optional<std::string>& selectedMemberId,
                                 const engine::records::EditorSelection* selection);
};

}  // namespace ui::sketch
