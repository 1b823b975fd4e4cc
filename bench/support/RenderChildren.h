// Draws what a bar shows: every child of the element that is not hidden, at its frame, into a
// recorder of the element's size. Answers how many drawing commands are pending.
#pragma once

#include <cstddef>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "ui/framework/elements/Element.h"

namespace benchsupport {

inline std::size_t RenderChildren(const ui::framework::Element& element, double width, double height) {
  geometry::DrawingRecorder recorder(width, height);
  for (const auto& child : element.Children()) {
    if (child->Hidden()) continue;
    const geometry::Box2D frame = child->Frame();
    recorder.SaveState();
    recorder.Translate(frame.X(), frame.Y());
    child->Render(recorder);
    recorder.RestoreState();
  }
  return recorder.Pending().size();
}

}  // namespace benchsupport
