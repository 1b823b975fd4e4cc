// The section browser: building, wiring, layout, search, sorting and refresh.
#include "ui/screens/sections/SectionBrowserScreen.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/codes/catalogue/PropertySet.h"
#include "engine/project/catalogue/SearchTokens.h"
#include "platform/runtime/Runtime.h"
#include "services/guard/Exceptions.h"
#include "services/usage/UsageTracker.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/framework/theme/Theme.h"
#include "ui/screens/base/ProductLinks.h"
#include "ui/screens/catalogue/SectionQueries.h"
#include "ui/screens/catalogue/ShapeFamilyCatalog.h"
#include "ui/screens/sections/FamilyFigure.h"

namespace ui::screens {
namespace {

// The list's header font until the creator sets one: nine tenths of the style's body font.
geometry::FontSpec DefaultRowFont(const framework::ControlStyle& style) {
  // A style without its own font falls back to the theme's 14 point font before the scaling.
  const auto base = style.Base.Font ? *style.Base.Font : framework::Theme::Current()->Font14();
  return base.Scaled(0.9);
}

// Without a current catalogue the list is empty; the constructor accepts that, and BuildContent
// then refuses to build.
std::vector<std::string> PublishedFamilies() {
  const auto catalog = ShapeFamilyCatalog::Current();
  return catalog ? catalog->Families : std::vector<std::string>();
}

// The search text as the catalogue search compares it; null and empty alike.
std::string NormalisedSearch(const std::optional<std::string>& text) {
  return engine::project::SearchTokenizer::Normalize(text.value_or(std::string()));
}

// A button created without a caption is one whose text depends on the settings; RefreshButtons
// fills it in.
std::shared_ptr<SectionBrowserScreen::Button> NewSortButton(std::optional<std::string_view> caption) {
  auto button = std::make_shared<SectionBrowserScreen::Button>();
  button->SetPadding(framework::Margins(SectionBrowserScreen::kMargin));
  if (caption) button->SetText(*caption);
  return button;
}

// The list's rows. In designation order one group per series (a run of sections with the same
// series text); sorted by a property, the series interleave, so one group headed by the property.
SectionListView::Sections<std::string> GroupedRows(const std::vector<SectionListEntry>& entries,
                                                   const std::optional<std::string>& propertyHeader) {
  SectionListView::Sections<std::string> groups;
  for (const auto& entry : entries) {
    const std::string& header = propertyHeader ? *propertyHeader : entry.Description;
    // A new group starts whenever the header differs from that of the last group, so equal headers
    // merge only when they are adjacent. "HEA", "HEA", "IPE" gives two groups of two and one rows.
    // With a property header the text is the same throughout and one group results.
    if (groups.empty() || groups.back().first != header) groups.push_back({header, {}});
    // The section's name is the row's key, and RevealSelected scrolls to a row by that same name.
    // An entry without a section, or a section without a name, gets an empty key.
    const std::string key = entry.Section ? entry.Section->Name().value_or(std::string()) : std::string();
    groups.back().second.push_back({key, entry.Section});
  }
  return groups;
}

}  // namespace

// The row font is computed from style_, so style_ has to be declared before rowFont_ in the class:
// members are initialised in declaration order, whatever the order written here.
SectionBrowserScreen::SectionBrowserScreen()
    : families_(PublishedFamilies()),
      sortProperties_{{static_cast<std::int32_t>(engine::codes::PropertyCode::WeightPerLength), "Weight"},
                      {static_cast<std::int32_t>(engine::codes::PropertyCode::SecondMomentX), "Second moment"}},
      style_(CurrentDefaultStyle("SectionBrowserScreen")),
      state_(std::make_shared<SectionBrowserState>()),
      rowFont_(DefaultRowFont(style_)) {}

// A pending search application has no screen left to work on, so it is cancelled.
SectionBrowserScreen::~SectionBrowserScreen() { searchTimer_.Cancel(); }

void SectionBrowserScreen::SetState(std::shared_ptr<SectionBrowserState> state) {
  // The state must not be null, since the other methods dereference it untested. Setting it passes
  // it to the list but refreshes nothing; Refresh does that. Before BuildContent there is no list
  // yet, and BuildContent hands over the stored state.
  state_ = std::move(state);
  if (list_) list_->SetState(state_);
}

SectionListView::UtilisationProviderCallback SectionBrowserScreen::UtilisationProvider() const {
  return list_ ? list_->UtilisationProvider() : provider_;
}

void SectionBrowserScreen::SetUtilisationProvider(SectionListView::UtilisationProviderCallback provider) {
  // A copy is kept because the provider may be set before the list exists; BuildContent then
  // passes it on. Once there is a list, the getter asks the list instead of this copy.
  provider_ = provider;
  if (list_) list_->SetUtilisationProvider(std::move(provider));
}

double SectionBrowserScreen::HeaderHeight() { return TitledScreen::TopInset() + TitledScreen::kContentOffset; }

// The order is top, bottom, left, right, and LayoutChildren picks the left and right values by
// index 2 and 3. An embedded screen reports zeros, as does one without an application host.
std::array<double, 4> SectionBrowserScreen::SafeInsets() const {
  if (embedded_) return {0.0, 0.0, 0.0, 0.0};
  const auto host = std::dynamic_pointer_cast<framework::IApplicationHost>(framework::DispatcherAccess::Current());
  if (!host) return {0.0, 0.0, 0.0, 0.0};
  const auto insets = host->SafeAreaInsets();
  return {insets.Top, insets.Bottom, insets.Left, insets.Right};
}

geometry::Box2D SectionBrowserScreen::DetailArea(const geometry::Box2D& box) const {
  // The flag comes from the last layout pass, so the answer is meaningful only after
  // LayoutChildren has run. In a wide layout the area is the right half less the gap: for a box
  // 1000 wide and a gap of 10 it starts at 510 and is 490 wide.
  if (!wideLayout_) return box;
  return geometry::Box2D::Init(box.X() + box.Width() / 2.0 + kGap, box.Y(), box.Width() / 2.0 - kGap, box.Height());
}

void SectionBrowserScreen::BuildContent() {
  // The list needs a family to start with, and front() on an empty vector below would be
  // undefined, so an empty catalogue stops the build here.
  if (families_.empty()) throw std::out_of_range("the section browser needs at least one shape family");
  header_ = std::make_shared<TitledScreen>();
  if (embedded_) header_->SetLeftCaption(std::string(kEmbeddedLeftCaption));
  // The right button appears only on a screen that is not embedded and has neither of the two hide
  // flags set. LayoutChildren reads the result to size the search field.
  header_->SetShowRightButton(!embedded_ && !hideRightButtonA_ && !hideRightButtonB_);
  header_->BuildHeader();
  header_->ApplyStyle();

  searchField_ = std::make_shared<framework::PeerControlD>();
  searchField_->ForwardPairFor(style_.Text.Main);
  searchField_->ForwardValueFor(style_.TextSecondary.Main);
  searchField_->ForwardTarget(kSearchPlaceholder);

  for (const auto& family : families_) {
    // The buttons are created in the order of families_ and added to the row in that order too, so
    // an index reported by the row can be used directly on families_.
    familyButtons_.emplace_back(family, std::make_shared<FamilyFigureButton>(family, style_));
  }

  familyRow_ = std::make_shared<framework::ChildListControl>();
  familyRow_->SetBackgroundColor(style_.Background.A != 0 ? style_.Background : framework::Theme::Transparent());
  AddChildren({familyRow_});
  for (const auto& [family, button] : familyButtons_) familyRow_->AddItem(button);

  list_ = std::make_shared<SectionListView>();
  list_->SetState(state_);
  // The first family is current from the start, which matches index 0 of the family row. The list
  // gets no items here; Refresh or RevealSelected fills it.
  list_->SetCurrentFamily(families_.front());
  list_->SetUtilisationProvider(provider_);

  defaultOrderButton_ = NewSortButton(kDefaultOrderCaption);
  sortAButton_ = NewSortButton(kSortACaption);
  sortBButton_ = NewSortButton(kSortBCaption);
  chosenPropertyButton_ = NewSortButton(std::nullopt);
  directionButton_ = NewSortButton(std::nullopt);
  chooserButton_ = NewSortButton(kChooserCaption);

  // In drawing order: the search field above the header's row it sits in.
  AddChildrenInOrder({header_, searchField_, list_, directionButton_, defaultOrderButton_, sortAButton_, sortBButton_,
                      chosenPropertyButton_, chooserButton_});
}

void SectionBrowserScreen::OnAttached() {
  Element::OnAttached();
  // The header is the sign that BuildContent has run. Without it there are no controls to wire.
  if (!header_) return;
  AttachHandlers();
  ApplyTheme();
}

void SectionBrowserScreen::OnDetached() {
  if (header_) DetachHandlers();
  // Dropping a pending search loses no input, because StoreSettings has already saved the text;
  // only its effect on the badges and the list waits until the next Refresh.
  searchTimer_.Cancel();
  Element::OnDetached();
}

void SectionBrowserScreen::AttachHandlers() {
  const std::weak_ptr<Element> weak = weak_from_this();
  // This wraps an action so that it runs only while the screen is alive. The controls belong to
  // the screen and store these closures, so a strong pointer in them would be a cycle that keeps
  // the screen alive.
  const auto with = [weak](auto action) {
    return [weak, action](auto&&... args) {
      if (const auto self = std::static_pointer_cast<SectionBrowserScreen>(weak.lock())) {
        action(*self, std::forward<decltype(args)>(args)...);
      }
    };
  };
  header_->AttachHandler();
  searchField_->SetTextChanged(
      with([](SectionBrowserScreen& s, const std::string& text) { s.OnSearchTextChanged(text); }));
  // The action is kept in a member because OnSecondaryAction calls it when the list is touched,
  // which ends the editing of the search text.
  secondaryAction_ = with([](SectionBrowserScreen& s, const std::any&) { s.EndSearchEditing(); });
  familyRow_->SetItemSelected(with([](SectionBrowserScreen& s, std::int32_t index) { s.OnFamilyChosen(index); }));
  list_->SetItemSelected(with([](SectionBrowserScreen& s, const std::shared_ptr<framework::PeerControlA>&,
                                 const SectionItem& section) { s.OnSectionChosen(section); }));
  list_->SetTouched(with([](SectionBrowserScreen& s, auto&) { s.OnSecondaryAction(std::any()); }));
  // Taking the wrapper by reference is fine, since tap is used only inside this method; the
  // closures it returns hold copies of the weak pointer and the action. Each button first closes
  // what is presented over the window and then acts.
  const auto tap = [&with](auto action) {
    return with([action](SectionBrowserScreen& s, framework::Element&) {
      CloseContent();
      action(s);
    });
  };
  directionButton_->SetTapAction(tap([](SectionBrowserScreen& s) { s.ToggleDirection(); }));
  defaultOrderButton_->SetTapAction(tap([](SectionBrowserScreen& s) { s.SelectSortKey(std::nullopt); }));
  sortAButton_->SetTapAction(tap([](SectionBrowserScreen& s) { s.SelectSortKey(kSortKeyA); }));
  sortBButton_->SetTapAction(tap([](SectionBrowserScreen& s) { s.SelectSortKey(kSortKeyB); }));
  chosenPropertyButton_->SetTapAction(
      tap([](SectionBrowserScreen& s) { s.SelectSortKey(s.state_->Settings().ChosenProperty()); }));
  chooserButton_->SetTapAction(tap([](SectionBrowserScreen& s) { s.ShowPropertyChooser(); }));
}

void SectionBrowserScreen::DetachHandlers() {
  header_->DetachHandler();
  searchField_->SetTextChanged(nullptr);
  // OnSecondaryAction tests this member, so clearing it makes a later call harmless.
  secondaryAction_ = nullptr;
  familyRow_->SetItemSelected(nullptr);
  list_->SetItemSelected(nullptr);
  list_->SetTouched(nullptr);
  for (const auto& button : {directionButton_, defaultOrderButton_, sortAButton_, sortBButton_, chosenPropertyButton_,
                             chooserButton_}) {
    button->SetTapAction(nullptr);
  }
}

void SectionBrowserScreen::ApplyTheme() {
  if (!list_) return;
  // The font set by the creator, or the default one, is given to the list again here, since both
  // attaching and a theme change come through this method.
  list_->SetRowFont(rowFont_);
  RefreshButtons();
}

void SectionBrowserScreen::OnTreeChanged() {
  Element::OnTreeChanged();
  if (!list_) return;
  // The style has to be fetched before the lines below hand it to the header, the search field and
  // the family buttons; otherwise they would get the colours of the old theme.
  style_ = CurrentDefaultStyle("SectionBrowserScreen");
  header_->SetStyle(style_);
  header_->ApplyStyle();
  searchField_->ForwardPairFor(style_.Text.Main);
  searchField_->ForwardValueFor(style_.TextSecondary.Main);
  for (const auto& [family, button] : familyButtons_) button->SetControlStyle(style_);
  ApplyTheme();
}

void SectionBrowserScreen::LayoutChildren() {
  if (!header_) return;
  const geometry::Box2D bounds = Bounds();
  const auto insets = SafeInsets();
  // The left and right insets are taken off the width, which is clamped at zero for a window
  // narrower than its insets. The top inset is not handled here, as the header height already
  // includes it.
  const geometry::Box2D c =
      geometry::Box2D::Init(bounds.X() + insets[2], bounds.Y(), std::max(0.0, bounds.Width() - insets[2] - insets[3]),
                            bounds.Height());
  const double h = HeaderHeight();
  const geometry::Box2D headerBox = geometry::Box2D::Init(c.X(), 0.0, c.Width(), h);
  header_->SetFrame(headerBox);

  const auto kind = ProductLinks::DeviceKind();
  // Two columns need both enough width and one of the two device kinds; a wide window on another
  // platform stays in one column. The result is stored because DetailArea depends on it.
  wideLayout_ = c.Width() >= kWideWidth && (kind == util::PlatformKind::Web || kind == util::PlatformKind::Embedded);
  const double lw = wideLayout_ ? c.Width() / 2.0 - kGap : c.Width();
  const geometry::Box2D l = geometry::Box2D::Init(c.X(), c.Y(), lw, c.Height());

  // The search field leaves a full step free at the right when the header shows its button there,
  // otherwise just the margin.
  const double r = header_->ShowRightButton() ? kStep : kMargin;
  searchField_->SetFrame(geometry::Box2D::Init(std::round(headerBox.X() + kStep),
                                               std::round(headerBox.Bottom() - kControlSize - 4.0),
                                               std::round(headerBox.Width() - kStep - r), kControlSize));

  familyRow_->SetFrame(geometry::Box2D::Init(l.X(), c.Y() + h, l.Width(), kControlSize));
  const double y = c.Y() + h + kControlSize + kMargin;
  const double x0 = l.X() + kMargin;
  // The two square buttons and the margins are fixed, and the four sort buttons share the rest.
  // With a width of 390, a margin of 15 and a control size of 44, each gets (390 - 30 - 88) / 4 =
  // 68; they start at 59, 127, 195 and 263, and the chooser runs from 331 to 375, the right
  // margin.
  const double w = (l.Width() - kMargin - kMargin - 2.0 * kControlSize) / 4.0;
  directionButton_->SetFrame(geometry::Box2D::Init(x0, y, kControlSize, kControlSize));
  double x = x0 + kControlSize;
  for (const auto& button : {defaultOrderButton_, sortAButton_, sortBButton_, chosenPropertyButton_}) {
    button->SetFrame(geometry::Box2D::Init(x, y, w, kControlSize));
    x += w;
  }
  chooserButton_->SetFrame(geometry::Box2D::Init(x, y, kControlSize, kControlSize));
  // The list takes what is left below the button row, and the clamp keeps its height from going
  // negative in a very low window.
  list_->SetFrame(geometry::Box2D::Init(c.X(), y + kStep, l.Width(), std::max(0.0, l.Bottom() - (y + kStep))));
}

void SectionBrowserScreen::Refresh() {
  if (const auto host = framework::DispatcherAccess::Current()) {
    const std::weak_ptr<Element> weak = weak_from_this();
    // The text is put back into the field from the main loop, while the badges, list and buttons
    // below are refreshed at once from the same settings. Without a dispatcher the field is left
    // alone.
    host->RunOnMainThread([weak] {
      if (const auto self = std::static_pointer_cast<SectionBrowserScreen>(weak.lock())) self->RestoreSearchText();
    });
  }
  // Recording the settings as applied means that a search timer still running for the same text
  // finds no difference and does not refresh a second time.
  appliedSettings_ = state_->Settings();
  UpdateBadges();
  RefreshList(false);
  RefreshButtons();
}

void SectionBrowserScreen::RevealSelected() {
  const auto& selected = state_->SelectedSection();
  if (!selected || !list_) return;
  list_->SetCurrentFamily(selected->KindName);
  // The list has to hold the rows of the selected section's family before it can scroll to one of
  // them, so family and items are set first and the scrolling comes last.
  RefreshList(false);
  const auto found = std::find(families_.begin(), families_.end(), selected->KindName);
  familyRow_->SetSelectedIndex(found == families_.end() ? 0 : static_cast<std::int32_t>(found - families_.begin()));
  list_->ScrollToItem(selected->Name().value_or(std::string()), false);
}

void SectionBrowserScreen::RaiseSectionChosen(const SectionItem& section) {
  if (sectionChosen_) sectionChosen_(*this, section);
}

void SectionBrowserScreen::EndSearchEditing() {
  if (const auto host = framework::DispatcherAccess::Current()) host->DismissKeyboard();
}

void SectionBrowserScreen::CloseContent() {
  const auto host = std::dynamic_pointer_cast<framework::IApplicationHost>(framework::DispatcherAccess::Current());
  if (host) {
    host->ReplaceContent(nullptr);
  }
}

void SectionBrowserScreen::OnSearchTextChanged(const std::string& text) {
  StoreSettings(state_->Settings().With(text, nullptr));
}

void SectionBrowserScreen::StoreSettings(SectionBrowserSettings settings) {
  state_->SetSettings(std::move(settings));
  // The settings are saved with each change, while the costlier filtering waits for the timer.
  // Typing three letters quickly thus saves three times and filters once.
  state_->Save();
  // One pending application, 400 ms after the last change, on the main loop (where the badges and
  // the list may be touched).
  searchTimer_.Cancel();
  const std::weak_ptr<Element> weak = weak_from_this();
  searchTimer_ = platform::Runtime::Main()->PostAfter(std::chrono::milliseconds(kSearchDelayMs), [weak] {
    if (const auto self = std::static_pointer_cast<SectionBrowserScreen>(weak.lock())) self->ApplySearch();
  });
}

void SectionBrowserScreen::ApplySearch() {
  // The texts are compared in the form the search uses, so an edit that does not change the
  // normalised text, or a letter typed and removed within the delay, leaves the list and its
  // scroll position alone.
  if (NormalisedSearch(state_->Settings().SearchText()) == NormalisedSearch(appliedSettings_.SearchText())) return;
  appliedSettings_ = state_->Settings();
  ++searchApplications_;
  UpdateBadges();
  // A new search text gives a different result set, so the list starts again from the top; changes
  // of sort order keep the position.
  RefreshList(true);
}

void SectionBrowserScreen::RestoreSearchText() {
  // An absent search text is shown as an empty field.
  if (searchField_) searchField_->ForwardTargetB(state_->Settings().SearchText().value_or(std::string()));
}

void SectionBrowserScreen::UpdateBadges() {
  for (const auto& [family, button] : familyButtons_) {
    // The count is taken for each family with the current search text, not just for the one shown,
    // so the buttons tell where there are matches. A family with none is dimmed but keeps its
    // place.
    const auto count = SectionQueries::ItemsOf(family, state_->Settings().SearchText()).size();
    button->SetBadgeText(std::to_string(count));
    button->SetDimmed(count == 0);
    button->Refresh();
  }
  if (familyRow_) familyRow_->InvalidateLayout();
}

void SectionBrowserScreen::RefreshList(bool scrollToTop) {
  if (!list_) return;
  const bool metric = list_->Units().IsOtherLengthMetric();
  const auto& settings = state_->Settings();
  const auto sections = SectionQueries::FilterAndSort(settings, list_->CurrentFamily(), metric);
  // A header exists only when a sort key is set; without one GroupedRows uses the series texts. A
  // key that PropertyName does not know gives an empty header, which still collects the rows in a
  // single group.
  const auto header = settings.SortKey() ? std::optional<std::string>(PropertyName(settings.SortKey())) : std::nullopt;
  list_->SetItems(GroupedRows(SectionListView::ToEntries(sections), header), scrollToTop);
}

void SectionBrowserScreen::OnFamilyChosen(std::int32_t index) {
  CloseContent();
  // A negative index turns into a very large unsigned one, so at() throws for it just as for an
  // index past the end.
  const std::string& family = families_.at(static_cast<std::size_t>(index));
  // Tapping the family that is already shown keeps the list and its scroll position, though
  // anything presented over the window has been closed by then.
  if (family == list_->CurrentFamily()) return;
  list_->SetCurrentFamily(family);
  RefreshList(true);
  familyRow_->SetSelectedIndex(index);
}

void SectionBrowserScreen::OnSectionChosen(const SectionItem& section) {
  CloseContent();
  RaiseSectionChosen(section);
  // The listeners are told first, and a null section reaches them too; the usage report needs a
  // section to describe and is skipped without one.
  if (section) services::UsageTracker::ReportEvent13(services::UsageTracker::DetailsOf(*section));
}

void SectionBrowserScreen::OnSecondaryAction(const std::any& value) {
  CloseContent();
  if (secondaryAction_) secondaryAction_(value);
}

// Sort changes take effect at once, without the search timer. The badges are not updated, because
// their counts depend on the family and the search text but not on the order.
void SectionBrowserScreen::SaveAndRefresh() {
  RefreshButtons();
  state_->Save();
  RefreshList(false);
}

void SectionBrowserScreen::ToggleDirection() {
  auto settings = state_->Settings();
  settings.SetDescending(!settings.Descending());
  state_->SetSettings(std::move(settings));
  SaveAndRefresh();
}

void SectionBrowserScreen::SelectSortKey(PropertyKey key) {
  // Choosing the active key again reverses the direction, while a different key keeps it. Starting
  // from key A ascending, a tap on A gives A descending, and a tap on B then gives B descending.
  // An empty key is compared in the same way, so a second tap on the default order reverses that
  // too.
  if (key == state_->Settings().SortKey()) {
    ToggleDirection();
    return;
  }
  auto settings = state_->Settings();
  settings.SetSortKey(key);
  state_->SetSettings(std::move(settings));
  SaveAndRefresh();
}

void SectionBrowserScreen::ChooseProperty(std::int32_t key) {
  auto settings = state_->Settings();
  // Unlike SelectSortKey, this never reverses the direction: picking the property that is already
  // active leaves the order as it was. The choice is also stored separately, so its button keeps
  // the name and can bring the order back after another key was used.
  settings.SetSortKey(key);
  settings.SetChosenProperty(key);
  state_->SetSettings(std::move(settings));
  SaveAndRefresh();
}

void SectionBrowserScreen::ShowPropertyChooser() {
  const auto host = framework::DispatcherAccess::Current();
  if (!host) return;
  std::vector<std::string> titles;
  std::vector<std::int32_t> keys;
  for (const auto& [key, text] : sortProperties_) {
    // Keys and titles are filled in the same pass, so the position the dialog returns is an index
    // into both. The callback holds its own copy of the keys, since this method has returned by
    // the time the user answers.
    keys.push_back(key);
    titles.push_back(PropertyName(key));
  }
  const std::weak_ptr<Element> weak = weak_from_this();
  host->ShowChoices(std::nullopt, std::nullopt, titles, framework::ChoiceCancel::Offer,
                    chosenPropertyButton_ ? chosenPropertyButton_->NativePeer() : nullptr,
                    [weak, keys](std::size_t position) {
                      const auto self = std::static_pointer_cast<SectionBrowserScreen>(weak.lock());
                      // The screen may have gone while the choices were open, and a position
                      // outside the list selects nothing.
                      if (!self || position >= keys.size()) return;
                      self->ChooseProperty(keys[position]);
                    });
}

std::string SectionBrowserScreen::PropertyName(PropertyKey key) const {
  if (!key) return std::string();
  // The property list is searched before the two fixed captions, so its text wins where a key
  // appears in both. An unknown key gives an empty text, as does an empty one.
  for (const auto& [code, text] : sortProperties_) {
    if (code == *key) return text;
  }
  if (*key == kSortKeyA) return std::string(kSortACaption);
  if (*key == kSortKeyB) return std::string(kSortBCaption);
  return std::string();
}

std::string_view SectionBrowserScreen::DirectionText(bool descending) {
  return descending ? kDescendingText : kAscendingText;
}

void SectionBrowserScreen::RefreshButtons() {
  // The buttons are created together in BuildContent, so testing one of them covers the others.
  if (!directionButton_) return;
  const auto& settings = state_->Settings();
  directionButton_->SetText(DirectionText(settings.Descending()));
  chosenPropertyButton_->SetText(PropertyName(settings.ChosenProperty()));
  const auto style = CurrentDefaultStyle("SectionBrowserScreen");
  const auto themed = [&style](const std::shared_ptr<Button>& button, bool selected) {
    framework::ThemeStyleOptions options;
    options.Selected = selected;
    button->ApplyTheme(style, options);
  };
  const PropertyKey sortKey = settings.SortKey();
  themed(directionButton_, false);
  themed(defaultOrderButton_, !sortKey);
  themed(sortAButton_, sortKey == PropertyKey(kSortKeyA));
  themed(sortBButton_, sortKey == PropertyKey(kSortKeyB));
  // The first test matters because two empty optionals compare equal: with no sort key and no
  // chosen property, this button would otherwise be marked along with the default order. When the
  // chosen property is also key A or B, both buttons are marked.
  themed(chosenPropertyButton_, sortKey && sortKey == settings.ChosenProperty());
  themed(chooserButton_, false);
}

}  // namespace ui::screens
