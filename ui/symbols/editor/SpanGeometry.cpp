// SpanGeometry: proximity, anchoring, snap-and-clamp and the write-back into records.
#include "ui/symbols/editor/SpanGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/records/ElementKindTags.h"
#include "engine/records/InputValues.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "services/core/NumberText.h"
#include "geometry/drawing/Box2D.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "ui/symbols/editor/SignMath.h"
#include "ui/symbols/editor/SymbolElements.h"
#include "ui/symbols/editor/SymbolModel.h"
#include "ui/symbols/scene/ArrowSpec.h"
#include "ui/symbols/scene/DistributedLoadView.h"
#include "ui/symbols/scene/IInputValue.h"
#include "ui/symbols/scene/MemberContext.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/scene/SymbolValueLayer.h"
#include "ui/symbols/scene/SymbolView.h"

namespace ui::symbols {

using numeric::DoubleVector;
using numeric::Quantity;
using numeric::UnitKey;

namespace {

// Converts between a load's record and its arrow on the scene, in both directions. Arrange and
// ArrangePoint lay the arrow out from the record. Move and MovePoint follow a drag by changing the
// view's arrow and the element's flags, and leave the record alone. Commit and CommitPoint then
// read the arrow back, snap and clamp its positions into the record and update the model, so they
// rely on the arrow and the placed flag left by the last move or arrangement. Proximity turns the
// distance from the member into shape, scale and height, which lets a symbol detach gradually.
bool IsPositiveNumber(double v) { return std::isfinite(v) && v > 0.0; }

SymbolView& ViewOf(const SceneElement& element) {
  if (!element.View()) throw services::NullReferenceError("a symbol is placed through its view");
  return *element.View();
}

std::shared_ptr<SymbolScene> SceneOf(const SceneElement& element) {
  auto scene = element.Scene();
  if (!scene) throw services::NullReferenceError("a symbol is placed on its scene");
  return scene;
}

IInputValue& ItemOf(const SceneElement& element) {
  if (!element.Item()) throw services::NullReferenceError("a placed symbol stands for a record");
  return *element.Item();
}

engine::records::RangeInputValue& RangeOf(const SpanElement& element) {
  auto* range = element.AsRange();
  if (range == nullptr) throw services::InvalidCastError("a span symbol stands for a distributed load");
  return *range;
}

// The unit a position is shown in: the unit it was entered in, else its own display unit.
const UnitKey& ShownUnit(const Quantity& position, const UnitKey& entryUnit) {
  // A default-constructed key stands for no recorded entry unit.
  return entryUnit == UnitKey() ? position.EffectiveDisplayUnit() : entryUnit;
}

// The position of a scene x in `unit`, snapped and clamped to the member; absent when the scene
// gives no position (no length, no drawn width) or the result is no number.
std::optional<Quantity> PositionAt(const SymbolScene& scene, double x, const UnitKey& unit, bool snap) {
  const double length = SpanGeometry::MemberLengthValue(scene);
  const double span = SpanGeometry::AxisSpan(scene);
  if (!IsPositiveNumber(length) || !IsPositiveNumber(span)) return std::nullopt;
  const Quantity at = Quantity::FromBaseValueShownIn(unit, SpanGeometry::PositionOfX(scene, x));
  // The number is restated as a quantity held in the shown unit, so the record later stores the
  // position in that unit and not in SI.
  const Quantity shown = Quantity::Of(unit, at.ValueIn(unit));
  Quantity result = SpanGeometry::ClampQuantity(shown, snap, 0.0, length, span);
  // A NaN passes through the clamp, because both of its limit comparisons are false, so it has to
  // be caught here before it reaches a record.
  if (!std::isfinite(result.Value())) return std::nullopt;
  return result;
}

// The value keeps its magnitude and unit and takes the sign.
Quantity WithSign(const Quantity& value, double sign) {
  // A value of 0 keeps its direction too: with a negative sign it becomes -0.0, which
  // SignMath::Sign still reads as -1.
  return value.WithValue(SignMath::Sign(sign) * std::fabs(value.Value()));
}

// The signs, magnitudes and angle of a load on the element arrow.
void SetPointValues(ArrowSpec& arrow, IInputValue& item) {
  // An item without a single value leaves the arrow's values and angle as they were.
  if (const auto* value = item.AsInputValue()) {
    const double v = value->Value.BaseValue();
    arrow.StartValue = SignMath::Sign(v);
    arrow.StartWeight = std::fabs(v);
    arrow.Angle = SpanGeometry::AngleOf(value->Angle);
  }
}

void SetSpanValues(ArrowSpec& arrow, const engine::records::RangeInputValue& range) {
  const double start = range.StartValue.BaseValue();
  const double end = range.EndValue.BaseValue();
  arrow.StartValue = SignMath::Sign(start);
  arrow.StartWeight = std::fabs(start);
  arrow.EndValue = SignMath::Sign(end);
  arrow.EndWeight = std::fabs(end);
  arrow.Angle = SpanGeometry::AngleOf(range.Angle);
}

// Placed while within the band about the axis and not fully beyond an end.
bool IsPlacedAt(const Proximity& m) { return m.Vertical == 0.0 && m.Horizontal < 1.0; }

double ClampToAxis(const SymbolScene& scene, double x) {
  // std::clamp requires the lower bound not to exceed the upper one, so the axis has to run from
  // left to right.
  return std::clamp(x, scene.AxisStart().X(), scene.AxisEnd().X());
}

}  // namespace

// --- Proximity ---

std::shared_ptr<ArrowShape> Proximity::ToShape() const {
  return std::make_shared<ArrowShape>(Horizontal, Vertical, Side, Band, Detach);
}

Proximity Proximity::FromShape(const ArrowShape& shape) {
  // The values are matched by position, so their order has to follow Proximity's fields and mirror
  // ToShape: horizontal, vertical, side, band, detach.
  return {shape.StretchX, shape.StretchY, shape.PressDirection, shape.PressAmount, shape.LengthFactor};
}

// --- Values ---

SpanGeometry::SpanGeometry(std::shared_ptr<SymbolModel> model) : model_(std::move(model)) {}

// The limits are SI values, while the rounding is done in the display unit, so that the user sees
// round numbers in the unit shown. The result is held in that unit.
Quantity SpanGeometry::ClampQuantity(const Quantity& q, bool snap, double min, double max, double divisions) {
  const UnitKey unit = q.EffectiveDisplayUnit();
  double value = q.ValueIn(unit);
  const auto inUnit = [&unit](double si) { return Quantity::FromBaseValueShownIn(unit, si).ValueIn(unit); };
  // A value at or beyond the upper limit is not snapped, so the member's end stays reachable when
  // it is no multiple of the step. With a limit of 9.97, an input of 9.97 stays, and 9.96 rounds
  // to 10 and is then clamped back to 9.97.
  if (snap && q.BaseValue() < max) {
    const double range = inUnit(max) - inUnit(min);
    // A member of no length, or drawn in no points, has no readable step.
    if (IsPositiveNumber(range) && IsPositiveNumber(divisions)) {
      const double parts = divisions <= 1.0 ? 1.0 : std::trunc(divisions);
      // The step is the power of ten at or above one division. A range of 10 over 300 parts gives
      // 0.033, whose logarithm of -1.48 is rounded up to -1, so the step is 0.1 and 3.4678 becomes
      // 3.5. The same range in millimetres is 10000 and gives a step of 100.
      const double step = std::pow(10.0, std::ceil(std::log10(range / parts)));
      if (IsPositiveNumber(step)) value = RoundToMultiple(value, step);
    }
  }
  // The limits are checked after the rounding, since rounding can carry a value past either of
  // them.
  const double si = Quantity::Of(unit, value).BaseValue();
  if (si < min) {
    value = inUnit(min);
  } else if (si > max) {
    value = inUnit(max);
  }
  return Quantity::Of(unit, value);
}

double SpanGeometry::NiceRound(double n, double value, double range) {
  // The same power-of-ten rule as in ClampQuantity, with n taken as it is. For n = 10 and a range
  // of 25 the step is 10, so 13 becomes 10. A range of 0 gives a step of 0, and the value is then
  // returned unrounded.
  const double step = std::pow(10.0, std::ceil(std::log10(range / n)));
  return IsPositiveNumber(step) ? RoundToMultiple(value, step) : value;
}

// In the default rounding mode ties go to the even multiple: with a step of 10, both 15 and 25
// become 20. The step must not be 0, which the callers here check first.
double SpanGeometry::RoundToMultiple(double value, double step) { return std::nearbyint(value / step) * step; }

GridCell SpanGeometry::GridKey(double x, double y, double cell, std::string tag) {
  // Rounding down, not toward zero, keeps the cells on both sides of the origin apart: with a cell
  // of 10, x = 3 falls in cell 0 and x = -3 in cell -1. The cell size must not be 0.
  return {static_cast<std::int64_t>(std::floor(x / cell)), static_cast<std::int64_t>(std::floor(y / cell)),
          std::move(tag)};
}

double SpanGeometry::AngleOf(const std::optional<Quantity>& angle) {
  // The fallback is a right angle in radians and has to agree with the 90 degrees that
  // AngleLabelOf shows for a load without an angle.
  return angle ? angle->BaseValue() : std::numbers::pi / 2.0;
}

// --- The scene's axis ---

double SpanGeometry::AxisHeight(const SymbolScene& scene) {
  return (scene.AxisStart().Y() + scene.AxisEnd().Y()) / 2.0;
}

double SpanGeometry::MemberLengthValue(const SymbolScene& scene) { return scene.LengthOrZero(); }

double SpanGeometry::AxisSpan(const SymbolScene& scene) { return scene.AxisEnd().X() - scene.AxisStart().X(); }

double SpanGeometry::SceneXOf(const SymbolScene& scene, double position) {
  const double length = MemberLengthValue(scene);
  const auto [width, startX] = scene.MemberSpan();
  if (!IsPositiveNumber(length)) return startX;
  // With a length of 10, a width of 300 and a start at 50, position 2.5 lands at 125. Nothing is
  // clamped, so a position off the member lands proportionally beyond its end.
  return startX + position / length * width;
}

double SpanGeometry::PositionOfX(const SymbolScene& scene, double x) {
  const double width = scene.MemberSpan().first;
  if (!IsPositiveNumber(width)) return 0.0;
  // The inverse of SceneXOf: with the same numbers, 125 gives 10 / 300 * 75 = 2.5. The two agree
  // only while the start that MemberSpan gives is the x of AxisStart.
  return MemberLengthValue(scene) / width * (x - scene.AxisStart().X());
}

double SpanGeometry::AxisOffsetAt(const SymbolScene& scene, double x) { return scene.CurveValueAt(x); }

DoubleVector SpanGeometry::ParkBefore(const SymbolScene& scene) { return scene.ExtendedStart(); }

DoubleVector SpanGeometry::ParkAfter(const SymbolScene& scene) { return scene.ExtendedEnd(); }

// --- Placement ---

Proximity SpanGeometry::ProximityOf(const SymbolScene& scene, const DoubleVector& p) {
  const double xs = scene.AxisStart().X();
  const double xe = scene.AxisEnd().X();
  const double h = AxisHeight(scene);
  Proximity m;
  // Up to EndMargin past an end still counts as on the member; from there the value climbs evenly
  // and reaches 1 after another EndFade.
  if (p.X() > xe + EndMargin) m.Horizontal = std::clamp((p.X() - xe - EndMargin) / EndFade, 0.0, 1.0);
  if (p.X() < xs - EndMargin) m.Horizontal = std::clamp((xs - EndMargin - p.X()) / EndFade, 0.0, 1.0);
  const double dy = p.Y() - h;
  // Zero throughout the band about the axis, then rising to 1 over BandFade. IsPlacedAt tests for
  // exactly 0, which the clamp guarantees inside the band.
  m.Vertical = std::clamp((std::fabs(dy) - BandHalfHeight) / BandFade, 0.0, 1.0);
  m.Side = std::clamp(dy / BandHalfHeight, -1.0, 1.0);
  m.Band = std::fabs(dy / BandHalfHeight);
  // Past the band's edge the amount falls again, so it peaks at 1 on the edge and is 0 on the axis
  // and from twice the half height on. A ratio of 1.3 gives 0.7.
  if (m.Band >= 1.0) m.Band = 2.0 - std::min(m.Band, 2.0);
  // The two parts combine as a distance capped at 1: 0.3 and 0.4 give 0.5, which ScaleFor turns
  // into a scale of 1.5.
  m.Detach = std::min(std::sqrt(m.Horizontal * m.Horizontal + m.Vertical * m.Vertical), 1.0);
  return m;
}

double SpanGeometry::ScaleFor(const Proximity& m, bool fixed) { return fixed ? 1.0 : m.Detach + 1.0; }

DoubleVector SpanGeometry::ToSymbolPoint(const SymbolScene& scene, const DoubleVector& p, const Proximity& m) {
  const double h = AxisHeight(scene);
  // On the member Detach is 0, so the pointer's height is ignored and the symbol sits on the
  // curve. With an axis height of 100, a pointer at 160, Detach 0.5 and no curve offset, the
  // symbol is at 130.
  return DoubleVector::CreateXY(p.X(), AxisOffsetAt(scene, p.X()) + h + m.Detach * (p.Y() - h));
}

void SpanGeometry::MovePoint(const DoubleVector& position, const DoubleVector& offset, SceneElement& element) {
  SymbolView& view = ViewOf(element);
  const auto scene = SceneOf(element);
  const DoubleVector p = DoubleVector::CreateXY(position.X() + offset.X(), position.Y() + offset.Y());
  const Proximity m = ProximityOf(*scene, p);
  ArrowSpec& arrow = view.BaseArrow();
  arrow.Shape = m.ToShape();
  arrow.Scale = ScaleFor(m, false);
  element.SetOutside(false);
  const bool placed = IsPlacedAt(m);
  element.SetPlaced(placed);
  DoubleVector start = ToSymbolPoint(*scene, p, m);
  // A pointer slightly past an end still counts as placed, so the symbol is held at that end. Once
  // it is no longer placed it follows the pointer freely.
  if (placed) start = DoubleVector::CreateXY(ClampToAxis(*scene, start.X()), start.Y());
  arrow.Start = start;
  SetPointValues(arrow, ItemOf(element));
}

void SpanGeometry::ArrangePoint(SceneElement& element) {
  SymbolView& view = ViewOf(element);
  const auto scene = SceneOf(element);
  IInputValue& item = ItemOf(element);
  const double s = item.Position().BaseValue();
  // Both ends of the member belong to it, so a load at exactly 0 or at the full length is not
  // outside.
  const bool outside = s < 0.0 || s > MemberLengthValue(*scene);
  ArrowSpec& arrow = view.BaseArrow();
  arrow.Shape = Proximity().ToShape();
  arrow.Scale = 1.0;
  element.SetOutside(outside);
  // A load parked outside the member is still placed. The flag decides in UpdateModel whether the
  // record stays in the model, and arranging must not lead to its removal.
  element.SetPlaced(true);
  if (outside) {
    arrow.Start = s <= 0.0 ? ParkBefore(*scene) : ParkAfter(*scene);
  } else {
    arrow.Start = ToSymbolPoint(*scene, DoubleVector::CreateXY(SceneXOf(*scene, s), AxisHeight(*scene)), Proximity());
  }
  SetPointValues(arrow, item);
  PlacePositionLayers(view, item);
  FillHandleLabels(view, item);
}

bool SpanGeometry::CommitPoint(SceneElement& element, bool snap) const {
  SymbolView& view = ViewOf(element);
  const auto scene = SceneOf(element);
  IInputValue& item = ItemOf(element);
  // The x is the one the last move or arrangement left on the base arrow. A symbol released off
  // the member is clamped to an end here as well, before UpdateModel removes it.
  const auto position = PositionAt(*scene, view.BaseArrow().Start.X(), item.PositionDisplay().Unit(), snap);
  // Without a usable position, as on a member with no length, the record keeps its old one.
  if (position) item.SetPosition(*position);
  // Only the direction is taken from the arrow; the magnitude and unit stay the record's own.
  if (auto* value = item.AsInputValue()) value->Value = WithSign(value->Value, view.Arrow().StartValue);
  PlacePositionLayers(view, item);
  return UpdateModel(element);
}

bool SpanGeometry::UpdateModel(SceneElement& element) const {
  if (!model_) throw services::NullReferenceError("the symbol geometry has no model");
  if (element.IsPlaced()) {
    // Each commit of a placed element comes through here, also when its record was added before,
    // so Add has to cope with a record it already holds.
    model_->Add(element.Item());
    return true;
  }
  // For an element off the member the result is the model's answer to the removal, so a commit can
  // return false without having failed.
  return model_->Remove(ItemOf(element));
}

void SpanGeometry::Move(SpanElement& element, const DoubleVector& position, const DoubleVector& offset) {
  SymbolView& view = ViewOf(element);
  const auto scene = SceneOf(element);
  const engine::records::RangeInputValue& range = RangeOf(element);
  const DoubleVector p = DoubleVector::CreateXY(position.X() + offset.X(), position.Y() + offset.Y());
  const Proximity m = ProximityOf(*scene, p);
  ArrowSpec& arrow = view.BaseArrow();
  arrow.Shape = m.ToShape();
  const bool placed = IsPlacedAt(m);
  element.SetPlaced(placed);
  const int handle = element.DragHandle();
  if (handle < 0 || handle > 2) {
    services::Guard::Fail(services::Guard::Strict(), "a span symbol has no drag handle " + std::to_string(handle));
    return;
  }
  double sx = arrow.Start.X();
  double ex = arrow.End.X();
  if (handle == 1) {
    // The middle handle moves the whole span, centred on the pointer. The length comes from the
    // element and is in scene units, because it is added to scene coordinates.
    const double half = element.SpanLength() / 2.0;
    sx = p.X() - half;
    ex = p.X() + half;
    if (placed) {
      // Pushed past an end, the span moves its other end along so that the commit's clamp keeps
      // its length.
      double a = ClampToAxis(*scene, sx) - sx;
      double b = ex - ClampToAxis(*scene, ex);
      if (a < 0.0) a = 0.0;
      if (b < 0.0) b = 0.0;
      sx -= b;
      ex += a;
    }
  } else if (handle == 0) {
    // Off the member the other end moves by the same distance, so the span is carried along
    // instead of stretched. This has to come before sx is overwritten, as it needs the old value.
    if (!placed) ex += p.X() - sx;
    sx = p.X();
  } else {
    if (!placed) sx += p.X() - ex;
    ex = p.X();
  }
  // Both ends take the pointer's height but are not held to the axis as in MovePoint; for a span
  // the clamping is left to Commit.
  arrow.Start = ToSymbolPoint(*scene, DoubleVector::CreateXY(sx, p.Y()), m);
  arrow.End = ToSymbolPoint(*scene, DoubleVector::CreateXY(ex, p.Y()), m);
  arrow.Scale = ScaleFor(m, false);
  SetSpanValues(arrow, range);
}

void SpanGeometry::Arrange(SpanElement& element) {
  SymbolView& view = ViewOf(element);
  const auto scene = SceneOf(element);
  const engine::records::RangeInputValue& range = RangeOf(element);
  const double length = MemberLengthValue(*scene);
  const double s0 = range.StartPosition.BaseValue();
  const double s1 = range.EndPosition.BaseValue();
  const bool in0 = s0 >= 0.0 && s0 <= length;
  const bool in1 = s1 >= 0.0 && s1 <= length;
  ArrowSpec& arrow = view.BaseArrow();
  arrow.Shape = Proximity().ToShape();
  arrow.Scale = 1.0;
  // One end off the member is enough to mark the load as outside, although it is parked only when
  // both ends are off.
  element.SetOutside(!(in0 && in1));
  element.SetPlaced(true);
  element.SetSpanLength(0.0);
  if (in0 || in1) {
    const double h = AxisHeight(*scene);
    // SceneXOf does not clamp, so a load that overhangs is drawn past the member: with a length of
    // 10 drawn 300 wide, a range from 8 to 12 runs from 240 to 360 behind the start.
    arrow.Start = ToSymbolPoint(*scene, DoubleVector::CreateXY(SceneXOf(*scene, s0), h), Proximity());
    arrow.End = ToSymbolPoint(*scene, DoubleVector::CreateXY(SceneXOf(*scene, s1), h), Proximity());
  } else {
    // With both ends off the member, the start position alone picks the side, and the two arrow
    // ends share one point.
    const DoubleVector park = s0 <= 0.0 ? ParkBefore(*scene) : ParkAfter(*scene);
    arrow.Start = park;
    arrow.End = park.Clone();
  }
  SetSpanValues(arrow, range);
  PlacePositionLayers(view, ItemOf(element));
  FillHandleLabels(view, ItemOf(element));
}

bool SpanGeometry::Commit(SpanElement& element, bool snap) const {
  // Without a span view nothing is written and the model is left alone.
  if (element.AsSpanView() == nullptr) return false;
  SymbolView& view = ViewOf(element);
  const auto scene = SceneOf(element);
  engine::records::RangeInputValue& range = RangeOf(element);
  const ArrowSpec& next = view.BaseArrow();
  const auto start =
      PositionAt(*scene, next.Start.X(), ShownUnit(range.StartPosition, range.PositionUnit), snap);
  // Each end is snapped and clamped by itself and the two are not put in order, so dragging one
  // handle past the other stores a start beyond the end, the state RangeEditing::PositionsCrossed
  // tests for.
  const auto end = PositionAt(*scene, next.End.X(), ShownUnit(range.EndPosition, range.PositionUnit), snap);
  if (start) range.StartPosition = *start;
  if (end) range.EndPosition = *end;
  range.StartValue = WithSign(range.StartValue, view.Arrow().StartValue);
  range.EndValue = WithSign(range.EndValue, view.Arrow().EndValue);
  PlacePositionLayers(view, ItemOf(element));
  return UpdateModel(element);
}

namespace {

// The label of a value: its magnitude in its own unit, with the unit, in the scene's number format.
ValueSlot LabelOf(const SymbolScene& scene, const Quantity& value) {
  // The text drops the sign while the slot's number keeps it: a value of -5 is labelled 5 with the
  // number -5, so the direction is still known.
  const Quantity magnitude = value.Abs();
  return {LabelValue{services::NumberText::FormatQuantityValue(magnitude, SpanGeometry::LabelFormat(scene), false,
                                                               false, true, std::nullopt, true)},
          value.Value()};
}

// A load's angle (90 degrees when it has none, as it is drawn perpendicular), in the user's angle
// unit when the scene has preferences.
ValueSlot AngleLabelOf(const SymbolScene& scene, const std::optional<Quantity>& angle) {
  Quantity shown = angle ? *angle : Quantity::Of(numeric::UnitDefinitions::Degree().Key, 90.0);
  if (const auto& units = scene.UnitPreferences()) {
    shown = shown.WithDisplayUnitFrom(*units, numeric::QuantityKindTags::Angle);
  }
  return LabelOf(scene, shown);
}

// A support's reaction: its magnitude, and +1 or -1 from its sign for the glyph's sense (a
// negative zero points the negative way, as the signed zero the calculation gave does). An item
// that carries no single value (a distributed load or a node) shows nothing.
ValueSlot ReactionLabelOf(const SymbolScene& scene, const std::shared_ptr<IInputValue>& item) {
  const auto* point = item ? item->AsInputValue() : nullptr;
  if (point == nullptr) return {};
  ValueSlot slot = LabelOf(scene, point->Value);
  slot.Number = std::signbit(point->Value.Value()) ? -1.0 : 1.0;
  return slot;
}

// A spring's stiffness in the user's unit for force per length (in its own unit when the scene has
// no preferences); a spring without one is taken as 0 by the calculation and shown so.
ValueSlot StiffnessLabelOf(const SymbolScene& scene, const engine::records::BoundInputValue& node) {
  Quantity stiffness =
      node.SpringStiffness.value_or(Quantity::FromBaseValue(numeric::QuantityKind::ForcePerLength, 0.0));
  if (const auto& units = scene.UnitPreferences()) {
    stiffness = stiffness.WithDisplayUnitFrom(*units, numeric::QuantityKindTags::ForcePerLength);
  }
  ValueSlot slot = LabelOf(scene, stiffness);
  // A stiffness has no direction, so the number LabelOf stored is dropped and only the text
  // remains.
  slot.Number.reset();
  return slot;
}

// The support table's entry for the kind, or null.
const SupportTableEntry* SupportEntryOf(const SymbolScene& scene, const std::optional<std::string>& kind) {
  const auto& table = scene.MemberContext().Supports;
  if (!table || !kind) return nullptr;
  const auto found =
      std::find_if(table->begin(), table->end(), [&](const SupportTableEntry& entry) { return entry.Key == *kind; });
  // The first entry with the key wins. The pointer leads into the scene's own table, so it must
  // not be kept beyond a change of that table.
  return found == table->end() ? nullptr : &*found;
}

}  // namespace

services::TextRecord SpanGeometry::LabelFormat(const SymbolScene& scene) {
  // A setting of 0 or 20 digits is replaced by the default, while 1 and 15 are kept as they are.
  services::TextRecord format = scene.NumberFormat();
  // The formatter's patterns cover 1 to 15 significant digits.
  if (format.Digits() < 1 || format.Digits() > 15) format.SetDigits(DefaultLabelDigits);
  return format;
}

void SpanGeometry::PlacePositionLayers(SymbolView& view, IInputValue& element) {
  const auto scene = view.Scene();
  if (!scene) throw services::NullReferenceError("a symbol's distances are measured on its scene");
  const Quantity position = element.PositionDisplay();
  // The load's own position decides the unit for every distance set here, so the numbers beside
  // one symbol can be compared directly.
  const UnitKey& unit = position.EffectiveDisplayUnit();
  view.PositionLayer()->SetPosition(position);
  if (auto* span = dynamic_cast<DistributedLoadView*>(&view)) {
    if (const auto* range = element.AsRangeInputValue()) {
      span->RangeLayer()->SetPosition(range->EndPosition.WithDisplayUnit(unit));
    }
  }
  // This layer holds the member's full length, the far reference for the distances, and not the
  // end of the load.
  view.EndPositionLayer()->SetPosition(
      scene->Length().value_or(Quantity::FromBaseValue(numeric::QuantityKind::Length, 0.0)).WithDisplayUnit(unit));
}

void SpanGeometry::FillHandleLabels(SymbolView& view, IInputValue& element) {
  const auto scene = view.Scene();
  if (!scene) throw services::NullReferenceError("a symbol's labels are formatted in its scene");
  if (const auto* point = element.AsInputValue()) {
    view.SetEntrySlot(1, LabelOf(*scene, point->Value));
    // The angle slot is filled for forces only; for another single-value kind slot 3 is left
    // untouched.
    if (point->Kind == engine::records::ElementKindTags::Force) view.SetEntrySlot(3, AngleLabelOf(*scene, point->Angle));
  } else if (const auto* range = element.AsRangeInputValue()) {
    view.SetEntrySlot(1, LabelOf(*scene, range->StartValue));
    view.SetEntrySlot(2, LabelOf(*scene, range->EndValue));
    view.SetEntrySlot(3, AngleLabelOf(*scene, range->Angle));
  } else if (const auto* node = element.AsBoundInputValue()) {
    // Every slot is written, so that a reaction the table no longer holds is not left showing.
    const SupportTableEntry* entry = SupportEntryOf(*scene, node->Kind);
    for (int n = 1; n <= 3; ++n) {
      // Slots are counted from 1 and the table's items from 0.
      const auto i = static_cast<std::size_t>(n - 1);
      view.SetShownSlot(n, entry ? ReactionLabelOf(*scene, entry->Items[i]) : ValueSlot{});
    }
    // A spring carries no moment: its third label, the one without a glyph, is its stiffness.
    if (node->Kind == engine::records::ElementKindTags::Spring) {
      // This has to follow the loop, which writes slot 3 as well and would otherwise replace the
      // stiffness.
      view.SetShownSlot(3, StiffnessLabelOf(*scene, *node));
    }
  }
}

}  // namespace ui::symbols
