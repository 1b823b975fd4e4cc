// LabelPair: two label layouts side by side.
#include "geometry/drawing/LabelPair.h"

#include <algorithm>

#include "services/guard/Exceptions.h"

namespace geometry {

using numeric::DoubleVector;

namespace {

// Joins two label layouts into one content: Measure runs both and adds their widths, and Draw
// starts the second where the first one's measured width ends. That width is read back from the
// first layout, so Measure has to come before Draw. Both throw on a missing layout before touching
// the other, while ToString treats it as empty text.
void RequireBoth(const std::shared_ptr<LabelLayout>& first, const std::shared_ptr<LabelLayout>& second) {
  if (!first || !second) throw services::NullReferenceError("a label pair needs two label layouts");
}

// The upper text stays empty, so drawing skips it.
std::shared_ptr<LabelLayout> SymbolLayout(std::string text, std::string lower) {
  auto layout = LabelLayout::InitWithContent(std::move(text));
  layout->SetSubscript(std::move(lower));
  return layout;
}

}  // namespace

LabelPair::LabelPair(std::shared_ptr<LabelLayout> first, std::shared_ptr<LabelLayout> second, DoubleVector size)
    : first_(std::move(first)), second_(std::move(second)), size_(std::move(size)) {}

std::shared_ptr<LabelPair> LabelPair::Create(std::string text1, std::string second1, std::string text2,
                                             std::string second2) {
  return std::make_shared<LabelPair>(SymbolLayout(std::move(text1), std::move(second1)),
                                     SymbolLayout(std::move(text2), std::move(second2)), DoubleVector::Zero2());
}

// The wider sum and the taller height win: 30 x 12 and 20 x 18 give 50 x 18.
DoubleVector LabelPair::Measure(ITextMeasurer& measurer, const FontSpec& font) {
  RequireBoth(first_, second_);
  const DoubleVector a = first_->Measure(measurer, font);
  const DoubleVector b = second_->Measure(measurer, font);
  // std::max keeps its first argument when either is NaN.
  size_ = DoubleVector::CreateXY(a.X() + b.X(), std::max(a.Y(), b.Y()));
  return size_.Clone();
}

void LabelPair::Draw(IDrawingTarget& target, const FontSpec& font, const Brush* brush, double x, double y) {
  RequireBoth(first_, second_);
  first_->Draw(target, font, brush, x, y);
  // Both layouts share the anchor's y; with x = 5 and a first width of 30, the second starts at
  // 35.
  second_->Draw(target, font, brush, x + first_->Size().X(), y);
}

std::string LabelPair::ToString() const {
  return (first_ ? first_->ToString() : std::string()) + " " + (second_ ? second_->ToString() : std::string());
}

}  // namespace geometry
