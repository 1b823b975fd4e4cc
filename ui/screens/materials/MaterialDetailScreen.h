// MaterialDetailScreen: what is laid over the material selection when a row is tapped: a header
// whose back action closes it, the material's property panel and a rounded choose button along
// the bottom.
//
// A selected material shows its own catalogue values at once; the current member is then
// calculated with it off the main thread and the calculated values replace them when they come
// back. A newer selection wins: the outcome of an older one is never shown, even when it ends
// later. A calculation (or a presentation of its values) that fails keeps what the panel shows and
// tells the user through the platform host's message. Main thread only, except the calculation.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/framework/controls/PaddedStyledControl.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/screens/base/TitledScreen.h"
#include "ui/screens/materials/MaterialItems.h"
#include "ui/screens/materials/MaterialPropertyPanel.h"
#include "ui/screens/materials/MaterialRowBinder.h"
#include "ui/screens/materials/RowCalculations.h"

namespace ui::screens {

class MaterialDetailScreen : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  using CloseCallback = std::function<void()>;
  using ChooseCallback = std::function<void(const MaterialListItem& item)>;

  // The choose button: 53 high (a row and a fifth), 15 in from each side and above the bottom
  // inset, with half its height as corner radius.
  static constexpr double kButtonHeight = 53.0;
  static constexpr double kButtonMargin = 15.0;
  static constexpr double kButtonRadius = 26.5;
  // The panel's content starts this far below the header.
  static constexpr double kPanelTop = 44.0;

  // The calculations run on the runtime's pool and come back on its main loop.
  explicit MaterialDetailScreen(RowCalculations::Calculate calculate = &RowCalculations::RunOnCopy);

  [[nodiscard]] const std::shared_ptr<TitledScreen>& Header() const { return header_; }
  [[nodiscard]] const std::shared_ptr<MaterialPropertyPanel>& Panel() const { return panel_; }
  [[nodiscard]] const std::shared_ptr<framework::PaddedStyledControl>& ChooseButton() const { return chooseButton_; }

  // What the member is calculated with; the owner keeps it in step with its list's.
  [[nodiscard]] const CalculationSource& Source() const { return source_; }
  void SetSource(CalculationSource source) { source_ = std::move(source); }
  [[nodiscard]] const CloseCallback& CloseRequested() const { return closeRequested_; }
  void SetCloseRequested(CloseCallback callback) { closeRequested_ = std::move(callback); }
  [[nodiscard]] const ChooseCallback& ChooseRequested() const { return chooseRequested_; }
  void SetChooseRequested(ChooseCallback callback) { chooseRequested_ = std::move(callback); }
  // Inside another page: no bottom safe-area inset.
  [[nodiscard]] bool EmbeddedMode() const { return embeddedMode_; }
  void SetEmbeddedMode(bool embedded) { embeddedMode_ = embedded; }

  [[nodiscard]] const std::optional<MaterialListItem>& SelectedItem() const { return selectedItem_; }
  // The item whose calculated values the panel shows; none while it shows a material's own.
  [[nodiscard]] const std::optional<std::string>& CalculatedKey() const { return calculatedKey_; }
  // Calculations handed out and not yet back (0 or 1 running, the newest waiting).
  [[nodiscard]] const RowCalculations& Calculations() const { return calculations_; }

  // Remembers the item, shows its own values and calculates it.
  void Select(const MaterialListItem& item);
  // Calculates the item selected last again (after the design changed); nothing without one.
  void Recalculate();
  void RequestClose();
  void RequestChoose();

  // The texts of the screen.
  static constexpr std::string_view kCaptionKey = "ScreenText.MaterialDetail";
  static constexpr std::string_view kChooseKey = "ScreenText.3";
  static constexpr std::string_view kFailedTitleKey = "MessageText.MaterialCalculationTitle";
  static constexpr std::string_view kFailedKey = "MessageText.MaterialCalculation";

  // The model and resolved strengths a material brings by itself: its moduli and unit weight, its
  // own strengths or those of its thinnest band, its shear yield strength and its stated bending
  // stresses.
  [[nodiscard]] static engine::analysis::ScreenRun OwnValues(const engine::codes::MaterialRecord& material);

  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void OnTreeChanged() override;
  void LayoutChildren() override;
  // The choose button in the current application theme's entry style, rounded.
  void ApplyStyle();

 private:
  void Calculate(const MaterialListItem& item);
  void Show(const RowCalculation& item, const RowOutcome& outcome);
  void ShowFailure(const std::exception_ptr& failure) const;
  void ShowTitle(const MaterialListItem& item);

  std::shared_ptr<TitledScreen> header_;
  std::shared_ptr<MaterialPropertyPanel> panel_;
  std::shared_ptr<framework::PaddedStyledControl> chooseButton_;
  CalculationSource source_;
  CloseCallback closeRequested_;
  ChooseCallback chooseRequested_;
  std::optional<MaterialListItem> selectedItem_;
  std::optional<std::string> calculatedKey_;
  bool embeddedMode_ = false;
  // The detail's own generation: every selection starts a new one, so only the newest outcome
  // reaches the panel.
  std::shared_ptr<RowGeneration> generation_ = std::make_shared<RowGeneration>();
  RowCalculations calculations_;
};

}  // namespace ui::screens
