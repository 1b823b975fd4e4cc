// FormulaLayout (InlineFlow), FormulaTerm (InlineTerm) and InlineGroup: measuring, wrapping and
// drawing a row of signed terms.
#include "geometry/drawing/FormulaLayout.h"

#include <algorithm>
#include <string>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "services/guard/Exceptions.h"

namespace geometry {

using numeric::DoubleVector;

namespace {

const LabelLayout& RequireLabel(const std::shared_ptr<LabelLayout>& label) {
  if (!label) throw services::NullReferenceError("a formula term needs a label");
  return *label;
}

// The caller supplies the message, so the exception tells which kind of container lacks its
// content.
ILabelContent& RequireContent(const std::shared_ptr<ILabelContent>& content, const char* what) {
  if (!content) throw services::NullReferenceError(what);
  return *content;
}

}  // namespace

// --- FormulaTerm ---

FormulaTerm::FormulaTerm() : Offset(DoubleVector::Zero2()) {}

// The given offset serves as the term's size until Measure overwrites it.
FormulaTerm::FormulaTerm(std::shared_ptr<LabelLayout> label, DoubleVector offset, bool positive)
    : Label(std::move(label)), Offset(std::move(offset)), Positive(positive) {}

// Storing the result matters beyond the return value: FormulaLayout reads it back through Size()
// when it decides where to break a line.
DoubleVector FormulaTerm::Measure(ITextMeasurer& measurer, const FontSpec& font) {
  (void)RequireLabel(Label);
  Offset = Label->Measure(measurer, font);
  return Offset.Clone();
}

void FormulaTerm::Draw(IDrawingTarget& target, const FontSpec& font, const Brush* brush, double x, double y) {
  (void)RequireLabel(Label);
  Label->Draw(target, font, brush, x, y);
}

// Returns an empty text without a label, where Measure and Draw throw. The sign is left out
// because FormulaLayout::ToString writes it.
std::string FormulaTerm::ToString() const {
  if (!Label) return {};
  std::string out = Label->Text();
  if (!Label->Superscript().empty()) out += "^" + Label->Superscript();
  return out;
}

// --- InlineGroup ---

InlineGroup::InlineGroup() : size_(DoubleVector::Zero2()) {}

InlineGroup::InlineGroup(std::vector<std::shared_ptr<ILabelContent>> children)
    : children_(std::move(children)), size_(DoubleVector::Zero2()) {}

double InlineGroup::Gap(const FontSpec& font) { return 4.5 * (font.Size() / 12.0); }

// The gap goes before each child but the first, so none trails: children 20 and 30 wide at 12
// points give 20 + 4.5 + 30 = 54.5. Without children the size is zero.
DoubleVector InlineGroup::Measure(ITextMeasurer& measurer, const FontSpec& font) {
  double x = 0.0;
  double h = 0.0;
  bool first = true;
  for (const auto& child : children_) {
    if (!first) x += Gap(font);
    first = false;
    const DoubleVector s = RequireContent(child, "a group needs every child").Measure(measurer, font);
    x += s.X();
    // std::max keeps its first argument when either is NaN: a NaN height, once taken, stays.
    h = std::max(h, s.Y());
  }
  size_ = DoubleVector::CreateXY(x, h);
  return size_.Clone();
}

// Takes y0 as the bottom of the group. Widths are measured afresh on the target, but the group's
// height comes from size_, so Measure has to run first.
void InlineGroup::Draw(IDrawingTarget& target, const FontSpec& font, const Brush* brush, double x0, double y0) {
  double x = 0.0;
  bool first = true;
  for (const auto& child : children_) {
    if (!first) x += Gap(font);
    first = false;
    ILabelContent& content = RequireContent(child, "a group needs every child");
    const DoubleVector s = content.Measure(target, font);
    // In a group 20 high, a child 12 high is drawn at y0 - 4.
    content.Draw(target, font, brush, x0 + x, y0 - 0.5 * (size_.Y() - s.Y()));
    x += s.X();
  }
}

std::string InlineGroup::ToString() const {
  std::string out;
  for (const auto& child : children_) {
    // Tests the text so far, not the position: leading children with empty texts add no space,
    // while a missing child after some text still does.
    if (!out.empty()) out += ' ';
    if (child) out += child->ToString();
  }
  return out;
}

// --- FormulaLayout ---

FormulaLayout::FormulaLayout()
    : size_(DoubleVector::Zero2()), origin_(DoubleVector::Zero2()), separatorSize_(DoubleVector::Zero2()) {}

// Refusing null here is what lets the measuring, drawing and text loops dereference items without
// a check.
void FormulaLayout::AddItem(std::shared_ptr<ILabelContent> item) {
  if (!item) throw services::NullReferenceError("a formula item is missing");
  items_.push_back(std::move(item));
}

// The references point at terms owned by this layout and stay valid only as long as those items
// live. Adding items does not move them, since each is held by pointer.
std::vector<std::reference_wrapper<const FormulaTerm>> FormulaLayout::Terms() const {
  std::vector<std::reference_wrapper<const FormulaTerm>> terms;
  terms.reserve(items_.size());
  for (const auto& item : items_) {
    if (const auto* term = dynamic_cast<const FormulaTerm*>(item.get())) terms.emplace_back(*term);
  }
  return terms;
}

void FormulaLayout::AddTerm(FormulaTerm term) { items_.push_back(std::make_shared<FormulaTerm>(std::move(term))); }

// With a sign 8 wide, spacing 4.5 and terms 20 and 30 wide on one line, x runs 24.5, then 37 after
// the sign, then 71.5; the spacing after the last item counts towards the width.
DoubleVector FormulaLayout::Measure(ITextMeasurer& measurer, const FontSpec& font) {
  separatorSize_ = measurer.MeasureText(PlusText, font).MaxWith(measurer.MeasureText(MinusText, font));
  const double sign = separatorSize_.X();
  lineHeight_ = 0.0;
  int lines = 1;
  bool wrapped = false;
  double x = 0.0;
  bool first = true;
  for (const auto& item : items_) {
    const DoubleVector s = item->Measure(measurer, font);
    // Size() is read after Measure because the item refreshes it there; this width decides the
    // break, while the returned one moves the cursor.
    const double w = item->Size().X();
    const double g = first ? 0.0 : sign;
    // With the widths above and a limit of 60, the second term needs 24.5 + 30 + 8 = 62.5 and
    // breaks. The spacing is not part of the test, and the first item is tested too, without a
    // sign.
    if (maxWidth_ && x + w + g > *maxWidth_) {
      x = lineIndent_;
      wrapped = true;
      ++lines;
    }
    if (!first) x += sign + termSpacing_;
    x += s.X() + termSpacing_;
    // std::max keeps its first argument when either is NaN: a NaN height, once taken, stays.
    lineHeight_ = std::max(lineHeight_, s.Y());
    first = false;
  }
  // The wrapped flag is set only when a wrap width exists, so reading the optional is valid here.
  // All lines count with the height of the tallest item.
  size_ = DoubleVector::CreateXY(wrapped ? *maxWidth_ : x, lineHeight_ * lines);
  return size_.Clone();
}

// Turns the bottom y into the top of the flow, then works downwards: y = 100 with two lines of 14
// starts at 72, and the lines end at 86 and 100. Size, line height and sign slot all come from the
// last Measure.
void FormulaLayout::Draw(IDrawingTarget& target, const FontSpec& font, const Brush* brush, double x, double y) {
  const double ox = x;
  const double oy = y - size_.Y();
  double cx = 0.0;
  double cy = 0.0;
  bool first = true;
  for (const auto& item : items_) {
    const double w = item->Size().X();
    const double g = first ? 0.0 : separatorSize_.X();
    // The mark is drawn while the cursor is still on the old line; only then does the cursor move
    // down. With the default spacing the new line starts at 10 + 4.5 = 14.5.
    if (maxWidth_ && cx + w + g > *maxWidth_) {
      // The mark's point is used as it is: the component mapping is the identity here, as in
      // LabelLayout::Draw.
      DrawingTargetExtensions::DrawTextMiddle(target, ContinuationText, font, brush, ox + cx,
                                              oy + cy + 0.5 * lineHeight_);
      cx = lineIndent_;
      cy += lineHeight_;
      cx += termSpacing_;
    }
    if (const auto* term = dynamic_cast<const FormulaTerm*>(item.get())) {
      // A positive first term gets no sign. A term that begins a continued line is not first, so
      // its sign is drawn on the new line.
      const std::string_view sign = !term->Positive ? MinusText : first ? std::string_view() : PlusText;
      if (!sign.empty()) {
        // Both signs get the same box, the larger of their sizes, so the cursor advances equally
        // for plus and minus.
        DrawingTargetExtensions::DrawTextInBox(
            target, sign, font, brush,
            Box2D::FromPositionAndSize(DoubleVector::CreateXY(ox + cx, oy + cy), separatorSize_));
        cx += separatorSize_.X() + termSpacing_;
      }
    }
    item->Draw(target, font, brush, ox + cx, oy + cy + lineHeight_);
    // Measures again on the drawing target, which also refreshes the item's stored size, so the
    // cursor follows the widths of this target.
    cx += item->Measure(target, font).X() + termSpacing_;
    first = false;
  }
}

// Writes a plain hyphen instead of the minus character that is drawn. A negative first term has no
// space after its sign, later signs have one on both sides: "-a + b".
std::string FormulaLayout::ToString() const {
  std::string out;
  bool first = true;
  for (const auto& item : items_) {
    if (const auto* term = dynamic_cast<const FormulaTerm*>(item.get())) {
      if (first) {
        if (!term->Positive) out += "-";
      } else {
        out += term->Positive ? " + " : " - ";
      }
    } else if (!first) {
      out += ' ';
    }
    first = false;
    out += item->ToString();
  }
  return out;
}

}  // namespace geometry
