/*
 * Keeps one on/off value and the glyph that shows it in step. flag_ holds the value, and
 * UpdateToggle derives the glyph's direction and colours from it. SetFlag changes the value
 * silently, while a tap goes through OnToggle, which also redraws and tells the owner. Tap
 * handlers are in place only between OnAttached and OnDetached.
 */
#include "ui/screens/settings/FlagSection.h"

#include <algorithm>

#include "geometry/drawing/IDrawingTarget.h"
#include "ui/framework/theme/Theme.h"
#include "ui/screens/base/ScreenSection.h"
#include "ui/screens/settings/ChoiceStyle.h"
#include "ui/screens/settings/SettingsTexts.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::screens {

namespace {

using framework::PeerControlC;
using framework::Theme;

}  // namespace

void ToggleGlyph::Render(geometry::IDrawingTarget& target) {
  if (!flipped_) {
    LabeledControl::Render(target);
    return;
  }
  const double h = Bounds().Height();
  // The three transforms together map y to h - y: in a glyph 44 high, a point at 10 is drawn at
  // 34. Saving and restoring the state keeps the mirroring away from whatever is drawn next.
  target.SaveState();
  target.Translate(0, h / 2);
  target.Scale(1, -1);
  target.Translate(0, -h / 2);
  LabeledControl::Render(target);
  target.RestoreState();
}

void FlagSection::BuildContent() {
  titleText_ = ChoiceStyle::NewText(SettingsTexts::Of(SettingsTextSet::SettingsTitle, 4));
  descriptionText_ = ChoiceStyle::NewText(SettingsTexts::Of(SettingsTextSet::PropertyText, 2));
  toggle_ = std::make_shared<ToggleGlyph>();
  toggle_->SetText(kGlyphText);
  toggle_->SetDelayRelease(false);
  toggle_->SetHapticKind(2);
  AddChildren({titleText_, descriptionText_, toggle_});
}

void FlagSection::ApplyStyle() {
  if (titleText_) {
    titleText_->ForwardPair(style_.Normal.Main);
    titleText_->ForwardObjectB(symbols::AppTheme::SmallFont());
  }
  if (descriptionText_) descriptionText_->ForwardPair(style_.TextSecondary.Main);
  UpdateToggle();
}

void FlagSection::UpdateToggle() {
  if (!toggle_) return;
  toggle_->SetFlipped(flag_);
  const util::VisualStyle base = util::VisualStyle::Merge(style_.Title, style_.Base);
  ChoiceStyle::Apply(*toggle_, style_, !flag_, base);
}

void FlagSection::OnToggle() {
  // The value flips first, so the event, the glyph and the callback all see the new one. The
  // callback comes last, when the section is already consistent.
  flag_ = !flag_;
  usage_.ReportEvent21(flag_);
  UpdateToggle();
  if (toggle_) toggle_->Refresh();
  if (flagChanged_) flagChanged_(flag_);
}

void FlagSection::OnAttached() {
  Element::OnAttached();
  // A tap on the section outside the glyph closes whatever is presented; the glyph has its own
  // handler.
  SetTapAction([](Element&) { ScreenSection::ClosePresented(); });
  if (toggle_) toggle_->SetTapAction([this](Element&) { OnToggle(); });
  ApplyStyle();
}

void FlagSection::OnDetached() {
  SetTapAction({});
  // This handler captures a bare this, so it is removed before the section leaves the tree.
  if (toggle_) toggle_->SetTapAction({});
  Element::OnDetached();
}

void FlagSection::Refresh() {
  Element::Refresh();
  UpdateToggle();
}

void FlagSection::LayoutChildren() {
  const double width = Bounds().Width();
  const double m = Theme::RowThird();
  const double row = Theme::RowHeight;
  if (titleText_) titleText_->SetFrame(geometry::Box2D::Init(m, 0.3 * row, width - 2 * m, 0.7 * row));
  // A third of the inner width, at most two rows. At width 375 a third is 115, so v is 88: the
  // description is 176 wide and the toggle starts at 191.
  const double v = std::min((width - 2 * m) / 3, 2 * row);
  if (descriptionText_) descriptionText_->SetFrame(geometry::Box2D::Init(m, 1.3 * row, 2 * v, 0.7 * row));
  if (toggle_) toggle_->SetFrame(geometry::Box2D::Init(m + 2 * v, row, v, row));
}

numeric::DoubleVector FlagSection::Measure() const { return numeric::DoubleVector::CreateXY(0.0, kHeight); }

}  // namespace ui::screens
