/*
 * Holds a digit count and a format text and shows which offered choices match them. The panel's
 * setters store both silently; taps go through SelectDigits or SelectFormat, which change the
 * value, report it, restyle and then call back. Restyle works out the selection from the two
 * values each time, so it must follow any change to them. Choices are created in BuildContent, and
 * their handlers live from OnAttached to OnDetached.
 */
#include "ui/screens/settings/NumberFormatSection.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ui/framework/theme/Theme.h"
#include "ui/screens/base/ScreenSection.h"
#include "ui/screens/settings/ChoiceStyle.h"
#include "ui/screens/settings/SettingsTexts.h"
#include "ui/screens/settings/SettingsUsage.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::screens {

namespace {

using framework::Theme;

}  // namespace

void NumberFormatSection::BuildContent() {
  digitsLabel_ = ChoiceStyle::NewText(SettingsTexts::Of(SettingsTextSet::SettingsTitle, 2));
  // Emptied first so that a second build does not leave old cells in the list, which would also
  // narrow the new ones in LayoutChildren.
  digitChoices_.clear();
  // Both ends are included, giving cells 3 to 8. Each count is stored beside its control, for
  // Restyle to compare and the tap handler to pass on.
  for (std::int32_t n = kFewestDigits; n <= kMostDigits; ++n) digitChoices_.emplace_back(n, ChoiceStyle::NewChoice(std::to_string(n)));
  formatLabel_ = ChoiceStyle::NewText(SettingsTexts::Of(SettingsTextSet::SettingsTitle, 3));
  leftChoice_ = ChoiceStyle::NewChoice(SettingsTexts::Of(SettingsTextSet::SettingsTitle, 5));
  rightChoice_ = ChoiceStyle::NewChoice(SettingsTexts::Of(SettingsTextSet::SettingsTitle, 6));
  ElementList children{digitsLabel_, formatLabel_, leftChoice_, rightChoice_};
  for (const auto& [n, choice] : digitChoices_) children.push_back(choice);
  AddChildren(std::move(children));
}

void NumberFormatSection::ApplyStyle() {
  for (const auto& label : {digitsLabel_, formatLabel_}) {
    if (!label) continue;
    label->ForwardPair(style_.Normal.Main);
    label->ForwardObjectB(symbols::AppTheme::SmallFont());
  }
  Restyle();
}

void NumberFormatSection::Restyle() {
  // A new section holds 3 and an empty format, so cell 3 is selected and neither format choice is.
  for (const auto& [n, choice] : digitChoices_) ChoiceStyle::Apply(*choice, style_, n == digits_, std::nullopt);
  if (rightChoice_) ChoiceStyle::Apply(*rightChoice_, style_, format_ == kRightFormatText, std::nullopt);
  if (leftChoice_) ChoiceStyle::Apply(*leftChoice_, style_, format_ == kLeftFormatText, std::nullopt);
}

void NumberFormatSection::Refresh() {
  Element::Refresh();
  Restyle();
}

void NumberFormatSection::OnAttached() {
  Element::OnAttached();
  SetTapAction([](Element&) { ScreenSection::ClosePresented(); });
  for (const auto& [n, choice] : digitChoices_) {
    // The count is copied into the handler, so each cell keeps its own number after the loop.
    choice->SetTapAction([this, n = n](Element&) { SelectDigits(n); });
  }
  if (leftChoice_) leftChoice_->SetTapAction([this](Element&) { SelectLeftFormat(); });
  if (rightChoice_) rightChoice_->SetTapAction([this](Element&) { SelectRightFormat(); });
  ApplyStyle();
}

void NumberFormatSection::OnDetached() {
  SetTapAction({});
  // The choices' handlers capture a bare this, so they are cleared before the section leaves the
  // tree.
  for (const auto& [n, choice] : digitChoices_) choice->SetTapAction({});
  if (leftChoice_) leftChoice_->SetTapAction({});
  if (rightChoice_) rightChoice_->SetTapAction({});
  Element::OnDetached();
}

void NumberFormatSection::SelectDigits(std::int32_t digits) {
  // There is no test for an unchanged value: tapping the selected cell again still reports and
  // calls back.
  digits_ = digits;
  usage_.ReportEvent19(digits);
  Restyle();
  if (changed_) changed_(format_, digits_);
}

void NumberFormatSection::SelectLeftFormat() { SelectFormat(kLeftFormatText); }
void NumberFormatSection::SelectRightFormat() { SelectFormat(kRightFormatText); }

void NumberFormatSection::SelectFormat(std::string_view format) {
  format_ = std::string(format);
  // Corrected before Restyle and the callback, so both see the same count: a loaded 12 becomes 3
  // and cell 3 lights up, while a loaded 5 stays.
  if (!IsOfferedDigits(digits_)) digits_ = kDefaultDigits;
  const ChoiceUsage usage(format_);
  usage_.ReportEvent20(&usage);
  Restyle();
  if (changed_) changed_(format_, digits_);
}

void NumberFormatSection::LayoutChildren() {
  const double width = Bounds().Width();
  const double m = Theme::RowThird();
  const double row = Theme::RowHeight;
  // With a row of 44 this rounds 30.8 to 31, so the heading starts at 13 and ends exactly on the
  // row's lower edge.
  const double h = std::rint(row * 0.7);
  const double w = width - 2 * m;
  if (digitsLabel_) digitsLabel_->SetFrame(geometry::Box2D::Init(m, row - h, w, h));
  // At width 270 the inner 240 gives cells 40 apart, each drawn 39 wide to leave a gap of 1.
  // Counting at least one cell avoids dividing by zero before the choices are built.
  const double g = std::min(row, w / static_cast<double>(std::max<std::size_t>(digitChoices_.size(), 1)));
  for (std::size_t i = 0; i < digitChoices_.size(); ++i) {
    digitChoices_[i].second->SetFrame(geometry::Box2D::Init(m + static_cast<double>(i) * g, row, g - 1, row));
  }
  if (formatLabel_) formatLabel_->SetFrame(geometry::Box2D::Init(m, 2 * row + row - h, w, h));
  const double u = std::min(3 * row, w / 2);
  // Rounding down keeps both choices inside the inner width. At width 285, u is 127.5 and f is
  // 127: the left choice covers 15 to 141 and the right one starts at 142, leaving a gap of 1.
  const double f = std::floor(u);
  if (leftChoice_) leftChoice_->SetFrame(geometry::Box2D::Init(m, 3 * row, f - 1, row));
  if (rightChoice_) rightChoice_->SetFrame(geometry::Box2D::Init(m + f, 3 * row, f, row));
}

numeric::DoubleVector NumberFormatSection::Measure() const { return numeric::DoubleVector::CreateXY(0.0, kHeight); }

}  // namespace ui::screens
