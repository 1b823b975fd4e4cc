// SceneHandle: the common base of the editing handles drawn over a symbol scene: a box given by
// its top-left corner and its size, 50 x 50 unless a handle class says otherwise. The scene's hit
// test takes a handle's box as its one region.
#pragma once

#include <vector>

#include "geometry/drawing/Box2D.h"
#include "numeric/DoubleVector.h"
#include "ui/symbols/scene/ITouchTarget.h"

namespace ui::symbols {

class SceneHandle : public ITouchTarget {
 public:
  static constexpr double kDefaultSize = 50.0;

  SceneHandle()
      : position_(numeric::DoubleVector::Zero2()),
        size_(numeric::DoubleVector::Create2(kDefaultSize, kDefaultSize)) {}

  [[nodiscard]] const numeric::DoubleVector& Position() const { return position_; }
  void SetPosition(numeric::DoubleVector position) { position_ = std::move(position); }
  [[nodiscard]] const numeric::DoubleVector& Size() const { return size_; }
  void SetSize(numeric::DoubleVector size) { size_ = std::move(size); }

  // The one box the handle is hit in.
  [[nodiscard]] std::vector<geometry::Box2D> Regions() const {
    return {geometry::Box2D::FromPositionAndSize(position_, size_)};
  }

 private:
  numeric::DoubleVector position_;
  numeric::DoubleVector size_;
};

}  // namespace ui::symbols
