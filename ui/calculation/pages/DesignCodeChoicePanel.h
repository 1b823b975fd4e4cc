// DesignCodeChoicePanel: lets the user pick the design code of a calculation from the three codes
// the application knows: a title over three rows (allowable stress, strength design, partial
// factors), each with the same title, name and badge the main screen's design code section shows
// for that code. A tap selects the row's code; a tap on the selected row clears the selection.
// Every change runs Changed and styles the rows again, so that only the selected row is
// highlighted.
//
// The panel shows a choice, it stores nothing: an owner that writes the chosen code into a design
// takes it through StoredCode, so a cleared selection never writes "no code" into the design.
//
// Main thread only; a detached panel ignores taps.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/screens/rows/TallRows.h"

namespace ui::calculation {

// One row of the panel: a value row that is as high as it is asked to be (the panel's rows are
// one row high, not the value row's usual two).
class DesignCodeChoice : public screens::TallValueControl {
 public:
  DesignCodeChoice() = default;
  [[nodiscard]] numeric::DoubleVector Measure() const override { return RequestedSize(); }
};

class DesignCodeChoicePanel : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  using ChangedCallback = std::function<void()>;

  // The rows are never wider than six rows.
  static constexpr double kMaximumRowWidth = 264.0;
  // The gap between the title and the rows, and between the rows.
  static constexpr double kSpacing = 1.0;
  static constexpr double kTitleHeight = 33.0;
  static constexpr double kChoiceHeight = 44.0;
  static constexpr double kChoiceCornerRadius = 5.0;

  DesignCodeChoicePanel() = default;

  // The code a design keeps after a choice: the selected one; without a selection the code the
  // design holds, and the allowable-stress code for a design that holds none.
  [[nodiscard]] static std::string StoredCode(const std::optional<std::string>& selected,
                                              const std::optional<std::string>& current);
  // The row width in a panel `width` wide with side margin s: width - 2s, at most 264 (a width
  // that is not a number stays so).
  [[nodiscard]] static double RowWidthFor(double width);
  // The side margin: a third of a row on the display's grid (15).
  [[nodiscard]] static double SideMargin();

  [[nodiscard]] const std::optional<std::string>& SelectedKey() const { return selectedKey_; }
  [[nodiscard]] const framework::ControlStyle& Style() const { return style_; }
  void SetStyle(const framework::ControlStyle& style) { style_ = style; }
  // Set by the owner before the panel is attached.
  [[nodiscard]] const ChangedCallback& Changed() const { return changed_; }
  void SetChanged(ChangedCallback callback) { changed_ = std::move(callback); }

  // Null before the build.
  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& Title() const { return title_; }
  [[nodiscard]] const std::shared_ptr<DesignCodeChoice>& AllowableStressChoice() const { return allowable_; }
  [[nodiscard]] const std::shared_ptr<DesignCodeChoice>& StrengthDesignChoice() const { return strength_; }
  [[nodiscard]] const std::shared_ptr<DesignCodeChoice>& PartialFactorChoice() const { return partial_; }

  // A key equal to the selected one clears the selection; then Changed and the rows restyled.
  void Select(std::optional<std::string_view> key);
  void SelectAllowableStress();
  void SelectStrengthDesign();
  void SelectPartialFactor();

  // Padding, the title and the three rows stacked 1 apart.
  [[nodiscard]] double MeasureHeight(double width) const override;

 protected:
  void BuildContent() override;
  void OnTreeChanged() override;
  void OnAttached() override;
  void OnDetached() override;
  void LayoutChildren() override;

 private:
  void StyleChoices();

  std::shared_ptr<framework::PeerControlC> title_;
  std::shared_ptr<DesignCodeChoice> allowable_;
  std::shared_ptr<DesignCodeChoice> strength_;
  std::shared_ptr<DesignCodeChoice> partial_;
  std::optional<std::string> selectedKey_;
  framework::ControlStyle style_;
  ChangedCallback changed_;
};

}  // namespace ui::calculation
