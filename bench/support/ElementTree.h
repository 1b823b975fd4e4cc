// Lays out and draws an element tree the way the platform would: every element's own layout
// pass, then each one drawn at its frame, children over their parent, into one recorder.
#pragma once

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "ui/framework/elements/Element.h"

namespace benchsupport {

inline void DrawTree(ui::framework::Element& element, geometry::DrawingRecorder& recorder) {
  const geometry::Box2D box = element.Frame();
  recorder.SaveState();
  recorder.Translate(box.Left(), box.Top());
  element.Render(recorder);
  for (const auto& child : element.Children()) DrawTree(*child, recorder);
  recorder.RestoreState();
}

// As DrawTree, leaving out hidden elements and everything under them, as the window does.
inline void DrawShownTree(ui::framework::Element& element, geometry::DrawingRecorder& recorder) {
  const geometry::Box2D box = element.Frame();
  recorder.SaveState();
  recorder.Translate(box.Left(), box.Top());
  element.Render(recorder);
  for (const auto& child : element.Children()) {
    if (!child->Hidden()) DrawShownTree(*child, recorder);
  }
  recorder.RestoreState();
}

inline void LayOutTree(ui::framework::Element& element) {
  element.LayoutChildren();
  for (const auto& child : element.Children()) LayOutTree(*child);
}

}  // namespace benchsupport
