// SectionBrowserScreen: the screen on which the user looks through the section catalogue, one
// shape family at a time: a row of family buttons (each with the count of sections matching the
// search, dimmed when none does), a search field in the header row, six sort buttons and the list
// of sections. On a wide platform (web or embedded) at least 768 points wide the list takes the
// left half and the right half is left to the detail panel of a derived screen.
//
// Life cycle: construction, the attach step (build), AttachHandlers, ApplyTheme, Layout whenever
// the bounds change, Refresh each time the screen is shown, DetachHandlers when it goes away.
// Typing saves the settings at once and applies the search 400 ms after the last keystroke, on the
// main loop. Main thread only.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/FontSpec.h"
#include "platform/runtime/MainLoop.h"
#include "ui/framework/controls/ChildListControl.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/controls/ToolButton.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/screens/base/TitledScreen.h"
#include "ui/screens/catalogue/SectionBrowserSettings.h"
#include "ui/screens/catalogue/SectionListView.h"

namespace ui::screens {

class FamilyFigureButton;

class SectionBrowserScreen : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  using SectionChosenCallback = std::function<void(SectionBrowserScreen& screen, const SectionItem& section)>;
  using SecondaryCallback = std::function<void(const std::any& value)>;
  using Button = framework::ToolButton;

  // Margins and gaps: a third of the third of a row, 5.
  static constexpr double kMargin = 5.0;
  static constexpr double kGap = 5.0;
  static constexpr double kControlSize = 44.0;
  static constexpr double kStep = 49.0;
  // The narrowest content of the wide layout.
  static constexpr double kWideWidth = 768.0;
  // The search is applied this long after the last keystroke.
  static constexpr int kSearchDelayMs = 400;
  // The fixed sort keys: height and width.
  static constexpr std::int32_t kSortKeyA = 15;
  static constexpr std::int32_t kSortKeyB = 18;
  // The fixed captions.
  static constexpr std::string_view kDefaultOrderCaption = "Name";
  static constexpr std::string_view kSortACaption = "Height";
  static constexpr std::string_view kSortBCaption = "Width";
  static constexpr std::string_view kChooserCaption = "\xE2\x80\xA6";     // …
  static constexpr std::string_view kAscendingText = "\xE2\x86\x91";      // ↑
  static constexpr std::string_view kDescendingText = "\xE2\x86\x93";     // ↓
  static constexpr std::string_view kEmbeddedLeftCaption = "Close";
  static constexpr std::string_view kSearchPlaceholder = "Search sections";

  // The families of the published family catalogue, the two choosable sort properties (weight per
  // length, second moment about x), the theme's default style and a new, empty state.
  // services::NullReferenceError without a current theme.
  SectionBrowserScreen();
  ~SectionBrowserScreen() override;

  // --- Set by the creator ---
  [[nodiscard]] const framework::ControlStyle& Style() const { return style_; }
  void SetStyle(framework::ControlStyle style) { style_ = std::move(style); }
  [[nodiscard]] const std::shared_ptr<SectionBrowserState>& State() const { return state_; }
  void SetState(std::shared_ptr<SectionBrowserState> state);
  [[nodiscard]] const geometry::FontSpec& RowFont() const { return rowFont_; }
  void SetRowFont(geometry::FontSpec font) { rowFont_ = std::move(font); }
  [[nodiscard]] bool Embedded() const { return embedded_; }
  void SetEmbedded(bool embedded) { embedded_ = embedded; }
  [[nodiscard]] bool HideRightButtonA() const { return hideRightButtonA_; }
  void SetHideRightButtonA(bool hide) { hideRightButtonA_ = hide; }
  [[nodiscard]] bool HideRightButtonB() const { return hideRightButtonB_; }
  void SetHideRightButtonB(bool hide) { hideRightButtonB_ = hide; }
  [[nodiscard]] const SectionChosenCallback& SectionChosen() const { return sectionChosen_; }
  void SetSectionChosen(SectionChosenCallback callback) { sectionChosen_ = std::move(callback); }
  [[nodiscard]] const SecondaryCallback& SecondaryAction() const { return secondaryAction_; }
  void SetSecondaryAction(SecondaryCallback action) { secondaryAction_ = std::move(action); }
  // How much of its capacity a section would use; forwarded to the list (built or not).
  [[nodiscard]] SectionListView::UtilisationProviderCallback UtilisationProvider() const;
  void SetUtilisationProvider(SectionListView::UtilisationProviderCallback provider);

