// DrawingTargetExtensions: the helpers that callers draw with: box unpacking and text placement
// by anchor over an IDrawingTarget.
//
// Box helpers take x and y from the box's start corner and width and height from the box; a box
// without a start corner (or with one of fewer than two components) fails before the target is
// called. Text helpers measure the text on the same target first and only shift the anchor that
// IDrawingTarget::DrawText receives (its anchor is the bottom-left corner of the text box).
#pragma once

#include <string_view>

#include "geometry/values/Vector2D.h"
#include "numeric/DoubleVector.h"

namespace geometry {

class Box2D;
class Brush;
class FontSpec;
class IDrawingTarget;
class Pen;

// Where a text starts relative to its anchor x.
enum class TextAlignment { Start, End };

struct DrawingTargetExtensions {
  static void DrawLine(IDrawingTarget& target, const Pen* pen, double x1, double y1, double x2, double y2);

  // Rounded-rectangle fill of the box.
  static void DrawBox(IDrawingTarget& target, const Brush* brush, const Box2D& box, double radius);
  // Rounded-rectangle stroke of the box.
  static void DrawBoxVariant2(IDrawingTarget& target, const Pen* pen, const Box2D& box, double radius);
  // Fill of the ellipse inscribed in the box.
  static void DrawBoxVariant3(IDrawingTarget& target, const Brush* brush, const Box2D& box);
  // Stroke of the ellipse inscribed in the box.
  static void DrawBoxWithPen(IDrawingTarget& target, const Pen* pen, const Box2D& box);
  // Rectangle fill of the box.
  static void DrawBoxVariant5(IDrawingTarget& target, const Brush* brush, const Box2D& box);
  // Rectangle stroke of the box.
  static void StrokeBox(IDrawingTarget& target, const Pen* pen, const Box2D& box);
  // Single-precision rectangle fill of the box (IDrawingTarget::FillRectangleSingle).
  static void DrawBoxVariant6(IDrawingTarget& target, const Brush* brush, const Box2D& box);
  // Rounded fill or stroke of the box from p1 with size p2 - p1, each value rounded to single
  // precision first.
  static void FillRoundedBetween(IDrawingTarget& target, const Brush* brush, const numeric::DoubleVector& p1,
                                 const numeric::DoubleVector& p2, double radius);
  static void StrokeRoundedBetween(IDrawingTarget& target, const Pen* pen, const numeric::DoubleVector& p1,
                                   const numeric::DoubleVector& p2, double radius);
  // Rectangle stroke with the four values rounded to single precision.
  static void StrokeBoxSingle(IDrawingTarget& target, const Pen* pen, const Box2D& box);

  // The text at (x, y).
  static void DrawText(IDrawingTarget& target, std::string_view text, const FontSpec& font, const Brush* brush,
                       double x, double y);
  // The text drawn inside the box: anchored at the box's bottom-left corner, with the box's size
  // passed on as the limits (IDrawingTarget::DrawTextInBox), all in single precision.
  static void DrawTextInBox(IDrawingTarget& target, std::string_view text, const FontSpec& font, const Brush* brush,
                            const Box2D& box);
  // Start: DrawText at x; End: DrawTextRight, ending at x.
  static void DrawTextAligned(IDrawingTarget& target, std::string_view text, const FontSpec& font, const Brush* brush,
                              double x, double y, TextAlignment alignment);
  // At (x - width, y).
  static void DrawTextRight(IDrawingTarget& target, std::string_view text, const FontSpec& font, const Brush* brush,
                            double x, double y);
  // At (x - width, y + height).
  static void DrawTextRightBelow(IDrawingTarget& target, std::string_view text, const FontSpec& font,
                                 const Brush* brush, double x, double y);
  // At (x, y + height).
  static void DrawTextBelow(IDrawingTarget& target, std::string_view text, const FontSpec& font, const Brush* brush,
                            double x, double y);
  // At (x - width, y + height / 2).
  static void DrawTextRightMiddle(IDrawingTarget& target, std::string_view text, const FontSpec& font,
                                  const Brush* brush, double x, double y);
  // At (x, y + height / 2); returns the measured size.
  static numeric::DoubleVector DrawTextMiddle(IDrawingTarget& target, std::string_view text, const FontSpec& font,
                                              const Brush* brush, double x, double y);
  // At (x - width / 2, y + height / 2): centred on the anchor.
  static void DrawTextCentered(IDrawingTarget& target, std::string_view text, const FontSpec& font,
                               const Brush* brush, double x, double y);
};

}  // namespace geometry
