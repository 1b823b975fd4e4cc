// The design-parameter field binders, the member-model commits and the cut-mark count.
#include "ui/navigation/binding/FieldBinder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/records/DesignParameters.h"
#include "engine/records/InputValidation.h"
#include "engine/records/MemberModel.h"
#include "geometry/figures/ThemePalette.h"
#include "geometry/outlines/SectionOutline.h"
#include "numeric/Decimal.h"
#include "numeric/QuantityKind.h"
#include "numeric/UnitDefinitions.h"
#include "ui/navigation/binding/InputValidation.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/navigation/binding/PanelRefresh.h"
#include "ui/navigation/binding/ValueBinder.h"
#include "ui/screens/services/DesignSource.h"

namespace ui::navigation {

namespace {

using engine::records::DesignParameters;
using DecimalField = std::optional<numeric::Decimal> DesignParameters::*;
using QuantityField = std::optional<numeric::Quantity> DesignParameters::*;

// The palette's third theme: the material whose sections are drawn with cut marks.
constexpr std::size_t kMarkedNameIndex = 2;
// The fewest and most cut marks a marked section gets.
constexpr int kFewestCutMarks = 3;
constexpr int kMostCutMarks = 7;

// Shared by Commit and FinishMemberEdit, so parameter edits and member-model edits schedule their
// update with the same arguments.
void ScheduleFieldUpdate(PageController& controller) { controller.Updates().Schedule(nullptr, false, false); }

// Writes the value into a copy of the design's parameters inside the gate, then stores the
// design and commits.
template <class Field, class Stored>
void StoreParameter(IInputPanel& panel, PageController& controller, Field field, Stored value) {
  // The common path of the parameter rows once a value has passed its check. The field is a
  // pointer to member, so one template serves both the decimal and the quantity fields.
  auto& source = ValueBinder::RequireSource(controller);
  controller.Gate().Run([&] {
    const auto current = source.GetDesignParameters();
    // The edit goes into a copy, so whoever still holds the old record, such as an update already
    // under way, sees it unchanged. A design without parameters starts from a fresh record in
    // which only this field is written.
    auto copy = current ? std::make_shared<DesignParameters>(*current) : std::make_shared<DesignParameters>();
    (*copy).*field = std::move(value);
    source.SetDesignParameters(std::move(copy));
  });
  // Runs after the gate block above has ended, because RunUnderLock enters the gate itself. It may
  // also put a new design object into the presenter, so `source` is not used past this line.
  controller.Binding().RunUnderLock();
  FieldBinder::Commit(panel, controller);
}

// The number as entered (the factors are pure numbers), as an exact decimal; none when cleared.
std::optional<numeric::Decimal> EnteredDecimal(const FieldBinder::Value& value) {
  // An unset value becomes an absent decimal, which is how clearing a row reaches the stored
  // record.
  if (!value) return std::nullopt;
  return numeric::Decimal::FromDouble(value->Value());
}

// Reads the base value where EnteredDecimal reads the number as typed. Its callers test
// BaseValue() against their limits, so the number tested is also the number stored.
std::optional<numeric::Decimal> SiDecimal(const FieldBinder::Value& value) {
  if (!value) return std::nullopt;
  return numeric::Decimal::FromDouble(value->BaseValue());
}

void StoreOmega(IInputPanel& panel, PageController& controller, DecimalField field, const FieldBinder::Value& value) {
  // The check comes before StoreParameter, so a refused factor never enters the gate and the
  // record is not copied.
  if (InputValidation::IsOutsideOneToTen(value)) return;
  StoreParameter(panel, controller, field, EnteredDecimal(value));
}

void StorePhi(IInputPanel& panel, PageController& controller, DecimalField field, const FieldBinder::Value& value) {
  if (InputValidation::IsOutsideUnitInterval(value)) return;
  StoreParameter(panel, controller, field, EnteredDecimal(value));
}

void StoreLengthFactor(IInputPanel& panel, PageController& controller, DecimalField field,
                       const FieldBinder::Value& value) {
  if (engine::records::InputValidation::IsNonPositiveOrNotFinite(value)) return;
  // The limit itself is allowed: 2.5 is stored and 2.6 is refused. The test for a value comes
  // first because an unset one has no base value to compare.
  if (value && value->BaseValue() > FieldBinder::FactorLimit().BaseValue()) return;
  StoreParameter(panel, controller, field, SiDecimal(value));
}

void StoreQuantity(IInputPanel& panel, PageController& controller, QuantityField field,
                   const FieldBinder::Value& value) {
  if (engine::records::InputValidation::IsNonPositiveOrNotFinite(value)) return;
  // The quantity is stored whole, with its unit, instead of being reduced to a decimal as the
  // factors are.
  StoreParameter(panel, controller, field, value);
}

// Hands the new model to the design inside the gate and finishes the edit; a model the setter
// gave back unchanged (a refused value) changes nothing.
void StoreModel(PageController& controller, ISourcePanel* panel, bool selfWeight,
                const std::function<engine::records::MemberModel::Shared(const engine::records::MemberModel::Shared&)>&
                    change) {
  auto& source = ValueBinder::RequireSource(controller);
  // Reading the model, changing it and writing it back happen in one gated block, so no other
  // gated edit can slip in between and be overwritten. The block returns whether there is anything
  // to store.
  const bool changed = controller.Gate().Run([&] {
    const auto model = source.GetMemberModel();
    auto updated = change(model);
    // This compares pointers, not contents. A setter refuses a value by returning the very pointer
    // it was given; a new object with equal contents counts as a change and is stored. A null
    // model handed back as null also counts as unchanged.
    if (updated == model) return false;
    source.SetMemberModel(std::move(updated));
    // Comes after the refusal test, so a rejected unit weight does not switch the self-weight
    // option on.
    if (selfWeight) source.SetOption(true);
    return true;
  });
  // The flag carries the refusal out of the lambda, whose own return could not end this function.
  if (!changed) return;
  controller.Binding().RunUnderLock();
  FieldBinder::FinishMemberEdit(controller, panel);
}

}  // namespace

void FieldBinder::SetShearOmega(IInputPanel& panel, PageController& controller, const Value& value) {
  StoreOmega(panel, controller, &DesignParameters::ShearSafetyFactor, value);
}
void FieldBinder::SetShearPhi(IInputPanel& panel, PageController& controller, const Value& value) {
  StorePhi(panel, controller, &DesignParameters::ShearResistanceFactor, value);
}
void FieldBinder::SetFlexureOmega(IInputPanel& panel, PageController& controller, const Value& value) {
  StoreOmega(panel, controller, &DesignParameters::FlexureSafetyFactor, value);
}
void FieldBinder::SetFlexurePhi(IInputPanel& panel, PageController& controller, const Value& value) {
  StorePhi(panel, controller, &DesignParameters::FlexureResistanceFactor, value);
}
void FieldBinder::SetTensionYieldOmega(IInputPanel& panel, PageController& controller, const Value& value) {
  StoreOmega(panel, controller, &DesignParameters::TensionYieldSafetyFactor, value);
}
void FieldBinder::SetTensionYieldPhi(IInputPanel& panel, PageController& controller, const Value& value) {
  StorePhi(panel, controller, &DesignParameters::TensionYieldResistanceFactor, value);
}
void FieldBinder::SetTensionRuptureOmega(IInputPanel& panel, PageController& controller, const Value& value) {
  StoreOmega(panel, controller, &DesignParameters::TensionRuptureSafetyFactor, value);
}
void FieldBinder::SetTensionRupturePhi(IInputPanel& panel, PageController& controller, const Value& value) {
  StorePhi(panel, controller, &DesignParameters::TensionRuptureResistanceFactor, value);
}
void FieldBinder::SetCompressionOmega(IInputPanel& panel, PageController& controller, const Value& value) {
  StoreOmega(panel, controller, &DesignParameters::CompressionSafetyFactor, value);
}
void FieldBinder::SetCompressionPhi(IInputPanel& panel, PageController& controller, const Value& value) {
  StorePhi(panel, controller, &DesignParameters::CompressionResistanceFactor, value);
}

void FieldBinder::SetTensionFactor(IInputPanel& panel, PageController& controller, const Value& value) {
  if (engine::records::InputValidation::IsNonPositiveOrNotFinite(value)) return;
  // Adds the upper bound to the check above: 1.0 is stored and 1.05 is refused, since an effective
  // area cannot exceed the gross area.
  if (value && (value->BaseValue() <= 0.0 || value->BaseValue() > 1.0)) return;
  StoreParameter(panel, controller, &DesignParameters::EffectiveAreaRatio, SiDecimal(value));
}

void FieldBinder::SetCompressionFactorA(IInputPanel& panel, PageController& controller, const Value& value) {
  StoreLengthFactor(panel, controller, &DesignParameters::EffectiveLengthFactorX, value);
}
void FieldBinder::SetCompressionFactorB(IInputPanel& panel, PageController& controller, const Value& value) {
  StoreLengthFactor(panel, controller, &DesignParameters::EffectiveLengthFactorY, value);
}
void FieldBinder::SetCompressionFactorC(IInputPanel& panel, PageController& controller, const Value& value) {
  StoreLengthFactor(panel, controller, &DesignParameters::EffectiveLengthFactorZ, value);
}

void FieldBinder::SetParameterQuantityA(IInputPanel& panel, PageController& controller, const Value& value) {
  StoreQuantity(panel, controller, &DesignParameters::UnbracedLength, value);
}
void FieldBinder::SetParameterQuantityB(IInputPanel& panel, PageController& controller, const Value& value) {
  StoreQuantity(panel, controller, &DesignParameters::StiffenerSpacing, value);
}

void FieldBinder::Commit(IInputPanel& panel, PageController& controller) {
  // StoreParameter calls this after the design is stored, so the update is scheduled against the
  // stored design and the panel refreshes from it.
  ScheduleFieldUpdate(controller);
  panel.Refresh();
}

void FieldBinder::CommitA(PageController& controller, const numeric::Quantity& value, ISourcePanel* panel) {
  // Passes false because stiffness adds no load, so the self-weight option stays as the user left
  // it.
  StoreModel(controller, panel, false, [&](const engine::records::MemberModel::Shared& model) {
    return engine::records::MemberModel::WithElasticModulus(model, value);
  });
}

void FieldBinder::CommitB(PageController& controller, const numeric::Quantity& value, ISourcePanel* panel) {
  // Passes true: once a unit weight is accepted, StoreModel also turns the self-weight option on
  // in the same gated block, so the two are stored together.
  StoreModel(controller, panel, true, [&](const engine::records::MemberModel::Shared& model) {
    return engine::records::MemberModel::WithUnitWeight(model, value);
  });
}

// The caller's setter must follow the rule StoreModel relies on: return the same pointer to
// refuse, a new model to accept. It runs inside the gate, so it should only build the model and
// not call back into the page.
void FieldBinder::CommitC(PageController& controller, const Value& value, const ModelSetter& setter,
                          ISourcePanel* panel) {
  StoreModel(controller, panel, false,
             [&](const engine::records::MemberModel::Shared& model) { return setter(model, value); });
}

void FieldBinder::FinishMemberEdit(PageController& controller, ISourcePanel* panel) {
  ScheduleFieldUpdate(controller);
  // The source is read from the presenter here, after the store, so the panel is given the design
  // object the store may have just put in place. A null panel skips only the refresh; the update
  // and NotifyI still go ahead.
  if (panel) panel->Refresh(controller.Presenter().Source());
  controller.NotifyI.Notify(false);
}

numeric::Quantity FieldBinder::FactorLimit() {
  return numeric::Quantity::FromBaseValue(numeric::QuantityKind::Dimensionless, 2.5);
}

const char* StepCount::MarkedName() {
  return geometry::figures::ThemePalette::kNames[kMarkedNameIndex].data();
}

std::optional<int> StepCount::FromExtent(const geometry::SectionOutline* outline,
                                         const engine::records::MemberModel& model) {
  double extent = 0.0;
  bool any = false;
  if (outline) {
    for (const auto& polygon : geometry::SectionOutline::ToPolygons(*outline)) {
      for (const auto& point : polygon) {
        // The first point is taken as it is, so an outline lying wholly below zero keeps its true
        // top: heights -4 and -1 give -1, not 0.
        extent = any ? std::max(extent, point.Y) : point.Y;
        any = true;
      }
    }
  }
  // A model without a material kind also differs from the marked name and gets 0 marks.
  if (model.MaterialKind != std::optional<std::string>(MarkedName())) return 0;
  // Two inches are turned into the base unit because the division below needs step and outline
  // heights in the same unit.
  const double step = numeric::Quantity::Create(numeric::UnitDefinitions::Inch(), 2.0).BaseValue();
  const auto count = static_cast<int>(std::ceil(extent / step));
  // A height of 9 inches gives 4.5 steps, rounded up to 5 marks. 3 inches gives 2, raised to 3,
  // and 20 inches gives 10, cut to 7. A marked material without an outline has height 0 and still
  // gets 3.
  return std::clamp(count, kFewestCutMarks, kMostCutMarks);
}

}  // namespace ui::navigation
