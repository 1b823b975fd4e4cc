// SpanGeometry: where a dragged symbol stands relative to the member and where it lands. It turns
// a finger position into the symbol's Proximity to the member (how far it has left the member and
// whether it still counts as placed on it), anchors the symbol, writes a placed symbol's position
// back into its record (snapped to a readable step and clamped to the member) and keeps the
// scene's SymbolModel in step, and lays a symbol out again from its record. One instance serves
// one scene and holds that scene's model.
//
// Positions along the member are SI lengths; scene points are in points with y down. A member
// without a length, or drawn with no width, gives no position: nothing is snapped and a record's
// position is never overwritten from it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "numeric/DoubleVector.h"
#include "numeric/Quantity.h"
#include "services/core/TextRecord.h"

namespace ui::symbols {

class ArrowShape;
class IInputValue;
class SceneElement;
class SpanElement;
class SymbolModel;
class SymbolScene;
class SymbolView;

// How far a point has left the member. Held in a symbol's arrow shape while it is dragged
// (Horizontal, Vertical, Side, Band and Detach in the shape's five numbers, in that order), where
// the views read Side as the press direction, Band as the press amount and Detach as the length
// factor.
struct Proximity {
  // 0..1: beyond the axis ends, 1 after 44 points past the 176-point margin.
  double Horizontal = 0.0;
  // 0..1: outside the 88-point band about the axis, 1 after 55 more points.
  double Vertical = 0.0;
  // -1..1: the height relative to the band (negative above).
  double Side = 0.0;
  // |dy| / 88, folded back beyond 1 so that it falls to 0 at 176.
  double Band = 0.0;
  // min(sqrt(Horizontal^2 + Vertical^2), 1): 0 on the member, 1 fully detached.
  double Detach = 0.0;

  [[nodiscard]] std::shared_ptr<ArrowShape> ToShape() const;
  [[nodiscard]] static Proximity FromShape(const ArrowShape& shape);
};

// A cell of a square grid and a tag.
struct GridCell {
  std::int64_t X = 0;
  std::int64_t Y = 0;
  std::string Tag;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};

class SpanGeometry {
 public:
  // The margin beyond the axis ends, the band about the axis and the widths over which a symbol
  // detaches (points).
  static constexpr double EndMargin = 176.0;
  static constexpr double EndFade = 44.0;
  static constexpr double BandHalfHeight = 88.0;
  static constexpr double BandFade = 55.0;

  explicit SpanGeometry(std::shared_ptr<SymbolModel> model);

  [[nodiscard]] const std::shared_ptr<SymbolModel>& Model() const { return model_; }

  // --- Values ---

  // q snapped (when `snap` is set and q lies below max) to the power of ten that is not finer than
  // one of `divisions` parts of [min, max] in q's display unit, rounded ties-to-even, then clamped
  // to [min, max] (SI); in q's display unit. No snap when the range or the divisions are not
  // positive numbers.
  [[nodiscard]] static numeric::Quantity ClampQuantity(const numeric::Quantity& q, bool snap, double min, double max,
                                                       double divisions);
  // value rounded to 10^ceil(log10(range / n)); the value itself when that step is no positive
  // number.
  [[nodiscard]] static double NiceRound(double n, double value, double range);
  // Round(value / step) x step, ties to even.
  [[nodiscard]] static double RoundToMultiple(double value, double step);
  [[nodiscard]] static GridCell GridKey(double x, double y, double cell, std::string tag);
  // The angle in radians; pi/2 when unset.
  [[nodiscard]] static double AngleOf(const std::optional<numeric::Quantity>& angle);

  // --- The scene's axis ---

