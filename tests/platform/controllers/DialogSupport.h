// What the dialog tests share: the source tree's fonts (the dialogs draw text) and a controller
// that writes its appearance callbacks.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "util/core/ContentSource.h"

namespace dialogtest {

inline std::filesystem::path SourceRoot() {
  const char* root = std::getenv("PROJECT_SOURCE_DIR");
  return root != nullptr ? std::filesystem::path(root) : std::filesystem::current_path();
}

// The fonts are resources of the source tree; they load once per process.
inline void UseSourceResources() {
  static const bool done = [] {
    util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(SourceRoot() / "resources"));
    return true;
  }();
  (void)done;
}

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
