// The display settings screen: a titled header over DisplaySettingsPanel, the vertically scrolling
// panel that stacks the settings sections 15 apart: a message line (shown only while there is a
// message), the property group picker, the number format section, the flag section, the units
// section and, on the application's own settings only, the about section.
//
// The owner makes the screen, sets its title, route flags and key, lets the framework build, style
// and lay it out, then loads the panel (Load) and wires the sections' change callbacks. The
// sections change their own values; the owner stores them. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/records/DesignSettingsBlock.h"
#include "numeric/UnitPreferences.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/controls/ScrollControls.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/screens/base/TitledScreen.h"
#include "ui/screens/settings/AboutSection.h"
#include "ui/screens/settings/FlagSection.h"
#include "ui/screens/settings/NumberFormatSection.h"
#include "ui/screens/settings/PropertyGroupPicker.h"
#include "ui/screens/settings/UnitsSection.h"

namespace ui::screens {

// What the panel shows: the unit choices, the number format and its digits, the flag.
struct DisplayValues {
  numeric::UnitPreferences Units;
  std::string Format;
  std::int32_t Digits = NumberFormatSection::kDefaultDigits;
  bool Flag = false;

  // The settings' values: preferences over their unit map (a new empty one when they hold none),
  // their text (empty when none), their count (3 when absent: no count outside 3 to 8 is ever
  // made up here) and their flag (off when absent).
  [[nodiscard]] static DisplayValues Of(const engine::records::DesignSettingsBlock& settings);
};

class DisplaySettingsPanel : public framework::PeerControlG {
 public:
  // Between the stacked sections: the theme's third of a row.
  static constexpr double kGap = 15.0;

  DisplaySettingsPanel() = default;

  [[nodiscard]] const framework::ControlStyle& Style() const { return style_; }
  void SetStyle(const framework::ControlStyle& style) { style_ = style; }
  [[nodiscard]] bool Embedded() const { return embedded_; }
  void SetEmbedded(bool value) { embedded_ = value; }
  [[nodiscard]] bool ShowOptionalSection() const { return showOptionalSection_; }
  void SetShowOptionalSection(bool value) { showOptionalSection_ = value; }

  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& MessageText() const { return messageText_; }
  [[nodiscard]] const std::shared_ptr<PropertyGroupPicker>& GroupPicker() const { return groupPicker_; }
  [[nodiscard]] const std::shared_ptr<NumberFormatSection>& NumberFormat() const { return numberFormat_; }
  [[nodiscard]] const std::shared_ptr<FlagSection>& Flag() const { return flag_; }
  [[nodiscard]] const std::shared_ptr<UnitsSection>& Units() const { return units_; }
  [[nodiscard]] const std::shared_ptr<AboutSection>& About() const { return about_; }

  // LoadValues with the settings' values (DisplayValues::Of).
  static void Load(DisplaySettingsPanel& panel, const engine::records::DesignSettingsBlock& settings);
  // Hands the values to the sections; nothing is redrawn here. services::NullReferenceError
  // before the sections are built.
  void LoadValues(const DisplayValues& values);
  // The values the sections hold now. services::NullReferenceError before they are built.
  [[nodiscard]] DisplayValues CurrentValues() const;
  // Restyles the units, number format and flag sections to their values.
  void RefreshSections();
  // Shows the message above the sections (none hides the line) and lays the panel out again.
  void ShowMessage(std::optional<std::string> message);
  [[nodiscard]] const std::optional<std::string>& Message() const { return message_; }
  // Whether the sections are shown; without them the panel shows only its message.
  [[nodiscard]] bool SectionsShown() const { return sectionsShown_; }
  void SetSectionsShown(bool shown);

  // The style into every section that keeps one, then their own styling.
  void ApplyStyle();

  void BuildContent() override;
  void OnAttached() override;
  // The visible sections stacked from the top at the panel's width, 15 apart; the content size
  // is where the stack ends plus the top and bottom padding.
  void LayoutChildren() override;
  // The scroll view's layout pass: LayoutChildren.
  void OnLayout() override { LayoutChildren(); }

 private:
  framework::ControlStyle style_;
  bool embedded_ = false;
  bool showOptionalSection_ = false;
  bool sectionsShown_ = true;
  std::optional<std::string> message_;
  std::shared_ptr<framework::PeerControlC> messageText_;
  std::shared_ptr<PropertyGroupPicker> groupPicker_;
  std::shared_ptr<NumberFormatSection> numberFormat_;
  std::shared_ptr<FlagSection> flag_;
  std::shared_ptr<UnitsSection> units_;
  std::shared_ptr<AboutSection> about_;
};

class DisplaySettingsScreen : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  using Action = std::function<void()>;

  DisplaySettingsScreen() = default;

  [[nodiscard]] const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  [[nodiscard]] bool ShowOptionalSection() const { return showOptionalSection_; }
  void SetShowOptionalSection(bool value) { showOptionalSection_ = value; }
  // Inside another page: no safe-area insets, and the header's left button shows the screen's
  // caption.
  [[nodiscard]] bool Embedded() const { return embedded_; }
  void SetEmbedded(bool value) { embedded_ = value; }

  [[nodiscard]] const std::shared_ptr<TitledScreen>& Header() const { return header_; }
  [[nodiscard]] const std::shared_ptr<DisplaySettingsPanel>& Panel() const { return panel_; }
  // Run when the header's left button is tapped.
  void SetHeaderAction(Action action);

  // The header row's height below the platform's top inset.
  [[nodiscard]] static double HeaderHeight();

  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  // A change of the interface style restyles the header and every section.
  void OnTreeChanged() override;
  // The header across the top, the panel below it, both inside the left and right insets; the
  // panel's bottom padding keeps its content above the bottom inset.
  void LayoutChildren() override;

 private:
  std::string title_;
  bool showOptionalSection_ = false;
  bool embedded_ = false;
  Action headerAction_;
  std::shared_ptr<TitledScreen> header_;
  std::shared_ptr<DisplaySettingsPanel> panel_;
};

}  // namespace ui::screens
