// ValueRuler: the vertical scale on the right of the value-entry keypad on which the user picks a
// number by dragging.
//
// It draws a pill-shaped face with a centre line, two small triangles at its ends, a spine, ticks
// and number labels. Dragging moves the scale under the fixed centre line; after every move the
// ruler reports the value under the line, rounded to one minor step and held within the limits.
// Values are decimals (so 0.1 steps add up exactly); screen positions are doubles in points.
// Adjacent ticks are always 8.8 points apart and a major step spans the subdivisions: ten ticks
// of a power of ten, or four of a power of two for US customary units. An offset of 4.4 (half a
// tick) puts Value exactly on the centre line. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "numeric/Decimal.h"
#include "numeric/DoubleVector.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/theme/ControlStyle.h"

namespace ui::sketch {

class ValueRuler : public framework::TypedElement<framework::IDrawnViewPeer> {
 public:
  using ValueCallback = std::function<void(const numeric::Decimal&)>;

  // The offset that puts Value on the centre line.
  static constexpr double CentreOffset = 4.4;
  // The most tick rows one drawing walks, whatever the element's height.
  static constexpr int MaxTickRows = 1000;

  // Every number zero (major step 1), no limits, no callback.
  ValueRuler() = default;

  // Background = face, Text = labels, Normal = lines and ticks.
  [[nodiscard]] const framework::ControlStyle& Style() const { return style_; }
  void SetStyle(const framework::ControlStyle& style) { style_ = style; }
  [[nodiscard]] const numeric::DoubleVector& LastTouch() const { return lastTouch_; }
  // Told the chosen value after every drag step.
  [[nodiscard]] const ValueCallback& ValueChanged() const { return valueChanged_; }
  void SetValueChanged(ValueCallback callback) { valueChanged_ = std::move(callback); }
  // Set when the keypad shows the ruler alone: labels then step their exponent by 1, not 3.
  [[nodiscard]] bool RulerOnly() const { return rulerOnly_; }
  void SetRulerOnly(bool value) { rulerOnly_ = value; }
  // Binary steps (base 2, 4 subdivisions) instead of decimal ones.
  [[nodiscard]] bool UsCustomary() const { return usCustomary_; }
  void SetUsCustomary(bool value) { usCustomary_ = value; }
  // The value the ruler was ranged on.
  [[nodiscard]] const numeric::Decimal& Value() const { return value_; }
  [[nodiscard]] double HalfHeight() const { return halfHeight_; }
  // The drag offset in points.
  [[nodiscard]] double Offset() const { return offset_; }
  // The power of the base that gives the major step.
  [[nodiscard]] std::int32_t Exponent() const { return exponent_; }
  void SetExponent(std::int32_t exponent) { exponent_ = exponent; }
  [[nodiscard]] const std::optional<numeric::Decimal>& Minimum() const { return minimum_; }
  void SetMinimum(std::optional<numeric::Decimal> value) { minimum_ = value; }
  [[nodiscard]] const std::optional<numeric::Decimal>& Maximum() const { return maximum_; }
  void SetMaximum(std::optional<numeric::Decimal> value) { maximum_ = value; }

  [[nodiscard]] std::int32_t Base() const { return usCustomary_ ? 2 : 10; }
  [[nodiscard]] std::int32_t Subdivisions() const { return usCustomary_ ? 4 : 10; }
  [[nodiscard]] numeric::Decimal MajorStep() const;
  [[nodiscard]] numeric::Decimal MinorStep() const;
  // The major tick value at or below Value.
  [[nodiscard]] numeric::Decimal SnappedValue() const;
  [[nodiscard]] double MajorSpacing() const { return usCustomary_ ? 35.2 : 88.0; }
  // 8.8; services::NullReferenceError without a current theme.
  [[nodiscard]] static double TickSpacing();

  // Ranges the ruler on the value: the exponent from the span (the limits' distance when both are
  // given, else |value|), Value on the centre line (within the limits), then a redraw.
  void SetRange(const numeric::Decimal& value, const std::optional<numeric::Decimal>& minimum,
                const std::optional<numeric::Decimal>& maximum, bool usCustomary);
  // The value drawn at height p relative to the reference height r.
  [[nodiscard]] numeric::Decimal ValueAt(const numeric::Decimal& p, const numeric::Decimal& r) const;
  // The height at which v is drawn (in doubles).
  [[nodiscard]] double PositionOf(const numeric::Decimal& v) const;
  [[nodiscard]] double DistanceTo(const numeric::Decimal& v) const;
  // The value under the centre line, rounded to a whole minor step (halves to even).
  [[nodiscard]] numeric::Decimal CentreValue() const;
  // CentreValue held within the limits.
  [[nodiscard]] numeric::Decimal CurrentValue() const;
  // Keeps the centre line within the limits; with contradicting limits the minimum wins.
  void ClampOffset();

  // The touch start and one drag step (in the ruler's own coordinates).
  void TouchBegan(const numeric::DoubleVector& point);
  void TouchMoved(const numeric::DoubleVector& point);

  // --- Element ---
  void LayoutChildren() override;
  void DrawContent(geometry::IDrawingTarget& target) override;
  void DrawBackground(geometry::IDrawingTarget& target) override;
  void OnPointerPressedCore(framework::PointerInput& input) override;
  void OnPointerMovedCore(framework::PointerInput& input) override;

 private:
  framework::ControlStyle style_;
  numeric::DoubleVector lastTouch_ = numeric::DoubleVector::Create(2);
  ValueCallback valueChanged_;
  bool rulerOnly_ = false;
  bool usCustomary_ = false;
  numeric::Decimal value_;
  double halfHeight_ = 0.0;
  double offset_ = 0.0;
  std::int32_t exponent_ = 0;
  std::optional<numeric::Decimal> minimum_;
  std::optional<numeric::Decimal> maximum_;
};

}  // namespace ui::sketch
