/*
 * Turns the rows a dialog lists into views and places them as a bottom sheet, a centred box or a
 * popover with an arrow. A layout pass on the backdrop view calls LayoutDialog, which first calls
 * Build if the content is new or has changed; Build stores the groups and makes the panels, and
 * LayoutDialog then only sets frames. Rows are matched to their views by position alone, so
 * AddRows and LayOutGroup must walk the groups in the same order. ContentChanged clears built_,
 * which makes the next layout build everything again.
 */
#include "platform/controllers/DialogController.h"

#include <algorithm>
#include <optional>

#include "platform/controllers/Popover.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextDrawing.h"
#include "platform/kit/AttributedText.h"
#include "platform/kit/Screen.h"
#include "platform/runtime/MainThread.h"

namespace platform {
namespace {

// The dialogs' colours in the light and the dark interface style.
struct Palette {
  Color ink;
  Color grey;
  Color tint;
  Color rule;
  Color panel;
  Color frame;
};
// The palettes are filled by position: ink, grey, tint, rule, panel, frame. All six fields have
// the same type, so reordering them in the struct would swap colours without a compile error.
constexpr Palette kLight{{0, 0, 0, 1}, {0.45, 0.45, 0.47, 1}, {0, 0.42, 0.9, 1}, {0.8, 0.8, 0.82, 1}, {0.98, 0.98, 0.98, 1},
                         {0.55, 0.55, 0.58, 1}};
constexpr Palette kDark{{1, 1, 1, 1}, {0.62, 0.62, 0.66, 1}, {0.25, 0.6, 1, 1}, {0.3, 0.3, 0.33, 1}, {0.17, 0.17, 0.18, 1},
                        {0.45, 0.45, 0.48, 1}};

// A view without traits gets the light palette. The reference is to a constant, so callers may
// hold it.
const Palette& PaletteOf(const View& view) {
  const auto& traits = view.TraitCollection();
  return traits && traits->Style() == InterfaceStyle::Dark ? kDark : kLight;
}

// The margin separates a sheet's panels from each other and keeps sheets and popovers off the
// window's edges. The corner radius also limits how far the popover's arrow may slide.
constexpr double kMargin = 8;
constexpr double kCorner = 13;
constexpr double kImageSide = 30;

// The full-window view a dialog is shown in: lays the panels out.
class BackdropView : public View {
 public:
  BackdropView(Rect frame, std::weak_ptr<DialogController> dialog) : View(frame), dialog_(std::move(dialog)) {
    SetClassName("DialogBackdrop");
  }
  void LayoutSubviews() override {
    if (auto dialog = dialog_.lock()) dialog->LayoutDialog();
  }

