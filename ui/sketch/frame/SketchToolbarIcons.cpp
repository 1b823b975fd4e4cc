// SketchToolbarIcons: the fixity buttons' support symbol parts.
#include "ui/sketch/frame/SketchToolbarIcons.h"

#include <algorithm>
#include <utility>

#include "geometry/drawing/Box2D.h"
#include "numeric/DoubleVector.h"
#include "ui/sketch/frame/SketchParts.h"

namespace ui::sketch {

namespace {

// The margin of the symbol inside its button and the corner of its rounded boxes.
constexpr double kIconInset = 4.0;
constexpr double kIconCorner = 5.0;

// The button's bounds shrunk by the inset.
geometry::Box2D IconBox(const ButtonSize& size) {
  // A button 40 wide and 30 high gives a box of 32 by 22.
  return geometry::Box2D::Init(0.0, 0.0, size.Width, size.Height).Deflate(kIconInset);
}

}  // namespace

// The id and the node are kept separately: IsSelectedNode looks only at the id, the colours only
// at the node's flags, so the caller should pass both from the same selection. The sizes must come
// in FixityButton order, since each drawing indexes the array by that value.
SketchToolbarIcons::SketchToolbarIcons(std::optional<std::string> selectedNodeId,
                                       std::optional<engine::records::SketchNode> selectedNode,
                                       std::array<ButtonSize, 3> buttons, geometry::ColorRgba active,
                                       geometry::ColorRgba inactive)
    : selectedNodeId_(std::move(selectedNodeId)),
      selectedNode_(std::move(selectedNode)),
      buttons_(buttons),
      active_(active),
      inactive_(inactive) {}

bool SketchToolbarIcons::IsSelectedNode(const engine::records::SketchNode& node) const {
  return node.Id == selectedNodeId_;
}

geometry::ColorRgba SketchToolbarIcons::ColorFor(bool fixed) const { return fixed ? active_ : inactive_; }

void SketchToolbarIcons::DrawFixX(geometry::IDrawingTarget& target) const {
  const geometry::Box2D box = IconBox(buttons_[static_cast<int>(FixityButton::X)]);
  // The node is tested before its flag is read, so an absent node counts as not fixed. Flag1
  // belongs to x, Flag2 to y and Flag3 to the rotation.
  SketchParts::DrawXBars(target, ColorFor(selectedNode_ && selectedNode_->Flag1), std::nullopt, box.Center(),
                         box.Width(), kIconCorner);
}

void SketchToolbarIcons::DrawFixY(geometry::IDrawingTarget& target) const {
  const geometry::Box2D box = IconBox(buttons_[static_cast<int>(FixityButton::Y)]);
  SketchParts::DrawYBars(target, ColorFor(selectedNode_ && selectedNode_->Flag2), std::nullopt, box.Center(),
                         box.Width(), kIconCorner);
}

void SketchToolbarIcons::DrawFixRotation(geometry::IDrawingTarget& target) const {
  const geometry::Box2D box = IconBox(buttons_[static_cast<int>(FixityButton::Rotation)]);
  // A button narrower than 12 would give a negative half-side, a box turned inside out.
  const double half = std::max(box.Width() * 0.25 - 1.0, 0.0);
  // A button 40 wide has a box 32 wide, so half is 32 * 0.25 - 1 = 7 and the square measures 14
  // across. The button's height only shifts the centre.
  SketchParts::DrawRoundedMarker(target, ColorFor(selectedNode_ && selectedNode_->Flag3), std::nullopt,
                                 geometry::Box2D::AroundPoint(box.Center(), half), kIconCorner);
}

}  // namespace ui::sketch
