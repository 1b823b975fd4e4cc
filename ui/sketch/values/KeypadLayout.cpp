/*
 * Computes the keypad's sizes and frames from the screen, the width on offer and the host's safe
 * area. KeySize is the base measure: Height multiplies it into the space a screen reserves, and
 * PlaceInFrame turns that height into the keypad's frame. The values are worked out anew on each
 * call, so a caller must ask again after the screen or the insets change.
 */
#include "ui/sketch/values/KeypadLayout.h"

#include <algorithm>
#include <memory>

#include "ui/framework/pages/ApplicationHost.h"
#include "ui/framework/theme/Theme.h"
#include "ui/sketch/values/KeypadView.h"

namespace ui::sketch {
namespace {

// The top and bottom insets of the platform host's safe area; zero without a host.
framework::SafeInsets HostInsets() {
  const auto host = std::dynamic_pointer_cast<framework::IApplicationHost>(framework::DispatcherAccess::Current());
  return host ? host->SafeAreaInsets() : framework::SafeInsets{};
}

}  // namespace

double KeypadLayout::BottomInset() { return HostInsets().Bottom; }

double KeypadLayout::KeySize(double availableWidth) {
  framework::DisplaySize screen{DefaultScreenWidth, DefaultScreenHeight};
  if (const auto theme = framework::Theme::Current(); theme->Environment()) {
    if (const auto size = theme->Environment()->ScreenSize()) screen = *size;
  }
  // On the default 400 × 800 screen a fifth of the shorter side is 80, held to 66. With 320 points
  // available, (320 - 9.78) / 5 gives about 62, which then wins over the 66.
  const double natural = std::clamp(std::min(screen.Width, screen.Height) / 5.0, 44.0, 66.0);
  const double fitting = (availableWidth - 2.0 * KeySpacing()) / 5.0;
  return std::min(fitting, natural);
}

double KeypadLayout::Height(bool tall, double availableWidth) {
  return (tall ? 4.0 : 3.5) * KeySize(availableWidth) + 2.0 * KeySpacing() + BottomInset();
}

// Rows count upward while y grows downward, so the top edge lies row + rowSpan cells above Bottom:
// with Bottom 300 and cells 60 high, row 1 spans 180 to 240 before the inset.
geometry::Box2D KeypadLayout::Cell(int column, int row, const KeyGrid& grid, int columnSpan, int rowSpan) {
  return geometry::Box2D::Init(grid.Left + column * grid.CellWidth, grid.Bottom - (row + rowSpan) * grid.CellHeight,
                               columnSpan * grid.CellWidth, rowSpan * grid.CellHeight)
      .Deflate(grid.InsetX, grid.InsetY);
}

double KeypadLayout::PlaceInFrame(KeypadView& keypad, const geometry::Box2D& area, bool shown, bool side, bool tall) {
  const double h = Height(tall, area.Width());
  const framework::SafeInsets insets = HostInsets();
  geometry::Box2D frame = side ? geometry::Box2D::Init(area.Right() - 44.0, insets.Top, 44.0, area.Height() - insets.Top)
                               : geometry::Box2D::Init(area.Left(), area.Height() - h, area.Width(), h);
  if (!shown) {
    // Out of view means 42 of the column's 44 points to the right, or the keypad's full height
    // downward.
    frame = side ? geometry::Box2D::Init(frame.Left() + 42.0, frame.Top(), frame.Width(), frame.Height())
                 : geometry::Box2D::Init(frame.Left(), frame.Top() + frame.Height(), frame.Width(), frame.Height());
  }
  keypad.SetTallUnitStrip(tall);
  keypad.SetHidden(!shown);
  keypad.SetFrame(frame);
  return shown ? keypad.Frame().Height() : 0.0;
}

}  // namespace ui::sketch
