// CompositeView: the label child and its frame.
#include "ui/framework/controls/PlainViews.h"

#include "geometry/drawing/Box2D.h"
#include "ui/framework/theme/LayoutMetrics.h"
#include "ui/framework/theme/Theme.h"

namespace ui::framework {

namespace {
// Equals the default height in the label's Measure but is a separate constant, so a change to one
// needs the other changed too.
constexpr double kLineHeight = 22.0;
}  // namespace

CompositeView::CompositeView() : label_(std::make_shared<PeerControlC>()) { label_->ForwardFlag(true); }

void CompositeView::BuildContent() { AddChildren({label_}); }

void CompositeView::LayoutChildren() {
  const geometry::Box2D box = DrawingBox();
  (void)Theme::Current();
  const double margin = LayoutMetrics::Snap(44.0 / 3.0);  // 15
  const double inset = LayoutMetrics::Snap(margin * 0.5);  // 8: halves go to the even neighbour
  // A 200 by 44 box gives x 8, y 11, width 184, height 22. In a box lower than 22 y turns
  // negative, and the line sticks out equally above and below.
  label_->SetFrame(geometry::Box2D::Init(inset, (box.Height() - kLineHeight) * 0.5, box.Width() - 2.0 * inset,
                                         kLineHeight));
}

}  // namespace ui::framework
