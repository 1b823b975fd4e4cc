// FormulaLayout (also known as InlineFlow): a row of label contents joined by plus and minus
// signs, laid out in one or more lines of a given width, with FormulaTerm (InlineTerm), the signed
// term of such a row, and InlineGroup, contents set side by side as one item.
//
// The member analysis fills a formula with terms (a piece's polynomial as a + b x + c x^2 ...) and
// the result rows measure and draw it, so it lives here, below both: neither needs the other to
// share it. Flows, terms and groups are label contents themselves, so they nest; each measures
// before it draws and keeps its size.
//
// Measuring and drawing follow two cursors of their own on purpose, and the callers rely on both
// as they are: measuring reserves a sign's width before every item but the first, drawing
// advances by a sign only before a term; a continued line starts at LineIndent when measured and
// ItemSpacing further right when drawn; and a negative first term gets its minus sign when drawn
// without its width being measured.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/drawing/LabelLayout.h"
#include "numeric/DoubleVector.h"

namespace geometry {

// One term of a formula (InlineTerm). The sign is not part of the label's text: the flow draws it
// from Positive (between terms, or in front of a negative first term). The fields are public, as
// the formula builders fill them directly.
class FormulaTerm : public ILabelContent {
 public:
  // No label, a zero size, positive.
  FormulaTerm();
  FormulaTerm(std::shared_ptr<LabelLayout> label, numeric::DoubleVector offset, bool positive);

  // The content shown as the term (Inner). Main text: the magnitude with its variable;
  // superscript text: the exponent (empty for none).
  std::shared_ptr<LabelLayout> Label;
  // The term's measured size (InlineTerm.Size): a zero two-component vector until measured.
  numeric::DoubleVector Offset;
  // IsPositive.
  bool Positive = true;

  [[nodiscard]] numeric::DoubleVector Size() const override { return Offset; }
  // The label's measured size, kept as the term's size; NullReferenceError without a label.
  numeric::DoubleVector Measure(ITextMeasurer& measurer, const FontSpec& font) override;
  // The label, drawn where the term is; NullReferenceError without a label.
  void Draw(IDrawingTarget& target, const FontSpec& font, const Brush* brush, double x, double y) override;
  // The label's main text, then "^" and the exponent when there is one.
  [[nodiscard]] std::string ToString() const override;
};

// Contents set side by side as one item of a flow, bottom-aligned to the tallest.
class InlineGroup : public ILabelContent {
 public:
  // No children, a zero size.
  InlineGroup();
  explicit InlineGroup(std::vector<std::shared_ptr<ILabelContent>> children);

  [[nodiscard]] const std::vector<std::shared_ptr<ILabelContent>>& Children() const { return children_; }
  void SetChildren(std::vector<std::shared_ptr<ILabelContent>> children) { children_ = std::move(children); }
  [[nodiscard]] numeric::DoubleVector Size() const override { return size_; }
  void SetSize(numeric::DoubleVector size) { size_ = std::move(size); }

  // The space between two children: 4.5 at 12 points, in proportion to the font size.
  [[nodiscard]] static double Gap(const FontSpec& font);
  // The children's widths with a gap between each two, and the tallest child's height (a NaN
  // height, once taken, stays). NullReferenceError for a missing child.
  numeric::DoubleVector Measure(ITextMeasurer& measurer, const FontSpec& font) override;
  // Each child measured again on the target and drawn after the previous one and a gap, lower
  // children raised by half their difference to the group's height.
  void Draw(IDrawingTarget& target, const FontSpec& font, const Brush* brush, double x, double y) override;
  // The children's texts, separated by spaces.
  [[nodiscard]] std::string ToString() const override;