 private:
  // Weak, so the view does not keep its controller alive; a layout that comes after the controller
  // has gone does nothing.
  std::weak_ptr<DialogController> dialog_;
};

const char* ClassOf(DialogRowKind kind) {
  switch (kind) {
    case DialogRowKind::Title: return "DialogTitle";
    case DialogRowKind::Message: return "DialogMessage";
    case DialogRowKind::Button: return "DialogButton";
    case DialogRowKind::Cancel: return "DialogCancel";
    case DialogRowKind::Item: return "DialogItem";
    case DialogRowKind::Heading: return "DialogHeading";
  }
  // Reached only by a value outside the enumeration, since each named kind returns above.
  return "DialogRow";
}

// Only buttons and cancel rows depend on `sheet`: 57 high in a bottom sheet, 44 in a box or a
// popover.
double HeightOf(DialogRowKind kind, bool sheet) {
  switch (kind) {
    case DialogRowKind::Title: return 40;
    case DialogRowKind::Message: return 30;
    case DialogRowKind::Button:
    case DialogRowKind::Cancel: return sheet ? 57 : 44;
    case DialogRowKind::Item: return 50;
    case DialogRowKind::Heading: return 30;
  }
  return 44;
}

// One row of a panel: its text (and image) in the row's style, a rule above it when asked.
class RowView : public View {
 public:
  RowView(DialogRow row, bool ruleAbove, bool ruleLeft) : row_(std::move(row)), ruleAbove_(ruleAbove), ruleLeft_(ruleLeft) {
    SetClassName(ClassOf(row_.kind));
    SetOpaque(false);
    SetNeedsDisplay();
  }
  [[nodiscard]] std::optional<std::string> DumpText() const override { return row_.text; }
  // Colours are looked up while drawing, so a change of interface style needs no more than a
  // redraw.
  void TraitCollectionDidChange(const std::optional<Traits>&) override { SetNeedsDisplay(); }
  void DrawRect(Rect) override {
    auto g = GraphicsContextStack::Current();
    const Rect b = Bounds();
    const Palette& palette = PaletteOf(*this);
    g->SetFillColor(palette.rule);
    // Both rules are drawn inside this row's own bounds, along its top and left edges, so they
    // take no extra space in the layout.
    if (ruleAbove_) g->FillRect({0, 0, b.width, 0.5});
    if (ruleLeft_) g->FillRect({0, 0, 0.5, b.height});
    TextAttributes attributes;
    double size = 17;
    bool bold = false;
    Color color = palette.ink;
    bool centred = true;
    switch (row_.kind) {
      case DialogRowKind::Title: bold = true; break;
      case DialogRowKind::Message: size = 13; color = palette.grey; break;
      case DialogRowKind::Button: size = 19; color = palette.tint; break;
      case DialogRowKind::Cancel: size = 19; bold = true; color = palette.tint; break;
      case DialogRowKind::Item: centred = false; break;
      case DialogRowKind::Heading: size = 13; color = palette.grey; centred = false; break;
    }
    attributes.font = FontDescriptor{"DejaVu Sans", size, bold};
    attributes.foreground = color;
    const AttributedText text(row_.text, attributes);
    const Size measured = TextDrawing::Measure(text);
    double x = 16;
    if (row_.image) {
      // Images land row 0 at the largest y; the row is y-down, so flip about its middle.
      g->SaveState();
      g->Translate(0, b.height);
      g->Scale(1, -1);
      // The rectangle is centred vertically, so the flip turns the picture over without moving it:
      // in a row 50 high it covers 10 to 40 before and after.
      g->DrawImage({16, (b.height - kImageSide) / 2, kImageSide, kImageSide}, *row_.image);
      g->RestoreState();
      // Text after an image starts at 16 + 30 + 12 = 58.
      x += kImageSide + 12;
    }
    // Centring replaces the x worked out above. Text 100 wide in a row 270 wide starts at 85; text
    // 300 wide would start at -15 and is held at 4, so its beginning stays visible.
    if (centred) x = std::max(4.0, (b.width - measured.width) / 2);
    TextDrawing::DrawAt(text, *g, {x, (b.height - measured.height) / 2});
  }

 private:
  DialogRow row_;
  bool ruleAbove_;
  bool ruleLeft_;
};

// The popover's arrow: a triangle of the panel's colour pointing up (towards a source above)
// or down.
class ArrowView : public View {
 public:
  ArrowView() {
    SetClassName("PopoverArrow");
    SetOpaque(false);
    SetNeedsDisplay();
  }
  void PointUp(bool up) {
    // Layout calls this on each pass, so a redraw is asked for only when the direction really
    // changes.
    if (up_ != up) SetNeedsDisplay();
    up_ = up;
  }
  [[nodiscard]] std::optional<std::string> DumpText() const override { return up_ ? "up" : "down"; }
  void TraitCollectionDidChange(const std::optional<Traits>&) override { SetNeedsDisplay(); }
  void DrawRect(Rect) override {
    auto g = GraphicsContextStack::Current();
    const Rect b = Bounds();
    const double tipY = up_ ? 0 : b.height;
    // The base lies one point past the edge that meets the panel. At a height of 13, an arrow
    // pointing up has its tip at 0 and its base at 14; one pointing down has them at 13 and -1.
    const double baseY = up_ ? b.height + 1 : -1;
    g->BeginPath();
    g->MoveTo({0, baseY});
    g->AddLineTo({b.width / 2, tipY});
    g->AddLineTo({b.width, baseY});
    g->ClosePath();
    const Palette& palette = PaletteOf(*this);
    g->SetFillColor(palette.panel);
    g->FillPath();
    // The outline is a second path, left open, so only the two slopes are stroked and no line
    // separates the arrow from its panel.
    g->BeginPath();
    g->MoveTo({0, baseY});
    g->AddLineTo({b.width / 2, tipY});
    g->AddLineTo({b.width, baseY});
    g->SetStrokeColor(palette.frame);
    g->SetLineWidth(1);
    g->StrokePath();
  }

 private:
  bool up_ = true;
};

// A panel of rows: rounded, framed in a popover, coloured for the interface style.
class PanelView : public View {
 public:
  PanelView(const std::string& className, bool framed) : framed_(framed) {
    SetClassName(className);
    GetLayer().SetCornerRadius(kCorner);
    // Rows fill the panel's full width, so they are clipped to keep them inside the rounded
    // corners.
    SetClipsToBounds(true);
    if (framed_) GetLayer().SetBorderWidth(1);
    Colour();
  }
  // Unlike the rows, a panel stores its colours in the view and its layer, so they have to be set
  // again when the style changes.
  void TraitCollectionDidChange(const std::optional<Traits>&) override { Colour(); }

