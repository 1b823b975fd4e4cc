// The contents of text labels: ILabelContent, LabelLayout (a main text with an optional small
// lower and upper text, as in engineering symbols) and FractionLayout (two contents stacked with
// a rule between).
//
// A content is measured first (Measure stores the sizes and offsets) and then drawn at an anchor
// with Draw(target, font, brush, x, y). Sizes and offsets are 2-component vectors, x to the right
// and y downward.
#pragma once

#include <memory>
#include <string>

#include "numeric/DoubleVector.h"

namespace geometry {

class Brush;
class FontSpec;
class IDrawingTarget;
class ITextMeasurer;

class ILabelContent {
 public:
  virtual ~ILabelContent() = default;
  // The size of the last measuring.
  [[nodiscard]] virtual numeric::DoubleVector Size() const = 0;
  // Measures the content in the font, stores and returns its size.
  virtual numeric::DoubleVector Measure(ITextMeasurer& measurer, const FontSpec& font) = 0;
  virtual void Draw(IDrawingTarget& target, const FontSpec& font, const Brush* brush, double x, double y) = 0;
  // The content's plain text.
  [[nodiscard]] virtual std::string ToString() const = 0;
};

class LabelLayout : public ILabelContent {
 public:
  // Empty texts; each size a new zero vector; no offsets until measured.
  LabelLayout();
  explicit LabelLayout(std::string text);
  [[nodiscard]] static std::shared_ptr<LabelLayout> Init() { return std::make_shared<LabelLayout>(); }
  [[nodiscard]] static std::shared_ptr<LabelLayout> InitWithContent(std::string text) {
    return std::make_shared<LabelLayout>(std::move(text));
  }

  [[nodiscard]] const numeric::DoubleVector& TextSize() const { return textSize_; }
  void SetTextSize(numeric::DoubleVector size) { textSize_ = std::move(size); }
  [[nodiscard]] const numeric::DoubleVector& SubscriptSize() const { return subscriptSize_; }
  [[nodiscard]] const numeric::DoubleVector& SuperscriptSize() const { return superscriptSize_; }
  [[nodiscard]] const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  [[nodiscard]] const std::string& Subscript() const { return subscript_; }
  void SetSubscript(std::string text) { subscript_ = std::move(text); }
  [[nodiscard]] const std::string& Superscript() const { return superscript_; }
  void SetSuperscript(std::string text) { superscript_ = std::move(text); }
  // Drawing points of the small texts relative to the main text's; absent until measured.
  [[nodiscard]] const numeric::DoubleVector& SubscriptOffset() const { return subscriptOffset_; }
  void SetSubscriptOffset(numeric::DoubleVector offset) { subscriptOffset_ = std::move(offset); }
  [[nodiscard]] const numeric::DoubleVector& SuperscriptOffset() const { return superscriptOffset_; }
  void SetSuperscriptOffset(numeric::DoubleVector offset) { superscriptOffset_ = std::move(offset); }

  [[nodiscard]] numeric::DoubleVector Size() const override { return size_; }
  // Measure replaces what is set here.
  void SetSize(numeric::DoubleVector size) { size_ = std::move(size); }
  // With d the font size and the small font 0.7 times the font: the small texts start 12 / d after
  // the main text, the lower one 0.1 x its height low, the upper one 0.9 x its height below the
  // main text's top; the width runs to the end of the longer small text (the gap included), the
  // height is 1.2 x the main text's. Returns a copy of the size.
  numeric::DoubleVector Measure(ITextMeasurer& measurer, const FontSpec& font) override;
  // The main text 0.1 x its height above the anchor (inside the 1.2 x box), the small texts at
  // their offsets from it in the small font; empty texts are skipped.
  void Draw(IDrawingTarget& target, const FontSpec& font, const Brush* brush, double x, double y) override;
  // The main text followed directly by the lower text.
  [[nodiscard]] std::string PlainText() const { return text_ + subscript_; }
  [[nodiscard]] std::string ToString() const override { return PlainText(); }
  [[nodiscard]] static FontSpec ScaledFont(const FontSpec& font);

 private:
  numeric::DoubleVector textSize_;
  numeric::DoubleVector subscriptSize_;
  numeric::DoubleVector superscriptSize_;
  std::string text_;
  std::string subscript_;
  std::string superscript_;
  numeric::DoubleVector size_;
  numeric::DoubleVector subscriptOffset_;
  numeric::DoubleVector superscriptOffset_;
};

class FractionLayout : public ILabelContent {
 public:
  FractionLayout(std::shared_ptr<ILabelContent> numerator, std::shared_ptr<ILabelContent> denominator);

  [[nodiscard]] const std::shared_ptr<ILabelContent>& Numerator() const { return numerator_; }
  void SetNumerator(std::shared_ptr<ILabelContent> content) { numerator_ = std::move(content); }
  [[nodiscard]] const std::shared_ptr<ILabelContent>& Denominator() const { return denominator_; }
  void SetDenominator(std::shared_ptr<ILabelContent> content) { denominator_ = std::move(content); }
  [[nodiscard]] const numeric::DoubleVector& NumeratorSize() const { return numeratorSize_; }
  [[nodiscard]] const numeric::DoubleVector& DenominatorSize() const { return denominatorSize_; }
  [[nodiscard]] numeric::DoubleVector Size() const override { return size_; }
  void SetSize(numeric::DoubleVector size) { size_ = std::move(size); }

  // Both parts measured and stacked (StackSizes).
  numeric::DoubleVector Measure(ITextMeasurer& measurer, const FontSpec& font) override;
  // The numerator centred above the anchor line, the denominator centred below it, and a rule of
  // width 1 in the brush's colour across the full width between them.
  void Draw(IDrawingTarget& target, const FontSpec& font, const Brush* brush, double x, double y) override;
  // "numerator/denominator".
  [[nodiscard]] std::string ToString() const override;
  // Sets the size to a new zero vector and returns it.
  numeric::DoubleVector Reset();

  // The size of a above b: the wider width (a's when it is NaN), the summed height.
  [[nodiscard]] static numeric::DoubleVector StackSizes(const numeric::DoubleVector& a, const numeric::DoubleVector& b);

 private:
  std::shared_ptr<ILabelContent> numerator_;
  std::shared_ptr<ILabelContent> denominator_;
  numeric::DoubleVector numeratorSize_;
  numeric::DoubleVector denominatorSize_;
  numeric::DoubleVector size_;
};

}  // namespace geometry
