// Angle rows, the angle setter and the kind text helper.
#include "ui/symbols/editor/AngleEditing.h"

#include "numeric/UnitDefinitions.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/symbols/scene/IInputValue.h"

namespace ui::symbols {

using numeric::Quantity;

// The reference leads into the record itself, which is how SetAngle changes it. The point form is
// tried before the range form.
std::optional<Quantity>& AngleEditing::AngleOf(IInputValue& element) {
  if (auto* point = element.AsInputValue()) return point->Angle;
  if (auto* range = element.AsRangeInputValue()) return range->Angle;
  throw services::InvalidCastError("only a load carries an angle");
}

std::shared_ptr<sketch::ValueEditState> AngleEditing::CreateAngleRow(IInputValue& element) {
  const std::optional<Quantity>& angle = AngleOf(element);
  auto state = std::make_shared<sketch::ValueEditState>();
  state->SetQuantity(angle ? *angle : Quantity::Of(numeric::UnitDefinitions::Degree().Key, DefaultDegrees));
  const numeric::UnitKey shownIn = angle ? angle->EffectiveDisplayUnit() : numeric::UnitDefinitions::Radian().Key;
  const numeric::UnitKey radian = numeric::UnitDefinitions::Radian().Key;
  // The limits are built in radians and only shown in the other unit, so in degrees they read -360
  // and 360.
  state->SetLowerLimit(Quantity::Of(radian, -Turn).WithDisplayUnit(shownIn));
  state->SetUpperLimit(Quantity::Of(radian, Turn).WithDisplayUnit(shownIn));
  state->SetValidator(&AngleEditing::IsValidAngle);
  return state;
}

bool AngleEditing::IsValidAngle(const Quantity& angle) {
  const double v = angle.BaseValue();
  // An angle that is not a number fails both comparisons and is refused.
  return v >= -Turn && v <= Turn;
}

void AngleEditing::SetAngle(IInputValue& element, const std::optional<Quantity>& angle) {
  std::optional<Quantity>& stored = AngleOf(element);
  if (!angle) {
    stored.reset();
    return;
  }
  Quantity held = *angle;
  Quantity::Clamp(held, -Turn, Turn);
  // Compared before the store, because the argument may be the record's own optional, as AngleOf
  // returns it. For 450 degrees, held becomes 360 degrees and this is true.
  const bool clamped = !(held == *angle);
  stored = held;
  // A keypad row refuses such an angle before it gets here; one that still arrives is kept in
  // range and made known.
  services::Guard::IsFalse(services::Guard::Soft(), clamped, "an angle beyond one turn was held at the turn");
}

std::optional<std::string> ElementKind::Of(const std::optional<std::string_view>& text) {
  if (!text) return std::nullopt;
  std::string result;
  result.reserve(text->size());
  std::size_t from = 0;
  // Each search resumes behind the last match, so text joined by a removal is not searched again:
  // "DocuDocumentment" becomes "Document", not an empty text.
  for (std::size_t at = text->find(SubjectPart); at != std::string_view::npos; at = text->find(SubjectPart, from)) {
    result.append(text->substr(from, at - from));
    result.append(DocumentPart);
    from = at + SubjectPart.size();
  }
  // For "DesignDocument", from is 14, the text's length, and substr gives an empty rest there
  // instead of throwing.
  result.append(text->substr(from));
  return result;
}

}  // namespace ui::symbols
