// The table cell of the platform stand-in.
#include "platform/views/TableCell.h"

#include <algorithm>
#include <utility>

#include "platform/graphics/GraphicsContext.h"
#include "platform/views/Compositor.h"
#include "platform/views/LabelView.h"
#include "platform/views/TableView.h"

namespace platform {

namespace {

constexpr Color kSelectedGrey{0.85, 0.85, 0.87, 1};
constexpr Color kSeparator{0.78, 0.78, 0.8, 1};
constexpr double kDetailFontSize = 12;

// The separator line along the cell's bottom, between its separator insets (the table's when the
// cell has none), unless the table shows no separators.
void PaintCell(const View& view, GraphicsContext& g) {
  const auto& cell = static_cast<const TableCell&>(view);
  // Only a cell directly inside a table draws a line; the style and default inset are read from
  // that table at each painting.
  const auto* table = dynamic_cast<const TableView*>(cell.Superview().get());
  if (table == nullptr || table->GetSeparatorStyle() == SeparatorStyle::None) return;
  const Insets inset = cell.SeparatorInset().value_or(table->SeparatorInset());
  const Rect b = cell.Bounds();
  const double width = b.width - inset.left - inset.right;
  if (width <= 0) return;
  g.SetFillColor(kSeparator);
  // Half a point high, in the cell's own space: a 320 by 44 cell with a left inset of 16 fills
  // from x 16, y 43.5, 304 wide.
  g.FillRect({inset.left, b.height - 0.5, width, 0.5});
}

void RegisterTableCellLookOnce() {
  static const bool registered = [] {
    Compositor::RegisterLook("TableCell", &PaintCell);
    return true;
  }();
  (void)registered;
}

}  // namespace

// The labels are only created here. Adding them needs the cell's shared pointer, which does not
// exist during construction, so JoinParts does it later.
TableCell::TableCell(CellStyle style, std::string reuseIdentifier)
    : style_(style),
      reuseIdentifier_(std::move(reuseIdentifier)),
      title_(std::make_shared<LabelView>()),
      detail_(std::make_shared<LabelView>()),
      selectedBackground_(std::make_shared<View>()) {
  SetClassName("TableCell");
  SetLookName("TableCell");
  RegisterTableCellLookOnce();
  SetBackgroundColor(Color{1, 1, 1, 1});
  detail_->SetDefaultFontSize(kDetailFontSize);
  detail_->SetTextColor(Color{0.45, 0.45, 0.47, 1});
  detail_->SetHidden(style == CellStyle::Default);
  selectedBackground_->SetBackgroundColor(kSelectedGrey);
}

TableCell::~TableCell() = default;

void TableCell::SetSelectedBackgroundView(std::shared_ptr<View> view) {
  // Layout only tracks the current background, so the old one has to leave the cell now or it
  // would stay behind. Null is accepted: a selected cell then shows no background.
  if (selectedBackground_ && selectedBackground_->Superview().get() == this) selectedBackground_->RemoveFromSuperview();
  selectedBackground_ = std::move(view);
  SetNeedsLayout();
}

void TableCell::SetSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  // The background view is inserted or removed by the layout pass, not here.
  SetNeedsLayout();
  SetNeedsDisplay();
}

void TableCell::SetSeparatorInset(std::optional<Insets> inset) {
  separatorInset_ = inset;
  SetNeedsDisplay();
}

// Only the selection is reset. Texts, separator inset and background view stay as the previous row
// left them.
void TableCell::PrepareForReuse() { SetSelected(false); }

// LayoutSubviews passes the computed detail frame through here before applying it, except in the
// default style, which lays out no detail label.
void TableCell::AdjustDetailFrame(Rect& /*frame*/) const {}

void TableCell::DidMoveToWindow() {
  View::DidMoveToWindow();
  if (GetWindow()) JoinParts();
}

void TableCell::JoinParts() {
  // The superview checks make this repeatable, as it runs on entering a window and on each layout.
  if (title_->Superview().get() != this) AddSubview(title_);
  if (detail_->Superview().get() != this) AddSubview(detail_);
}

void TableCell::LayoutSubviews() {
  JoinParts();
  const Rect b = Bounds();
  if (selectedBackground_) {
    const bool shown = selectedBackground_->Superview().get() == this;
    // Index 0 puts the background behind the labels, which have already joined.
    if (selected_ && !shown) InsertSubview(selectedBackground_, 0);
    if (!selected_ && shown) selectedBackground_->RemoveFromSuperview();
    selectedBackground_->SetFrame({0, 0, b.width, b.height});
  }
  const double width = std::max(0.0, b.width - 2 * kMargin);
  switch (style_) {
    case CellStyle::Subtitle: {
      // Leaves 4 points free above and below. At height 48, line is 40: the title takes 22 from y
      // 4, the detail 18 from y 26.
      const double line = std::max(0.0, b.height - 8);
      title_->SetFrame({kMargin, 4, width, line * 0.55});
      Rect detail{kMargin, 4 + line * 0.55, width, line * 0.45};
      AdjustDetailFrame(detail);
      detail_->SetFrame(detail);
      break;
    }
    case CellStyle::Value1:
    case CellStyle::Value2: {
      title_->SetFrame({kMargin, 0, width / 2, b.height});
      Rect detail{kMargin + width / 2, 0, width / 2, b.height};
      AdjustDetailFrame(detail);
      detail_->SetFrame(detail);
      break;
    }
    case CellStyle::Default:
      title_->SetFrame({kMargin, 0, width, b.height});
      break;
  }
}

}  // namespace platform
