// The plane geometry of the parametric shapes: for each kind one stateless geometry class that
// gives the shape's corner rings (the unrounded closed polygons of its corners) and its outline
// at a resolution (the corner rings with root, toe and corner radii and tapered flanges, each
// outline part carrying its corner ring as its secondary list).
//
// Points are in metres, x to the right and y up. Outer rings run counter-clockwise, inner rings
// clockwise. A circle is a ring of three points: a point on it, the centre and a point a quarter
// turn further; the outline binds it into a polygon of as many segments as the resolution.
// Dimensions are not validated: zero, negative or inconsistent values give degenerate or
// self-intersecting rings.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/codes/sections/ParametricShapes.h"
#include "geometry/outlines/SectionOutline.h"
#include "services/guard/Exceptions.h"

namespace engine::codes {

// One or two closed rings: the outer boundary, then the inner one of a hollow shape.
using CornerRings = std::vector<geometry::Polygon>;

class IShapeGeometry {
 public:
  virtual ~IShapeGeometry() = default;
  // The corner rings of the shape, which must be of this geometry's kind
  // (services::InvalidCastError otherwise).
  [[nodiscard]] virtual CornerRings Corners(const ParametricShape& shape) const = 0;
  // The outline at a resolution of 4, 16, 32, 64 or 1024 (std::invalid_argument otherwise).
  [[nodiscard]] virtual geometry::SectionOutline Outline(const ParametricShape& shape, int resolution) const = 0;
};

// The base of the eleven: the untyped members cast the shape and call the typed ones.
template <class Shape>
class ShapeGeometry : public IShapeGeometry {
 public:
  [[nodiscard]] virtual geometry::SectionOutline OutlineOf(const Shape& shape, int resolution) const = 0;
  [[nodiscard]] virtual CornerRings CornersOf(const Shape& shape) const = 0;

  [[nodiscard]] CornerRings Corners(const ParametricShape& shape) const final { return CornersOf(Cast(shape)); }
  [[nodiscard]] geometry::SectionOutline Outline(const ParametricShape& shape, int resolution) const final {
    return OutlineOf(Cast(shape), resolution);
  }

 private:
  static const Shape& Cast(const ParametricShape& shape) {
    const auto* typed = dynamic_cast<const Shape*>(&shape);
    if (typed == nullptr) {
      throw services::InvalidCastError("the geometry of kind " + std::string(Shape().KindName()) +
                                       " was given a shape of kind " + std::string(shape.KindName()));
    }
    return *typed;
  }
};

class AngleShapeGeometry final : public ShapeGeometry<AngleShape> {
 public:
  [[nodiscard]] geometry::SectionOutline OutlineOf(const AngleShape& shape, int resolution) const override;
  [[nodiscard]] CornerRings CornersOf(const AngleShape& shape) const override;
};

class ChannelShapeGeometry final : public ShapeGeometry<ChannelShape> {
 public:
  [[nodiscard]] geometry::SectionOutline OutlineOf(const ChannelShape& shape, int resolution) const override;
  [[nodiscard]] CornerRings CornersOf(const ChannelShape& shape) const override;
};

class IBeamShapeGeometry final : public ShapeGeometry<IBeamShape> {
 public:
  [[nodiscard]] geometry::SectionOutline OutlineOf(const IBeamShape& shape, int resolution) const override;
  [[nodiscard]] CornerRings CornersOf(const IBeamShape& shape) const override;
};

class LippedAngleShapeGeometry final : public ShapeGeometry<LippedAngleShape> {
 public:
  [[nodiscard]] geometry::SectionOutline OutlineOf(const LippedAngleShape& shape, int resolution) const override;
  [[nodiscard]] CornerRings CornersOf(const LippedAngleShape& shape) const override;
};

class LippedChannelShapeGeometry final : public ShapeGeometry<LippedChannelShape> {
 public:
  [[nodiscard]] geometry::SectionOutline OutlineOf(const LippedChannelShape& shape, int resolution) const override;
  [[nodiscard]] CornerRings CornersOf(const LippedChannelShape& shape) const override;
};

class LippedZShapeGeometry final : public ShapeGeometry<LippedZShape> {
 public:
  [[nodiscard]] geometry::SectionOutline OutlineOf(const LippedZShape& shape, int resolution) const override;
  [[nodiscard]] CornerRings CornersOf(const LippedZShape& shape) const override;
};

class RectangularHollowShapeGeometry final : public ShapeGeometry<RectangularHollowShape> {
 public:
  [[nodiscard]] geometry::SectionOutline OutlineOf(const RectangularHollowShape& shape, int resolution) const override;
  [[nodiscard]] CornerRings CornersOf(const RectangularHollowShape& shape) const override;
};

class RectangleShapeGeometry final : public ShapeGeometry<RectangleShape> {
 public:
  [[nodiscard]] geometry::SectionOutline OutlineOf(const RectangleShape& shape, int resolution) const override;
  [[nodiscard]] CornerRings CornersOf(const RectangleShape& shape) const override;
};

class CircularHollowShapeGeometry final : public ShapeGeometry<CircularHollowShape> {
 public:
  [[nodiscard]] geometry::SectionOutline OutlineOf(const CircularHollowShape& shape, int resolution) const override;
  [[nodiscard]] CornerRings CornersOf(const CircularHollowShape& shape) const override;
};

class RoundBarShapeGeometry final : public ShapeGeometry<RoundBarShape> {
 public:
  [[nodiscard]] geometry::SectionOutline OutlineOf(const RoundBarShape& shape, int resolution) const override;
  [[nodiscard]] CornerRings CornersOf(const RoundBarShape& shape) const override;
};

class TeeShapeGeometry final : public ShapeGeometry<TeeShape> {
 public:
  [[nodiscard]] geometry::SectionOutline OutlineOf(const TeeShape& shape, int resolution) const override;
  [[nodiscard]] CornerRings CornersOf(const TeeShape& shape) const override;
};

class IDimensionTable;

struct ShapeDescriptors {
  // A new geometry object of the kind with that name (exact, ordinal); std::invalid_argument
  // naming the text for a name that is no kind's.
  [[nodiscard]] static std::unique_ptr<IShapeGeometry> BuildTable(std::string_view kindName);
  // A new dimension table of the kind with that name (DimensionTables.h); the same failure.
  [[nodiscard]] static std::unique_ptr<IDimensionTable> BuildSmallTable(std::string_view kindName);
};

}  // namespace engine::codes
