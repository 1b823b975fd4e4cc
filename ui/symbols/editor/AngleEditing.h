// The angle at which a point load or a distributed load acts on the member, as the keypad edits
// it: the value row that opens at the load's angle (90 degrees for a load without one, which is
// drawn perpendicular to the member), the test that keeps a typed angle within one turn either
// way, and the setter that stores an edited angle, clamped to that range. Also the text helper
// that brings a document subject's kind text into the form of the document kind texts.
#pragma once

#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

#include "numeric/Quantity.h"

namespace ui::sketch {
class ValueEditState;
}

namespace ui::symbols {

class IInputValue;

struct AngleEditing {
  // One turn, the largest angle either way.
  static constexpr double Turn = 2.0 * std::numbers::pi;
  // The angle shown for a load without one.
  static constexpr double DefaultDegrees = 90.0;

  // The record's angle. services::InvalidCastError for a record that carries none (a node).
  [[nodiscard]] static std::optional<numeric::Quantity>& AngleOf(IInputValue& element);
  // The row: the element's angle (90 degrees without one), limits -2 pi and 2 pi shown in the
  // angle's unit (radians without an angle), IsValidAngle as its test.
  [[nodiscard]] static std::shared_ptr<sketch::ValueEditState> CreateAngleRow(IInputValue& element);
  // -2 pi <= SI value <= 2 pi.
  [[nodiscard]] static bool IsValidAngle(const numeric::Quantity& angle);
  // Stores the angle (or none), an angle beyond one turn held at the turn in its own unit; such
  // an angle is never refused, only reported through the soft guard after it is stored.
  static void SetAngle(IInputValue& element, const std::optional<numeric::Quantity>& angle);
};

struct ElementKind {
  // The text a subject's kind text uses for a document ("Document" in "DesignDocument"), and what
  // the document kind texts put there (nothing: "Design").
  static constexpr std::string_view SubjectPart = "Document";
  static constexpr std::string_view DocumentPart = "";

  // The text with every SubjectPart replaced by DocumentPart (ordinal); absent for absent.
  [[nodiscard]] static std::optional<std::string> Of(const std::optional<std::string_view>& text);
};

}  // namespace ui::symbols
