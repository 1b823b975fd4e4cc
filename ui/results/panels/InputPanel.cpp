/*
 * Builds, styles and connects the value rows and headings of an input panel, and lays out a header
 * above two columns. A row from MakeRow starts with a no-op commit slot; BindRow replaces it, and
 * the setter forms pass each commit through RowCommitClosure, which asks the panel for its
 * controller before calling the setter. Both Refresh overloads end in the derived panel's
 * RefreshFrom. The closures made here hold bare pointers to the panel or controller, so rows and
 * the header button must be unbound before either goes away.
 */
#include "ui/results/panels/InputPanel.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <utility>

#include "numeric/QuantityKindTags.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/elements/StackLayout.h"
#include "ui/framework/theme/LayoutMetrics.h"
#include "ui/framework/theme/Theme.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::results {

namespace {

// The one commit slot of an unbound row: the row always calls its slot, so it is never left empty.
const sketch::ResultRow::CommitCallback& NoCommit() {
  // An unbound row's slot answers false where a bound row's answers true. The static instance is
  // shared by all rows and captures nothing, so it can outlive any panel.
  static const sketch::ResultRow::CommitCallback kNone = [](const std::optional<numeric::Quantity>&) { return false; };
  return kNone;
}

}  // namespace

double OrderedMax(double first, double second) { return first < second ? second : first; }

// Width 375 with padding 30 gives a half of (375 - 15 - 30) / 2 = 165, a span of 345 and a left
// edge of 15. Width 1001 gives a half of 478, which is capped at 264, so the span is 543 and the
// left edge 229.
ColumnGeometry ColumnsOf(double width, double horizontalPadding) {
  using framework::LayoutMetrics;
  ColumnGeometry columns;
  columns.Pad = LayoutMetrics::Snap(44.0 / 3.0);
  const double half = (width - columns.Pad - horizontalPadding) * 0.5;
  // A NaN half width stays NaN: std::min keeps its first argument when the comparison fails.
  columns.ColumnWidth = LayoutMetrics::Snap(std::min(half, kMaximumColumnWidth));
  columns.Span = 2.0 * columns.ColumnWidth + columns.Pad;
  columns.Left = LayoutMetrics::Snap((width - columns.Span) * 0.5);
  return columns;
}

// --- RowCommitClosure

RowCommitClosure::RowCommitClosure(RecordSetter setter, InputPanel& panel)
    : recordSetter_(std::move(setter)), panel_(&panel) {}

RowCommitClosure::RowCommitClosure(HandlerSetter setter, InputPanel& panel)
    : handlerSetter_(std::move(setter)), panel_(&panel) {}

// The controller is read from the panel at each commit, so a controller replaced after binding is
// the one used. Each constructor fills one setter and leaves the other empty, and that alone
// decides the branch taken here.
void RowCommitClosure::Invoke(const Value& value) const {
  navigation::PageController* controller = panel_->Controller();
  if (!controller) return;
  if (recordSetter_) {
    navigation::FieldBinder::CommitC(*controller, value, recordSetter_, panel_);
  } else if (handlerSetter_) {
    handlerSetter_(*panel_, *controller, value);
  }
}

// --- PanelColumn

double PanelColumn::MeasureHeight(double width) const { return framework::StackLayout::Measure(*this, width, 0.0); }

// Uses the same stacking and the same trailing 0.0 as MeasureHeight, so the children fill the
// measured height as long as the frame keeps the width that was measured.
void PanelColumn::LayoutChildren() {
  framework::StackLayout::Arrange(*this, numeric::DoubleVector::CreateXY(0.0, 0.0), Bounds().Width(), 0.0);
}

// --- InputPanel

void InputPanel::InvokeChosen() const {
  if (chosen_) chosen_();
}

void InputPanel::Refresh() {
  ScreenSection::Refresh();
  if (!controller_) return;
  const auto& source = controller_->Presenter().Source();
  // With no bound source the rows keep what they last showed; they are not cleared.
  if (source) RefreshFrom(*source);
}

void InputPanel::Refresh(const std::shared_ptr<screens::DesignSource>& source) {
  if (source) RefreshFrom(*source);
}

framework::ControlStyle InputPanel::GetDefaultStyle() { return framework::Theme::Current()->DefaultStyle(); }

util::VisualStyle InputPanel::BorderedRowStyle() { return symbols::AppTheme::CreateBorderedRowStyle(); }

