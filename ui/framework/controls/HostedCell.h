// HostedCell: a list cell whose look is one element of its own, framed over the whole cell, for
// rows that are full controls (a card with its buttons) rather than the cell's two text lines.
// The element is the cell's only child; the list binds the cell as any other and finds the
// element through Content. Main thread only.
#pragma once

#include <memory>

#include "ui/framework/controls/PeerControls.h"

namespace ui::framework {

class HostedCell : public PeerControlA {
 public:
  HostedCell() = default;

  [[nodiscard]] const std::shared_ptr<Element>& Content() const { return content_; }
  // The element becomes the cell's one child, in place of the one it had.
  void SetContent(std::shared_ptr<Element> content);
  // The content typed, or null when the cell holds none or another type.
  template <class T>
  [[nodiscard]] std::shared_ptr<T> ContentAs() const {
    return std::dynamic_pointer_cast<T>(content_);
  }

  // The content over the cell's bounds.
  void LayoutChildren() override;

 private:
  std::shared_ptr<Element> content_;
};

}  // namespace ui::framework
