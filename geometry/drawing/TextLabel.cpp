// Text labels: placed, framed and filled label contents.
#include "geometry/drawing/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "geometry/drawing/GraphicsPlatform.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/LabelLayout.h"
#include "geometry/drawing/SolidBrush.h"
#include "services/guard/Exceptions.h"

namespace geometry {

using numeric::DoubleVector;

DoubleVector TextLabelStyle::MeasurePadded(GraphicsPlatform& graphics, std::string_view text,
                                           const TextLabelStyle& style) {
  return MeasurePadded(*graphics.MeasuringTarget(), text, style);
}

// The insets count on both sides: a 40 x 12 text with insets 4 and 2 gives 48 x 16, the box size
// that DrawLayout expects.
DoubleVector TextLabelStyle::MeasurePadded(ITextMeasurer& measurer, std::string_view text,
                                           const TextLabelStyle& style) {
  DoubleVector size = measurer.MeasureText(text, style.Font);
  size.SetX(size.X() + 2.0 * style.InsetX);
  size.SetY(size.Y() + 2.0 * style.InsetY);
  return size;
}

void TextLabel::Draw(IDrawingTarget& target, std::string text, const DoubleVector& anchor, const TextLabelStyle& style,
                     const DoubleVector& size, const IconPainter& iconPainter) {
  auto layout = LabelLayout::InitWithContent(std::move(text));
  // Measured with the font that DrawLayout draws in. The result is not used for the box, which
  // keeps the caller's size.
  layout->Measure(target, style.Font);
  DrawLayout(target, TextLabel{layout, anchor, style, size}, iconPainter);
}

void TextLabel::DrawLayout(IDrawingTarget& target, const TextLabel& label, const IconPainter& iconPainter) {
  // Checked before PlaceFrame saves the target state, so this throw leaves nothing to restore.
  if (!label.Layout) throw services::NullReferenceError("a text label needs a content");
  const TextLabelStyle& s = label.Style;
  const double width = label.Size.X();
  const double height = label.Size.Y();
  // Takes the padding off again: height 16 with inset 2 leaves 12, which is also the side of the
  // icon square.
  const double textHeight = height - 2.0 * s.InsetY;
  PlaceFrame(target, label.Anchor, label.Size, s.HorizontalAlign, s.VerticalAlign, s.Direction);
  try {
    const double boxWidth = static_cast<float>(width);
    const double boxHeight = static_cast<float>(height);
    if (s.Border) target.DrawRoundedRectangle(s.Border.get(), 0.0, 0.0, boxWidth, boxHeight, s.CornerRadius);
    if (s.Background) target.FillRoundedRectangle(s.Background.get(), 0.0, 0.0, boxWidth, boxHeight, s.CornerRadius);
    const SolidBrush textBrush(s.TextColor);
    // The content is placed by its bottom edge: inset 2 plus text height 12 puts it at y = 14. The
    // brush lives on the stack, so it is valid for this call only.
    label.Layout->Draw(target, s.Font, &textBrush, s.InsetX, s.InsetY + textHeight);
    if (iconPainter) {
      // The square ends at the right inset: width 48, inset 4 and text height 12 give x from 32 to
      // 44.
      iconPainter(target, s, DoubleVector::CreateXY(width - s.InsetX - textHeight, s.InsetY),
                  DoubleVector::CreateXY(textHeight, textHeight));
    }
  } catch (...) {
    // Balances the SaveState in PlaceFrame on the failing path; the line after the block does so
    // on the normal one.
    target.RestoreState();
    throw;
  }
  target.RestoreState();
}

void TextLabel::PlaceFrame(IDrawingTarget& target, const DoubleVector& anchor, const DoubleVector& size,
                           std::int32_t horizontalAlign, std::int32_t verticalAlign, const DoubleVector& direction) {
  // Everything is read first, so a bad argument fails before the state is saved.
  const double offsetX = AlignOffset(horizontalAlign, size.X());
  const double offsetY = AlignOffset(verticalAlign, size.Y());
  const double anchorX = anchor.X();
  const double anchorY = anchor.Y();
  // Absence is tested before the length is read. A NaN length fails the comparison, so the label
  // then stays unturned.
  const bool turned = !direction.IsAbsent() && std::sqrt(direction.LengthSquared()) > 0.0;
  const double angle = turned ? direction.Angle() : 0.0;
  target.SaveState();
  target.Translate(anchorX, anchorY);
  // Turning between the two moves makes the anchor the pivot and lets the alignment offset run
  // along the label's own turned axes.
  if (turned) target.Rotate(angle);
  target.Translate(offsetX, offsetY);
}

double TextLabel::AlignOffset(std::int32_t code, double extent) {
  switch (code) {
    case 1: return -extent / 2.0;
    case 2: return -extent;
    default: return 0.0;
  }
}

// The centre may lie between start and end, each drawn in by half the size: size 4 in [0, 10]
// allows 2 to 8, so 9 becomes 8. A NaN centre ends at the low limit, because std::max keeps its
// first argument then.
void TextLabel::ClampCentre(double& centre, double size, double start, double end) {
  double low = start + size / 2.0;
  double high = end - size / 2.0;
  // Size 12 in [0, 10] gives low 6 and high 4; both become 5, the middle of the range.
  if (low > high) low = high = (low + high) / 2.0;
  centre = std::min(high, std::max(low, centre));
}

}  // namespace geometry
