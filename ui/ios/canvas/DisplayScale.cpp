// The display scale that wrapped images and bitmap canvases read.
#include "ui/ios/canvas/DisplayScale.h"

#include <memory>

#include "platform/kit/Screen.h"
#include "services/guard/SharedSlot.h"

namespace ui::ios {

namespace {
// The one slot that Current and SetReader share, built on first use.
services::SharedSlot<DisplayScale::Reader>& Slot() {
  static services::SharedSlot<DisplayScale::Reader> slot;
  return slot;
}
}  // namespace

double DisplayScale::Current() {
  // The local shared pointer keeps the reader alive during the call, even if SetReader replaces it
  // meanwhile. Without a reader the main screen answers.
  const std::shared_ptr<Reader> reader = Slot().Load();
  const double scale = reader && *reader ? (*reader)() : platform::Screen::Main().Scale();
  return static_cast<double>(static_cast<float>(scale));
}

void DisplayScale::SetReader(Reader reader) {
  Slot().Store(reader ? std::make_shared<Reader>(std::move(reader)) : nullptr);
}

}  // namespace ui::ios
