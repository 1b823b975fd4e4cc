// The default design every new design starts from: an 8-unit steel member in the user's units
// with the default section summary and no loads or supports, and the factories of the elements
// that templates place on a member.
#pragma once
#include <memory>
#include <string_view>

#include "engine/records/DesignInput.h"
#include "engine/records/InputValues.h"
#include "engine/records/MemberSummary.h"
#include "numeric/UnitKey.h"
#include "numeric/UnitPreferences.h"

namespace util {
struct TextOption;
}

namespace engine::project {

class DesignDefaults {
 public:
  // In the default length unit: 8 m for a user with metric lengths, else 8 yd.
  static constexpr double DefaultLength = 8.0;
  // The deflection divisor of a new design.
  static constexpr int DefaultDeflectionDivisor = 360;
  // The catalogue section the default summary describes (second moment 1943 cm4, area 28.5 cm2).
  static constexpr std::string_view DefaultSectionName = "IPE 200";

  // The metre when the preferences' length unit is metric, else the yard.
  [[nodiscard]] static numeric::UnitKey LengthUnit(const numeric::UnitPreferences& preferences);
  // The settings of the installed application context; services::NullReferenceError without one.
  [[nodiscard]] static std::shared_ptr<util::TextOption> CurrentSettings();
  // Preferences over the current settings' unit choices.
  [[nodiscard]] static numeric::UnitPreferences CurrentUnits();

  // Element factories: positions in the default length unit of the preferences, values in the
  // preferences' unit of their kind.
  [[nodiscard]] static records::InputValue Input(const numeric::UnitPreferences& preferences, double x, double force);
  [[nodiscard]] static records::InputValue InputWithDefault(const numeric::UnitPreferences& preferences, double x,
                                                            double moment);
  [[nodiscard]] static records::RangeInputValue RangeInput(const numeric::UnitPreferences& preferences, double x1,
                                                           double q1, double x2, double q2);
  // Supports: A holds a cantilever alone (fixed), B is used in pairs for simple spans (pinned),
  // C is a spring of stiffness 1 in the preferences' force-per-length unit.
  [[nodiscard]] static records::BoundInputValue InputWithCallbackA(const numeric::UnitPreferences& preferences,
                                                                   double x);
  [[nodiscard]] static records::BoundInputValue InputWithCallbackB(const numeric::UnitPreferences& preferences,
                                                                   double x);
  [[nodiscard]] static records::BoundInputValue InputWithCallbackC(const numeric::UnitPreferences& preferences,
                                                                   double x);
  // A support of the given node kind tag.
  [[nodiscard]] static records::BoundInputValue InputWithCallback(const numeric::UnitPreferences& preferences,
                                                                  std::string_view kind, double x);

  // The default section summary: an I-beam of 1943 cm4 and 28.5 cm2 shown in the preferences'
  // units (the stored values keep cm); with the flag, the catalogue choice of the default section.
  [[nodiscard]] static records::MemberSummary CreateDefaultSummary(bool withSection,
                                                                   const numeric::UnitPreferences& preferences);
  // The default design: the default steel's member model, length 8 default units, divisor 360,
  // completed with the current settings. services::NullReferenceError without an application
  // context.
  [[nodiscard]] static std::shared_ptr<records::DesignInput> CreateDefault(bool withSection);
};

}  // namespace engine::project
