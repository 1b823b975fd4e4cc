// PropertyGroupPicker: the part of the display settings panel where the user chooses which groups
// of section properties are shown: a title line and a grid of square buttons, one per property
// group, the shown ones in the selected style. A tap adds its group to the shown set or removes
// it, never leaving the set empty; the new set is stored in the application's settings at once
// and told to the owner. A store that fails keeps the previous set and tells the owner's failure
// callback instead.
//
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/project/catalogue/SectionPropertyDefinitions.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"

namespace ui::screens {

class PropertyGroupPicker : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  using GroupSet = std::set<engine::project::PropertyGroup>;
  using SelectionCallback = std::function<void(const GroupSet& groups)>;
  using FailureCallback = std::function<void(const std::string& reason)>;

  // The usage event of a change of the shown set.
  static constexpr std::string_view kGroupsChangedEvent = "groups-chosen";
  static constexpr double kMargin = 15.0;
  static constexpr double kPitch = 44.0;
  static constexpr double kTitleHeight = 31.0;

  PropertyGroupPicker() = default;

  // The property groups in the table's order.
  [[nodiscard]] static const std::vector<engine::project::PropertyGroup>& AllGroups();
  // The shown set of the application's settings when it holds a group, else every group; always
  // a new set. services::NullReferenceError without an installed context.
  [[nodiscard]] static GroupSet ShownGroups();
  // floor((W - 30) / 44), at least 1.
  [[nodiscard]] static int Columns(double width);

  [[nodiscard]] const SelectionCallback& SelectionChanged() const { return selectionChanged_; }
  void SetSelectionChanged(SelectionCallback callback) { selectionChanged_ = std::move(callback); }
  [[nodiscard]] const FailureCallback& StoreFailed() const { return storeFailed_; }
  void SetStoreFailed(FailureCallback callback) { storeFailed_ = std::move(callback); }

  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& TitleText() const { return title_; }
  [[nodiscard]] const std::map<engine::project::PropertyGroup, std::shared_ptr<framework::LabeledControl>>& Buttons()
      const {
    return buttons_;
  }

  // The shown set with the group added or removed. A set that would be empty is refused: nothing
  // changes and the current set is returned. Otherwise the set is stored (the failure of the
  // store propagates, nothing changed) and then told to SelectionChanged.
  GroupSet Toggle(engine::project::PropertyGroup group);
  // Toggle, Refresh and one usage event for a change; a failed store runs StoreFailed instead.
  void OnButtonTapped(engine::project::PropertyGroup group);
  // Every button styled as shown or not.
  void Refresh() override;
  void ApplyStyle();

  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  // Title (15, 13, W - 30, 31); button i at (15 + 44 (i mod c), 44 + 44 (i div c), 43, 43).
  void LayoutChildren() override;
  // 15 + 44 + 44 ceil(n / c).
  [[nodiscard]] double MeasureHeight(double width) const override;
  [[nodiscard]] numeric::DoubleVector Measure() const override;

 private:
  std::shared_ptr<framework::PeerControlC> title_;
  std::map<engine::project::PropertyGroup, std::shared_ptr<framework::LabeledControl>> buttons_;
  SelectionCallback selectionChanged_;
  FailureCallback storeFailed_;
};

}  // namespace ui::screens