  // --- Read ---
  [[nodiscard]] const std::vector<std::string>& Families() const { return families_; }
  [[nodiscard]] const std::vector<std::pair<std::int32_t, std::string>>& SortProperties() const {
    return sortProperties_;
  }
  [[nodiscard]] const SectionBrowserSettings& AppliedSettings() const { return appliedSettings_; }
  [[nodiscard]] bool WideLayout() const { return wideLayout_; }
  [[nodiscard]] const std::shared_ptr<TitledScreen>& Header() const { return header_; }
  [[nodiscard]] const std::shared_ptr<framework::PeerControlD>& SearchField() const { return searchField_; }
  [[nodiscard]] const std::shared_ptr<framework::ChildListControl>& FamilyRow() const { return familyRow_; }
  [[nodiscard]] const std::shared_ptr<SectionListView>& List() const { return list_; }
  [[nodiscard]] const std::vector<std::pair<std::string, std::shared_ptr<FamilyFigureButton>>>& FamilyButtons() const {
    return familyButtons_;
  }
  [[nodiscard]] const std::shared_ptr<Button>& DirectionButton() const { return directionButton_; }
  [[nodiscard]] const std::shared_ptr<Button>& DefaultOrderButton() const { return defaultOrderButton_; }
  [[nodiscard]] const std::shared_ptr<Button>& SortAButton() const { return sortAButton_; }
  [[nodiscard]] const std::shared_ptr<Button>& SortBButton() const { return sortBButton_; }
  [[nodiscard]] const std::shared_ptr<Button>& ChosenPropertyButton() const { return chosenPropertyButton_; }
  [[nodiscard]] const std::shared_ptr<Button>& ChooserButton() const { return chooserButton_; }
  // How often the badges and the list were computed by a search (for the debounce's callers).
  [[nodiscard]] int SearchApplications() const { return searchApplications_; }

  // In wide layout the right half of the box (less the gap), else the box.
  [[nodiscard]] geometry::Box2D DetailArea(const geometry::Box2D& box) const;
  // The platform's safe-area insets (top, bottom, left, right); all 0 when embedded.
  [[nodiscard]] std::array<double, 4> SafeInsets() const;
  // The header's measured height: the top inset and the header row with its margin.
  [[nodiscard]] static double HeaderHeight();

  // --- Life cycle ---
  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  virtual void AttachHandlers();
  virtual void DetachHandlers();
  // The row font to the list, then the buttons' captions and looks.
  virtual void ApplyTheme();
  void OnTreeChanged() override;
  void LayoutChildren() override;
  // Run each time the screen is shown: the stored search text back into the field, the badges,
  // the list and the buttons from the stored settings.
  virtual void Refresh();
  // The state's selected section: its family shown, the list scrolled to it.
  void RevealSelected();
  void RaiseSectionChosen(const SectionItem& section);
  // Ends editing of the search field (hides the keyboard).
  void EndSearchEditing();

  // --- Handlers (public so that the harness and derived screens can drive them) ---
  void OnSearchTextChanged(const std::string& text);
  void OnFamilyChosen(std::int32_t index);
  void OnSectionChosen(const SectionItem& section);
  void OnSecondaryAction(const std::any& value);
  // The debounce's flush: when the stored search text (normalised as the catalogue search does)
  // differs from the applied one, the badges and the list again, scrolled to the top.
  void ApplySearch();
  void RestoreSearchText();
  void ToggleDirection();
  void SelectSortKey(PropertyKey key);
  void ChooseProperty(std::int32_t key);
  void ShowPropertyChooser();

  [[nodiscard]] std::string PropertyName(PropertyKey key) const;
  [[nodiscard]] static std::string_view DirectionText(bool descending);

 protected:
  void RefreshList(bool scrollToTop);
  void UpdateBadges();
  void RefreshButtons();
  void StoreSettings(SectionBrowserSettings settings);

 private:
  void SaveAndRefresh();
  static void CloseContent();

  std::vector<std::string> families_;
  std::vector<std::pair<std::int32_t, std::string>> sortProperties_;
  framework::ControlStyle style_;
  std::shared_ptr<SectionBrowserState> state_;
  std::shared_ptr<TitledScreen> header_;
  std::shared_ptr<Button> directionButton_;
  std::shared_ptr<Button> defaultOrderButton_;
  std::shared_ptr<Button> sortAButton_;
  std::shared_ptr<Button> sortBButton_;
  std::shared_ptr<Button> chosenPropertyButton_;
  std::shared_ptr<Button> chooserButton_;
  std::shared_ptr<framework::ChildListControl> familyRow_;
  std::shared_ptr<SectionListView> list_;
  std::vector<std::pair<std::string, std::shared_ptr<FamilyFigureButton>>> familyButtons_;
  std::shared_ptr<framework::PeerControlD> searchField_;
  SectionChosenCallback sectionChosen_;
  SecondaryCallback secondaryAction_;
  platform::MainTimer searchTimer_;
  SectionBrowserSettings appliedSettings_;
  geometry::FontSpec rowFont_;
  SectionListView::UtilisationProviderCallback provider_;
  bool wideLayout_ = false;
  bool embedded_ = false;
  bool hideRightButtonA_ = false;
  bool hideRightButtonB_ = false;
  int searchApplications_ = 0;
};

}  // namespace ui::screens
