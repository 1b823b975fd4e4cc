// The eleven parametric shape kinds. Each is a plain object of public length fields (quantities
// of the length kind), in declaration order; the optional radii and slope are absent unless the
// shape factory or a caller sets them.
//
// Geometry (corner rings and outlines) lives in the shape geometries, not here.
#pragma once

#include <string>
#include <vector>

#include "engine/codes/sections/ParametricShape.h"

namespace engine::codes {

// The two kinds with a web and separate bottom and top flanges (so unequal flanges are
// possible): the I-section and the channel.
class TwoFlangeShape : public ParametricShape {
 public:
  numeric::Quantity Height;
  numeric::Quantity WebThickness;
  numeric::Quantity BottomFlangeWidth;
  numeric::Quantity BottomFlangeThickness;  // at the middle of the outstand when tapered
  numeric::Quantity TopFlangeWidth;
  numeric::Quantity TopFlangeThickness;
  std::optional<numeric::Quantity> RootRadius;
  std::optional<numeric::Quantity> ToeRadius;
  std::optional<double> FlangeSlope;

  [[nodiscard]] std::int32_t ProductKind() const override { return 1; }
  [[nodiscard]] std::vector<PlateRectangle> PlateRectangles() const override;
  [[nodiscard]] std::vector<double> PlateThicknesses() const override;
  void ApplyDefaults(const numeric::UnitPreferences& preferences) override;

  [[nodiscard]] bool Offers(ShapeOption option) const override;
  [[nodiscard]] std::optional<numeric::Quantity> GetRootRadius() const override { return RootRadius; }
  void SetRootRadius(std::optional<numeric::Quantity> value) override { RootRadius = std::move(value); }
  [[nodiscard]] std::optional<numeric::Quantity> GetToeRadius() const override { return ToeRadius; }
  void SetToeRadius(std::optional<numeric::Quantity> value) override { ToeRadius = std::move(value); }
  [[nodiscard]] std::optional<double> GetFlangeSlope() const override { return FlangeSlope; }
  void SetFlangeSlope(std::optional<double> value) override { FlangeSlope = value; }

 protected:
  TwoFlangeShape() = default;
};

// Web on the left, flanges pointing right.
class ChannelShape final : public TwoFlangeShape {
 public:
  [[nodiscard]] std::string_view KindName() const override;
  [[nodiscard]] std::unique_ptr<ParametricShape> Clone() const override;
  [[nodiscard]] const IShapeGeometry& Geometry() const override;
};

// Flanges and web centred on half the wider flange.
class IBeamShape final : public TwoFlangeShape {
 public:
  [[nodiscard]] std::string_view KindName() const override;
  [[nodiscard]] std::unique_ptr<ParametricShape> Clone() const override;
  [[nodiscard]] const IShapeGeometry& Geometry() const override;
};

class AngleShape final : public ParametricShape {
 public:
  numeric::Quantity Width;  // the leg along x
  numeric::Quantity HorizontalLegThickness;
  numeric::Quantity Height;  // the leg along y
  numeric::Quantity VerticalLegThickness;
  std::optional<numeric::Quantity> RootRadius;
  std::optional<numeric::Quantity> ToeRadius;

  [[nodiscard]] std::int32_t ProductKind() const override { return 1; }
  [[nodiscard]] std::vector<PlateRectangle> PlateRectangles() const override;
  [[nodiscard]] std::vector<double> PlateThicknesses() const override;
  void ApplyDefaults(const numeric::UnitPreferences& preferences) override;
  [[nodiscard]] std::string_view KindName() const override;
  [[nodiscard]] std::unique_ptr<ParametricShape> Clone() const override;
  [[nodiscard]] const IShapeGeometry& Geometry() const override;

  [[nodiscard]] bool Offers(ShapeOption option) const override;
  [[nodiscard]] std::optional<numeric::Quantity> GetRootRadius() const override { return RootRadius; }
  void SetRootRadius(std::optional<numeric::Quantity> value) override { RootRadius = std::move(value); }
  [[nodiscard]] std::optional<numeric::Quantity> GetToeRadius() const override { return ToeRadius; }
  void SetToeRadius(std::optional<numeric::Quantity> value) override { ToeRadius = std::move(value); }
};

// One thickness for every plate; the horizontal leg ends in a lip pointing up, the vertical leg
// in a lip of the same length pointing right.
class LippedAngleShape final : public ParametricShape {
 public:
  numeric::Quantity Width;
  numeric::Quantity LipLength;
  numeric::Quantity Height;
  numeric::Quantity Thickness;

  [[nodiscard]] std::int32_t ProductKind() const override { return 1; }
  [[nodiscard]] std::vector<PlateRectangle> PlateRectangles() const override;
  [[nodiscard]] std::vector<double> PlateThicknesses() const override;
  void ApplyDefaults(const numeric::UnitPreferences& preferences) override;
  [[nodiscard]] std::string_view KindName() const override;
  [[nodiscard]] std::unique_ptr<ParametricShape> Clone() const override;
  [[nodiscard]] const IShapeGeometry& Geometry() const override;
};

class LippedChannelShape final : public ParametricShape {
 public:
  numeric::Quantity Height;
  numeric::Quantity Thickness;
  numeric::Quantity Width;
  numeric::Quantity LipLength;

