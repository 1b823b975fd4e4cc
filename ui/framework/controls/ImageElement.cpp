// ImageElement: the fitted, centred image.
#include "ui/framework/controls/ImageElement.h"

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/NativeImage.h"
#include "numeric/DoubleVector.h"

namespace ui::framework {

void ImageElement::DrawContent(geometry::IDrawingTarget& target) {
  if (!image_) return;
  const auto imageBox = geometry::Box2D::Init(0.0, 0.0, image_->PointWidth(), image_->PointHeight());
  const auto outer = geometry::Box2D::Init(0.0, 0.0, Frame().Width(), Frame().Height());
  const auto drawing = DrawingBox();
  const auto content = geometry::Box2D::Init(0.0, 0.0, drawing.Width(), drawing.Height());
  // One factor serves both axes, so the proportions stay: a 100 by 50 image in a 200 by 200
  // drawing box gets scale 2 and is drawn 200 by 100.
  const double scale = content.FitScale(imageBox);
  const numeric::DoubleVector size = *imageBox.Size() * scale;
  const numeric::DoubleVector center = (outer.Start() + outer.End()) / 2.0;
  // Half the size back from the centre gives the corner: centre (50, 30) and size 40 by 20 start
  // at (30, 20).
  target.DrawImage(*image_, geometry::Box2D::FromPositionAndSize(center - size * 0.5, size));
}

}  // namespace ui::framework
