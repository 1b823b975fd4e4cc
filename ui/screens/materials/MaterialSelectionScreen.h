// MaterialSelectionScreen: the screen on which the user picks the member's material: a header with
// a search field in its bottom band, three category tabs (steel; timber and aluminium; every other
// kind), the material list (each row calculated with its material) and, over them, the detail of
// the tapped material with its choose button, which hands the material to the owner.
//
// Searching: each keystroke asks for a filter without hurry and a tab asks for one at once; the
// requests pass through a queue that keeps only the newest one and runs it 400 ms after the first
// request of a burst, so a burst of typing filters once, with its last text. Every request carries
// its own text and category. The list is filtered on the main thread, wherever the queue's flush
// runs.
//
// A base class: derived screens call its steps first. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/core/WorkQueue.h"
#include "services/store/DocumentKey.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/screens/base/TitledScreen.h"
#include "ui/screens/materials/MaterialDetailScreen.h"
#include "ui/screens/materials/MaterialListControl.h"
#include "ui/screens/materials/MaterialPageArgument.h"

namespace ui::screens {

class MaterialSelectionScreen : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  using ItemChosenCallback = std::function<void(const MaterialListItem& item)>;

  // The measures: tabs 33 high with a padding of a third of a third of a row, 5; the search field
  // a row high, 49 from the header's left edge and 4 above its bottom.
  static constexpr double kTabHeight = 33.0;
  static constexpr double kTabPadding = 5.0;
  static constexpr double kStep = 49.0;
  static constexpr double kControlSize = 44.0;
  static constexpr double kSearchLift = 4.0;
  static constexpr int kTabCount = 3;
  // A filter runs this long after the first request of a burst.
  static constexpr int kFilterDelayMs = 400;
  static constexpr std::string_view kQueueName = "material-filter";

  // The texts of the screen (entries of the application's text registry).
  static constexpr std::string_view kEmbeddedCaptionKey = "ScreenText.MaterialSelection";
  static constexpr std::string_view kSearchPlaceholderKey = "ScreenText.2";
  static constexpr std::array<std::string_view, kTabCount> kTabKeys{"MaterialFamily.7", "MaterialFamily.11",
                                                                    "MaterialFamily.25"};

  // The theme's default control style and the filter queue; the list's and the detail's
  // calculations run with `calculate`. services::NullReferenceError without a current theme.
  explicit MaterialSelectionScreen(RowCalculations::Calculate calculate = &RowCalculations::RunOnCopy);
  ~MaterialSelectionScreen() override;

  // --- Set by the owner ---
  [[nodiscard]] const MaterialPageArgument& Selection() const { return selection_; }
  void SetSelection(MaterialPageArgument selection) { selection_ = std::move(selection); }
  [[nodiscard]] const services::DocumentKey& Options() const { return options_; }
  void SetOptions(services::DocumentKey options) { options_ = std::move(options); }
  // What the rows and the detail are calculated with; handed to both (built or not).
  [[nodiscard]] const CalculationSource& Source() const { return source_; }
  void SetSource(CalculationSource source);
  [[nodiscard]] const ItemChosenCallback& ItemChosen() const { return itemChosen_; }
  void SetItemChosen(ItemChosenCallback callback) { itemChosen_ = std::move(callback); }
  [[nodiscard]] const framework::ControlStyle& Style() const { return style_; }
  void SetStyle(framework::ControlStyle style) { style_ = std::move(style); }
  // Before the children are built: no safe-area insets, a header caption, no trailing button.
  [[nodiscard]] bool EmbeddedMode() const { return embeddedMode_; }
  void SetEmbeddedMode(bool embedded) { embeddedMode_ = embedded; }
  [[nodiscard]] bool NoTrailingButton() const { return noTrailingButton_; }
  void SetNoTrailingButton(bool value) { noTrailingButton_ = value; }

  // --- Read ---
  [[nodiscard]] const std::shared_ptr<TitledScreen>& Header() const { return header_; }
  [[nodiscard]] const std::shared_ptr<framework::PeerControlD>& SearchField() const { return searchField_; }
  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& Tab(int index) const {
    return tabs_.at(static_cast<std::size_t>(index));
  }
  [[nodiscard]] const std::shared_ptr<MaterialListControl>& List() const { return list_; }
  [[nodiscard]] const std::shared_ptr<MaterialDetailScreen>& Detail() const { return detail_; }
  [[nodiscard]] const std::optional<std::string>& SearchText() const { return searchText_; }
  [[nodiscard]] int Category() const { return category_; }
  [[nodiscard]] bool DetailShown() const { return detailShown_; }
  [[nodiscard]] const std::shared_ptr<services::WorkQueue>& FilterQueue() const { return filterQueue_; }
  // Whether the header's trailing button is shown: neither embedded nor kept off.
  [[nodiscard]] virtual bool ShowsTrailingButton() const;

  // The platform's safe-area insets; all 0 when embedded.
  [[nodiscard]] framework::SafeInsets Insets() const;
  // The header's height: the top inset and the header row with its margin.
  [[nodiscard]] static double HeaderHeight() { return TitledScreen::ContentTop().Y(); }

  // --- Life cycle ---
  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  virtual void AttachHandlers();
  virtual void DetachHandlers();
  // The tabs (the current category's selected), the header and the detail's background.
  virtual void ApplyStyle();
  void OnTreeChanged() override;
  void LayoutChildren() override;
  void LayoutDetail();

  // --- Actions (public so that the harness and derived screens can drive them) ---
  void SetSearchText(std::optional<std::string> text);
  void SelectCategory(int category);
  void SelectCategoryAndFilter(int category);
  // Posts a filter with the text and category of now; run now asks for it at once when the queue
  // is idle.
  void RequestFilter(bool runNow);
  // The category of the selected material, a filter at once, and the list scrolled to it.
  void SyncToSelection();
  // The marked material, then the detail calculated again.
  void SetSelectionKey(const std::optional<std::string>& key);
  void OnRowSelected(const MaterialListItem& item);
  void ShowDetailAnimated();
  void ShowDetail();
  void HideDetail();
  void ChooseItem(const MaterialListItem& item);

 protected:
  // The queue's filter, on the main thread: the list keeps the category's items that hold every
  // search word.
  virtual void ApplyFilter(int category, const std::optional<std::string>& text);

 private:
  RowCalculations::Calculate calculate_;
  MaterialPageArgument selection_;
  services::DocumentKey options_;
  CalculationSource source_;
  ItemChosenCallback itemChosen_;
  framework::ControlStyle style_;
  std::optional<std::string> searchText_;
  std::shared_ptr<services::WorkQueue> filterQueue_;
  std::shared_ptr<TitledScreen> header_;
  std::shared_ptr<framework::PeerControlD> searchField_;
  std::array<std::shared_ptr<framework::LabeledControl>, kTabCount> tabs_{};
  std::shared_ptr<MaterialListControl> list_;
  std::shared_ptr<MaterialDetailScreen> detail_;
  bool embeddedMode_ = false;
  bool noTrailingButton_ = false;
  bool detailShown_ = false;
  int category_ = 0;
};

}  // namespace ui::screens
