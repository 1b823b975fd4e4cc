// SymbolView: what the symbol scene reads of the view that draws one of its items: whether the
// view is shown, its touch box and the drawing layers of its value labels. The view classes of the
// load and support symbols derive from it and complete it with their layout and drawing.
#pragma once

#include <memory>
#include <vector>

#include "geometry/drawing/Box2D.h"

namespace ui::symbols {

class DrawingLayer;

class SymbolView {
 public:
  virtual ~SymbolView() = default;
  SymbolView(const SymbolView&) = delete;
  SymbolView& operator=(const SymbolView&) = delete;

  // Whether the view takes part in the drawing and the touch regions (not dimmed away).
  [[nodiscard]] bool Emphasised() const { return emphasised_; }
  void SetEmphasised(bool value) { emphasised_ = value; }
  // The box a touch on the symbol is taken in, in scene coordinates.
  [[nodiscard]] virtual geometry::Box2D TouchBox() const = 0;
  // Every drawing layer of the view's value labels, in drawing order.
  [[nodiscard]] virtual std::vector<std::shared_ptr<DrawingLayer>> AllLayers() const = 0;

 protected:
  SymbolView() = default;

 private:
  bool emphasised_ = true;
};

}  // namespace ui::symbols