  [[nodiscard]] std::int32_t ProductKind() const override { return 1; }
  [[nodiscard]] std::vector<PlateRectangle> PlateRectangles() const override;
  [[nodiscard]] std::vector<double> PlateThicknesses() const override;
  void ApplyDefaults(const numeric::UnitPreferences& preferences) override;
  [[nodiscard]] std::string_view KindName() const override;
  [[nodiscard]] std::unique_ptr<ParametricShape> Clone() const override;
  [[nodiscard]] const IShapeGeometry& Geometry() const override;
};

// Web centred on x = 0, bottom flange to the right with its lip up, top flange to the left with
// its lip down.
class LippedZShape final : public ParametricShape {
 public:
  numeric::Quantity Height;
  numeric::Quantity Thickness;
  numeric::Quantity BottomFlangeWidth;
  numeric::Quantity TopFlangeWidth;
  numeric::Quantity LipLength;

  [[nodiscard]] std::int32_t ProductKind() const override { return 1; }
  [[nodiscard]] std::vector<PlateRectangle> PlateRectangles() const override;
  [[nodiscard]] std::vector<double> PlateThicknesses() const override;
  void ApplyDefaults(const numeric::UnitPreferences& preferences) override;
  [[nodiscard]] std::string_view KindName() const override;
  [[nodiscard]] std::unique_ptr<ParametricShape> Clone() const override;
  [[nodiscard]] const IShapeGeometry& Geometry() const override;
};

class RectangularHollowShape final : public ParametricShape {
 public:
  numeric::Quantity Height;
  numeric::Quantity Width;
  numeric::Quantity FlangeThickness;  // top and bottom walls
  numeric::Quantity WebThickness;     // side walls
  std::optional<numeric::Quantity> OuterCornerRadius;
  std::optional<numeric::Quantity> InnerCornerRadius;

  [[nodiscard]] std::int32_t ProductKind() const override { return 1; }
  [[nodiscard]] std::vector<PlateRectangle> PlateRectangles() const override;
  [[nodiscard]] std::vector<double> PlateThicknesses() const override;
  void ApplyDefaults(const numeric::UnitPreferences& preferences) override;
  [[nodiscard]] std::string_view KindName() const override;
  [[nodiscard]] std::unique_ptr<ParametricShape> Clone() const override;
  [[nodiscard]] const IShapeGeometry& Geometry() const override;
};

// A solid rectangle (a bar).
class RectangleShape final : public ParametricShape {
 public:
  numeric::Quantity Height;
  numeric::Quantity Width;

  [[nodiscard]] std::int32_t ProductKind() const override { return 2; }
  [[nodiscard]] std::vector<PlateRectangle> PlateRectangles() const override;
  [[nodiscard]] std::vector<double> PlateThicknesses() const override;
  void ApplyDefaults(const numeric::UnitPreferences& preferences) override;
  [[nodiscard]] std::string_view KindName() const override;
  [[nodiscard]] std::unique_ptr<ParametricShape> Clone() const override;
  [[nodiscard]] const IShapeGeometry& Geometry() const override;
};

class CircularHollowShape final : public ParametricShape {
 public:
  numeric::Quantity Diameter;
  numeric::Quantity InnerDiameter;

  [[nodiscard]] std::int32_t ProductKind() const override { return 1; }
  [[nodiscard]] std::vector<PlateRectangle> PlateRectangles() const override;
  // The wall thickness |Diameter - InnerDiameter| / 2, positive whichever diameter is larger.
  [[nodiscard]] std::vector<double> PlateThicknesses() const override;
  void ApplyDefaults(const numeric::UnitPreferences& preferences) override;
  [[nodiscard]] std::string_view KindName() const override;
  [[nodiscard]] std::unique_ptr<ParametricShape> Clone() const override;
  [[nodiscard]] const IShapeGeometry& Geometry() const override;
};

// A solid round bar.
class RoundBarShape final : public ParametricShape {
 public:
  numeric::Quantity Diameter;

  [[nodiscard]] std::int32_t ProductKind() const override { return 2; }
  [[nodiscard]] std::vector<PlateRectangle> PlateRectangles() const override;
  [[nodiscard]] std::vector<double> PlateThicknesses() const override;
  void ApplyDefaults(const numeric::UnitPreferences& preferences) override;
  [[nodiscard]] std::string_view KindName() const override;
  [[nodiscard]] std::unique_ptr<ParametricShape> Clone() const override;
  [[nodiscard]] const IShapeGeometry& Geometry() const override;
};

// Flange at the bottom, stem up, centred on half the flange width; square flange tips.
class TeeShape final : public ParametricShape {
 public:
  numeric::Quantity Height;
  numeric::Quantity WebThickness;
  numeric::Quantity FlangeWidth;
  numeric::Quantity FlangeThickness;  // at the middle of the outstand when tapered
  std::optional<numeric::Quantity> RootRadius;
  std::optional<double> FlangeSlope;

  [[nodiscard]] std::int32_t ProductKind() const override { return 1; }
  [[nodiscard]] std::vector<PlateRectangle> PlateRectangles() const override;
  [[nodiscard]] std::vector<double> PlateThicknesses() const override;
  void ApplyDefaults(const numeric::UnitPreferences& preferences) override;
  [[nodiscard]] std::string_view KindName() const override;
  [[nodiscard]] std::unique_ptr<ParametricShape> Clone() const override;
  [[nodiscard]] const IShapeGeometry& Geometry() const override;

  [[nodiscard]] bool Offers(ShapeOption option) const override;
  [[nodiscard]] std::optional<numeric::Quantity> GetRootRadius() const override { return RootRadius; }
  void SetRootRadius(std::optional<numeric::Quantity> value) override { RootRadius = std::move(value); }
  [[nodiscard]] std::optional<double> GetFlangeSlope() const override { return FlangeSlope; }
  void SetFlangeSlope(std::optional<double> value) override { FlangeSlope = value; }
};

struct ParametricShapes {
  // A new list of the eleven kind names in the fixed order of ShapeKinds::kAll.
  [[nodiscard]] static std::vector<std::string> CreateAll();
};

}  // namespace engine::codes
