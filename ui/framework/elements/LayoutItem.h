// Margins and ILayoutItem: what every item of a stack layout reports about itself.
#pragma once

#include <optional>

#include "geometry/drawing/Box2D.h"
#include "numeric/DoubleVector.h"

namespace ui::framework {

// Four spaces around (or, as an element's padding, inside) a box, in the order top, bottom, left,
// right: the order Box2D::DeflateByMargins takes.
struct Margins {
  double Top = 0.0;
  double Bottom = 0.0;
  double Left = 0.0;
  double Right = 0.0;

  constexpr Margins() = default;
  // One value for all four.
  constexpr explicit Margins(double all) : Top(all), Bottom(all), Left(all), Right(all) {}
  // Top and bottom take the first value, left and right the second.
  constexpr Margins(double vertical, double horizontal)
      : Top(vertical), Bottom(vertical), Left(horizontal), Right(horizontal) {}
  constexpr Margins(double top, double bottom, double left, double right)
      : Top(top), Bottom(bottom), Left(left), Right(right) {}

  [[nodiscard]] constexpr double Vertical() const { return Top + Bottom; }
  [[nodiscard]] constexpr double Horizontal() const { return Left + Right; }

  friend constexpr bool operator==(const Margins&, const Margins&) = default;
};

class ILayoutItem {
 public:
  virtual ~ILayoutItem() = default;
  // The item's frame in its container's coordinates.
  [[nodiscard]] virtual geometry::Box2D Frame() const = 0;
  virtual void SetFrame(const geometry::Box2D& frame) = 0;
  // The size the item wants: (width, height).
  [[nodiscard]] virtual numeric::DoubleVector DesiredSize() const = 0;
  [[nodiscard]] virtual Margins Margin() const = 0;
  // The height the item needs at the width.
  [[nodiscard]] virtual double MeasureHeight(double width) const = 0;
  // When set, decides whether the item counts as hidden.
  [[nodiscard]] virtual std::optional<bool> HiddenOverride() const = 0;
  [[nodiscard]] virtual bool IsHidden() const = 0;
  virtual void SetHidden(bool hidden) = 0;
};

}  // namespace ui::framework
