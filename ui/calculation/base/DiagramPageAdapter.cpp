/*
 * Answers a diagram's questions about its page by asking the page controller on every call, so a
 * changed style variant or number format is seen without making a new adapter.
 */
#include "ui/calculation/base/DiagramPageAdapter.h"

#include "ui/navigation/binding/PageController.h"
#include "ui/sketch/diagrams/PositionValue.h"
#include "ui/sketch/values/IKeypadPresenter.h"

namespace ui::calculation {

DiagramPageAdapter::DiagramPageAdapter(navigation::PageController& controller,
                                       std::shared_ptr<ui::sketch::PositionValue> position,
                                       std::shared_ptr<ui::sketch::IKeypadPresenter> keypad, DetailsHandler details)
    : controller_(controller), position_(std::move(position)), keypad_(std::move(keypad)), details_(std::move(details)) {}

services::TextRecord DiagramPageAdapter::NumberFormat() const {
  // The context is read by reference and the text copied out; the code is passed on even when the
  // text is missing.
  const navigation::PageUnitContext& context = controller_.PageUnitContext();
  return {context.Text.value_or(std::string()), context.Code};
}

bool DiagramPageAdapter::StyleVariant() const { return controller_.StyleVariant() != 0; }

}  // namespace ui::calculation
