// A diagram page whose position value stands 1.5 m along the member, as the page sections'
// diagrams read their marker from.
#pragma once

#include <memory>

#include "bench/support/FormatPage.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "ui/sketch/diagrams/PositionValue.h"

namespace benchsupport {

class PositionPage : public FormatPage {
 public:
  PositionPage() {
    position_->SetPosition(numeric::Quantity(numeric::UnitDefinitions::Metre().Key, 1.5));
    position_->SetEndUnit(numeric::UnitDefinitions::Metre().Key);
  }
  [[nodiscard]] std::shared_ptr<ui::sketch::PositionValue> PositionValue() const override { return position_; }

 private:
  std::shared_ptr<ui::sketch::PositionValue> position_ = std::make_shared<ui::sketch::PositionValue>();
};

}  // namespace benchsupport