 private:
  std::vector<std::shared_ptr<ILabelContent>> children_;
  numeric::DoubleVector size_;
};

class FormulaLayout : public ILabelContent {
 public:
  static constexpr double kDefaultTermSpacing = 4.5;
  static constexpr double kDefaultLineIndent = 10.0;
  // The signs between terms (the larger of the two is the sign slot) and the mark at the end of
  // a line that continues below.
  static constexpr std::string_view PlusText = "+";
  static constexpr std::string_view MinusText = "\u2212";
  static constexpr std::string_view ContinuationText = "\u2026";

  // No items, the size and origin new zero two-component vectors, the default spacing numbers,
  // no wrap width.
  FormulaLayout();
  [[nodiscard]] static std::shared_ptr<FormulaLayout> Init() { return std::make_shared<FormulaLayout>(); }

  // Every item, terms and others, in order (Items).
  [[nodiscard]] const std::vector<std::shared_ptr<ILabelContent>>& Items() const { return items_; }
  // NullReferenceError for a missing item.
  void AddItem(std::shared_ptr<ILabelContent> item);
  // The items that are terms, in order: what the formula builders fill and read.
  [[nodiscard]] std::vector<std::reference_wrapper<const FormulaTerm>> Terms() const;
  void AddTerm(FormulaTerm term);

  // The measured size of the whole flow (TotalSize); zero until measured.
  [[nodiscard]] numeric::DoubleVector Size() const override { return size_; }
  void SetSize(numeric::DoubleVector size) { size_ = std::move(size); }
  // Where the sketch renderer places the flow; the flow itself does not read it.
  [[nodiscard]] const numeric::DoubleVector& Origin() const { return origin_; }
  void SetOrigin(numeric::DoubleVector origin) { origin_ = std::move(origin); }
  // The larger of the two signs, component by component, as last measured.
  [[nodiscard]] const numeric::DoubleVector& SeparatorSize() const { return separatorSize_; }
  // The height of one line: the tallest item, as last measured.
  [[nodiscard]] double LineHeight() const { return lineHeight_; }
  // The wrap width; absent: one line.
  [[nodiscard]] const std::optional<double>& MaxWidth() const { return maxWidth_; }
  void SetMaxWidth(std::optional<double> width) { maxWidth_ = width; }

  // The space after every sign and item (ItemSpacing).
  [[nodiscard]] double TermSpacing() const { return termSpacing_; }
  void SetTermSpacing(double value) { termSpacing_ = value; }
  // The x at which a continued line starts.
  [[nodiscard]] double LineIndent() const { return lineIndent_; }
  void SetLineIndent(double value) { lineIndent_ = value; }

  // Measures the signs and every item and lays the items out in lines no wider than MaxWidth: an
  // item that does not fit after the current one (with a sign before it) starts a new line at
  // LineIndent. The width is MaxWidth when a line was broken, else the running x; the height is
  // the line height times the number of lines. Returns a copy of the size.
  numeric::DoubleVector Measure(ITextMeasurer& measurer, const FontSpec& font) override;
  // Draws the flow with its bottom-left corner at (x, y): the signs before the terms, the
  // continuation mark at the end of every broken line, and the items, each at the bottom of its
  // line. Measure must have run for the same font.
  void Draw(IDrawingTarget& target, const FontSpec& font, const Brush* brush, double x, double y) override;

  // The items as one line of plain text ("24 + 0.012·x"; "-" for a negative term, the exponent
  // after "^", other items after a space): for logs and tests, not for display.
  [[nodiscard]] std::string ToString() const override;

 private:
  std::vector<std::shared_ptr<ILabelContent>> items_;
  numeric::DoubleVector size_;
  numeric::DoubleVector origin_;
  numeric::DoubleVector separatorSize_;
  double lineHeight_ = 0.0;
  std::optional<double> maxWidth_;
  double termSpacing_ = kDefaultTermSpacing;
  double lineIndent_ = kDefaultLineIndent;
};

// The inline term flow of result rows is the formula layout: one class.
using InlineFlow = FormulaLayout;
using InlineTerm = FormulaTerm;

}  // namespace geometry
