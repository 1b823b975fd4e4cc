// CanvasPathSink: the path builder over a graphics context that geometry groups are replayed
// onto.
//
// A group records its arcs with the drawing code's flag; the platform's clockwise flag is its
// negation, so a recorded "clockwise" arc turns with increasing angle in the platform's terms.
#pragma once

#include "geometry/drawing/GeometryGroup.h"

namespace platform {
class GraphicsContext;
}

namespace ui::ios {

class CanvasPathSink final : public geometry::IPathBuilder {
 public:
  // The context must outlive the sink.
  explicit CanvasPathSink(platform::GraphicsContext& context) : context_(context) {}

  void MoveTo(double x, double y) override;
  void LineTo(double x, double y) override;
  void AddArc(double centerX, double centerY, double radius, double startAngle, double endAngle,
              bool clockwise) override;

 private:
  platform::GraphicsContext& context_;
};

}  // namespace ui::ios
