// LabelPair: two label layouts shown one after the other on one baseline, as the symbol of a
// strength row: the action symbol with its strength mark, then the safety or resistance factor
// with its subscript ("Mn" followed by "Ωb").
//
// Each layout's measured width already ends in its small-text gap, so the second starts where the
// first's width ends and no further space is added.
#pragma once

#include <memory>
#include <string>

#include "geometry/drawing/LabelLayout.h"
#include "numeric/DoubleVector.h"

namespace geometry {

class LabelPair : public ILabelContent {
 public:
  LabelPair(std::shared_ptr<LabelLayout> first, std::shared_ptr<LabelLayout> second, numeric::DoubleVector size);

  // A new pair: the first layout with text1 as its main text and second1 as its lower text, the
  // second likewise with text2 and second2, and a zero size.
  [[nodiscard]] static std::shared_ptr<LabelPair> Create(std::string text1, std::string second1, std::string text2,
                                                         std::string second2);

  [[nodiscard]] const std::shared_ptr<LabelLayout>& First() const { return first_; }
  void SetFirst(std::shared_ptr<LabelLayout> layout) { first_ = std::move(layout); }
  [[nodiscard]] const std::shared_ptr<LabelLayout>& Second() const { return second_; }
  void SetSecond(std::shared_ptr<LabelLayout> layout) { second_ = std::move(layout); }

  [[nodiscard]] numeric::DoubleVector Size() const override { return size_; }
  void SetSize(numeric::DoubleVector size) { size_ = std::move(size); }

  // Both layouts measured; the size is the sum of their widths and the taller height (a NaN first
  // height wins). NullReferenceError when a layout is missing.
  numeric::DoubleVector Measure(ITextMeasurer& measurer, const FontSpec& font) override;
  // The first layout at (x, y), the second at its measured width to the right, both on the same
  // anchor line. Measure must have run for the same font.
  void Draw(IDrawingTarget& target, const FontSpec& font, const Brush* brush, double x, double y) override;
  // The two layouts' texts, separated by a space.
  [[nodiscard]] std::string ToString() const override;

 private:
  std::shared_ptr<LabelLayout> first_;
  std::shared_ptr<LabelLayout> second_;
  numeric::DoubleVector size_;
};

}  // namespace geometry
