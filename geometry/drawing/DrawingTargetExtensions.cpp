// DrawingTargetExtensions: box unpacking and anchored text over an IDrawingTarget.
#include "geometry/drawing/DrawingTargetExtensions.h"

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "services/guard/Exceptions.h"

namespace geometry {

namespace {

// Holds a box as four plain doubles, in the order the target's shape calls take them. Unpack fills
// it by position, so the field order must not change.
struct Unpacked {
  double x, y, width, height;
};

// x and y of the start corner first, so a missing or short corner fails before anything else.
Unpacked Unpack(const Box2D& box) {
  if (box.Start().IsAbsent()) throw services::NullReferenceError("the box has no start corner");
  // Both coordinates are read in statements of their own, ahead of the size, so a corner with too
  // few components throws before Width or Height is asked for.
  const double x = box.Start().Checked(0);
  const double y = box.Start().Checked(1);
  return {x, y, box.Width(), box.Height()};
}

// Rounds to the nearest float but hands back a double, so the result still fits the target's
// double parameters: 0.1 comes back as about 0.10000000149.
double Single(double value) { return static_cast<double>(static_cast<float>(value)); }

}  // namespace

void DrawingTargetExtensions::DrawLine(IDrawingTarget& target, const Pen* pen, double x1, double y1, double x2,
                                       double y2) {
  target.DrawLine(pen, x1, y1, x2, y2);
}

// Unpack runs before the target is touched, here and in the other box helpers, so a box that fails
// leaves nothing half drawn. The radius is passed on unchanged, with no clamping to the box size.
void DrawingTargetExtensions::DrawBox(IDrawingTarget& target, const Brush* brush, const Box2D& box, double radius) {
  const Unpacked b = Unpack(box);
  target.FillRoundedRectangle(brush, b.x, b.y, b.width, b.height, radius);
}

void DrawingTargetExtensions::DrawBoxVariant2(IDrawingTarget& target, const Pen* pen, const Box2D& box,
                                              double radius) {
  const Unpacked b = Unpack(box);
  target.DrawRoundedRectangle(pen, b.x, b.y, b.width, b.height, radius);
}

void DrawingTargetExtensions::DrawBoxVariant3(IDrawingTarget& target, const Brush* brush, const Box2D& box) {
  const Unpacked b = Unpack(box);
  target.FillEllipse(brush, b.x, b.y, b.width, b.height);
}

void DrawingTargetExtensions::DrawBoxWithPen(IDrawingTarget& target, const Pen* pen, const Box2D& box) {
  const Unpacked b = Unpack(box);
  target.DrawEllipse(pen, b.x, b.y, b.width, b.height);
}

void DrawingTargetExtensions::DrawBoxVariant5(IDrawingTarget& target, const Brush* brush, const Box2D& box) {
  const Unpacked b = Unpack(box);
  target.FillRectangle(brush, b.x, b.y, b.width, b.height);
}

void DrawingTargetExtensions::StrokeBox(IDrawingTarget& target, const Pen* pen, const Box2D& box) {
  const Unpacked b = Unpack(box);
  target.DrawRectangle(pen, b.x, b.y, b.width, b.height);
}

// Passes real floats to the target's single-precision call, whereas StrokeBoxSingle rounds and
// then goes through the ordinary double call.
void DrawingTargetExtensions::DrawBoxVariant6(IDrawingTarget& target, const Brush* brush, const Box2D& box) {
  const Unpacked b = Unpack(box);
  target.FillRectangleSingle(brush, static_cast<float>(b.x), static_cast<float>(b.y), static_cast<float>(b.width),
                             static_cast<float>(b.height));
}

// The size is subtracted in double and rounded only afterwards, which keeps small differences
// between large coordinates. Points (10, 20) and (110, 50) give x 10, y 20, width 100, height 30.
// The points are not sorted: a p2 left of or above p1 passes a negative size on. The radius stays
// in double.
void DrawingTargetExtensions::FillRoundedBetween(IDrawingTarget& target, const Brush* brush,
                                                 const numeric::DoubleVector& p1, const numeric::DoubleVector& p2,
                                                 double radius) {
  target.FillRoundedRectangle(brush, Single(p1.X()), Single(p1.Y()), Single(p2.X() - p1.X()),
                              Single(p2.Y() - p1.Y()), radius);
}

// Uses the same arithmetic as FillRoundedBetween, so an outline and a fill from the same two
// points get identical coordinates. Change both together.
void DrawingTargetExtensions::StrokeRoundedBetween(IDrawingTarget& target, const Pen* pen,
                                                   const numeric::DoubleVector& p1, const numeric::DoubleVector& p2,
                                                   double radius) {
  target.DrawRoundedRectangle(pen, Single(p1.X()), Single(p1.Y()), Single(p2.X() - p1.X()), Single(p2.Y() - p1.Y()),
                              radius);
}

void DrawingTargetExtensions::StrokeBoxSingle(IDrawingTarget& target, const Pen* pen, const Box2D& box) {
  const Unpacked b = Unpack(box);
  target.DrawRectangle(pen, Single(b.x), Single(b.y), Single(b.width), Single(b.height));
}

void DrawingTargetExtensions::DrawText(IDrawingTarget& target, std::string_view text, const FontSpec& font,
                                       const Brush* brush, double x, double y) {
  target.DrawText(text, font, brush, x, y);
}

// Box2D starts at the top and the text anchor is at the bottom, so the height is added to y, in
// double, before rounding. A box at (10, 20) of 100 by 30 anchors the text at (10, 50).
void DrawingTargetExtensions::DrawTextInBox(IDrawingTarget& target, std::string_view text, const FontSpec& font,
                                            const Brush* brush, const Box2D& box) {
  const Unpacked b = Unpack(box);
  target.DrawTextInBox(text, font, brush, Single(b.x), Single(b.y + b.height), Single(b.width), Single(b.height));
}

// Start needs no measuring; End measures the text inside DrawTextRight. A value outside the two
// enumerators draws nothing.
void DrawingTargetExtensions::DrawTextAligned(IDrawingTarget& target, std::string_view text, const FontSpec& font,
                                              const Brush* brush, double x, double y, TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Start: DrawText(target, text, font, brush, x, y); break;
    case TextAlignment::End: DrawTextRight(target, text, font, brush, x, y); break;
  }
}

