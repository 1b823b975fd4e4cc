/*
 * Builds a row of unit buttons for each quantity kind tag and keeps their marks in line with the
 * unit preferences. BuildContent fills three views of the same buttons: groups_ in tag order for
 * layout, buttonsByTag_ to reach the alternatives of one tag, and buttonUnits_ to get from a
 * tapped button to its tag and unit. ApplyStyle marks buttons from the preferences, while
 * OnUnitTapped moves the mark and writes the preferences. Preferences have to be set before either
 * can work on buttons, and setting them does not restyle by itself.
 */
#include "ui/screens/settings/UnitsSection.h"

#include <algorithm>
#include <string>

#include "numeric/QuantityKindTags.h"
#include "numeric/UnitCatalog.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/theme/Theme.h"
#include "ui/screens/base/ScreenSection.h"
#include "ui/screens/settings/ChoiceStyle.h"
#include "ui/screens/settings/SettingsTexts.h"
#include "ui/screens/settings/SettingsUsage.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/launch/LaunchOptions.h"

namespace ui::screens {

namespace {

using framework::LabeledControl;
using framework::PeerControlC;
using framework::Theme;

}  // namespace

// The result points into groups_, so it is valid only until BuildContent adds further groups.
const UnitGroup* UnitsSection::GroupOf(std::string_view tag) const {
  const auto found = std::find_if(groups_.begin(), groups_.end(), [&](const UnitGroup& g) { return g.Tag == tag; });
  return found == groups_.end() ? nullptr : &*found;
}

const std::pair<std::string, numeric::UnitKey>* UnitsSection::UnitOf(const framework::Element& button) const {
  // Looked up by address, so any element can be asked about without a cast.
  const auto found = buttonUnits_.find(&button);
  return found == buttonUnits_.end() ? nullptr : &found->second;
}

double UnitsSection::GroupHeight(const UnitGroup& group) {
  // Must agree with LayoutChildren: a continuing group first takes back the gap and then adds it
  // again, so it nets -26.4 + 22 + 44 + 26.4 = 66.
  return group.ContinuesPrevious ? kHeaderHeight + kButtonHeight : kHeaderHeight + kButtonHeight + kGroupGap;
}

void UnitsSection::BuildContent() {
  titleText_ = ChoiceStyle::NewText(SettingsTexts::Of(SettingsTextSet::SettingsTitle, 0));
  AddChildren({titleText_});
  const auto kinds = util::QuantityKindList::Current();
  const numeric::UnitCatalog& catalog = numeric::UnitCatalog::Default();
  // No previous kind at first: a first tag of any kind (the dimensionless one included) starts
  // its own block below the title.
  std::optional<numeric::QuantityKind> previousKind;
  for (const std::string& tag : kinds->Tags) {
    const numeric::QuantityKind kind = numeric::QuantityKindTags::KindOf(tag);
    // Creates the tag's entry even when no unit follows; the reference stays valid because map
    // entries do not move.
    auto& tagButtons = buttonsByTag_[tag];
    UnitGroup group;
    group.Tag = tag;
    group.Header = ChoiceStyle::NewText(SettingsTexts::Of(tag));
    // Only the direct predecessor counts: kinds A, A, B, A give false, true, false, false.
    group.ContinuesPrevious = previousKind == kind;
    previousKind = kind;
    ElementList children{group.Header};
    for (const numeric::UnitDefinition& unit : catalog.TryFamily(kind)) {
      auto button = ChoiceStyle::NewChoice(unit.Key.Text());
      group.Buttons.push_back(button);
      tagButtons.push_back(button);
      // The key is a bare address; the shared pointers in groups_ and buttonsByTag_ keep the
      // button alive behind it.
      buttonUnits_.emplace(button.get(), std::make_pair(tag, unit.Key));
      children.push_back(button);
    }
    AddChildren(std::move(children));
    groups_.push_back(std::move(group));
  }
}

void UnitsSection::ApplyStyle() {
  if (titleText_) {
    titleText_->ForwardPair(style_.Normal.Main);
    titleText_->ForwardObjectB(symbols::AppTheme::SmallFont());
  }
  const auto theme = Theme::Current();
  for (const UnitGroup& group : groups_) {
    group.Header->ForwardObjectB(theme->FontB12());
    group.Header->ForwardPair(style_.TextSecondary.Main);
  }
  // Without unit buttons there is nothing to mark, so missing preferences are no error in that
  // case.
  if (buttonUnits_.empty()) return;
  if (!preferences_) throw services::NullReferenceError("the units section has no unit preferences");
  for (const auto& [tag, buttons] : buttonsByTag_) {
    const auto chosen = preferences_->TryGetUnit(tag);
    // A tag without a chosen unit leaves all its buttons unmarked. UnitOf finds each of these
    // buttons, since BuildContent enters them in both maps together.
    for (const auto& button : buttons) Mark(*button, chosen && *chosen == UnitOf(*button)->second);
  }
}

// Sets look and flag together, because OnUnitTapped finds the buttons to clear by the flag.
void UnitsSection::Mark(LabeledControl& button, bool selected) {
  ChoiceStyle::Apply(button, style_, selected, std::nullopt);
  button.SetMarked(selected);
}

void UnitsSection::OnUnitTapped(framework::Element& sender) {
  auto* button = dynamic_cast<LabeledControl*>(&sender);
  const auto* unit = UnitOf(sender);
  // Both checks come before any change. The lookup is needed beside the cast, which would also
  // accept a labelled control from elsewhere.
  if (!button || !unit) throw services::InvalidCastError("the tapped element is no unit button of the section");
  if (!preferences_) throw services::NullReferenceError("the units section has no unit preferences");
  for (const auto& each : buttonsByTag_.at(unit->first)) {
    // This may clear the sender too when its unit was already chosen, so the sender is marked only
    // after the loop.
    if (each->IsMarked()) Mark(*each, false);
  }
  Mark(*button, true);
  preferences_->SetUnit(unit->first, unit->second);
  const ChoiceUsage tagUsage(unit->first);
  const ChoiceUsage unitUsage(std::string(unit->second.Text()));
  services::UsageTracker::ReportEvent17(&tagUsage, &unitUsage);
  // Told last, so the owner receives preferences that already hold the new unit.
  if (preferencesChanged_) preferencesChanged_(*preferences_);
}

void UnitsSection::OnAttached() {
  Element::OnAttached();
  SetTapAction([](Element&) { ScreenSection::ClosePresented(); });
  for (const auto& [tag, buttons] : buttonsByTag_) {
    for (const auto& button : buttons) button->SetTapAction([this](Element& sender) { OnUnitTapped(sender); });
  }
  // ApplyStyle throws when there are buttons but no preferences, so attaching without them leaves
  // the styling to a later call.
  if (preferences_) ApplyStyle();
}

void UnitsSection::OnDetached() {
  SetTapAction({});
  for (const auto& [tag, buttons] : buttonsByTag_) {
    for (const auto& button : buttons) button->SetTapAction({});
  }
  Element::OnDetached();
}

void UnitsSection::Refresh() {
  Element::Refresh();
  const auto host = framework::DispatcherAccess::Current();
  if (!host) return;
  // The queued task holds only a weak reference: it neither prolongs the section's life nor
  // touches one that is gone. Preferences are checked when the task runs, as they may change in
  // between.
  std::weak_ptr<Element> weak = weak_from_this();
  host->RunOnMainThread([weak] {
    if (const auto self = std::dynamic_pointer_cast<UnitsSection>(weak.lock())) {
      if (self->preferences_) self->ApplyStyle();
    }
  });
}

void UnitsSection::LayoutChildren() {
  const double width = Bounds().Width();
  // The platform's margin is the theme's third of a row here, and its width adjustment the
  // identity: the stand-in's display metrics offer neither.
  const double m = Theme::RowThird();
  if (titleText_) titleText_->SetFrame(geometry::Box2D::Init(m, 0, width - 2 * m, kRowHeight));
  double y = kRowHeight;
  for (const UnitGroup& group : groups_) {
    // A first group has its header at 44 and its buttons from 66 to 110, leaving y at 136.4; a
    // continuing group steps back to 110, directly below those buttons.
    if (group.ContinuesPrevious) y -= kGroupGap;
    group.Header->SetFrame(geometry::Box2D::Init(m, y, width - 2 * m, kHeaderHeight));
    y += kHeaderHeight;
    const double available = static_cast<double>(static_cast<float>(width)) - 2 * m;
    // At least 1, so a group without buttons does not divide by zero.
    const double n = static_cast<double>(std::max<std::size_t>(group.Buttons.size(), 1));
    // With a margin of 15 and a width of 320, 290 is available: 8 units get 36.25 each, while 4
    // units would get 72.5 and are capped at 44.
    const double w = std::min(kRowHeight, available / n);
    for (std::size_t i = 0; i < group.Buttons.size(); ++i) {
      group.Buttons[i]->SetFrame(geometry::Box2D::Init(m + static_cast<double>(i) * w, y, w - 1, kButtonHeight));
    }
    y += kButtonHeight + kGroupGap;
  }
}

numeric::DoubleVector UnitsSection::Measure() const {
  double height = kRowHeight;
  // Two groups of one kind give 44 + 92.4 + 66 = 202.4, the y at which LayoutChildren ends.
  for (const UnitGroup& group : groups_) height += GroupHeight(group);
  return numeric::DoubleVector::CreateXY(0.0, height);
}

}  // namespace ui::screens
