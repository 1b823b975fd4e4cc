// The dimension set of one cross-section kind: the abstract parametric shape.
//
// A shape is a plain mutable object: made empty, then filled by ApplyDefaults, by the shape
// factory from a catalogue row, or field by field by the dimension descriptors. Every dimension
// is a length quantity; engines read it through Quantity::BaseValue. The rolled kinds carry
// optional root and toe radii and a flange slope, reached here through one accessor pair each
// so that callers need not know the kind.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/Quantity.h"

namespace numeric {
class UnitPreferences;
}

namespace engine::codes {

class IShapeGeometry;

// One plate as the section stands upright: its extent along x and along y, in metres.
struct PlateRectangle {
  double Width = 0.0;
  double Height = 0.0;

  friend bool operator==(const PlateRectangle&, const PlateRectangle&) = default;
};

// The optional fields a kind may offer.
enum class ShapeOption {
  RootRadius,   // I-section, channel, angle, tee
  ToeRadius,    // I-section, channel, angle
  FlangeSlope,  // I-section, channel, tee
};

class ParametricShape {
 public:
  virtual ~ParametricShape() = default;

  // The product form of the material's strength bands: 2 for the bars (rectangle, round bar),
  // 1 for the sections.
  [[nodiscard]] virtual std::int32_t ProductKind() const = 0;
  // A new list, one entry per plate (a plate repeated by construction listed once).
  [[nodiscard]] virtual std::vector<PlateRectangle> PlateRectangles() const = 0;
  // A new list of the plate thicknesses in metres; the strength band is looked up by them.
  [[nodiscard]] virtual std::vector<double> PlateThicknesses() const = 0;
  // Sets every dimension field, in declaration order, to its default number in the unit the
  // preferences give for section dimensions (asked once per field), without display unit. The
  // optional fields are left as they are.
  virtual void ApplyDefaults(const numeric::UnitPreferences& preferences) = 0;
  // The kind's fixed name (ShapeKinds).
  [[nodiscard]] virtual std::string_view KindName() const = 0;
  // A new shape of the same kind with every field copied.
  [[nodiscard]] virtual std::unique_ptr<ParametricShape> Clone() const = 0;
  // The plane geometry of the kind (ShapeGeometry.h), one shared object per kind;
  // std::invalid_argument naming the kind for a shape that has none.
  [[nodiscard]] virtual const IShapeGeometry& Geometry() const;

  // ---- The optional capabilities. A kind that does not offer one reads it as absent, and
  // setting it fails with services::InvalidOperationError naming the kind.
  [[nodiscard]] virtual bool Offers(ShapeOption option) const;
  [[nodiscard]] virtual std::optional<numeric::Quantity> GetRootRadius() const;
  virtual void SetRootRadius(std::optional<numeric::Quantity> value);
  [[nodiscard]] virtual std::optional<numeric::Quantity> GetToeRadius() const;
  virtual void SetToeRadius(std::optional<numeric::Quantity> value);
  // The slope as a plain number (rise over run).
  [[nodiscard]] virtual std::optional<double> GetFlangeSlope() const;
  virtual void SetFlangeSlope(std::optional<double> value);

 protected:
  ParametricShape() = default;
  ParametricShape(const ParametricShape&) = default;
  ParametricShape& operator=(const ParametricShape&) = default;

  [[noreturn]] void FailNotOffered(std::string_view option) const;
};

}  // namespace engine::codes
