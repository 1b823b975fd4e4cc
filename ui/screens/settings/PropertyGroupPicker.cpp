/*
 * Draws the grid of property group buttons and turns taps into changes of the stored settings. The
 * picker keeps no shown set of its own: ShownGroups reads it from the settings record on each
 * call, so styling follows what is stored. BuildContent creates the buttons and OnAttached
 * connects them; a tap then runs OnButtonTapped, which calls Toggle to store and announce the new
 * set and Refresh to restyle the buttons. LayoutChildren and MeasureHeight both take their column
 * count from Columns, which keeps the height in step with the grid.
 */
#include "ui/screens/settings/PropertyGroupPicker.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "services/usage/UsageTracker.h"
#include "ui/framework/theme/Theme.h"
#include "ui/screens/settings/ApplicationSettings.h"
#include "ui/screens/settings/ChoiceStyle.h"
#include "ui/screens/settings/SettingsTexts.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::screens {

namespace {

using engine::project::PropertyGroup;

std::string_view GroupKey(PropertyGroup group) {
  switch (group) {
    case PropertyGroup::Texts:
      return "PropertyGroup.Texts";
    case PropertyGroup::Dimensions:
      return "PropertyGroup.Dimensions";
    case PropertyGroup::FurtherDimensions:
      return "PropertyGroup.FurtherDimensions";
    case PropertyGroup::WholeSection:
      return "PropertyGroup.WholeSection";
    case PropertyGroup::AxisX:
      return "PropertyGroup.AxisX";
    case PropertyGroup::AxisY:
      return "PropertyGroup.AxisY";
    case PropertyGroup::MinorPrincipal:
      return "PropertyGroup.MinorPrincipal";
    case PropertyGroup::MajorPrincipal:
      return "PropertyGroup.MajorPrincipal";
    case PropertyGroup::Torsion:
      return "PropertyGroup.Torsion";
    case PropertyGroup::Further:
      return "PropertyGroup.Further";
  }
  // Reached only by a value that matches none of the cases; without it such a value would run off
  // the end of the function.
  return "PropertyGroup";
}

}  // namespace

const std::vector<PropertyGroup>& PropertyGroupPicker::AllGroups() {
  // Built once, on the first call. This order is the grid's order, since BuildContent and
  // LayoutChildren both walk it.
  static const std::vector<PropertyGroup> groups{
      PropertyGroup::Texts,          PropertyGroup::Dimensions, PropertyGroup::FurtherDimensions,
      PropertyGroup::WholeSection,   PropertyGroup::AxisX,      PropertyGroup::AxisY,
      PropertyGroup::MinorPrincipal, PropertyGroup::MajorPrincipal, PropertyGroup::Torsion,
      PropertyGroup::Further};
  return groups;
}

PropertyGroupPicker::GroupSet PropertyGroupPicker::ShownGroups() {
  GroupSet shown = ApplicationSettings::ShownGroupsOf(*ApplicationSettings::Record());
  // An empty stored set stands for every group, so the first Toggle from it removes one group and
  // leaves nine of the ten.
  if (shown.empty()) shown.insert(AllGroups().begin(), AllGroups().end());
  return shown;
}

int PropertyGroupPicker::Columns(double width) {
  // A width of 320 gives 290 / 44 = 6.59, so 6 columns. A width of 0 floors to -1 and is raised to
  // 1, which LayoutChildren and MeasureHeight need because they divide by the result.
  return std::max(1, static_cast<int>(std::floor((width - 2 * kMargin) / kPitch)));
}

PropertyGroupPicker::GroupSet PropertyGroupPicker::Toggle(PropertyGroup group) {
  const GroupSet shown = ShownGroups();
  GroupSet next = shown;
  // erase returns 0 when the group was not in the set, and only then is it added.
  if (!next.erase(group)) next.insert(group);
  // An empty set must not be stored: ShownGroups would read it as every group, and removing the
  // last one would show them all.
  if (next.empty()) return shown;
  // Storing comes before the callback, so a store that throws leaves the owner untold.
  ApplicationSettings::Replace(ApplicationSettings::WithShownGroups(*ApplicationSettings::Record(), next));
  if (selectionChanged_) selectionChanged_(next);
  return next;
}