  // Mean y of the axis ends.
  [[nodiscard]] static double AxisHeight(const SymbolScene& scene);
  // The member length in SI units, 0 when unset.
  [[nodiscard]] static double MemberLengthValue(const SymbolScene& scene);
  // x of the axis end less x of the axis start.
  [[nodiscard]] static double AxisSpan(const SymbolScene& scene);
  // The scene x of a position; the axis start for a member without a length.
  [[nodiscard]] static double SceneXOf(const SymbolScene& scene, double position);
  // The position of a scene x; 0 (the start) for a member drawn with no width.
  [[nodiscard]] static double PositionOfX(const SymbolScene& scene, double x);
  // The extra height of the member axis at a scene x (the shown curve's value there).
  [[nodiscard]] static double AxisOffsetAt(const SymbolScene& scene, double x);
  // Where a symbol whose value lies before the member start, or beyond its end, is parked.
  [[nodiscard]] static numeric::DoubleVector ParkBefore(const SymbolScene& scene);
  [[nodiscard]] static numeric::DoubleVector ParkAfter(const SymbolScene& scene);

  // --- Placement ---

  [[nodiscard]] static Proximity ProximityOf(const SymbolScene& scene, const numeric::DoubleVector& p);
  // 1 when `fixed`, else Detach + 1.
  [[nodiscard]] static double ScaleFor(const Proximity& m, bool fixed);
  // p.x, and a height between the axis (Detach 0) and the finger (Detach 1).
  [[nodiscard]] static numeric::DoubleVector ToSymbolPoint(const SymbolScene& scene, const numeric::DoubleVector& p,
                                                           const Proximity& m);

  // A single-position symbol follows the finger at position + offset: its element arrow's start,
  // shape, scale and value signs and the element's Placed (Outside cleared).
  static void MovePoint(const numeric::DoubleVector& position, const numeric::DoubleVector& offset,
                        SceneElement& element);
  // Lays a single-position symbol out from its record: on the axis, or parked beside the member
  // when its position lies outside it.
  static void ArrangePoint(SceneElement& element);
  // Writes a single-position symbol back: the position of its arrow (snapped when `snap`, clamped
  // to the member), the value's sign from the drawn arrow, and the record added to the model when
  // placed or removed when not. Answers placed || removed.
  bool CommitPoint(SceneElement& element, bool snap) const;

  // The significant digits of a value label when the scene's number format names none.
  static constexpr std::int32_t DefaultLabelDigits = 4;
  // The scene's number format; with DefaultLabelDigits when it names no digits (or more than the
  // formatter knows), so that a scene whose owner set no format still labels its values.
  [[nodiscard]] static services::TextRecord LabelFormat(const SymbolScene& scene);
  // The positions the view's span row measures its distances to: the element's (start) position
  // in the unit it is shown in, a distributed load's end position, and the member's length, both
  // shown in that unit too. Without them the row would format distances in no unit at all.
  static void PlacePositionLayers(SymbolView& view, IInputValue& element);
  // The texts of the view's value labels from the element's record, magnitudes in their own
  // units: a load's value (slot 1), a distributed load's end value (slot 2), and the angle of a
  // force or a distributed load (slot 3; 90 degrees when it has none), shown in the user's angle
  // unit. A support's shown slots 1 to 3 (vertical, horizontal reaction, moment) from the entry of
  // the scene's support table for its kind, each as its magnitude with +1 or -1 from its sign, and
  // empty without one; a spring's third slot is its stiffness in the user's unit for force per
  // length instead. Any other record leaves the labels as they are.
  static void FillHandleLabels(SymbolView& view, IInputValue& element);

  // The same for a span symbol, by its grabbed handle (0 start, 1 whole span, 2 end).
  static void Move(SpanElement& element, const numeric::DoubleVector& position, const numeric::DoubleVector& offset);
  static void Arrange(SpanElement& element);
  // Only for a distributed load's view; false for any other.
  bool Commit(SpanElement& element, bool snap) const;

 private:
  // A placed symbol's record is added to the model (true), another's removed (whether it was
  // there).
  bool UpdateModel(SceneElement& element) const;

  std::shared_ptr<SymbolModel> model_;
};

}  // namespace ui::symbols
