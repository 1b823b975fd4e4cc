// The value binders: refuse, write under the gate, then store, schedule, notify and refresh.
#include "ui/navigation/binding/ValueBinder.h"

#include <cmath>
#include <exception>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "engine/analysis/assembly/DesignModels.h"
#include "engine/analysis/assembly/MemberSummaries.h"
#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/materials/MaterialRecord.h"
#include "engine/codes/sections/ShapeModel.h"
#include "engine/codes/sections/ShapeOutlines.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/records/DesignParameters.h"
#include "engine/records/InputValidation.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberSummary.h"
#include "engine/records/ShapeModel.h"
#include "geometry/drawing/Box2D.h"
#include "geometry/values/Vector2D.h"
#include "numeric/Decimal.h"
#include "numeric/DecimalRounding.h"
#include "numeric/QuantityKind.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "services/usage/UsageTracker.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/navigation/binding/PageActions.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/navigation/binding/PanelRefresh.h"
#include "ui/screens/services/DesignServices.h"
#include "ui/screens/services/DesignSource.h"

namespace ui::navigation {

namespace {

// The resolution the extent's outline is built at: the bounding box of a section is the same at
// any resolution that keeps its corners.
constexpr int kExtentOutlineResolution = 16;
// The smallest deflection-limit divisor a user may mean (L/10).
constexpr double kMinimumRatio = 10.0;
// Significant digits the lower limit of lengths is compared at, so a value shown equal to the
// limit is not refused for its last bits.
constexpr int kLimitDigits = 8;

// The length of the member the page shows: the presentation's member part when there is one.
std::optional<numeric::Quantity> PageMemberLength(const PageController& controller) {
  const auto& presentation = controller.Presentation();
  // No length is a normal answer, for example before the first presentation; the model builders
  // are then given none.
  if (!presentation || !presentation->MemberPart) return std::nullopt;
  return presentation->MemberPart->Length;
}

// With neither flag set and nothing pending, a self-updating page computes the update at once on
// the caller. Every write an update reads must therefore be finished before this call.
void ScheduleValueUpdate(PageController& controller) { controller.Updates().Schedule(nullptr, false, false); }

bool NotFinite(const numeric::Quantity& value) { return !std::isfinite(value.BaseValue()); }

// The usage reports of a page carry its document key as their context.
services::UsageTracker PageUsage(const PageController& controller) {
  return PageActions::UsageOf(controller.DocumentKey());
}

// A usage report never stops an edit that has been stored: a failing one goes to the failure
// reporter.
template <class Report>
void ReportUsage(Report&& report) noexcept {
  // The function is noexcept, so an exception that got past this block would end the process.
  try {
    report();
  } catch (...) {
    services::Guard::FailStatic(std::current_exception(), std::string("a usage event of a value binder"),
                                "usage event", 1);
  }
}

// The page's own design, which carries the route settings; services::InvalidCastError for another.
BoundDesign& RequireBoundDesign(PageController& controller) {
  // RequireSource fails first when no design is bound. The pointer form of the cast gives null for
  // another kind of design, which becomes the InvalidCastError below.
  auto* design = dynamic_cast<BoundDesign*>(&ValueBinder::RequireSource(controller));
  if (!design) throw services::InvalidCastError("the page's design carries no route settings");
  return *design;
}

}  // namespace

// Refused input returns before anything is written, stored or scheduled, and the panel is not
// refreshed either.
void ValueBinder::PushQuantity(const numeric::Quantity& quantity, PageController& controller, IInputPanel* panel) {
  // A NaN or infinite length would pass a bare "<= 0" test and become the member's length.
  if (engine::records::InputValidation::IsNonPositiveOrNotFinite(quantity) || quantity.Value() <= 0.0) return;
  if (const auto& limit = controller.Editor().LowerLimit()) {
    // Both sides are rounded the same way: with a limit of 3, an entry of 2.9999999999 rounds to 3
    // and passes, while 2.9999 stays below and is refused. An entry equal to the limit passes.
    const double entered = numeric::DecimalRounding::RoundToSignificant(kLimitDigits, quantity.BaseValue());
    const double lowest = numeric::DecimalRounding::RoundToSignificant(kLimitDigits, limit->BaseValue());
    if (entered < lowest) return;
  }
  auto& source = RequireSource(controller);
  // The length and the rebuilt model are written in one run of the gate, so an update's snapshot
  // cannot fall between them.
  controller.Gate().Run([&] {
    source.SetExtentInput(quantity);
    RebuildModel(controller);
  });
  // The gate is released before this step, and the update is scheduled only after it.
  controller.Binding().RunUnderLock();
  ScheduleValueUpdate(controller);
  if (panel) panel->Refresh();
}

void ValueBinder::PushAngle(const std::optional<numeric::Quantity>& angle, PageController& controller,
                            IInputPanel* panel) {
  // Clamping keeps a NaN, which would become the member's inclination.
  if (angle && NotFinite(*angle)) return;
  // No angle is a valid input: it skips the clamp and is written as none.
  auto clamped = angle;
  // Base values are radians: 2.0 becomes about 1.5708, a quarter turn, and -3.0 becomes about
  // -1.5708. Infinite angles were refused above, not clamped.
  if (clamped) numeric::Quantity::Clamp(*clamped, -std::numbers::pi / 2, std::numbers::pi / 2);
  auto& source = RequireSource(controller);
  controller.Gate().Run([&] { source.SetAngleInput(clamped); });
  controller.Binding().RunUnderLock();
  ScheduleValueUpdate(controller);
  if (panel) panel->Refresh();
}

void ValueBinder::ToggleOption(PageController& controller, IInputPanel* panel) {
  auto& source = RequireSource(controller);
  // The old value is read inside the same run of the gate that writes its opposite, so two toggles
  // cannot both start from the same value.
  controller.Gate().Run([&] { source.SetOption(!source.GetOption()); });
  controller.Binding().RunUnderLock();
  ScheduleValueUpdate(controller);
  if (panel) panel->Refresh();
}

void ValueBinder::SetModelOption(PageController& controller, std::int32_t value) {
  auto& source = RequireSource(controller);
  controller.Gate().Run([&] { source.SetModelOption(value); });
  controller.Binding().RunUnderLock();
  ScheduleValueUpdate(controller);
}

// Must run inside the gate, after the new companion and summary are set, because it reads both
// back from the controller. Without a model or a summary it leaves the design as it is.
void ValueBinder::RebuildModel(PageController& controller) {
  auto& source = RequireSource(controller);
  const auto model = source.GetMemberModel();
  if (!model) return;
  const auto summary = source.GetMemberSummary();
  if (!summary) return;
  // True only when the model has a material whose flag is set and true; a missing material or an
  // unset flag counts as false.
  const bool followsSection = model->Material && model->Material->Flag.value_or(false);
  // The length is that of the presentation the controller holds, which may be absent.
  const auto length = PageMemberLength(controller);
  // A section made from a shape resolves through the companion shape, a catalogue one through its
  // own references.
  auto rebuilt = engine::analysis::DesignModels::TryBuildModel(
      *model, controller.Presenter().Companion(), *summary, length ? std::optional<double>(length->BaseValue()) : std::nullopt,
      controller.PageUnits(), followsSection);
  // When the rebuild gives nothing, the former model is written back, so a failed rebuild does not
  // leave the design without one.
  source.SetMemberModel(rebuilt ? std::move(rebuilt) : model);
}

// Sets the companion shape and the summary but not the model. Callers follow it with RebuildModel
// in the same run of the gate, or the model would still belong to the former section.
void ValueBinder::ApplyDefinition(PageController& controller, const engine::codes::ParametricShape& definition,
                                  std::int32_t angleDegrees) {
  auto& source = RequireSource(controller);
  const std::shared_ptr<const engine::records::ShapeModel> shape = screens::DesignServices::CreateShapeModel(definition);
  controller.Presenter().SetCompanion(shape);
  // The properties are worked out at the angle that is also given to the summary, so the two
  // agree.
  const auto properties = engine::codes::ShapeOutlines::ShapeProperties(definition, angleDegrees);
  screens::DesignServices::CreateMemberSummary(source, *shape, controller.PageUnits(), angleDegrees, properties);
}

void ValueBinder::SetDefinition(std::shared_ptr<const void> argument, const engine::codes::ParametricShape& definition,
                                std::int32_t angleDegrees, bool restore) {
  auto& controller = *owner_;
  controller.Gate().Run([&] {
    ApplyDefinition(controller, definition, angleDegrees);
    RebuildModel(controller);
  });
  // Without restore only this step is skipped; the extent, the update and NotifyI follow in either
  // case.
  if (restore) controller.Binding().RunUnderLock();
  // Comes after the gate run because it enters the gate itself, and before the update, which may
  // run at once on the caller.
  RefreshSectionExtent();
  // The argument travels with the update and is handed back to the section callback.
  controller.Updates().Schedule(std::move(argument), false, false);
  controller.NotifyI.Notify(false);
}

// The common end of a section change, called once the gate is released. The extent is refreshed
// before the update is scheduled, so whatever the update sets off finds the new one.
void ValueBinder::AfterSectionChange(bool notify) {
  auto& controller = *owner_;
  controller.Binding().RunUnderLock();
  RefreshSectionExtent();
  ScheduleValueUpdate(controller);
  if (notify) controller.NotifyI.Notify(false);
}

void ValueBinder::SetItem(const engine::codes::PropertySet& section, std::int32_t rotation) {
  auto& controller = *owner_;
  auto& source = RequireSource(controller);
  controller.Gate().Run([&] {
    // A catalogue section has no companion shape. If the old one stayed, RebuildModel and
    // ResolveDefinition would go on passing it to their resolvers.
    controller.Presenter().SetCompanion(nullptr);
    screens::DesignServices::ChangeDesign(source, section, rotation, controller.PageUnits(),
                                          PageMemberLength(controller));
  });
  AfterSectionChange(true);
  // Comes last, when the edit is already stored. The details are gathered inside the lambda, so a
  // failure there is caught as well.
  ReportUsage([&] { services::UsageTracker::ReportEvent12(services::UsageTracker::DetailsOf(section)); });
}

void ValueBinder::SetShapeItem(std::string_view kindName) {
  auto& controller = *owner_;
  (void)RequireSource(controller);  // a page without a design fails before the shape is made
  // The shape is made before the gate is entered, so a failure here leaves the design untouched.
  const std::shared_ptr<const engine::codes::ParametricShape> shape =
      engine::codes::ShapeModel::CreateForItem(kindName, controller.PageUnits());
  controller.Gate().Run([&] {
    // A newly picked shape starts unrotated, at 0 degrees.
    ApplyDefinition(controller, *shape, 0);
    RebuildModel(controller);
  });
  AfterSectionChange(true);
  ReportUsage([&] { PageUsage(controller).ReportEvent15(services::UsageTracker::DetailsOf(*shape)); });
}

// Replaces the summary with one made from the section at the given angle, then rebuilds the model
// from it. The companion is left as it is, and NotifyI is not raised, unlike in SetItem.
void ValueBinder::SetSection(const engine::codes::PropertySet& section, std::int32_t angleDegrees) {
  auto& controller = *owner_;
  auto& source = RequireSource(controller);
  controller.Gate().Run([&] {
    source.SetMemberSummary(std::make_shared<const engine::records::MemberSummary>(
        engine::analysis::MemberSummaries::Create(&section, angleDegrees, controller.PageUnits())));
    RebuildModel(controller);
  });
  AfterSectionChange(false);
}

// Applies the section the design already has at another angle. The given angle replaces the
// resolved one and is not added to it: a section at 90 set to 90 again stays at 90. Nothing
// happens when no section resolves.
void ValueBinder::ApplyCurrentDefinition(std::int32_t angleDegrees) {
  const auto resolved = ResolveDefinition();
  if (!resolved) return;
  // Without a catalogue section the shape definition itself is applied, which also renews the
  // companion; otherwise the catalogue section is used.
  if (!resolved->Section) {
    SetDefinition(nullptr, *resolved->Definition, angleDegrees, true);
  } else {
    SetSection(*resolved->Section, angleDegrees);
  }
}

void ValueBinder::SetMember(const engine::codes::MaterialRecord& material) {
  auto& controller = *owner_;
  auto& source = RequireSource(controller);
  controller.Gate().Run([&] {
    const auto summary = source.GetMemberSummary();
    // RebuildModel returns quietly here, but a material cannot be applied without a section, so
    // this throws. Nothing has been written yet, so the design stays unchanged.
    if (!summary) throw services::NullReferenceError("the design has no member section to build a model for");
    const auto length = PageMemberLength(controller);
    auto built = engine::analysis::DesignModels::BuildModel(
        material, controller.Presenter().Companion(), *summary, false, length ? std::optional<double>(length->BaseValue()) : std::nullopt,
        controller.PageUnits());
    source.SetMemberModel(std::move(built.Model));
  });
  controller.Binding().RunUnderLock();
  ScheduleValueUpdate(controller);
  controller.NotifyI.Notify(false);
  ReportUsage([&] { PageUsage(controller).ReportEvent16(services::UsageTracker::DetailsOf(material)); });
}

// The one writer behind the three route setters. Each passes the setting it changes and leaves the
// other two empty for Merge.
void ValueBinder::SetRoute(const std::optional<numeric::UnitPreferences>& units,
                           const std::optional<engine::records::DesignSettingsBlock::TextAndCode>& argument,
                           std::optional<std::uint8_t> flag, bool notify) {
  auto& controller = *owner_;
  auto& design = RequireBoundDesign(controller);
  controller.Gate().Run([&] {
    // The current settings are read and the merged ones written in one run of the gate, so a
    // change cannot slip in between and be lost.
    design.SetUnitSettings(engine::records::DesignSettingsBlock::Merge(design.UnitSettings(), units, argument, flag));
  });
  controller.Binding().RunUnderLock();
  // The update takes its units from the controller and may run at once, so the unit context is
  // applied before it is scheduled.
  controller.ApplyUnitContext();
  ScheduleValueUpdate(controller);
  if (notify) controller.NotifyI.Notify(false);
}

void ValueBinder::SetRoutePage(const numeric::UnitPreferences& units) { SetRoute(units, std::nullopt, std::nullopt, true); }

void ValueBinder::SetRouteArgument(const std::optional<engine::records::DesignSettingsBlock::TextAndCode>& argument) {
  SetRoute(std::nullopt, argument, std::nullopt, true);
}

void ValueBinder::SetRouteIndex(std::int32_t index) {
  // The flag is stored as one byte; a larger index would be stored as another.
  if (index < 0 || index > 255) throw std::out_of_range("a route index is a flag from 0 to 255");
  // The check above makes the cast exact; without it 256 would be stored as 0. Unlike the other
  // two setters, this one does not raise NotifyI.
  SetRoute(std::nullopt, std::nullopt, static_cast<std::uint8_t>(index), false);
}

void ValueBinder::ClearElements() {
  auto& controller = *owner_;
  // Fetched before the content is replaced, so a page without a design fails with its content
  // still in place.
  auto& source = RequireSource(controller);
  controller.Host().ReplaceContent(nullptr);
  controller.Gate().Run([&] {
    source.GetElements1()->Clear();
    source.GetElements2()->Clear();
    source.GetElements3()->Clear();
  });
  controller.Binding().RunUnderLock();
  // The scene is rebuilt before the update is scheduled, because PositionSpan reads the editor's
  // selected element.
  controller.Editor().RebuildScene();
  RefreshSectionExtent();
  // The only update in these binders that asks to run now; the others leave both flags off.
  controller.Updates().Schedule(nullptr, true, false);
}

void ValueBinder::SetSummaryValue(ISourcePanel* panel, const numeric::Quantity& value, bool isArea) {
  // Zero, negative, infinite and NaN values are refused before the design is touched, and the
  // panel is not refreshed.
  if (engine::records::InputValidation::IsNonPositiveOrNotFinite(value)) return;
  auto& controller = *owner_;
  auto& source = RequireSource(controller);
  controller.Gate().Run([&] {
    if (isArea) {
      screens::DesignServices::SetSummaryArea(source, value);
      // An area also switches the option on, whatever it was before; a second moment leaves it
      // alone. It is the same option that ToggleOption flips.
      source.SetOption(true);
    } else {
      screens::DesignServices::SetSummarySecondMoment(source, value);
    }
    // The entered value no longer belongs to the companion shape. With the shape gone, the extent
    // refresh below cannot resolve through it.
    controller.Presenter().SetCompanion(nullptr);
  });
  controller.Binding().RunUnderLock();
  RefreshSectionExtent();
  ScheduleValueUpdate(controller);
  controller.NotifyI.Notify(false);
  if (panel) panel->Refresh(controller.Presenter().Source());
}

void ValueBinder::SetSecondMoment(ISourcePanel* panel, const numeric::Quantity& secondMoment) {
  SetSummaryValue(panel, secondMoment, false);
}

void ValueBinder::SetArea(ISourcePanel* panel, const numeric::Quantity& area) { SetSummaryValue(panel, area, true); }

void ValueBinder::SetRatioValue(std::optional<double> ratio, ISourcePanel* panel) {
  // No ratio passes and clears the stored one. 9.9 is refused and 10 is accepted. NaN needs the
  // finite test, since NaN < 10 is false.
  if (ratio && (!std::isfinite(*ratio) || *ratio < kMinimumRatio)) return;
  auto& controller = *owner_;
  auto& source = RequireSource(controller);
  controller.Gate().Run([&] {
    const auto current = source.GetDesignParameters();
    // The change goes into a copy, so a holder of the former parameters keeps the ratio it read. A
    // design without parameters starts from default ones.
    auto copy = current ? std::make_shared<engine::records::DesignParameters>(*current)
                        : std::make_shared<engine::records::DesignParameters>();
    copy->SegmentRatio = ratio ? std::optional(numeric::Decimal::FromDouble(*ratio)) : std::nullopt;
    source.SetDesignParameters(std::move(copy));
  });
  controller.Binding().RunUnderLock();
  ScheduleValueUpdate(controller);
  if (panel) panel->Refresh(controller.Presenter().Source());
}

// The three text setters store the text and schedule no update, so changing a text does not
// recompute the presentation.
void ValueBinder::SetText1(const std::optional<std::string>& text) {
  auto& source = RequireSource(*owner_);
  owner_->Gate().Run([&] { source.SetText1(NullIfEmpty(text)); });
  owner_->Binding().RunUnderLock();
}

void ValueBinder::SetText2(const std::optional<std::string>& text) {
  auto& source = RequireSource(*owner_);
  owner_->Gate().Run([&] { source.SetText2(NullIfEmpty(text)); });
  owner_->Binding().RunUnderLock();
}

void ValueBinder::SetText3(const std::optional<std::string>& text) {
  auto& source = RequireSource(*owner_);
  owner_->Gate().Run([&] { source.SetText3(NullIfEmpty(text)); });
  owner_->Binding().RunUnderLock();
}

// Returns a plain reference, good only while the presenter keeps this design bound. Callers fetch
// it before entering the gate, so a missing design throws before anything is written.
screens::DesignSource& ValueBinder::RequireSource(PageController& controller) {
  const auto& source = controller.Presenter().Source();
  if (!source) throw services::NullReferenceError("the page has no design bound");
  return *source;
}

std::optional<std::string> ValueBinder::NullIfEmpty(const std::optional<std::string>& text) {
  // Only a text of no characters becomes none; one made of spaces is kept.
  if (!text || text->empty()) return std::nullopt;
  return text;
}

// Unlike RequireSource, this answers none when the design, the summary or the section's shape is
// missing, so it can be called on a page with nothing bound.
std::optional<ResolvedDefinition> ValueBinder::ResolveDefinition() const {
  const auto& source = owner_->Presenter().Source();
  if (!source) return std::nullopt;
  const auto summary = source->GetMemberSummary();
  if (!summary) return std::nullopt;
  auto resolved = screens::DesignServices::ResolveMemberDefinition(owner_->Presenter().Companion(), *summary);
  if (!resolved.Resolved || !resolved.Section) return std::nullopt;
  // The names shift here: the resolver's Section is the shape and becomes Definition, while its
  // Item becomes Section and may be null. ApplyCurrentDefinition branches on that null.
  return ResolvedDefinition{std::move(resolved.Section), std::move(resolved.Item), resolved.Rotation};
}

// Gives the width and then the height of the box around the rotated outline, or an empty list when
// there is no box. A rectangle 0.2 wide and 0.4 high turned by 90 degrees gives about {0.4, 0.2}.
std::vector<double> ValueBinder::RotatedBoxSize(const engine::codes::ParametricShape& section,
                                                std::int32_t angleDegrees) {
  const auto outline =
      engine::codes::ShapeOutlines::CreateRotated(section, static_cast<double>(angleDegrees), kExtentOutlineResolution);
  std::vector<geometry::Vector2D> points;
  // The points of all polygons go into one list, so a section made of several pieces gets a single
  // box around them.
  for (const auto& polygon : geometry::SectionOutline::ToPolygons(outline)) {
    points.insert(points.end(), polygon.begin(), polygon.end());
  }
  const auto size = geometry::Box2D::BoundsOf(points).Size();
  if (!size) return {};
  return {size->X(), size->Y()};
}

// An extent is written even when no section resolves: it then has no definition, an empty box and
// a length of 0, so the former section's extent does not linger.
void ValueBinder::RefreshSectionExtent() {
  auto& controller = *owner_;
  SectionExtent extent;
  if (auto resolved = ResolveDefinition()) {
    // The box is measured before the next line moves the definition away.
    extent.BoxSize = RotatedBoxSize(*resolved->Definition, resolved->AngleDegrees);
    extent.Definition = std::move(resolved->Definition);
    extent.Section = std::move(resolved->Section);
    extent.AngleDegrees = resolved->AngleDegrees;
  }
  // Index 1 is the height; the list holds either two numbers or none.
  const double height = extent.BoxSize.empty() ? 0.0 : extent.BoxSize.at(1);
  // The length is twice the height of the rotated box: 0.4 gives 0.8 in base units, and the same
  // section turned on its side gives a different length.
  extent.Length = numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, 2.0 * height);
  // Enters the gate itself, which is why the callers above call this method only after their own
  // gate run has ended.
  controller.Gate().Run([&] { controller.SetSectionExtent(std::move(extent)); });
}

}  // namespace ui::navigation
