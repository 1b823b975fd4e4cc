/*
 * Connects a dimension label with the keypad and guards what an edit may do to the shape.
 * EditState opens an edit, ApplyEnteredValue records what is typed, and CommitEntry ends the edit
 * and hands the last entry to CommitValue. That builds a trial from a fresh copy of the shape,
 * judges it with Accepts and then calls the commit callback. The item's own shape changes through
 * SetShape, not through the commit.
 */
#include "ui/calculation/screen/DimensionItem.h"

#include <cmath>

#include "engine/codes/sections/DimensionDescriptor.h"
#include "engine/codes/sections/ParametricShape.h"
#include "engine/codes/sections/ShapeOutlines.h"
#include "geometry/outlines/SectionOutline.h"
#include "numeric/QuantityKindTags.h"
#include "services/guard/Exceptions.h"
#include "ui/calculation/screen/ShapePage.h"
#include "ui/sketch/entry/ValueEditState.h"

namespace ui::calculation {

namespace {

// The corner outline the crossing test walks: four segments per quarter circle are enough to
// show a crossing and keep the pairwise test cheap.
constexpr int kCrossingResolution = 4;
// Square metres to square millimetres, and metres⁴ to millimetres⁴.
constexpr double kAreaToRecord = 1e6;
constexpr double kMomentToRecord = 1e12;

// Positive, finite, and within the record limit once scaled to the record's unit.
bool FitsRecord(double value, double scale) {
  // Written as a negated "greater than" so that NaN is refused together with zero and negative
  // values.
  if (!(value > 0.0) || !std::isfinite(value)) return false;
  const double scaled = value * scale;
  // The comparison is strict: a product equal to the limit fails, and so does one that overflows
  // to infinity.
  return -DimensionItem::RecordLimit() < scaled && scaled < DimensionItem::RecordLimit();
}

}  // namespace

// A power of two is exact in a double; the value is about 7.9e28.
double DimensionItem::RecordLimit() { return std::ldexp(1.0, 96); }

// Nothing is checked here. An empty commit or update callback is tolerated later, while an empty
// shape provider throws at the first trial.
DimensionItem::DimensionItem(std::shared_ptr<const engine::codes::ParametricShape> shape,
                             std::shared_ptr<const engine::codes::DimensionDescriptor> descriptor,
                             CommitCallback commit, ShapeProvider shapeProvider, UpdateCallback update, IShapePage* page)
    : shape_(std::move(shape)),
      descriptor_(std::move(descriptor)),
      commit_(std::move(commit)),
      shapeProvider_(std::move(shapeProvider)),
      update_(std::move(update)),
      page_(page) {}

std::shared_ptr<sketch::ValueEditState> DimensionItem::CreateEditState() const {
  if (!shape_ || !descriptor_) throw services::NullReferenceError("a dimension item has no shape or descriptor");
  const numeric::Quantity read = descriptor_->GetValue(*shape_);
  numeric::Quantity shown = read;
  // The page is needed just for a value without a display unit of its own, so a null page goes
  // unnoticed until then.
  if (!shown.DisplayUnit()) {
    if (!page_) throw services::NullReferenceError("a dimension item has no page");
    shown = shown.WithPreferredDisplayUnit(numeric::QuantityKindTags::SectionLength, page_->Units());
  }
  auto state = std::make_shared<sketch::ValueEditState>();
  state->SetKindTag(std::string(numeric::QuantityKindTags::SectionLength));
  state->SetQuantity(shown);
  state->SetLowerLimit(numeric::Quantity::Of(read.EffectiveDisplayUnit(), 0.0));
  return state;
}

// Zero passes this first test and is left to the trial, because some shapes may still be valid
// with it.
bool DimensionItem::CommitValue(double value, const numeric::UnitKey& unit) {
  // NaN would pass a plain "below zero" test; nothing that is not a finite number is tried.
  if (!std::isfinite(value) || value < 0.0) return false;
  const numeric::Quantity proposed = numeric::Quantity::Of(unit, value).WithDisplayUnit(unit);
  // A finite number can still overflow when converted to the base unit, so the converted value is
  // tested too.
  if (!std::isfinite(proposed.BaseValue())) return false;
  // The callback runs after the trial has passed. The answer is true even when no callback is set.
  if (!Accepts(Trial(proposed))) return false;
  if (commit_) commit_(proposed);
  return true;
}

// Works on the provider's copy, so a refused value needs no undoing on the shape being shown.
TrialMeasures DimensionItem::Trial(const numeric::Quantity& proposed) const {
  if (!shapeProvider_) throw services::NullReferenceError("a dimension item has no shape provider");
  auto [copy, rotation] = shapeProvider_();
  if (!copy) throw services::NullReferenceError("a dimension item's shape provider gave no shape");
  descriptor_->SetValue(*copy, proposed);
  TrialMeasures trial;
  // The outline is built twice: once for the area properties and once, coarsely, for the crossing
  // test.
  trial.Properties = engine::codes::ShapeOutlines::ShapeProperties(*copy, rotation);
  trial.Crosses = geometry::SectionOutline::ProcessSegments(
      engine::codes::ShapeOutlines::CreateRotated(*copy, static_cast<double>(rotation), kCrossingResolution));
  return trial;
}

bool DimensionItem::Accepts(const TrialMeasures& trial) {
  const geometry::CombinedMeasure& combined = trial.Properties.Combined;
  // An absent SecondPositive counts as no objection; one that holds true refuses the shape.
  if (trial.Crosses || combined.FirstNegative || combined.SecondPositive.value_or(false)) return false;
  // A rectangle 0.1 m wide and 0.2 m high has an area of 0.02 m², which scales to 2e4 mm², and a
  // larger second moment of about 6.67e-5 m⁴, which scales to 6.67e7 mm⁴; both are far below the
  // limit.
  return FitsRecord(combined.Area, kAreaToRecord) && FitsRecord(trial.Properties.Ixx, kMomentToRecord) &&
         FitsRecord(trial.Properties.Iyy, kMomentToRecord);
}

void DimensionItem::InvokeUpdate() const {
  if (update_) update_();
}

// Made on first use and then shared until CommitEntry drops it, so repeated calls during one edit
// see the same typed value.
std::shared_ptr<sketch::ValueEditState> DimensionItem::EditState() {
  if (!editState_) editState_ = CreateEditState();
  return editState_;
}

// The optional is tested for presence alone; the value kept is the separate number with its unit.
bool DimensionItem::ApplyEnteredValue(std::optional<double> entered, double number, const numeric::UnitKey& unit) {
  const auto state = EditState();
  if (!entered) {
    entry_.reset();
    state->SetQuantity(std::nullopt);
    return false;
  }
  // Kept even when the limits are violated: the answer informs the caller, and CommitValue refuses
  // a negative value at the end.
  entry_.emplace(number, unit);
  const numeric::Quantity typed = numeric::Quantity::Of(unit, number);
  state->SetQuantity(typed);
  return !state->ViolatesLimits(typed);
}

bool DimensionItem::CommitEntry() {
  const auto entry = std::move(entry_);
  // A moved-from optional still counts as filled, so it has to be reset explicitly.
  entry_.reset();
  editState_.reset();
  // Entry and state are cleared before this call, so a commit callback that reaches back into the
  // item finds no edit under way, and an exception leaves none behind.
  return entry && CommitValue(entry->first, entry->second);
}

}  // namespace ui::calculation
