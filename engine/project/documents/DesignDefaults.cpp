/*
 * Builds the starting design and the loads and supports placed on a member, turning plain numbers
 * into quantities in the user's units. Positions go through LengthUnit, which knows only metre and
 * yard, while load values take the preferred unit of their quantity kind. CreateDefault reads the
 * application settings once and derives units, length, summary, strengths and model from them in
 * that order, since the later steps use the earlier results. The element factories use only the
 * preferences passed to them, so they work without an application context; CurrentSettings,
 * CurrentUnits and CreateDefault need one.
 */
#include "engine/project/documents/DesignDefaults.h"

#include <optional>

#include "engine/analysis/strengths/MemberModels.h"
#include "engine/analysis/strengths/MemberValue.h"
#include "engine/codes/materials/MaterialRecord.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/records/DesignParameters.h"
#include "engine/records/ElementKindTags.h"
#include "numeric/Quantity.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "services/app/ApplicationContext.h"
#include "services/app/UserSettings.h"
#include "services/guard/Exceptions.h"
#include "util/styles/TextOption.h"

namespace engine::project {

using numeric::QuantityKindTags;
using numeric::UnitDefinitions;

namespace {

numeric::Quantity Position(const numeric::UnitPreferences& preferences, double x) {
  return DesignDefaults::LengthUnit(preferences).ToQuantity(x);
}

}  // namespace

numeric::UnitKey DesignDefaults::LengthUnit(const numeric::UnitPreferences& preferences) {
  return preferences.IsLengthMetric() ? UnitDefinitions::Metre().Key : UnitDefinitions::Yard().Key;
}

std::shared_ptr<util::TextOption> DesignDefaults::CurrentSettings() {
  const auto context = services::ApplicationContext::Current();
  if (!context) throw services::NullReferenceError("no application context is installed to give the design settings");
  return context->GetSettings()->Record();
}

numeric::UnitPreferences DesignDefaults::CurrentUnits() { return numeric::UnitPreferences::FromMap(CurrentSettings()->Item1); }

// The force is a count of the user's preferred force units, so the same argument stands for a
// different physical load under other preferences.
records::InputValue DesignDefaults::Input(const numeric::UnitPreferences& preferences, double x, double force) {
  return records::ToInputValue(Position(preferences, x), preferences.CreateQuantity(QuantityKindTags::Force, force),
                               std::nullopt);
}

records::InputValue DesignDefaults::InputWithDefault(const numeric::UnitPreferences& preferences, double x,
                                                     double moment) {
  return records::ToInputValueWithDefault(Position(preferences, x),
                                          preferences.CreateQuantity(QuantityKindTags::Moment, moment));
}

// Each position is paired with its own load value, (x1, q1) then (x2, q2), so unequal values
// describe a load that varies between the ends. The positions are passed on as given, without
// being sorted here.
records::RangeInputValue DesignDefaults::RangeInput(const numeric::UnitPreferences& preferences, double x1, double q1,
                                                    double x2, double q2) {
  return records::ToRangeInputValue(Position(preferences, x1),
                                    preferences.CreateQuantity(QuantityKindTags::ForcePerLength, q1),
                                    Position(preferences, x2),
                                    preferences.CreateQuantity(QuantityKindTags::ForcePerLength, q2));
}

// The shared path of the three support factories; they differ in the kind tag, and the spring also
// in its stiffness.
records::BoundInputValue DesignDefaults::InputWithCallback(const numeric::UnitPreferences& preferences,
                                                           std::string_view kind, double x) {
  return records::ToBoundInputValue(Position(preferences, x), kind, std::nullopt);
}

records::BoundInputValue DesignDefaults::InputWithCallbackA(const numeric::UnitPreferences& preferences, double x) {
  return InputWithCallback(preferences, records::ElementKindTags::Fixed, x);
}

records::BoundInputValue DesignDefaults::InputWithCallbackB(const numeric::UnitPreferences& preferences, double x) {
  return InputWithCallback(preferences, records::ElementKindTags::Pinned, x);
}

records::BoundInputValue DesignDefaults::InputWithCallbackC(const numeric::UnitPreferences& preferences, double x) {
  records::BoundInputValue spring = InputWithCallback(preferences, records::ElementKindTags::Spring, x);
  // The common factory sets no stiffness, so it is added afterwards. The 1.0 is in the preferred
  // force-per-length unit, so its physical size depends on the preferences.
  spring.SpringStiffness = preferences.CreateQuantity(QuantityKindTags::ForcePerLength, 1.0);
  return spring;
}

records::MemberSummary DesignDefaults::CreateDefaultSummary(bool withSection,
                                                            const numeric::UnitPreferences& preferences) {
  records::MemberSummary summary;
  summary.ShapeKind = std::string(codes::ShapeKinds::IBeam);
  // The quantity is created in cm4 and only its display unit follows the preferences. Creating it
  // directly in the preferred unit would turn 1943 into another physical size for users of other
  // units.
  summary.SecondMoment = numeric::Quantity(UnitDefinitions::QuarticCentimetre().Key, 1943.0)
                             .WithDisplayUnitFrom(preferences, QuantityKindTags::SecondMoment);
  summary.Area = numeric::Quantity(UnitDefinitions::SquareCentimetre().Key, 28.5)
                     .WithDisplayUnitFrom(preferences, QuantityKindTags::Area);
  // Without the flag Section stays empty, and the summary carries the shape kind and the two
  // values but no catalogue reference.
  if (withSection) {
    records::SectionChoice choice;
    choice.Reference1 = std::string(DefaultSectionName);
    summary.Section = std::move(choice);
  }
  return summary;
}

std::shared_ptr<records::DesignInput> DesignDefaults::CreateDefault(bool withSection) {
  // One settings record serves the units, the fallback and ApplySettings below, so the parts of
  // the design can't disagree about the settings.
  const std::shared_ptr<util::TextOption> settings = CurrentSettings();
  const numeric::UnitPreferences units = numeric::UnitPreferences::FromMap(settings->Item1);
  // Kept as a quantity because the strengths below need its base value: 8 m gives 8, while 8 yd
  // gives 7.3152.
  const numeric::Quantity length = LengthUnit(units).ToQuantity(DefaultLength);

  auto design = std::make_shared<records::DesignInput>();
  design->SettingsFallback = settings->Item1;
  design->Length = length;
  design->Summary = std::make_shared<const records::MemberSummary>(CreateDefaultSummary(withSection, units));
  const codes::MaterialRecord steel = MaterialCatalog::DefaultSteel();
  // Strengths depend on the steel and the member length, so the length must be known first. The
  // steel is a local passed by address, here and to the model, and must stay alive through both
  // calls.
  const records::MemberStrengths strengths =
      analysis::MemberValue::Build(nullptr, &steel, std::nullopt, length.BaseValue());
  design->Model = analysis::MemberModels::Create(&steel, strengths, units, true);
  auto parameters = std::make_shared<records::DesignParameters>();
  parameters->SegmentRatio = numeric::Decimal(DefaultDeflectionDivisor);
  design->Parameters = std::move(parameters);
  // Runs last, when length, summary, model and parameters are already in place for the settings to
  // be applied to.
  records::DesignInput::ApplySettings(*design, *settings);
  return design;
}

}  // namespace engine::project
