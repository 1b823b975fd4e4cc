// The member drawn as its cross-section extruded along its length: one side face per boundary
// segment, lit by the style's two lights, and the two end caps (the back cap at z = 0, the front
// cap at z = -depth), painted back to front.
//
// Outline points (x, y) become (x, y, 0). Two transforms apply, in row-vector convention: the
// style matrix (the figure's own rotation, identity when it has none) and the view matrix (model
// to target coordinates). Facing and painting order are decided in style space.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "geometry/drawing/DrawingPath.h"
#include "geometry/values/ColorRgba.h"
#include "geometry/values/Vector2D.h"
#include "numeric/DoubleVector.h"

namespace numeric {
class TransformMatrix;
}

namespace engine::project {
struct FigureStyle;
}

namespace geometry {
class IDrawingTarget;
class Pen;
struct ExtrusionProfile;
struct SectionOutline;
}  // namespace geometry

namespace geometry::figures {

// One side face: the segment's two ends at the front (A, B) and at the back (C, D).
struct ExtrusionFace {
  numeric::DoubleVector A;
  numeric::DoubleVector B;
  numeric::DoubleVector C;
  numeric::DoubleVector D;
  double DepthKey = 0.0;
  // How squarely the face meets a light (0..1) and its complement.
  double Intensity = 0.0;
  double Complement = 0.0;
  std::int32_t PartIndex = 0;
  bool FacesAway = false;
};

// One face ready to paint: its path in target coordinates, the edge pen (none for caps) and the
// fill colour.
struct FacePaint {
  DrawingPath Path;
  std::shared_ptr<geometry::Pen> Pen;
  double DepthKey = 0.0;
  bool FacesAway = false;
  std::optional<ColorRgba> Color;

  // Fills the path with the colour (its alpha times the opacity, clamped to a byte; the paint
  // keeps its own colour) and, when strokeEdges and the paint has a pen, strokes it with the pen.
  static void Paint(const FacePaint& paint, IDrawingTarget& target, bool strokeEdges, double opacity);
};

// The faces of one extruded view.
struct ExtrudedFaces {
  // One per side face, in build order; sort them by depth before painting.
  std::vector<FacePaint> SidePaints;
  // Front cap first, back cap second.
  std::vector<FacePaint> CapPaints;
  // One closed path per outline part of the cap that faces the viewer.
  std::vector<DrawingPath> VisibleCapPaths;
};

class ExtrudedView {
 public:
  // The unit vector from the drawing toward the viewer, in style space: a face whose outward
  // normal points against it faces away.
  [[nodiscard]] static const numeric::DoubleVector& ViewDirection();

  // The side faces (none when depth is not above 0) and both caps. The caps lie at z = -depth and
  // 0, shifted across by the last and first of the profile offsets when there are any, unless
  // capZ (back, front) and capY (back, front) place them.
  [[nodiscard]] static ExtrudedFaces Build(const SectionOutline& outline, const engine::project::FigureStyle& scheme,
                                           const std::optional<numeric::TransformMatrix>& styleMatrix, double depth,
                                           const std::optional<numeric::DoubleVector>& profileOffsets,
                                           const numeric::TransformMatrix& viewMatrix, const ExtrusionProfile& profile,
                                           const std::optional<std::pair<double, double>>& capZ = std::nullopt,
                                           const std::optional<std::pair<double, double>>& capY = std::nullopt);

  // The side faces of every part, part by part, lit, with their corners taken through the view
  // matrix; depth keys and facing stay those of style space.
  [[nodiscard]] static std::vector<ExtrusionFace> SideFaces(const engine::project::FigureStyle& scheme,
                                                            const SectionOutline& outline,
                                                            const numeric::TransformMatrix& viewMatrix,
                                                            const numeric::TransformMatrix& styleMatrix, double depth);
  // One face per segment of the boundary, in style space, unlit; with skipFacing no face is
  // marked as facing away.
  [[nodiscard]] static std::vector<ExtrusionFace> SideFacesOfBoundary(std::span<const Vector2D> points, bool skipFacing,
                                                                      const numeric::TransformMatrix& styleMatrix,
                                                                      std::int32_t partIndex, double depth);
  // Whether the plane through a, b, c (a counter-clockwise boundary's face: its normal
  // (a - b) x (c - b) points into the solid) faces away from the viewer; false for no plane.
  [[nodiscard]] static bool FacesAwayTest(const numeric::DoubleVector& a, const numeric::DoubleVector& b,
                                          const numeric::DoubleVector& c);
  // The painting order key of a 3-vector: -(x + 2y + 2z); smaller keys lie further from the eye
  // and are painted first.
  [[nodiscard]] static double DepthKey(const numeric::DoubleVector& v);
  // Intensity: 1 for a face square to either light, 0 for one edge-on to both; NaN propagates.
  // std::out_of_range for a light or corner of fewer than three components.
  static void ApplyLighting(std::vector<ExtrusionFace>& faces, const engine::project::FigureStyle& scheme);
  // The cap moved by (0, -y, -z) before the style matrix and by lateralOffset along the target's
  // y after the view matrix, as one closed path of every part and one closed path per part.
  [[nodiscard]] static std::pair<FacePaint, std::vector<DrawingPath>> Cap(const SectionOutline& outline,
                                                                          const numeric::TransformMatrix& viewMatrix,
                                                                          const numeric::TransformMatrix& styleMatrix,
                                                                          bool isFront,
                                                                          const engine::project::FigureStyle& scheme,
                                                                          double lateralOffset, double z, double y);
  // The face's colour from its lighting (darkened for inner parts), its band as the path and the
  // style's face pen.
  [[nodiscard]] static FacePaint SidePaint(const engine::project::FigureStyle& scheme, const ExtrusionProfile& profile,
                                           const ExtrusionFace& face);
  // The face's long edge from c along `along`, moved by `across` and bent sideways by the profile.
  [[nodiscard]] static std::vector<Vector2D> ProfileBand(const ExtrusionProfile& profile,
                                                         const numeric::DoubleVector& c,
                                                         const numeric::DoubleVector& along,
                                                         const numeric::DoubleVector& across);
  // The points each moved back by `across` (both in single precision), in reverse order.
  [[nodiscard]] static std::vector<Vector2D> ShiftedReverse(const numeric::DoubleVector& across,
                                                            std::span<const Vector2D> points);
  // Ascending by depth key; equal keys keep their order, NaN keys go last.
  [[nodiscard]] static std::vector<FacePaint> SortByDepth(std::vector<FacePaint> paints);
  // The style's cap colour, else the mean of its two face colours.
  [[nodiscard]] static ColorRgba CapColorOf(const engine::project::FigureStyle& scheme);
};

}  // namespace geometry::figures