util::VisualStyle InputPanel::RoundedRowStyle() { return symbols::AppTheme::CreateRoundedRowStyle(); }

framework::StylePart InputPanel::HeadingColors(const framework::ControlStyle& style) { return style.TextSecondary; }

// Disabled and read-only are sampled here and not watched, so a change to either needs another
// StyleRow call before the row's look follows.
void InputPanel::StyleRow(sketch::ResultRow& row, bool panelReadOnly, const std::optional<util::VisualStyle>& override) {
  const util::VisualStyle base = row.Disabled() || panelReadOnly ? RoundedRowStyle() : BorderedRowStyle();
  row.SetEnteredStyle(override ? *override : base);
  row.SetEditingStyle(util::VisualStyle::Blend(util::VisualStyle{}, HeadingColors(GetDefaultStyle()), std::nullopt));
  row.Refresh();
}

// "K" and "2.5" give "K: 2.5", while an empty label gives "2.5" with no stray colon.
std::string InputPanel::Decorate(const std::string& label, const std::string& value) {
  return label.empty() ? value : label + ": " + value;
}

std::shared_ptr<sketch::ResultRow> InputPanel::MakeRow() const {
  auto row = std::make_shared<sketch::ResultRow>();
  if (controller_) row->SetPresenter(controller_->SharedKeypad());
  // Gives the row a callable slot from the start, since it may be shown before BindRow runs.
  row->SetValueCommitted(NoCommit());
  return row;
}

std::shared_ptr<framework::PeerControlC> InputPanel::MakeHeading(const std::string& text) {
  auto heading = std::make_shared<framework::PeerControlC>();
  heading->ForwardObject(text);
  heading->ForwardFlag(true);
  return heading;
}

// Both setter forms wrap their setter in a closure and pass it to the plain handler overload, so
// the slot and the keypad argument are set in one place.
void InputPanel::BindRow(sketch::ResultRow* row, RowCommitClosure::RecordSetter setter) {
  if (!row) return;
  BindRow(row, [closure = RowCommitClosure(std::move(setter), *this)](const Value& value) { closure.Invoke(value); });
}

void InputPanel::BindRow(sketch::ResultRow* row, RowCommitClosure::HandlerSetter setter) {
  if (!row) return;
  BindRow(row, [closure = RowCommitClosure(std::move(setter), *this)](const Value& value) { closure.Invoke(value); });
}

// The handler returns nothing, so the slot answers true even when a binder refuses the value or no
// controller is set.
void InputPanel::BindRow(sketch::ResultRow* row, std::function<void(const Value&)> handler) {
  if (!row) return;
  row->SetValueCommitted([handler = std::move(handler)](const Value& value) {
    handler(value);
    return true;
  });
  // What runs when the row's edit ends under the keypad: the page's binding under its lock.
  navigation::PageController* controller = controller_;
  // Unlike RowCommitClosure, this copies the controller pointer at bind time. SetController must
  // therefore come before binding, and a later change of controller needs the row bound again.
  row->SetKeypadArgument(std::function<void()>([controller] {
    if (controller) controller->Binding().RunUnderLock();
  }));
}

// Replacing both slots destroys the stored closures, and with them the row's pointers to the panel
// and controller.
void InputPanel::UnbindRow(sketch::ResultRow* row) {
  if (!row) return;
  row->SetValueCommitted(NoCommit());
  row->SetKeypadArgument(std::any());
}

std::shared_ptr<sketch::ValueEditState> InputPanel::NewEditState(const sketch::ResultRow& row, const Value& value,
                                                                 numeric::QuantityKind kind) {
  auto state = std::make_shared<sketch::ValueEditState>();
  state->SetQuantity(value);
  // Zero itself is accepted (inclusive); the keypad refuses negative numbers.
  state->SetLowerLimit(numeric::Quantity::FromBaseValue(kind, 0.0));
  // The tag comes from the row but the limit's unit comes from the kind argument, so callers need
  // to pass the kind the row was made for.
  state->SetKindTag(row.UnitKind());
  return state;
}

