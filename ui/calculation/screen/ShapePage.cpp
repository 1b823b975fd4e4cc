/*
 * Lets a shape view work on a page without knowing its controller. Reads resolve the definition
 * the controller currently holds, and writes go back through the same value binding. The slot
 * itself keeps no shape or angle, so a read after a push asks the controller again.
 */
#include "ui/calculation/screen/ShapePage.h"

#include <string>

#include "engine/codes/sections/ParametricShape.h"
#include "engine/records/MemberModel.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/screens/services/DesignSource.h"

namespace ui::calculation {

std::optional<ShapeReading> PageShapeSlot::ReadShape() const {
  const auto resolved = controller_.Values().ResolveDefinition();
  // Two ways to have no shape: nothing resolves, or what resolves carries no definition.
  if (!resolved || !resolved->Definition) return std::nullopt;
  return ShapeReading{resolved->Definition, resolved->AngleDegrees};
}

void PageShapeSlot::PushShape(std::shared_ptr<const void> origin,
                              std::shared_ptr<const engine::codes::ParametricShape> shape,
                              std::int32_t rotationDegrees) {
  // The shape is dereferenced here, so it must not be null.
  controller_.Values().SetDefinition(std::move(origin), *shape, rotationDegrees, /*restore=*/true);
}

void PageShapeSlot::PushRotation(std::int32_t rotationDegrees) {
  const auto resolved = controller_.Values().ResolveDefinition();
  if (!resolved || !resolved->Definition) return;
  // The definition just resolved is handed back unchanged, so only the angle differs.
  controller_.Values().SetDefinition(nullptr, *resolved->Definition, rotationDegrees, /*restore=*/true);
}

std::shared_ptr<const engine::records::MemberModel> PageShapeSlot::DesignContext() const {
  const auto& source = controller_.Presenter().Source();
  return source ? source->GetMemberModel() : nullptr;
}

screens::KeypadPresenter& PageShapeSlot::Keypad() { return controller_.Keypad(); }

void PageShapeSlot::ClosePresentedContent() {
  // The keypad goes first, so its edit is committed before the presented content is replaced with
  // nothing.
  controller_.Keypad().Close();
  controller_.Host().ReplaceContent(nullptr);
}

numeric::UnitPreferences PageShapeSlot::Units() const { return controller_.PageUnits(); }

services::TextRecord PageShapeSlot::NumberFormat() const {
  const navigation::PageUnitContext& context = controller_.PageUnitContext();
  return {context.Text.value_or(std::string()), context.Code};
}

}  // namespace ui::calculation
