// The popover a presented controller is shown in on the pad: a framed panel next to a source
// rectangle in a source view, with an arrow towards it.
#pragma once

#include <memory>

#include "platform/kit/Rect.h"

namespace platform {

class View;

class Popover {
 public:
  [[nodiscard]] std::shared_ptr<View> SourceView() const { return sourceView_.lock(); }
  void SetSourceView(const std::shared_ptr<View>& view) { sourceView_ = view; }
  // In the source view's bounds space.
  [[nodiscard]] Rect SourceRect() const { return sourceRect_; }
  void SetSourceRect(Rect rect) { sourceRect_ = rect; }

 private:
  std::weak_ptr<View> sourceView_;
  Rect sourceRect_;
};

}  // namespace platform
