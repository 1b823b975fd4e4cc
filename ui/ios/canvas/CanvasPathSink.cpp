// CanvasPathSink: geometry groups replayed into a graphics context's path.
#include "ui/ios/canvas/CanvasPathSink.h"

#include "platform/graphics/GraphicsContext.h"

namespace ui::ios {

void CanvasPathSink::MoveTo(double x, double y) { context_.MoveTo({x, y}); }

void CanvasPathSink::LineTo(double x, double y) { context_.AddLineTo({x, y}); }

void CanvasPathSink::AddArc(double centerX, double centerY, double radius, double startAngle, double endAngle,
                            bool clockwise) {
  // An arc recorded clockwise from 0 to pi/2 must turn with increasing angle and cover a quarter
  // circle; without the swap the other three quarters would be drawn.
  context_.AddArc({centerX, centerY}, radius, startAngle, endAngle,
                  clockwise ? platform::ArcDirection::Counterclockwise : platform::ArcDirection::Clockwise);
}

}  // namespace ui::ios
