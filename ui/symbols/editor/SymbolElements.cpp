// Point, span and full-span elements.
#include "ui/symbols/editor/SymbolElements.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/records/InputValues.h"
#include "geometry/drawing/Box2D.h"
#include "services/guard/Exceptions.h"
#include "ui/symbols/editor/RangeEditing.h"
#include "ui/symbols/editor/SpanGeometry.h"
#include "ui/symbols/scene/ArrowSpec.h"
#include "ui/symbols/scene/DistributedLoadView.h"
#include "ui/symbols/scene/IInputValue.h"
#include "ui/symbols/scene/SymbolScene.h"

namespace ui::symbols {

using numeric::DoubleVector;

namespace {

SymbolView& RequireView(const SceneElement& element) {
  if (!element.View()) throw services::NullReferenceError("the element has no view");
  return *element.View();
}

}  // namespace

// PointElement and SpanElement need the attached geometry only to commit; their Arrange and MoveTo
// use static functions and work without it.
SpanGeometry& GeometryElement::RequireGeometry() const {
  if (!geometry_) throw services::NullReferenceError("the element is not attached to a scene's geometry");
  return *geometry_;
}

engine::records::RangeInputValue* GeometryElement::AsRange() const {
  return Item() ? Item()->AsRangeInputValue() : nullptr;
}

// --- PointElement ---

bool PointElement::DragTo(const DoubleVector& position, const DoubleVector& offset) {
  SpanGeometry::MovePoint(position, GrabOffset(), *this);
  // The commit is given no position, so the symbol has to be moved first.
  const bool placed = RequireGeometry().CommitPoint(*this, true);
  SetKick(offset);
  RequireView(*this).ResetArrow();
  return placed;
}

void PointElement::Arrange() { SpanGeometry::ArrangePoint(*this); }

// With a zero grab offset the symbol goes to the position itself, not to where a grab would hold
// it.
void PointElement::MoveTo(const DoubleVector& position) {
  SpanGeometry::MovePoint(position, DoubleVector::Zero2(), *this);
  RequireView(*this).ResetArrow();
}

// --- SpanElement ---

DistributedLoadView* SpanElement::AsSpanView() const { return dynamic_cast<DistributedLoadView*>(View().get()); }

void SpanElement::BeginDrag(const DoubleVector& position, const DoubleVector& offset) {
  SymbolView& view = RequireView(*this);
  const ArrowSpec& next = view.BaseArrow();
  const geometry::Box2D box = view.Bounds();
  // In a box from 100 to 300, a press at 250 gives 0.75 and grabs the end. If the arrow runs from
  // right to left, t becomes 0.25 and the same press grabs the start. A zero-width box pressed
  // exactly at its x gives NaN, which fails both comparisons and takes the whole span.
  double t = (position.X() - box.Start().X()) / box.Width();
  if (next.End.X() < next.Start.X()) t = 1.0 - t;  // t runs from the span's start to its end
  dragHandle_ = t > EndHandleShare ? 2 : (t < StartHandleShare ? 0 : 1);
  double grabbed = (next.Start.X() + next.End.X()) * 0.5;
  if (dragHandle_ == 0) grabbed = next.Start.X();
  if (dragHandle_ == 2) grabbed = next.End.X();
  // Keeps the horizontal distance from the press to the grabbed end or middle, so the span doesn't
  // jump to the pointer. With the end at 300 and a press at 290 it is 10.
  SetGrabOffset(DoubleVector::CreateXY(grabbed - position.X(), 0.0));
  spanLength_ = std::fabs(next.Start.X() - next.End.X());
  SetKick(offset);
  UpdateReversed();
}

// Relies on the handle, grab offset and length left by BeginDrag. The reversed flag is updated
// after the commit because it is read from the record, not from the drawing.
bool SpanElement::DragTo(const DoubleVector& position, const DoubleVector& offset) {
  SpanGeometry::Move(*this, position, GrabOffset());
  const bool changed = RequireGeometry().Commit(*this, true);
  SetKick(offset);
  RequireView(*this).ResetArrow();
  UpdateReversed();
  return changed;
}

// The flag is brought up to date before the base class ends the drag, so whoever that informs sees
// the final state.
void SpanElement::EndDrag() {
  UpdateReversed();
  SceneElement::EndDrag();
}

void SpanElement::Arrange() { SpanGeometry::Arrange(*this); }

void SpanElement::MoveTo(const DoubleVector& position) {
  // A new span keeps the length its record gives it (a new distributed load is 1 long) while it
  // follows the pointer: laid out from the record first, its drawn length is what the move keeps.
  // Without it the move would collapse the span to a point and the commit store a load of no
  // length.
  SpanGeometry::Arrange(*this);
  const ArrowSpec& drawn = RequireView(*this).BaseArrow();
  spanLength_ = std::fabs(drawn.Start.X() - drawn.End.X());
  // The whole-span handle with a zero offset puts the middle of the span at the position.
  dragHandle_ = 1;
  SpanGeometry::Move(*this, position, DoubleVector::Zero2());
  RequireView(*this).ResetArrow();
}

void SpanElement::UpdateReversed() {
  const auto* range = AsRange();
  reversed_ = range != nullptr && RangeEditing::PositionsCrossed(*range);
}

// Without a view the distance is infinite, so the element loses to any element at a finite
// distance. For a box from 100 to 300, a point at 130 lies 30 and 170 from the ends and gives 60;
// the middle gives 200, not zero.
double SpanElement::DistanceTo(const DoubleVector& point) const {
  if (!View()) return std::numeric_limits<double>::infinity();
  const geometry::Box2D box = View()->Bounds();
  const double toStart = std::fabs(point.X() - box.Start().X());
  const double toEnd = std::fabs(point.X() - box.End().X());
  // Tested explicitly because std::min with a NaN returns one or the other argument depending on
  // their order.
  if (std::isnan(toStart) || std::isnan(toEnd)) return std::numeric_limits<double>::quiet_NaN();
  return 2.0 * std::min(toStart, toEnd);
}

// --- FullSpanElement ---

DefaultLoadView* FullSpanElement::AsSpanView() const { return dynamic_cast<DefaultLoadView*>(View().get()); }

void FullSpanElement::Arrange() {
  SymbolView& view = RequireView(*this);
  const auto scene = Scene();
  if (!scene) throw services::NullReferenceError("the member's own weight is laid out on its scene");
  ArrowSpec& arrow = view.BaseArrow();
  // One default value serves the shape and both end points, so they agree with each other.
  const Proximity onMember;
  arrow.Shape = onMember.ToShape();
  arrow.Scale = 1.0;
  SetOutside(false);
  SetPlaced(true);
  const double y = SpanGeometry::AxisHeight(*scene);
  arrow.Start = SpanGeometry::ToSymbolPoint(*scene, DoubleVector::CreateXY(scene->AxisStart().X(), y), onMember);
  arrow.End = SpanGeometry::ToSymbolPoint(*scene, DoubleVector::CreateXY(scene->AxisEnd().X(), y), onMember);
  // Equal values and weights at both ends draw an even load; the record's size is not read.
  arrow.StartValue = -1.0;
  arrow.EndValue = -1.0;
  arrow.StartWeight = 1.0;
  arrow.EndWeight = 1.0;
  // The angle and the scene's rotation add up to a right angle: a rotation of pi/6 gives pi/3, and
  // none gives pi/2.
  arrow.Angle = std::numbers::pi / 2.0 - scene->RotationAngle();
}

}  // namespace ui::symbols
