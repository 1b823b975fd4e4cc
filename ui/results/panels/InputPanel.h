// InputPanel: the shape every input panel of the main calculation screen shares, built once here
// so that each panel only says which rows it has and where their values come from and go to.
//
// How a panel is made and used (the main calculation screen does this; the tests do the same):
//   auto panel = std::make_shared<AnglePanel>();
//   panel->SetController(&controller);   // the page's controller, before the panel is attached
//   panel->SetReadOnly(screenIsReadOnly);
//   ... attach it to the tree: the framework runs BuildContent, OnAttached, OnTreeChanged ...
//   panel->Refresh();                     // and again whenever the design may have changed
//
// The shape a derived panel follows:
//   - BuildContent: MakeRow() for every value row (the row gets the page's keypad presenter and
//     the first-state looks), the panel's own settings on it, then the row's Disabled flag last;
//     MakeHeading() for every heading; the children added in display order.
//   - OnAttached / OnDetached: BindRow(row, handler) connects a row's commits, UnbindRow
//     disconnects them; a detached panel's rows hold nothing that reaches the panel, the
//     controller or a binder.
//   - RefreshFrom(source): the one refresh. Refresh() reads the controller's bound design source
//     and Refresh(source) the source given, so each refresh reads one design source. Every input
//     row gets a new edit state (see NewEditState); nothing is reused.
//   - OnTreeChanged: ApplyTheme(), then StyleRow for every row; headings are styled one main-loop
//     turn later (PostHeadingStyles), once their native labels exist.
//
// The commit road: a row's committed value goes to a binder of the value binding
// (navigation::ValueBinder, navigation::FieldBinder), never into a record directly. The binder
// refuses what cannot be meant, stores the changed copy of the record, schedules the page's update
// and refreshes the panel, so a refused value disappears from the row at once.
//
// Text decorators that capture nothing are made once per panel class (a function-local static,
// thread-safe by the language) and shared by all instances.
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "numeric/Quantity.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/controls/PlainViews.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/navigation/binding/FieldBinder.h"
#include "ui/navigation/binding/PanelRefresh.h"
#include "ui/screens/base/ScreenSection.h"
#include "ui/sketch/values/ResultRow.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/TextRegistry.h"
#include "util/styles/VisualStyle.h"

namespace ui::navigation {
class PageController;
}

namespace ui::results {

class InputPanel;

// The localized text of a key of the result screens' key sets, from the default text registry.
template <class Key>
[[nodiscard]] std::string PanelText(Key key) {
  return util::GetLocalizedText(util::TextRegistry::Default(), key);
}

// The larger of two heights where the order matters: a NaN first height wins, a NaN second height
// is passed over (the first is kept). Layouts that take the taller of two columns use it so that a
// column that cannot be measured shows up as such when it comes first.
[[nodiscard]] double OrderedMax(double first, double second);

// The two-column geometry of a panel W wide with the given padding: the small spacing between the
// columns (pad, 15), the column width min((W - pad - horizontal padding) / 2, 264) (a NaN stays
// NaN), the span of both columns with the gap, and the left edge that centres the span; each
// snapped to whole points.
inline constexpr double kMaximumColumnWidth = 264.0;

struct ColumnGeometry {
  double Pad = 0.0;
  double ColumnWidth = 0.0;
  double Span = 0.0;
  double Left = 0.0;
};
[[nodiscard]] ColumnGeometry ColumnsOf(double width, double horizontalPadding);

// The closure through which one row hands its committed value to its setter. The setter has one of
// two forms:
//   - the record form: (member model, value) -> the changed copy of the model, handed to
//     navigation::FieldBinder::CommitC with the panel's controller;
//   - the handler form: (panel, controller, value) -> a binder handler of the value binding.
class RowCommitClosure {
 public:
  using Value = std::optional<numeric::Quantity>;
  using RecordSetter = navigation::FieldBinder::ModelSetter;
  using HandlerSetter = std::function<void(InputPanel& panel, navigation::PageController& controller, const Value& value)>;

  RowCommitClosure(RecordSetter setter, InputPanel& panel);
  RowCommitClosure(HandlerSetter setter, InputPanel& panel);

  // Hands the value to the setter; nothing when the panel has no controller.
  void Invoke(const Value& value) const;

 private:
  RecordSetter recordSetter_;
  HandlerSetter handlerSetter_;
  InputPanel* panel_;
};

// A plain container that stacks its children at its own width: the row groups and columns of the
// panels. It measures as the stacked height of its children.
class PanelColumn : public framework::PlainView {
 public:
  PanelColumn() = default;

  [[nodiscard]] double MeasureHeight(double width) const override;
  void LayoutChildren() override;
};

class InputPanel : public screens::ScreenSection, public navigation::IInputPanel, public navigation::ISourcePanel {
 public:
  using Value = std::optional<numeric::Quantity>;
  using Action = std::function<void()>;
  using TextFilter = sketch::ResultRow::TextFilterCallback;

  // --- Set by the creator right after construction.

