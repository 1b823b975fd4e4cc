// DiagramPageAdapter: the page as its result diagrams read it, over the page's controller. The
// controller does not implement the diagrams' page interface itself, so that its library stays
// below the diagram content.
//
// The style variant and the number format are the controller's own. The page's shared position,
// its keypad presenter and its details request are not kept by the controller: the page that makes
// the adapter hands them in, and the adapter answers them unchanged. Nothing else of the
// controller is reachable through it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/core/TextRecord.h"
#include "ui/sketch/diagrams/IDiagramPage.h"

namespace ui::navigation {
class PageController;
}

namespace ui::calculation {

class DiagramPageAdapter final : public ui::sketch::IDiagramPage {
 public:
  using DetailsHandler = std::function<void(const std::string&)>;

  // The controller outlives the adapter (the section holds it for its attached life).
  DiagramPageAdapter(navigation::PageController& controller, std::shared_ptr<ui::sketch::PositionValue> position,
                     std::shared_ptr<ui::sketch::IKeypadPresenter> keypad, DetailsHandler details);

  [[nodiscard]] std::shared_ptr<ui::sketch::PositionValue> PositionValue() const override { return position_; }
  [[nodiscard]] std::shared_ptr<ui::sketch::IKeypadPresenter> KeypadPresenter() const override { return keypad_; }
  [[nodiscard]] DetailsHandler DetailsRequested() const override { return details_; }
  // The page's number-format text (empty while it has none) with its code as the digits.
  [[nodiscard]] services::TextRecord NumberFormat() const override;
  // Any style variant but the standard one (0) locks the labels.
  [[nodiscard]] bool StyleVariant() const override;

 private:
  navigation::PageController& controller_;
  std::shared_ptr<ui::sketch::PositionValue> position_;
  std::shared_ptr<ui::sketch::IKeypadPresenter> keypad_;
  DetailsHandler details_;
};

}  // namespace ui::calculation