void PropertyGroupPicker::OnButtonTapped(PropertyGroup group) {
  // Kept for comparison: a refused tap returns the same set and therefore reports no usage event.
  const GroupSet before = ShownGroups();
  try {
    const GroupSet after = Toggle(group);
    Refresh();
    if (after != before) services::UsageTracker{}.Report(kGroupsChangedEvent);
  } catch (const std::exception& failure) {
    Refresh();
    if (storeFailed_) storeFailed_(failure.what());
  }
}

void PropertyGroupPicker::Refresh() {
  Element::Refresh();
  const auto theme = framework::Theme::Current();
  if (!theme || buttons_.empty()) return;
  const framework::ControlStyle style = theme->DefaultStyle();
  const GroupSet shown = ShownGroups();
  for (const auto& [group, button] : buttons_) ChoiceStyle::Apply(*button, style, shown.contains(group), std::nullopt);
}

void PropertyGroupPicker::ApplyStyle() {
  if (title_) {
    title_->ForwardPair(framework::Theme::Current()->DefaultStyle().Normal.Main);
    title_->ForwardObjectB(symbols::AppTheme::SmallFont());
  }
  Refresh();
}

void PropertyGroupPicker::BuildContent() {
  title_ = ChoiceStyle::NewText(SettingsTexts::Of(SettingsTextSet::SettingsKey, 1));
  ElementList children{title_};
  for (const PropertyGroup group : AllGroups()) {
    auto button = ChoiceStyle::NewChoice(SettingsTexts::Of(GroupKey(group)), 1);
    buttons_.emplace(group, button);
    children.push_back(button);
  }
  AddChildren(std::move(children));
}

void PropertyGroupPicker::OnAttached() {
  Element::OnAttached();
  for (const auto& [group, button] : buttons_) {
    // The action holds a plain pointer to the picker, which is why OnDetached clears it; the group
    // is copied into the action.
    button->SetTapAction([this, group = group](Element&) { OnButtonTapped(group); });
  }
  ApplyStyle();
}

void PropertyGroupPicker::OnDetached() {
  for (const auto& [group, button] : buttons_) button->SetTapAction({});
  Element::OnDetached();
}

void PropertyGroupPicker::LayoutChildren() {
  const double width = Bounds().Width();
  // The title's top is 44 - 31 = 13, so it ends at 44, exactly where the first button row starts.
  if (title_) title_->SetFrame(geometry::Box2D::Init(kMargin, kPitch - kTitleHeight, width - 2 * kMargin, kTitleHeight));
  const int columns = Columns(width);
  int i = 0;
  for (const PropertyGroup group : AllGroups()) {
    const auto found = buttons_.find(group);
    // A group without a button does not advance i, so the grid closes up without a hole.
    if (found == buttons_.end()) continue;
    // With 6 columns, button 7 falls in column 1 of row 1: x = 15 + 44 = 59 and y = 44 + 44 = 88.
    const double x = kMargin + kPitch * (i % columns);
    const double y = kPitch + kPitch * (i / columns);
    found->second->SetFrame(geometry::Box2D::Init(x, y, kPitch - 1, kPitch - 1));
    ++i;
  }
}

double PropertyGroupPicker::MeasureHeight(double width) const {
  // Held as a double so that the division keeps its fraction for ceil: at width 320, 10 / 6 rounds
  // up to 2 rows and the height is 15 + 44 + 88 = 147.
  const auto n = static_cast<double>(AllGroups().size());
  return kMargin + kPitch + kPitch * std::ceil(n / Columns(width));
}

numeric::DoubleVector PropertyGroupPicker::Measure() const {
  return numeric::DoubleVector::CreateXY(0.0, MeasureHeight(Bounds().Width()));
}

}  // namespace ui::screens
