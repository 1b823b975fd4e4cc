/*
 * Builds a section view whose frame comes from the axes of a temporary default style, and gives
 * fits a base matrix even when that frame holds no transform.
 */
#include "geometry/figures/FigureView.h"

namespace geometry::figures {

FigureView FigureView::ForBox(const Box2D& box) {
  FigureView view;
  view.TargetBox = box;
  engine::project::FigureStyle axes;
  engine::project::FigureStyle::CreateAxes(axes);
  engine::project::FigureStyle::InitVectors(view.Frame, axes.FirstAxis, axes.SecondAxis, axes.ThirdAxis);
  return view;
}

numeric::TransformMatrix FigureView::BaseMatrix() const {
  return Frame.Transform.IsAbsent() ? numeric::TransformMatrix::Identity() : Frame.Transform;
}

}  // namespace geometry::figures
