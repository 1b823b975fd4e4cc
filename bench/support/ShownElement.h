// An element shown on the booted platform's page as a screen shows it, and the window point a
// tap on one of its elements goes to.
#pragma once

#include <any>
#include <memory>
#include <string>

#include "bench/support/BootedPlatform.h"
#include "platform/views/View.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/NodeTree.h"

namespace benchsupport {

// Attached to the tree, placed over the whole 390 x 844 page, laid out and drawn once.
inline void ShowOnPage(BootedPlatform& booted, const std::shared_ptr<ui::framework::Element>& element) {
  ui::framework::NodeTree::AttachChild(element, std::any(std::string("root")));
  ui::framework::NodeTree::VisitAndNotifyA(*element);
  const auto view = std::dynamic_pointer_cast<platform::View>(element->NativePeer());
  booted.Page().AddSubview(view);
  view->SetFrame({0, 0, 390, 844});
  booted.Harness().RunUntilIdle();
}

// The window point at the middle of a shown element.
inline platform::Point CentreOf(const ui::framework::Element& element) {
  const auto view = std::dynamic_pointer_cast<platform::View>(element.NativePeer());
  const geometry::Box2D frame = element.Frame();
  return view->ConvertPointTo({frame.Width() / 2, frame.Height() / 2}, nullptr);
}

}  // namespace benchsupport
