// PlainView, a container element shown by the platform's general view, and CompositeView, a
// plain view with one inner text label.
#pragma once

#include <memory>

#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"

namespace ui::framework {

class PlainView : public TypedElement<IPlainViewPeer> {
 public:
  PlainView() = default;
};

class CompositeView : public PlainView {
 public:
  // Makes the label and forwards true through its ForwardFlag (it reaches the label's peer once
  // that exists).
  CompositeView();

  [[nodiscard]] const std::shared_ptr<PeerControlC>& Label() const { return label_; }

  // Adds the label as the only child.
  void BuildContent() override;
  // A 22-point line centred vertically in the drawing box, 8 points in from either side.
  // services::NullReferenceError without a current theme.
  void LayoutChildren() override;

 private:
  std::shared_ptr<PeerControlC> label_;
};

}  // namespace ui::framework