// Moves the anchor left by the measured width so that the text ends at x: for x = 200 and a width
// of 60 it starts at 140. The measuring must use the same target and font as the drawing, or the
// right edge drifts.
void DrawingTargetExtensions::DrawTextRight(IDrawingTarget& target, std::string_view text, const FontSpec& font,
                                            const Brush* brush, double x, double y) {
  const numeric::DoubleVector size = target.MeasureText(text, font);
  target.DrawText(text, font, brush, x - size.X(), y);
}

// Since the target takes the bottom of the text as y, adding the full height puts the top of the
// text at y. With (200, 100) and a text of 60 by 12 the anchor becomes (140, 112).
void DrawingTargetExtensions::DrawTextRightBelow(IDrawingTarget& target, std::string_view text, const FontSpec& font,
                                                 const Brush* brush, double x, double y) {
  const numeric::DoubleVector size = target.MeasureText(text, font);
  target.DrawText(text, font, brush, x - size.X(), y + size.Y());
}

void DrawingTargetExtensions::DrawTextBelow(IDrawingTarget& target, std::string_view text, const FontSpec& font,
                                            const Brush* brush, double x, double y) {
  const numeric::DoubleVector size = target.MeasureText(text, font);
  target.DrawText(text, font, brush, x, y + size.Y());
}

// Half the height below y centres the text vertically: for y = 100 and a height of 12 the anchor
// is 106 and the text spans 94 to 106.
void DrawingTargetExtensions::DrawTextRightMiddle(IDrawingTarget& target, std::string_view text, const FontSpec& font,
                                                  const Brush* brush, double x, double y) {
  const numeric::DoubleVector size = target.MeasureText(text, font);
  target.DrawText(text, font, brush, x - size.X(), y + size.Y() / 2.0);
}

// Hands back the size it measured, so a caller can place something after the text without
// measuring again.
numeric::DoubleVector DrawingTargetExtensions::DrawTextMiddle(IDrawingTarget& target, std::string_view text,
                                                              const FontSpec& font, const Brush* brush, double x,
                                                              double y) {
  numeric::DoubleVector size = target.MeasureText(text, font);
  target.DrawText(text, font, brush, x, y + size.Y() / 2.0);
  return size;
}

// Shifts by half the size both ways: a text of 60 by 12 centred on (200, 100) is anchored at (170,
// 106).
void DrawingTargetExtensions::DrawTextCentered(IDrawingTarget& target, std::string_view text, const FontSpec& font,
                                               const Brush* brush, double x, double y) {
  const numeric::DoubleVector size = target.MeasureText(text, font);
  target.DrawText(text, font, brush, x - size.X() / 2.0, y + size.Y() / 2.0);
}

}  // namespace geometry