  // The page's controller; the panel does not own it. Rows made without one get no keypad.
  [[nodiscard]] navigation::PageController* Controller() const { return controller_; }
  void SetController(navigation::PageController* controller) { controller_ = controller; }
  // Read-only presentation: rounded rows, taps open no keypad, the header button hidden.
  [[nodiscard]] bool IsReadOnly() const { return isReadOnly_; }
  void SetReadOnly(bool value) { isReadOnly_ = value; }
  // Run when the header button is tapped (panels with a header); may be empty.
  [[nodiscard]] const Action& Chosen() const { return chosen_; }
  void SetChosen(Action action) { chosen_ = std::move(action); }
  // Runs Chosen when it is set.
  void InvokeChosen() const;

  // --- Refresh.

  // Reads the controller's bound design source (nothing without a controller or a bound design).
  // The element's redraw request has the same signature, so this one member is both: it asks for
  // the redraw first, then reloads the rows.
  void Refresh() override;
  // Reads the source given; nothing for a null source.
  void Refresh(const std::shared_ptr<screens::DesignSource>& source) override;

  // --- Styles shared by every panel.

  // The current theme's default control style (services::NullReferenceError without a theme).
  [[nodiscard]] static framework::ControlStyle GetDefaultStyle();
  [[nodiscard]] static util::VisualStyle BorderedRowStyle();
  [[nodiscard]] static util::VisualStyle RoundedRowStyle();
  // The colour pair of headings and of a row's editing look.
  [[nodiscard]] static framework::StylePart HeadingColors(const framework::ControlStyle& style);
  // A row's entered style: the override when given, else rounded when the row or the panel is
  // read-only, else bordered; its editing style: the heading colours over an empty style.
  static void StyleRow(sketch::ResultRow& row, bool panelReadOnly, const std::optional<util::VisualStyle>& override);

  // "<localized text>: <value>" for a decorator; the value alone when the localized text is empty.
  [[nodiscard]] static std::string Decorate(const std::string& label, const std::string& value);

 protected:
  InputPanel() = default;

  // The refresh of the panel from one design source.
  virtual void RefreshFrom(screens::DesignSource& source) = 0;

  // A new row with the page's keypad presenter, ready for the panel's own settings.
  [[nodiscard]] std::shared_ptr<sketch::ResultRow> MakeRow() const;
  // A new heading showing the text, single-line.
  [[nodiscard]] static std::shared_ptr<framework::PeerControlC> MakeHeading(const std::string& text);

  // Connects the row: its commits go through a closure on the setter; its keypad argument runs the
  // controller's binding slot under the page's lock. Nothing for a null row.
  void BindRow(sketch::ResultRow* row, RowCommitClosure::RecordSetter setter);
  void BindRow(sketch::ResultRow* row, RowCommitClosure::HandlerSetter setter);
  // Connects the row to a commit handler of the panel (rows of a required input).
  void BindRow(sketch::ResultRow* row, std::function<void(const Value&)> handler);
  // Disconnects the row: its commit slot is the shared no-op, its keypad argument empty.
  static void UnbindRow(sketch::ResultRow* row);

  // The new edit state of an input row: the value (none when absent), the row's kind tag and the
  // lower limit 0 of the kind (inclusive, so the keypad refuses negative numbers); a panel with
  // other limits sets them on the state it gets.
  [[nodiscard]] static std::shared_ptr<sketch::ValueEditState> NewEditState(const sketch::ResultRow& row, const Value& value,
                                                                            numeric::QuantityKind kind);

  // Gives every heading the 12-point font and the heading colours one main-loop turn later (their
  // labels exist by then); nothing without a platform host. The panel is held weakly.
  void PostHeadingStyles(std::vector<std::shared_ptr<framework::PeerControlC>> headings);

  // The header-and-two-columns layout of the panels that show a chosen catalogue item: a header
  // group across both columns, then two column groups side by side; the header button (44 x 44)
  // sits on the top-right corner of the header control, which keeps that width free (its right
  // margin becomes 44).
  struct HeaderColumns {
    std::shared_ptr<PanelColumn> Header;
    std::shared_ptr<PanelColumn> First;
    std::shared_ptr<PanelColumn> Second;
    // The control inside Header the button sits on, and the button; either may be null.
    std::shared_ptr<framework::Element> HeaderControl;
    std::shared_ptr<framework::Element> HeaderButton;
    // How much lower the first column starts (the material panel's 22).
    double FirstColumnDrop = 0.0;
  };
  // Places the groups inside the panel's bounds; the button is hidden while read-only.
  void ArrangeHeaderAndColumns(const HeaderColumns& layout);
  // Header + the top and bottom padding + the taller column, every group measured at the full
  // width (a NaN column height makes the result NaN).
  [[nodiscard]] double MeasureHeaderAndColumns(const HeaderColumns& layout, double width) const;
  // The header button's tap runs InvokeChosen / runs nothing.
  void BindHeaderButton(framework::Element* button);
  static void UnbindHeaderButton(framework::Element* button);

  // The padding every panel takes (15 on each side); a panel's OnTreeChanged runs it first, then
  // styles its rows with StyleRow and posts its heading styles.
  void ApplyTheme();

 private:
  navigation::PageController* controller_ = nullptr;
  bool isReadOnly_ = false;
  Action chosen_;
};

}  // namespace ui::results
