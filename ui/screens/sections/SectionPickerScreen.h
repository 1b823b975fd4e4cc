// SectionPickerScreen: the section browser as the page on which the member's cross-section is
// chosen. Every listed section shows the utilisation the current design would have with it; a
// tapped section opens its properties over the list, from whose footer the user takes it in the
// orientation shown; the shape button at the lower right opens the panel of parametric shapes.
//
// The rows' outcomes are calculated on the list's workers (the provider must be safe there): they
// read only a snapshot of the design taken on the main thread, and each section's outcome is kept
// for the design's revision, so scrolling back calculates nothing again. Everything else runs on
// the main thread.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "services/core/LockedSection.h"
#include "services/store/DocumentKey.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/screens/sections/SectionBrowserScreen.h"
#include "ui/screens/sections/SectionPropertiesScreen.h"
#include "ui/screens/sections/ShapeEditorPanel.h"
#include "ui/screens/services/UnitContext.h"

namespace engine::records {
struct DesignInput;
struct NavigationState;
}  // namespace engine::records

namespace ui::screens {

// What the trailing header button opens a page for: the design's source and its section's
// catalogue reference, the screen's context, and what the platform host hands the opened page.
struct SectionTrailingArgument {
  std::any Source;
  std::optional<std::string> Reference;
  std::shared_ptr<services::LockedSection> Context;
  std::function<std::any()> Target;
};

class SectionPickerScreen : public SectionBrowserScreen {
 public:
  using ChosenCallback = std::function<void(const SectionItem& subject, std::int32_t angle)>;

  // Used for every calculation input that no page controller supplies.
  struct Fallback {
    std::any Source;
    std::shared_ptr<const engine::records::DesignInput> Subject;
    std::shared_ptr<const engine::records::NavigationState> Selection;
  };

  static constexpr double kShapeButtonSize = 66.0;
  static constexpr double kShapeButtonMargin = 15.0;
  static constexpr double kShapeButtonLift = 88.0;
  static constexpr std::string_view kShapeButtonText = "Shape";
  static constexpr std::string_view kOutcomeSource = "section picker";
  static constexpr std::string_view kOutcomeDetail = "row calculation";

  SectionPickerScreen();

  // --- Set by the page ---
  [[nodiscard]] const services::DocumentKey& Options() const { return options_; }
  void SetOptions(services::DocumentKey options) { options_ = std::move(options); }
  [[nodiscard]] const std::shared_ptr<services::LockedSection>& Context() const { return context_; }
  void SetContext(std::shared_ptr<services::LockedSection> context) { context_ = std::move(context); }
  [[nodiscard]] const Fallback& Inputs() const { return fallback_; }
  // The inputs the rows are calculated with; the outcomes of an older design are dropped.
  void SetFallback(Fallback fallback);
  [[nodiscard]] bool ModelOnly() const { return modelOnly_; }
  void SetModelOnly(bool modelOnly);
  [[nodiscard]] const ChosenCallback& SectionChosen() const { return chosen_; }
  void SetSectionChosen(ChosenCallback callback) { chosen_ = std::move(callback); }
  [[nodiscard]] const geometry::ColorRgba& GroupHeaderColour() const { return groupHeaderColour_; }
  void SetGroupHeaderColour(const geometry::ColorRgba& colour) { groupHeaderColour_ = colour; }
  [[nodiscard]] const std::optional<UnitContext>& Units() const { return units_; }
  // Stored, given to the list, and the properties shown again in it (their angle kept).
  void SetUnitContext(const UnitContext& units);

  // --- Read ---
  [[nodiscard]] const std::shared_ptr<ShapeEditorPanel>& EditorPanel() const { return editorPanel_; }
  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& ShapeButton() const { return shapeButton_; }
  [[nodiscard]] const std::shared_ptr<SectionPropertiesScreen>& Properties() const { return properties_; }
  [[nodiscard]] bool DetailShown() const { return detailShown_; }
  [[nodiscard]] bool PanelShown() const { return panelShown_; }
  // How many row outcomes were calculated (cached ones are not counted).
  [[nodiscard]] int Calculations() const;

  // The utilisation of the design with the section: none for an absent or empty design or a
  // failing calculation (which is reported); calculated once per section and design revision.
  // Safe on any thread.
  [[nodiscard]] SectionUtilisation RowOutcome(const SectionItem& section);

  void ShowProperties();
  void HideProperties();
  void ShowPanel();
  void HidePanel();
  void ShowPanelAnimated();
  // The section becomes the properties' subject, shown upright (the design's own section at its
  // stored angle), and the properties slide in.
  void ShowSection(const SectionItem& section);
  // The shape editor starts from the design's section kind; the shape key's kind is picked.
  void ShowShapeKey(const std::optional<std::string>& shapeKey, const std::optional<std::string>& sectionKey);
  // The browser's settings loaded again.
  void ReloadList();
  // The list, then the shape editor.
  void RefreshLists();
  // A shown panel is laid out again on a later turn of the main loop.
  void RefreshPanelState();
  // The properties' subject and its figure's angle (reduced) to SectionChosen.
  void ChooseSection();
  void OnTrailingButton();

  void BuildContent() override;
  void AttachHandlers() override;
  void DetachHandlers() override;
  // The secondary background of the current style, then the overlays' and the button's looks.
  void ApplyTheme() override;
  void LayoutChildren() override;
  void LayoutProperties();
  void LayoutPanel();
  // The content box less the side insets: where the overlays lie.
  [[nodiscard]] geometry::Box2D InsetContent() const;

 private:
  struct OutcomeState;
  static void SetShown(bool shown, framework::Element& element, const geometry::Box2D& box);

  services::DocumentKey options_;
  std::shared_ptr<services::LockedSection> context_;
  Fallback fallback_;
  std::shared_ptr<ShapeEditorPanel> editorPanel_;
  std::shared_ptr<framework::LabeledControl> shapeButton_;
  std::shared_ptr<SectionPropertiesScreen> properties_;
  ChosenCallback chosen_;
  std::optional<UnitContext> units_;
  geometry::ColorRgba groupHeaderColour_;
  std::shared_ptr<OutcomeState> outcomes_;
  bool modelOnly_ = false;
  bool panelShown_ = false;
  bool detailShown_ = false;
};

}  // namespace ui::screens
