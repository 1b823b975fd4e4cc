// What the dialog tests share: the source tree's fonts (the dialogs draw text) and a controller
// that writes its appearance callbacks.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/platform/support/ScreenshotSupport.h"

namespace dialogtest {

using screenshottest::SourceRoot;
using screenshottest::UseSourceResources;

using Log = std::vector<std::string>;

// A dialog that writes when it has gone.
template <typename Dialog>
class Logged : public Dialog {
 public:
  template <typename... Args>
  explicit Logged(Log& log, Args&&... args) : Dialog(std::forward<Args>(args)...), log_(log) {}
  void ViewDidDisappear(bool animated) override {
    Dialog::ViewDidDisappear(animated);
    log_.push_back("did-disappear");
  }

 private:
  Log& log_;
};

}  // namespace dialogtest
