// A diagram page whose only answer is the number format: all that drawing and dragging a diagram
// read of their page.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/core/TextRecord.h"
#include "ui/sketch/diagrams/IDiagramPage.h"

namespace benchsupport {

class FormatPage : public ui::sketch::IDiagramPage {
 public:
  [[nodiscard]] std::shared_ptr<ui::sketch::PositionValue> PositionValue() const override { return nullptr; }
  [[nodiscard]] std::shared_ptr<ui::sketch::IKeypadPresenter> KeypadPresenter() const override { return nullptr; }
  [[nodiscard]] std::function<void(const std::string&)> DetailsRequested() const override { return {}; }
  [[nodiscard]] services::TextRecord NumberFormat() const override { return {"Significant", 4}; }
  [[nodiscard]] bool StyleVariant() const override { return false; }
};

}  // namespace benchsupport
