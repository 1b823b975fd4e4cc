// ToolButton: the labelled control of header rows and tool bars, with one optional number that
// the row laying it out sets.
#pragma once

#include <optional>

#include "ui/framework/controls/LabeledControl.h"

namespace ui::framework {

class ToolButton : public LabeledControl {
 public:
  ToolButton() = default;

  // The share of its box the row gives the button's look; unset until a row lays it out (the
  // titled screens' header sets 0.5). Stored only: the button draws and taps as any labelled
  // control.
  [[nodiscard]] const std::optional<double>& Number() const { return number_; }
  void SetNumber(std::optional<double> number) { number_ = number; }

 private:
  std::optional<double> number_;
};

}  // namespace ui::framework