void InputPanel::PostHeadingStyles(std::vector<std::shared_ptr<framework::PeerControlC>> headings) {
  const auto host = framework::DispatcherAccess::Current();
  if (!host) return;
  // The weak pointer is empty unless a shared_ptr already owns the panel, in which case the posted
  // task would style nothing. The headings themselves are captured strongly and live until the
  // task has run.
  std::weak_ptr<framework::Element> weak = weak_from_this();
  host->RunOnMainThread([weak, headings = std::move(headings)] {
    if (!weak.lock()) return;
    // The theme is read when the task runs, so a theme changed since posting is the one applied.
    const auto theme = framework::Theme::Current();
    if (!theme) return;
    const framework::StylePart colors = HeadingColors(theme->DefaultStyle());
    for (const auto& heading : headings) {
      if (!heading) continue;
      heading->ForwardObjectB(theme->Font12());
      heading->ForwardPair(colors.Main);
    }
  });
}

void InputPanel::ArrangeHeaderAndColumns(const HeaderColumns& layout) {
  const ColumnGeometry columns = ColumnsOf(Bounds().Width(), Padding().Left + Padding().Right);
  const double top = Padding().Top;
  const double button = framework::Theme::RowHeight;
  const bool withButton = layout.HeaderButton && layout.HeaderControl && layout.Header;
  if (withButton) {
    // The control keeps the button's width free on its right, through every later layout pass
    // of the header group too.
    framework::Margins margins = layout.HeaderControl->Margins();
    // Assigned, not added, so repeated layout passes do not widen the margin. It must be set
    // before the header is measured and laid out below, because both depend on it.
    margins.Right = button;
    layout.HeaderControl->SetMargins(margins);
  }
  double y1 = top;
  if (layout.Header) {
    const double height = layout.Header->MeasureHeight(columns.Span);
    layout.Header->SetFrame(geometry::Box2D::Init(columns.Left, top, columns.Span, height));
    layout.Header->LayoutChildren();
    // The top padding doubles as the gap under the header: with a top of 15 and a header 60 high,
    // the columns start at 90. Without a header they start at the top padding.
    y1 = top + height + top;
  }
  const auto place = [](PanelColumn& column, double x, double y, double width) {
    column.SetFrame(geometry::Box2D::Init(x, y, width, column.MeasureHeight(width)));
    column.LayoutChildren();
  };
  if (layout.First) place(*layout.First, columns.Left, y1 + layout.FirstColumnDrop, columns.ColumnWidth);
  if (layout.Second) place(*layout.Second, columns.Left + columns.Pad + columns.ColumnWidth, y1, columns.ColumnWidth);
  if (withButton) {
    // A square on the top-right corner the control had before it was narrowed.
    const geometry::Box2D control = layout.HeaderControl->Frame();
    // The control's frame is relative to the header, so the header's origin is added. Adding the
    // button's width restores the edge given up to the margin: a header at 15 with a control at 0,
    // 301 wide, gives 15 + 0 + 301 + 44 = 360, and the button starts at 316. This needs the
    // header's children already laid out.
    const double right = layout.Header->Frame().X() + control.X() + control.Width() + button;
    const double controlTop = layout.Header->Frame().Y() + control.Y();
    layout.HeaderButton->SetFrame(geometry::Box2D::Init(right - button, controlTop, button, button));
    layout.HeaderButton->SetHidden(IsReadOnly());
  }
}

double InputPanel::MeasureHeaderAndColumns(const HeaderColumns& layout, double width) const {
  const double header = layout.Header ? layout.Header->MeasureHeight(width) : 0.0;
  const double first = layout.First ? layout.First->MeasureHeight(width) + layout.FirstColumnDrop : 0.0;
  const double second = layout.Second ? layout.Second->MeasureHeight(width) : 0.0;
  // std::max would drop a NaN in the second place, so both are tested first. Heights of 122 and
  // 130 give 130, and a header of 60 with padding of 15 above and below makes the total 220.
  const double taller = std::isnan(first) || std::isnan(second) ? std::nan("") : std::max(first, second);
  return header + Padding().Top + Padding().Bottom + taller;
}

// The tap looks up the action through InvokeChosen, so SetChosen may be called after binding. The
// lambda holds a bare panel pointer until UnbindHeaderButton clears it.
void InputPanel::BindHeaderButton(framework::Element* button) {
  if (button) button->SetTapAction([this](framework::Element&) { InvokeChosen(); });
}

void InputPanel::UnbindHeaderButton(framework::Element* button) {
  if (button) button->SetTapAction(nullptr);
}

void InputPanel::ApplyTheme() { screens::LayoutDefaults::ApplyPadding(*this); }

}  // namespace ui::results
