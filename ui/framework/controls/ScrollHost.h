// ScrollHost: a vertically scrolling element with one content element. The content always spans
// the host's width at the height it wants, and the scrolled area is the content's size, so the
// host scrolls when the content is taller than it. Main thread only.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "geometry/drawing/Box2D.h"
#include "numeric/DoubleVector.h"
#include "ui/framework/controls/ScrollControls.h"
#include "ui/framework/elements/Element.h"

namespace ui::framework {

template <class TContent>
class ScrollHost : public PeerControlG {
  static_assert(std::is_base_of_v<Element, TContent>, "the content of a scroll host is an element");

 public:
  ScrollHost() = default;

  // Null until set.
  [[nodiscard]] const std::shared_ptr<TContent>& Content() const { return content_; }
  // Stores the content and adds it as the host's child.
  void SetContent(std::shared_ptr<TContent> content) {
    content_ = std::move(content);
    AddChildren({content_});
  }

  // The content at (0, 0), as wide as the host and as high as it wants; the scrolled area is the
  // content's frame as its view has it. Nothing without content.
  void LayoutChildren() override {
    if (!content_) return;
    const double width = Frame().Width();
    const double height = content_->DesiredSize().Y();
    content_->SetFrame(geometry::Box2D::Init(0.0, 0.0, width, height));
    const auto placed = content_->Frame();
    ForwardObject(numeric::DoubleVector::CreateXY(placed.Width(), placed.Height()));
  }
  // The scroll view's layout pass lays the host out, guarded like a plain view's.
  void OnLayout() override {
    LayoutHost().RunGuarded([this] { LayoutChildren(); });
  }

 private:
  std::shared_ptr<TContent> content_;
};

}  // namespace ui::framework
