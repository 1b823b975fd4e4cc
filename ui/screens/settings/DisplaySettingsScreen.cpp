/*
 * Moves settings values between a stored record and the sections on screen, and builds, styles and
 * lays out the page around them. Values go from the record through DisplayValues into the units,
 * number format and flag sections, and CurrentValues gathers them again after the user's picks.
 * BuildContent creates the sections, so it must run before values are loaded or read; styling and
 * layout simply skip what is not built. Loading stores values without redrawing, so
 * RefreshSections or ApplyStyle has to follow it on a panel already shown.
 */
#include "ui/screens/settings/DisplaySettingsScreen.h"

#include <algorithm>

#include "services/guard/Exceptions.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/elements/StackLayout.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/framework/theme/Theme.h"
#include "ui/screens/settings/ChoiceStyle.h"
#include "ui/screens/settings/SettingsTexts.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::screens {

namespace {

// Only an application host knows the safe area, hence the cast. When it yields null, default
// insets are returned and layout goes on.
framework::SafeInsets HostInsets() {
  const auto host = std::dynamic_pointer_cast<framework::IApplicationHost>(framework::DispatcherAccess::Current());
  return host ? host->SafeAreaInsets() : framework::SafeInsets{};
}

}  // namespace

// An absent unit map is replaced by a new empty one, so FromMap is not handed a null map. Any
// nonzero flag counts as on: 2 gives true just as 1 does.
DisplayValues DisplayValues::Of(const engine::records::DesignSettingsBlock& settings) {
  DisplayValues values{numeric::UnitPreferences::FromMap(settings.Units ? settings.Units
                                                                        : std::make_shared<numeric::UnitPreferenceMap>()),
                       settings.Text.value_or(std::string()), NumberFormatSection::kDefaultDigits,
                       settings.Flag.value_or(0) != 0};
  // Digits already holds the default, so this line only overrides it. A stored count is copied
  // without a range check: 12 stays 12.
  if (settings.Code) values.Digits = *settings.Code;
  return values;
}

// ---- DisplaySettingsPanel

void DisplaySettingsPanel::Load(DisplaySettingsPanel& panel, const engine::records::DesignSettingsBlock& settings) {
  panel.LoadValues(DisplayValues::Of(settings));
}

void DisplaySettingsPanel::LoadValues(const DisplayValues& values) {
  // All three sections are checked before the first setter runs, so a panel that is not built
  // throws without being half loaded.
  if (!units_ || !numberFormat_ || !flag_) throw services::NullReferenceError("the settings sections are not built");
  units_->SetPreferences(values.Units);
  numberFormat_->SetFormat(values.Format);
  numberFormat_->SetDigits(values.Digits);
  flag_->SetFlag(values.Flag);
}

DisplayValues DisplaySettingsPanel::CurrentValues() const {
  if (!units_ || !numberFormat_ || !flag_) throw services::NullReferenceError("the settings sections are not built");
  // The units section may hold no preferences yet; a newly created set then stands in, so the
  // caller gets a complete value.
  return {units_->Preferences().value_or(numeric::UnitPreferences::Create()), numberFormat_->Format(),
          numberFormat_->Digits(), flag_->Flag()};
}

void DisplaySettingsPanel::RefreshSections() {
  if (!units_ || !numberFormat_ || !flag_) throw services::NullReferenceError("the settings sections are not built");
  // Units are restyled only once they hold preferences, the same condition ApplyStyle uses.
  if (units_->Preferences()) units_->ApplyStyle();
  numberFormat_->Restyle();
  flag_->UpdateToggle();
  // UpdateToggle merely stores the flipped state, which takes effect in the glyph's Render, so the
  // glyph is refreshed as well.
  flag_->Toggle()->Refresh();
}

void DisplaySettingsPanel::ShowMessage(std::optional<std::string> message) {
  // Kept even while the text element does not exist, because BuildContent reads it later. Presence
  // decides visibility, not length: an empty string still shows the line, nullopt hides it.
  message_ = std::move(message);
  if (messageText_) {
    messageText_->ForwardObject(message_.value_or(std::string()));
    messageText_->SetHiddenOverride(!message_.has_value());
  }
  // Showing or hiding the line changes where the sections below it start, so the stack is computed
  // again.
  InvalidateLayout();
}

void DisplaySettingsPanel::SetSectionsShown(bool shown) {
  sectionsShown_ = shown;
  InvalidateLayout();
}

void DisplaySettingsPanel::ApplyStyle() {
  if (messageText_) {
    messageText_->ForwardPair(style_.Error.Main);
    messageText_->ForwardObjectB(symbols::AppTheme::SmallFont());
  }
  if (groupPicker_) groupPicker_->ApplyStyle();
  if (numberFormat_) {
    // The section styles itself from its own copy, so the new style has to be set before
    // ApplyStyle runs. The flag, units and about sections below follow the same order.
    numberFormat_->SetStyle(style_);
    numberFormat_->ApplyStyle();
  }
  if (flag_) {
    flag_->SetStyle(style_);
    flag_->ApplyStyle();
  }
  if (units_) {
    units_->SetStyle(style_);
    if (units_->Preferences()) units_->ApplyStyle();
  }
  if (about_) {
    about_->SetStyle(style_);
    about_->Refresh();
  }
}

