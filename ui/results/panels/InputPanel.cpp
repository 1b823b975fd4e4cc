#include "ui/results/panels/InputPanel.h"

#include <any>
#include <cmath>
#include <utility>

#include "numeric/QuantityKindTags.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/elements/StackLayout.h"
#include "ui/framework/theme/Theme.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::results {

namespace {

// The one commit slot of an unbound row: the row always calls its slot, so it is never left empty.
const sketch::ResultRow::CommitCallback& NoCommit() {
  static const sketch::ResultRow::CommitCallback kNone = [](const std::optional<numeric::Quantity>&) { return false; };
  return kNone;
}

}  // namespace

double OrderedMax(double first, double second) { return first < second ? second : first; }

// --- RowCommitClosure

RowCommitClosure::RowCommitClosure(RecordSetter setter, InputPanel& panel)
    : recordSetter_(std::move(setter)), panel_(&panel) {}

RowCommitClosure::RowCommitClosure(HandlerSetter setter, InputPanel& panel)
    : handlerSetter_(std::move(setter)), panel_(&panel) {}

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

void PanelColumn::LayoutChildren() {
  framework::StackLayout::Arrange(*this, numeric::DoubleVector::CreateXY(0.0, 0.0), Bounds().Width(), 0.0);
}

// --- InputPanel

void InputPanel::InvokeChosen() const {
  if (chosen_) chosen_();
}

void InputPanel::Refresh() {
  if (!controller_) return;
  const auto& source = controller_->Presenter().Source();
  if (source) RefreshFrom(*source);
}

void InputPanel::Refresh(const std::shared_ptr<screens::DesignSource>& source) {
  if (source) RefreshFrom(*source);
}

framework::ControlStyle InputPanel::GetDefaultStyle() { return framework::Theme::Current()->DefaultStyle(); }

util::VisualStyle InputPanel::BorderedRowStyle() { return symbols::AppTheme::CreateBorderedRowStyle(); }

util::VisualStyle InputPanel::RoundedRowStyle() { return symbols::AppTheme::CreateRoundedRowStyle(); }

framework::StylePart InputPanel::HeadingColors(const framework::ControlStyle& style) { return style.TextSecondary; }

void InputPanel::StyleRow(sketch::ResultRow& row, bool panelReadOnly, const std::optional<util::VisualStyle>& override) {
  const util::VisualStyle base = row.Disabled() || panelReadOnly ? RoundedRowStyle() : BorderedRowStyle();
  row.SetEnteredStyle(override ? *override : base);
  row.SetEditingStyle(util::VisualStyle::Blend(util::VisualStyle{}, HeadingColors(GetDefaultStyle()), std::nullopt));
  row.Refresh();
}

std::string InputPanel::Decorate(const std::string& label, const std::string& value) {
  return label.empty() ? value : label + ": " + value;
}

std::shared_ptr<sketch::ResultRow> InputPanel::MakeRow() const {
  auto row = std::make_shared<sketch::ResultRow>();
  if (controller_) row->SetPresenter(controller_->SharedKeypad());
  row->SetValueCommitted(NoCommit());
  return row;
}

std::shared_ptr<framework::PeerControlC> InputPanel::MakeHeading(const std::string& text) {
  auto heading = std::make_shared<framework::PeerControlC>();
  heading->ForwardObject(text);
  heading->ForwardFlag(true);
  return heading;
}

void InputPanel::BindRow(sketch::ResultRow* row, RowCommitClosure::RecordSetter setter) {
  if (!row) return;
  BindRow(row, [closure = RowCommitClosure(std::move(setter), *this)](const Value& value) { closure.Invoke(value); });
}

void InputPanel::BindRow(sketch::ResultRow* row, RowCommitClosure::HandlerSetter setter) {
  if (!row) return;
  BindRow(row, [closure = RowCommitClosure(std::move(setter), *this)](const Value& value) { closure.Invoke(value); });
}

void InputPanel::BindRow(sketch::ResultRow* row, std::function<void(const Value&)> handler) {
  if (!row) return;
  row->SetValueCommitted([handler = std::move(handler)](const Value& value) {
    handler(value);
    return true;
  });
  // What runs when the row's edit ends under the keypad: the page's binding under its lock.
  navigation::PageController* controller = controller_;
  row->SetKeypadArgument(std::function<void()>([controller] {
    if (controller) controller->Binding().RunUnderLock();
  }));
}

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
  state->SetKindTag(row.UnitKind());
  return state;
}

void InputPanel::PostHeadingStyles(std::vector<std::shared_ptr<framework::PeerControlC>> headings) {
  const auto host = framework::DispatcherAccess::Current();
  if (!host) return;
  std::weak_ptr<framework::Element> weak = weak_from_this();
  host->RunOnMainThread([weak, headings = std::move(headings)] {
    if (!weak.lock()) return;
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

void InputPanel::ApplyTheme() { screens::LayoutDefaults::ApplyPadding(*this); }

}  // namespace ui::results
