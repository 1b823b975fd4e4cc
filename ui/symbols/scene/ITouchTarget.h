// ITouchTarget: what a touchable object on a drawing answers before a touch is handed to it.
// Drawing layers and hit elements implement it; an object without it always takes touches.
#pragma once

namespace ui::symbols {

class ITouchTarget {
 public:
  virtual ~ITouchTarget() = default;
  // Whether the object takes a touch now; true unless an implementer says otherwise.
  [[nodiscard]] virtual bool AcceptsTouch() const { return true; }

 protected:
  ITouchTarget() = default;
  ITouchTarget(const ITouchTarget&) = default;
  ITouchTarget& operator=(const ITouchTarget&) = default;
};

}  // namespace ui::symbols