 private:
  void Colour() {
    const Palette& palette = PaletteOf(*this);
    SetBackgroundColor(palette.panel);
    if (framed_) GetLayer().SetBorderColor(palette.frame);
  }
  bool framed_;
};

std::shared_ptr<View> MakePanel(const std::string& className, bool framed) { return std::make_shared<PanelView>(className, framed); }

// Lays a group's rows out from `top` in the panel; answers the height used.
double LayOutGroup(View& panel, std::size_t& next, const DialogGroup& group, double top, double width, bool sheet) {
  const auto& views = panel.Subviews();
  if (group.sideBySide && !group.rows.empty()) {
    const double h = HeightOf(group.rows.front().kind, sheet);
    // Equal shares of the width: two buttons in a box 270 wide get 135 each, at x 0 and 135. The
    // first row's height serves the whole line.
    const double w = width / static_cast<double>(group.rows.size());
    for (std::size_t i = 0; i < group.rows.size(); ++i) views[next++]->SetFrame({w * static_cast<double>(i), top, w, h});
    return h;
  }
  double y = top;
  for (const auto& row : group.rows) {
    const double h = HeightOf(row.kind, sheet);
    views[next++]->SetFrame({0, y, width, h});
    y += h;
  }
  return y - top;
}

// Must agree with the height LayOutGroup uses, because panels are sized and placed from this
// value.
double GroupHeight(const DialogGroup& group, bool sheet) {
  if (group.sideBySide && !group.rows.empty()) return HeightOf(group.rows.front().kind, sheet);
  double h = 0;
  for (const auto& row : group.rows) h += HeightOf(row.kind, sheet);
  return h;
}

// Rows that follow text rows get a rule above them; buttons side by side a rule between them.
void AddRows(View& panel, const DialogGroup& group, bool firstInPanel) {
  for (std::size_t i = 0; i < group.rows.size(); ++i) {
    const auto& row = group.rows[i];
    const bool textRow = row.kind == DialogRowKind::Title || row.kind == DialogRowKind::Message;
    // Text rows get no rule above. With a title and a message followed by a second group of two
    // buttons side by side, both buttons get one and the second also gets a rule on its left. A
    // row that opens its panel has none.
    const bool ruleAbove = !textRow && (group.sideBySide ? !firstInPanel : (i > 0 || !firstInPanel));
    panel.AddSubview(std::make_shared<RowView>(row, ruleAbove, group.sideBySide && i > 0));
  }
}

}  // namespace

DialogController::DialogController(DialogPlacement placement, std::string panelClassName)
    : placement_(placement), panelClass_(std::move(panelClassName)) {}

DialogController::~DialogController() = default;

void DialogController::LoadView() {
  // The frame is a starting size; LayoutDialog works from the view's bounds at the time. Self()
  // supplies the shared pointer from which the backdrop makes its weak one.
  auto view = std::make_shared<BackdropView>(Screen::Main().Bounds(), std::static_pointer_cast<DialogController>(Self()));
  SetView(view);
}

void DialogController::ContentChanged() {
  built_ = false;
  // An unloaded view needs no request, since built_ is false and its first layout builds anyway.
  if (IsViewLoaded()) GetView()->SetNeedsLayout();
}

double DialogController::PanelWidth(double available) const {
  // A sheet in 375 points is 359 wide; from 516 points up it stays at 500. Popovers use
  // kPopoverWidth and do not ask here.
  return placement_ == DialogPlacement::Centre ? kBoxWidth : std::min(available - 2 * kMargin, 500.0);
}

void DialogController::Build() {
  auto view = GetView();
  // The loop runs over a copy of the list, because removing a view changes the list it is in.
  for (auto subviews = view->Subviews(); const auto& v : subviews) v->RemoveFromSuperview();
  panels_.clear();
  arrow_.reset();
  // The groups are kept so that layout measures the same rows the views were made from; asking
  // Groups() again there could give a different count.
  groups_ = Groups();
  // LayoutDialog asks for the popover again and relies on the same answer: it decides whether the
  // arrow exists and whether there is one panel or one per group.
  const bool popover = GetPopover() != nullptr;
  const bool onePanel = popover || placement_ == DialogPlacement::Centre;
  // Only a sheet or a box dims the window behind it; a popover's backdrop has no colour.
  view->SetBackgroundColor(popover ? std::nullopt : std::optional<Color>(Color{0, 0, 0, 0.3}));
  if (onePanel) {
    auto panel = MakePanel(popover ? "Popover" : panelClass_, popover);
    for (std::size_t i = 0; i < groups_.size(); ++i) AddRows(*panel, groups_[i], i == 0);
    panels_.push_back(panel);
  } else {
    for (const auto& group : groups_) {
      auto panel = MakePanel(panelClass_, false);
      // Each group opens a panel of its own here, so its first row gets no rule above.
      AddRows(*panel, group, true);
      panels_.push_back(panel);
    }
  }
  for (const auto& panel : panels_) view->AddSubview(panel);
  if (popover) {
    arrow_ = std::make_shared<ArrowView>();
    view->AddSubview(arrow_);
  }
  built_ = true;
}

void DialogController::LayoutDialog() {
  PLATFORM_ASSERT_MAIN("DialogController::LayoutDialog");
  if (!built_) Build();
  auto view = GetView();
  const Rect b = view->Bounds();
  auto* popover = GetPopover();
  // A bottom dialog shown as a popover does not count as a sheet, so its buttons take the lower
  // height.
  const bool sheet = popover == nullptr && placement_ == DialogPlacement::Bottom;
  const Insets safe = view->GetWindow() ? view->GetWindow()->SafeAreaInsets() : Screen::Main().SafeAreaInsets();
  if (popover || placement_ == DialogPlacement::Centre) {
    const double width = popover ? kPopoverWidth : PanelWidth(b.width);
    double height = 0;
    for (const auto& g : groups_) height += GroupHeight(g, sheet);
    auto& panel = *panels_.front();
    std::size_t next = 0;
    double y = 0;
    // All groups share one panel here, so both the view index and y run on from one group to the
    // next.
    for (const auto& g : groups_) y += LayOutGroup(panel, next, g, y, width, sheet);
    if (!popover) {
      panel.SetFrame({(b.width - width) / 2, (b.height - height) / 2, width, height});
      return;
    }
    // Next to the source rectangle: below it when the panel fits there, else above it.
    Rect source = popover->SourceRect();
    // Converting to nullptr gives window coordinates, which the dialog's view shares because it
    // fills the window. Without a source view the rectangle is used as it stands.
    if (auto sourceView = popover->SourceView()) source = sourceView->ConvertRectTo(source, nullptr);
    const double midX = source.x + source.width / 2;
    const double below = source.y + source.height + kArrowHeight;
    // In a window 1024 high with a bottom inset of 20 and a panel 200 high, a source at y 100, 44
    // high, gives 157 + 200 + 20 = 377, so the panel goes below. A source at y 900 gives 1177, so
    // it goes above, at 900 - 13 - 200 = 687.
    const bool up = below + height + safe.bottom <= b.height;
    // The inner max keeps the upper limit from dropping under the lower one in windows narrower
    // than 336, which std::clamp does not allow.
    const double x = std::clamp(midX - width / 2, kMargin, std::max(kMargin, b.width - width - kMargin));
    const double panelY = up ? below : source.y - kArrowHeight - height;
    panel.SetFrame({x, panelY, width, height});
    // The arrow aims at the source's middle but stays clear of the rounded corners. In a window
    // 768 wide with the middle at 740, the panel is held at x 440 and the arrow at 721 instead of
    // 727.
    const double arrowX = std::clamp(midX - kArrowHeight, x + kCorner, x + width - kCorner - 2 * kArrowHeight);
    arrow_->SetFrame({arrowX, up ? source.y + source.height : panelY + height, 2 * kArrowHeight, kArrowHeight});
    // The cast holds because Build is the one place that fills arrow_, and it does so with an
    // ArrowView.
    static_cast<ArrowView&>(*arrow_).PointUp(up);
    return;
  }
  // A sheet: the groups as panels from the bottom up, the last lowest.
  const double width = PanelWidth(b.width);
  // The safe area's inset replaces the margin when it is larger: an inset of 34 leaves 34, none
  // leaves 8.
  double bottom = b.height - std::max(safe.bottom, kMargin);
  // Counts down with an unsigned index: the test comes before the decrement, so the body sees the
  // last index down to 0, and an empty list is skipped.
  for (std::size_t i = groups_.size(); i-- > 0;) {
    const double height = GroupHeight(groups_[i], sheet);
    auto& panel = *panels_[i];
    // Each group has its own panel, so the index starts again at 0 and the rows at the top.
    std::size_t next = 0;
    LayOutGroup(panel, next, groups_[i], 0, width, sheet);
    panel.SetFrame({(b.width - width) / 2, bottom - height, width, height});
    // With the bottom at 778, a cancel panel 57 high sits at y 721, and the panel above it ends at
    // 713.
    bottom -= height + kMargin;
  }
}

}  // namespace platform
