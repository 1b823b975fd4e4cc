// ElementValueLayer, SymbolValueLayer and SecondaryValueLayer.
#include "ui/symbols/scene/SymbolValueLayer.h"

#include <string>

#include "numeric/Decimal.h"
#include "numeric/QuantityKind.h"
#include "numeric/QuantityKindTags.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/symbols/scene/IInputValue.h"
#include "ui/symbols/scene/SceneElement.h"
#include "ui/symbols/scene/SceneParts.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/scene/SymbolView.h"

namespace ui::symbols {

using numeric::Quantity;
using sketch::ValueEditState;

namespace {

// a - b in decimal arithmetic, so that 0.3 - 0.1 is 0.2 as typed.
double DecimalDifference(double a, double b) {
  // Used for both directions of the kind 5 conversion. Plain double subtraction would give
  // 0.19999999999999998 for 0.3 - 0.1, and that tail would reach the keypad or the stored
  // position.
  return (numeric::Decimal::FromDouble(a) - numeric::Decimal::FromDouble(b)).ToDouble();
}

// Ends the switches of EditState and WriteValue; being noreturn, it lets EditState's default
// branch end without a return value.
[[noreturn]] void FailUnexpectedKind(int kind) {
  services::Guard::Fail(services::Guard::Strict(), "a symbol value layer does not edit kind " + std::to_string(kind));
  throw std::logic_error("unexpected value layer kind");  // the strict guard has thrown already
}

}  // namespace

// --- ElementValueLayer ---

void ElementValueLayer::Invalidate() {
  if (!changed_) throw services::NullReferenceError("the value layer has no changed callback");
  changed_();
}

// The lock is released on return, so the reference is valid only while something else owns the
// item; use it within the call and don't store it.
SceneElement& ElementValueLayer::RequireOwner() const {
  const auto owner = owner_.lock();
  if (!owner) throw services::NullReferenceError("the value layer has no owner");
  return *owner;
}

bool ElementValueLayer::ApplyEnteredValue(std::optional<double> /*entered*/, double number,
                                          const numeric::UnitKey& unit) {
  // The keypad's number keeps the typed sign even for an empty entry; it is what is stored.
  const Quantity q = Quantity::Of(unit, number);
  // EditState builds a new state on each call, so the limits follow the element and member length
  // as they are now, not as they were when the keypad opened.
  if (EditState()->ViolatesLimits(q)) {
    refused_ = true;
    return false;
  }
  // Cleared so that a valid value after a refused one leaves OnEditEnded nothing to restore.
  refused_ = false;
  WriteValue(q, number);
  // The commit must follow the write. A false result can therefore also come from the commit;
  // HoldsRefusedEntry tells a refused entry apart.
  return RequireOwner().CommitValue();
}

void ElementValueLayer::OnEditEnded() {
  if (!refused_) return;
  // Unlike the entry path, a missing owner is tolerated here: the flag is still reset and the
  // commit is skipped.
  refused_ = false;
  // The element still holds the last valid value; committing it again shows it in place of the
  // refused entry.
  if (const auto owner = owner_.lock()) owner->CommitValue();
}

// --- SymbolValueLayer ---

Quantity SymbolValueLayer::OwnerValue() const { return RequireOwner().ReferenceValue(); }

IInputValue& SymbolValueLayer::RequireElement() const {
  const auto element = RequireOwner().GetElement();
  if (!element) throw services::NullReferenceError("the value layer's owner has no element");
  return *element;
}

bool SymbolValueLayer::RulesFlag() const {
  const auto& view = RequireOwner().View();
  const auto* source = dynamic_cast<const IValueRulesSource*>(view.get());
  // A null view ends here too, since dynamic_cast of a null pointer gives null.
  if (source == nullptr) throw services::InvalidCastError("a distributed load's view must give its value rules");
  return source->ValueRulesFlag();
}

namespace {

const ElementValueRules& RulesOf(const SceneElement& owner) {
  const auto scene = owner.Scene();
  if (!scene || !scene->ValueRules()) throw services::NullReferenceError("the scene has no value rules");
  return *scene->ValueRules();
}

}  // namespace

std::shared_ptr<ValueEditState> SymbolValueLayer::EditState() {
  IInputValue& element = RequireElement();
  auto state = std::make_shared<ValueEditState>();
  // Kinds 1 and 2 accept negative entries, so they get no lower limit. This runs before the
  // distributed load branch, so the value rules receive a state that already has the limit.
  if (kind_ != 1 && kind_ != 2) state->SetLowerLimit(Quantity::FromBaseValue(numeric::QuantityKind::Length, 0.0));
  // Must come before the switch, which fails for kinds 2 and 4; for a distributed load every kind
  // goes to the rules. WriteValue makes the same test, and the two must stay in step.
  if (element.AsRangeInputValue() != nullptr) {
    RulesOf(RequireOwner()).CreateEditState(*state, element, kind_, OwnerValue(), RulesFlag());
    return state;
  }
  switch (kind_) {
    case 0:
      // A fresh state, because the one built above already carries the lower limit.
      return std::make_shared<ValueEditState>();
    case 1: {
      const auto* point = element.AsInputValue();
      if (point == nullptr) throw services::InvalidCastError("kind 1 edits the value of a point load or moment");
      state->SetQuantity(point->Value);
      return state;
    }
    case 3:
      state->SetQuantity(element.Position());
      state->SetUpperLimit(OwnerValue());
      return state;
    case 5: {
      const Quantity shown = element.PositionDisplay();
      const Quantity length = OwnerValue();
      // Both lengths are taken in the position's display unit before subtracting: on a 6 m member,
      // a position of 4.5 m is shown as 1.5 m from the end.
      const double fromEnd =
          DecimalDifference(length.ValueIn(shown.Unit()), element.Position().ValueIn(shown.Unit()));
      state->SetQuantity(Quantity::Of(shown.Unit(), fromEnd));
      state->SetUpperLimit(length);
      return state;
    }
    default:
      FailUnexpectedKind(kind_);
  }
}

void SymbolValueLayer::WriteValue(const Quantity& entered, double number) {
  IInputValue& element = RequireElement();
  if (element.AsRangeInputValue() != nullptr) {
    RulesOf(RequireOwner()).ApplyValue(element, kind_, entered, OwnerValue(), RulesFlag(), number);
    return;
  }
  switch (kind_) {
    case 1: {
      auto* point = element.AsInputValue();
      if (point == nullptr) throw services::InvalidCastError("kind 1 edits the value of a point load or moment");
      point->Value = entered;
      return;
    }
    case 3:
      element.SetPosition(entered);
      return;
    case 5: {
      // The inverse of the kind 5 branch in EditState. The length is converted to the typed unit,
      // so 1500 typed in mm on a 6 m member gives 6000 - 1500 = 4500 mm from the start.
      const double position = DecimalDifference(OwnerValue().ValueIn(entered.Unit()), number);
      element.SetPosition(
          Quantity::Of(entered.Unit(), position).WithDisplayUnitChecked(element.Position().DisplayUnit()));
      element.SetPositionUnit(entered.Unit());
      return;
    }
    default:
      FailUnexpectedKind(kind_);
  }
}

// --- SecondaryValueLayer ---

engine::records::BoundInputValue* SecondaryValueLayer::Element() const {
  const auto element = RequireOwner().GetElement();
  if (!element) return nullptr;
  auto* node = element->AsBoundInputValue();
  if (node == nullptr) throw services::InvalidCastError("the secondary value belongs to a node");
  return node;
}

std::shared_ptr<ValueEditState> SecondaryValueLayer::EditState() {
  const auto scene = RequireOwner().Scene();
  if (!scene || !scene->UnitPreferences()) throw services::NullReferenceError("the owner's scene has no unit preferences");
  auto* node = Element();
  if (node == nullptr) throw services::NullReferenceError("the value layer's owner has no element");
  // Without a stiffness the entry starts at 0 in the user's unit, a value IsPositive rejects, so
  // it has to be replaced by a positive one.
  const Quantity initial =
      node->SpringStiffness
          ? *node->SpringStiffness
          : scene->UnitPreferences()->GetUnit(numeric::QuantityKindTags::ForcePerLength).ToQuantity(0.0);
  auto state = std::make_shared<ValueEditState>();
  state->SetLowerLimit(Quantity::Of(initial.Unit(), 0.0));
  // The lower limit alone is not enough, because a stiffness of exactly 0 must be refused as well.
  state->SetValidator(&SecondaryValueLayer::IsPositive);
  state->SetQuantity(initial);
  return state;
}

void SecondaryValueLayer::WriteValue(const Quantity& entered, double /*number*/) {
  auto* node = Element();
  if (node == nullptr) throw services::NullReferenceError("the value layer's owner has no element");
  // The typed number is not needed separately, as the quantity carries value and unit. Writing
  // also turns an unset stiffness into a set one.
  node->SpringStiffness = entered;
}

}  // namespace ui::symbols
