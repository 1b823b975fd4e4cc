// IDiagramPage: what a result diagram reads of the page it belongs to. The page's controller is
// adapted to it by the calculation pages, so the diagrams do not depend on the page layers.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/core/TextRecord.h"

namespace ui::sketch {

class IKeypadPresenter;
class PositionValue;

class IDiagramPage {
 public:
  virtual ~IDiagramPage() = default;

  // The page's one position, shared by all of its diagram sections.
  [[nodiscard]] virtual std::shared_ptr<::ui::sketch::PositionValue> PositionValue() const = 0;
  // The presenter of the page's keypad; may be null.
  [[nodiscard]] virtual std::shared_ptr<IKeypadPresenter> KeypadPresenter() const = 0;
  // Opens the details of a result section, given its detail key.
  [[nodiscard]] virtual std::function<void(const std::string&)> DetailsRequested() const = 0;
  // The number format the diagrams' texts are written in.
  [[nodiscard]] virtual services::TextRecord NumberFormat() const = 0;
  // While set, the diagrams' value labels cannot be edited.
  [[nodiscard]] virtual bool StyleVariant() const = 0;

 protected:
  IDiagramPage() = default;
  IDiagramPage(const IDiagramPage&) = default;
  IDiagramPage& operator=(const IDiagramPage&) = default;
};

}  // namespace ui::sketch
