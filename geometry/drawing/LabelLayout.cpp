// The contents of text labels: LabelLayout and FractionLayout.
#include "geometry/drawing/LabelLayout.h"

#include <any>
#include <cmath>

#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "services/guard/Exceptions.h"

namespace geometry {

using numeric::DoubleVector;

namespace {

// Lays out label contents in two passes: Measure stores sizes and offsets in the object, and Draw
// places the texts from those stored values without measuring again. A fraction passes both steps
// on to its two contents and stacks their boxes, so fractions can nest. Draw therefore relies on
// an earlier Measure with the same font, and a changed text needs a new one.
constexpr double kSmallFontFactor = 0.7;
constexpr double kLineFactor = 1.2;

// Unwraps the type-erased colour for a fraction's rule; a brush holding another type throws
// instead of falling back to some default colour.
ColorRgba ColorOf(const Brush* brush) {
  if (brush == nullptr) throw services::NullReferenceError("a label content needs a brush");
  const std::any value = brush->ColorValue();
  if (const auto* color = std::any_cast<ColorRgba>(&value)) return *color;
  throw services::InvalidCastError("the brush's colour is not a ColorRgba");
}

}  // namespace

LabelLayout::LabelLayout()
    : textSize_(DoubleVector::Zero2()),
      subscriptSize_(DoubleVector::Zero2()),
      superscriptSize_(DoubleVector::Zero2()),
      size_(DoubleVector::Zero2()) {}

LabelLayout::LabelLayout(std::string text) : LabelLayout() { text_ = std::move(text); }

FontSpec LabelLayout::ScaledFont(const FontSpec& font) { return font.Scaled(kSmallFontFactor); }

DoubleVector LabelLayout::Measure(ITextMeasurer& measurer, const FontSpec& font) {
  // The gap shrinks as the font grows: 1 at size 12, 0.5 at size 24.
  const double gap = 12.0 / font.Size();
  textSize_ = measurer.MeasureText(text_, font);
  const FontSpec small = ScaledFont(font);
  subscriptSize_ = subscript_.empty() ? DoubleVector::Zero2() : measurer.MeasureText(subscript_, small);
  superscriptSize_ = superscript_.empty() ? DoubleVector::Zero2() : measurer.MeasureText(superscript_, small);
  // Y is relative to the main text's bottom: a small height of 10 gives 10 - 9 = 1, slightly lower
  // because y points down.
  subscriptOffset_ =
      DoubleVector::CreateXY(gap + textSize_.X(), subscriptSize_.Y() + subscriptSize_.Y() * (-0.9));
  // With a small height of 10 and a main height of 20, Y is 9 - 20 = -11, so the small text's top
  // lies at -21, just above the main text's.
  superscriptOffset_ = DoubleVector::CreateXY(gap + textSize_.X(), 0.9 * superscriptSize_.Y() - textSize_.Y());
  const double subscriptRight = subscriptOffset_.X() + subscriptSize_.X();
  const double superscriptRight = superscriptOffset_.X() + superscriptSize_.X();
  // An empty small text still has its offset, so the gap counts even for a plain text. A NaN on
  // either side ends up in the width: the isnan test catches the lower one, and a failed
  // comparison selects the upper one.
  const double width =
      subscriptRight > superscriptRight || std::isnan(subscriptRight) ? subscriptRight : superscriptRight;
  size_ = DoubleVector::CreateXY(width, kLineFactor * textSize_.Y());
  return size_.Clone();
}

void LabelLayout::Draw(IDrawingTarget& target, const FontSpec& font, const Brush* brush, double x, double y) {
  // Half the line gap that the 1.2 factor added: 0.1 x the main text's height.
  const double h = size_.Y();
  // For a main height of 20, h is 24 and v is (24 - 20) * 0.5 = 2, which centres the text
  // vertically in its box. Since h comes from size_, SetSize also shifts the drawing.
  const double v = (h + h / -kLineFactor) * 0.5;
  const double ox = x;
  const double oy = y - v;
  if (!text_.empty()) target.DrawText(text_, font, brush, ox, oy);
  if (!subscript_.empty() || !superscript_.empty()) {
    const FontSpec small = ScaledFont(font);
    if (!subscript_.empty()) {
      target.DrawText(subscript_, small, brush, ox + subscriptOffset_.X(), oy + subscriptOffset_.Y());
    }
    if (!superscript_.empty()) {
      target.DrawText(superscript_, small, brush, ox + superscriptOffset_.X(), oy + superscriptOffset_.Y());
    }
  }
}

FractionLayout::FractionLayout(std::shared_ptr<ILabelContent> numerator, std::shared_ptr<ILabelContent> denominator)
    : numerator_(std::move(numerator)),
      denominator_(std::move(denominator)),
      numeratorSize_(DoubleVector::Zero2()),
      denominatorSize_(DoubleVector::Zero2()),
      size_(DoubleVector::Zero2()) {}

DoubleVector FractionLayout::Measure(ITextMeasurer& measurer, const FontSpec& font) {
  if (!numerator_ || !denominator_) throw services::NullReferenceError("a fraction needs a numerator and a denominator");
  numeratorSize_ = numerator_->Measure(measurer, font);
  denominatorSize_ = denominator_->Measure(measurer, font);
  DoubleVector stacked = StackSizes(numeratorSize_, denominatorSize_);
  size_ = stacked.Clone();
  return stacked;
}

void FractionLayout::Draw(IDrawingTarget& target, const FontSpec& font, const Brush* brush, double x, double y) {
  if (!numerator_ || !denominator_) throw services::NullReferenceError("a fraction needs a numerator and a denominator");
  // Computed again from the part sizes, so SetSize and Reset do not affect where the fraction is
  // drawn.
  const double width = StackSizes(numeratorSize_, denominatorSize_).X();
  const double h = denominatorSize_.Y();
  // Built before anything is drawn, so a null or unsuitable brush throws with the target still
  // untouched.
  const auto rule = Pen::Create(ColorOf(brush));
  // Here y is the bottom of the whole stack, so the numerator is raised by the denominator's
  // height to rest on the rule.
  numerator_->Draw(target, font, brush, x + (width - numeratorSize_.X()) * 0.5, y + -h);
  denominator_->Draw(target, font, brush, x + (width - denominatorSize_.X()) * 0.5, y);
  target.DrawLine(rule.get(), x, y - h, x + width, y - h);
}

std::string FractionLayout::ToString() const {
  return (numerator_ ? numerator_->ToString() : std::string()) + "/" +
         (denominator_ ? denominator_->ToString() : std::string());
}

// Clears only the total; the part sizes that Draw uses stay as last measured.
DoubleVector FractionLayout::Reset() {
  size_ = DoubleVector::Zero2();
  return size_;
}

DoubleVector FractionLayout::StackSizes(const DoubleVector& a, const DoubleVector& b) {
  // Only a needs the isnan test, because a NaN in b fails the comparison and is returned anyway.
  const double width = a.X() > b.X() || std::isnan(a.X()) ? a.X() : b.X();
  return DoubleVector::CreateXY(width, a.Y() + b.Y());
}

}  // namespace geometry
