// UnitsSection: the part of the display settings panel where the user picks, for each quantity
// kind tag offered at launch, the unit its values are shown and entered in: a title, then per tag
// a header with the tag's name and a row of unit buttons, one per unit the unit catalogue lists
// for the tag's quantity kind. The chosen unit's button is marked; a tap makes its unit the
// choice at once, in Preferences, reports one usage event and tells the owner.
//
// Consecutive tags of the same quantity kind form one block (the later group joins the earlier
// one without the gap between groups). The first tag never continues anything, whatever its kind.
//
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "numeric/UnitKey.h"
#include "numeric/UnitPreferences.h"
#include "services/usage/UsageTracker.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/theme/ControlStyle.h"

namespace ui::screens {

// One tag's group: its header, its unit buttons (none when the catalogue lists no unit for its
// kind) and whether it joins the group before it.
struct UnitGroup {
  std::string Tag;
  std::shared_ptr<framework::PeerControlC> Header;
  std::vector<std::shared_ptr<framework::LabeledControl>> Buttons;
  bool ContinuesPrevious = false;
};

class UnitsSection : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  using PreferencesCallback = std::function<void(const numeric::UnitPreferences& preferences)>;

  static constexpr double kRowHeight = 44.0;
  static constexpr double kHeaderHeight = 22.0;
  static constexpr double kGroupGap = 26.4;
  static constexpr double kButtonHeight = 44.0;

  UnitsSection() = default;

  [[nodiscard]] const std::optional<numeric::UnitPreferences>& Preferences() const { return preferences_; }
  void SetPreferences(std::optional<numeric::UnitPreferences> preferences) { preferences_ = std::move(preferences); }
  [[nodiscard]] const PreferencesCallback& PreferencesChanged() const { return preferencesChanged_; }
  void SetPreferencesChanged(PreferencesCallback callback) { preferencesChanged_ = std::move(callback); }
  [[nodiscard]] const framework::ControlStyle& Style() const { return style_; }
  void SetStyle(const framework::ControlStyle& style) { style_ = style; }

  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& TitleText() const { return titleText_; }
  [[nodiscard]] const std::vector<UnitGroup>& Groups() const { return groups_; }
  // The group of the tag; null when the section has none.
  [[nodiscard]] const UnitGroup* GroupOf(std::string_view tag) const;
  // The (tag, unit) of a unit button; null for any other element.
  [[nodiscard]] const std::pair<std::string, numeric::UnitKey>* UnitOf(const framework::Element& button) const;

  // 66 for a group that continues the one before, else 92.4 (header, buttons and the gap).
  [[nodiscard]] static double GroupHeight(const UnitGroup& group);

  // Title and group headers in their colours and fonts; every button marked as Preferences
  // chooses. services::NullReferenceError without Preferences.
  void ApplyStyle();
  // The tapped button's unit becomes its tag's choice (also when it already was): the tag's
  // marked buttons unmarked, the sender marked, Preferences written, one usage event, then
  // PreferencesChanged. services::InvalidCastError for an element that is no unit button of the
  // section (nothing changes); services::NullReferenceError without Preferences.
  void OnUnitTapped(framework::Element& sender);

  // The title, then per tag of the published kind tag list its header and buttons.
  // services::NullReferenceError while no kind tag list is published.
  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  // The base refresh, then ApplyStyle on a later turn of the main loop.
  void Refresh() override;
  // Title (m, 0, W - 2m, 44); per group its header (m, y, W - 2m, 22) and its buttons of width
  // min(44, (W - 2m) / n), drawn 1 narrower, then 44 + 26.4 down; a continuing group starts
  // 26.4 higher. m is the theme's third of a row (15).
  void LayoutChildren() override;
  // (0, 44 + the group heights).
  [[nodiscard]] numeric::DoubleVector Measure() const override;

 private:
  void Mark(framework::LabeledControl& button, bool selected);

  std::optional<numeric::UnitPreferences> preferences_;
  std::map<std::string, std::vector<std::shared_ptr<framework::LabeledControl>>> buttonsByTag_;
  std::shared_ptr<framework::PeerControlC> titleText_;
  std::vector<UnitGroup> groups_;
  std::map<const framework::Element*, std::pair<std::string, numeric::UnitKey>> buttonUnits_;
  PreferencesCallback preferencesChanged_;
  framework::ControlStyle style_;
};

}  // namespace ui::screens
