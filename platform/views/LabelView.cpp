// The label of the platform stand-in.
#include "platform/views/LabelView.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/graphics/TextDrawing.h"
#include "platform/views/Compositor.h"
#include "platform/views/TreeDump.h"
#include "platform/views/detail/TextLook.h"

namespace platform {

namespace {

// One line, left, vertically centred; a shrinking label that does not fit scales its font down
// to the width (not below kMinimumScale).
void PaintLabel(const View& view, GraphicsContext& context) {
  // The cast is unchecked, so the look name LabelView may be set only on views that really are a
  // LabelView.
  const auto& label = static_cast<const LabelView&>(view);
  const Rect box{0, 0, label.Bounds().width, label.Bounds().height};
  auto attributes = detail::ControlTextAttributes(label.GetFont(), label.TextColor());
  // A label without a font of its own uses the regular family at its default size, in place of the
  // font ControlTextAttributes chose.
  if (!label.GetFont()) attributes.font = FontDescriptor{std::string(Font::kRegularFamily), label.DefaultFontSize()};
  if (label.AdjustsFontSizeToFitWidth() && !label.Text().empty()) {
    const AttributedText text(label.Text(), attributes);
    const double width = TextDrawing::Measure(text).width;
    if (width > box.width && width > 0) {
      auto descriptor = TextDrawing::FontOf(text).Descriptor();
      // Text 100 points wide in a 60 point box takes a 20 point font to 12. In a 30 point box the
      // factor 0.3 is raised to 0.5, which gives 10, and the text stays wider than the box.
      descriptor.size *= std::max(LabelView::kMinimumScale, box.width / width);
      attributes.font = descriptor;
    }
  }
  detail::DrawLineInBox(context, AttributedText(label.Text(), attributes), box, detail::LineAlignment::Left);
}

void RegisterLabelViewLookOnce() {
  // The initialiser of a local static runs once per process, so constructing many labels registers
  // the painter a single time.
  static const bool registered = [] {
    Compositor::RegisterLook("LabelView", &PaintLabel);
    return true;
  }();
  (void)registered;
}

}  // namespace

LabelView::LabelView() : LabelView(Rect{}) {}

LabelView::LabelView(Rect frame) : View(frame) {
  SetClassName("LabelView");
  SetLookName("LabelView");
  RegisterLabelViewLookOnce();
}

void LabelView::SetText(std::string text) {
  text_ = std::move(text);
  SetNeedsDisplay();
}

void LabelView::SetTextColor(std::optional<Color> color) {
  textColor_ = color;
  SetNeedsDisplay();
}

void LabelView::SetFont(std::optional<Font> font) {
  font_ = std::move(font);
  SetNeedsDisplay();
}

void LabelView::SetDefaultFontSize(double size) {
  // The negated comparison also refuses NaN, for which every ordering test is false, and isfinite
  // refuses infinity. The throw comes before any change, so the label keeps its old size.
  if (!(size > 0) || !std::isfinite(size))
    throw std::invalid_argument("LabelView::SetDefaultFontSize: the size " + TreeDump::Number(size) +
                                " is not a positive number of points");
  defaultSize_ = size;
  SetNeedsDisplay();
}

void LabelView::SetAdjustsFontSizeToFitWidth(bool adjusts) {
  adjusts_ = adjusts;
  SetNeedsDisplay();
}

}  // namespace platform