void DisplaySettingsPanel::BuildContent() {
  ForwardValue(true);
  messageText_ = ChoiceStyle::NewText(message_.value_or(std::string()));
  messageText_->SetHiddenOverride(!message_.has_value());
  groupPicker_ = std::make_shared<PropertyGroupPicker>();
  numberFormat_ = std::make_shared<NumberFormatSection>();
  flag_ = std::make_shared<FlagSection>();
  units_ = std::make_shared<UnitsSection>();
  about_ = std::make_shared<AboutSection>();
  // The group picker cannot show its own failures: the panel's message line does.
  groupPicker_->SetStoreFailed([this](const std::string&) { ShowMessage(SettingsTexts::Of(SettingsTexts::kStoreFailed)); });
  // The order of this list is the order of the stack from top to bottom.
  AddChildren({messageText_, groupPicker_, numberFormat_, flag_, units_, about_});
}

void DisplaySettingsPanel::OnAttached() {
  PeerControlG::OnAttached();
  // The screen only stores a style in the panel when building it; this call is what first carries
  // that style into the sections.
  ApplyStyle();
}

void DisplaySettingsPanel::LayoutChildren() {
  // Visibility is settled before stacking, because hidden sections take no room. The message line
  // is left out of this list: ShowMessage alone decides whether it shows.
  for (const auto& section : std::initializer_list<std::shared_ptr<framework::Element>>{groupPicker_, numberFormat_, flag_, units_}) {
    if (section) section->SetHiddenOverride(!sectionsShown_);
  }
  if (about_) about_->SetHiddenOverride(!(showOptionalSection_ && sectionsShown_));
  const double width = Bounds().Width();
  const numeric::DoubleVector used =
      framework::StackLayout::Arrange(*this, numeric::DoubleVector::CreateXY(0.0, 0.0), width, kGap);
  const framework::Margins& padding = Padding();
  // The padding is added to the end of the stack: sections ending at 600 with a top padding of 0
  // and a bottom padding of 34 give a content height of 634.
  ForwardObject(numeric::DoubleVector::CreateXY(width, used[1] + padding.Top + padding.Bottom));
}

// ---- DisplaySettingsScreen

void DisplaySettingsScreen::SetHeaderAction(Action action) {
  // The action is kept as well as passed on, so it can be set before the header exists and is
  // installed again at every attach.
  headerAction_ = std::move(action);
  if (header_) header_->SetLeftAction(headerAction_);
}

double DisplaySettingsScreen::HeaderHeight() { return TitledScreen::TopInset() + TitledScreen::kContentOffset; }

void DisplaySettingsScreen::BuildContent() {
  header_ = std::make_shared<TitledScreen>();
  header_->SetTitle(title_);
  header_->SetStyle(framework::Theme::Current()->DefaultStyle());
  if (embedded_) header_->SetLeftCaption(SettingsTexts::Of("SettingsCaption.Embedded"));
  header_->BuildHeader();
  header_->ApplyStyle();
  panel_ = std::make_shared<DisplaySettingsPanel>();
  // The flags are copied once, here. Changing the optional section flag on the screen after this
  // point does not reach the panel.
  panel_->SetShowOptionalSection(showOptionalSection_);
  panel_->SetEmbedded(embedded_);
  panel_->SetStyle(framework::Theme::Current()->DefaultStyle());
  AddChildren({header_, panel_});
}

void DisplaySettingsScreen::OnAttached() {
  Element::OnAttached();
  // Without a current app theme the background stays as it was.
  if (const auto theme = symbols::AppTheme::Current()) SetBackgroundColor(theme->SecondaryBackground());
  if (!header_) return;
  header_->AttachHandler();
  header_->SetLeftAction(headerAction_);
}

void DisplaySettingsScreen::OnTreeChanged() {
  Element::OnTreeChanged();
  if (!header_) return;
  // The interface style changed under a shown screen: every part takes the theme's new colours.
  if (const auto theme = symbols::AppTheme::Current()) SetBackgroundColor(theme->SecondaryBackground());
  // Setting a style only stores it, so each part needs ApplyStyle afterwards for the new colours
  // to show.
  const framework::ControlStyle style = framework::Theme::Current()->DefaultStyle();
  header_->SetStyle(style);
  header_->ApplyStyle();
  panel_->SetStyle(style);
  panel_->ApplyStyle();
}

void DisplaySettingsScreen::OnDetached() {
  if (header_) {
    // Undoes OnAttached in reverse order. The header lets go of the owner's callback, while
    // headerAction_ keeps it for the next attach.
    header_->SetLeftAction(nullptr);
    header_->DetachHandler();
  }
  Element::OnDetached();
}

void DisplaySettingsScreen::LayoutChildren() {
  if (!header_) return;
  const framework::SafeInsets insets = embedded_ ? framework::SafeInsets{} : HostInsets();
  const geometry::Box2D bounds = Bounds();
  const double x = insets.Left;
  // The side insets narrow both parts: 800 wide with 44 on each side leaves 712, starting at x 44.
  // The top inset is not subtracted here because HeaderHeight already includes it. The clamp keeps
  // the width from going negative when the bounds are smaller than the insets.
  const double width = std::max(0.0, bounds.Width() - insets.Left - insets.Right);
  const double h = HeaderHeight();
  header_->SetFrame(geometry::Box2D::Init(x, 0.0, width, h));
  // The panel starts where the header ends and takes the remaining height, or 0 when the bounds
  // are shorter than the header.
  panel_->SetFrame(geometry::Box2D::Init(x, h, width, std::max(0.0, bounds.Height() - h)));
  panel_->SetPadding({0.0, insets.Bottom, 0.0, 0.0});
}

}  // namespace ui::screens
