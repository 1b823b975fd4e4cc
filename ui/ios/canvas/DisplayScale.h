// The display scale that wrapped images and bitmap canvases read when no scale is given.
//
// Until the platform bootstrap builds its display metrics, the scale is the main screen's, read
// through this one accessor; the bootstrap replaces the reader so that both always agree.
#pragma once

#include <functional>

namespace ui::ios {

class DisplayScale {
 public:
  using Reader = std::function<double()>;

  // Pixels per point of the display, as single precision widened to double (the platform
  // reports it in single precision).
  [[nodiscard]] static double Current();
  // Installs the reader; an empty one restores the main screen's scale.
  static void SetReader(Reader reader);
};

}  // namespace ui::ios
