// The material row: binding, results, look and stripe.
#include "ui/screens/materials/MaterialRowControl.h"

#include "geometry/drawing/IDrawingTarget.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/framework/theme/Theme.h"
#include "ui/screens/catalogue/SectionQueries.h"

namespace ui::screens {

namespace {

geometry::ColorRgba SecondaryOr(const framework::StylePart& part) {
  // A style part without a second colour yields a fully transparent one, so the row then shows no
  // highlight.
  return part.Second.value_or(geometry::ColorRgba{0, 0, 0, 0});
}

}  // namespace

MaterialRowControl::MaterialRowControl() {
  SetPadding(framework::Margins(0.0, 0.0, SectionQueries::MarkerWidth(), 0.0));
}

std::string_view MaterialRowControl::PlaceholderText() { return "\u2026"; }

std::uint64_t MaterialRowControl::Bind(const std::optional<std::string>& key, const std::string& title, bool selected,
                                       std::optional<bool> catalogFlag) {
  // Binding the same key again skips this reset, so the earlier detail and stripe stay visible
  // until the new calculation arrives instead of flashing back to the placeholder.
  if (key_ != key) {
    key_.reset();
    detail_ = std::string(PlaceholderText());
    ForwardObjectB(detail_);
    outcome_.reset();
    selected_ = false;
    catalogFlag_ = false;
  }
  key_ = key;
  // fetch_add returns the old value, hence the added 1: a counter at 4 becomes 5 and 5 is
  // returned. Work queued under 4 no longer matches. The counter is atomic because workers read it
  // while the main thread binds.
  const std::uint64_t generation = generation_->Value.fetch_add(1, std::memory_order_acq_rel) + 1;
  title_ = title;
  ForwardObject(title_);
  selected_ = selected;
  catalogFlag_ = catalogFlag;
  ApplyStyle();
  return generation;
}

void MaterialRowControl::ShowResult(const std::string& detail, std::optional<double> ratio) {
  // An absent ratio still fills the outer optional, so the row counts as calculated but without a
  // ratio, unlike the empty state left by a reset.
  outcome_ = ratio;
  detail_ = detail;
  ForwardObjectB(detail_);
  Refresh();
}

MaterialRowControl::Look MaterialRowControl::LookOf(const framework::ControlStyle& style, bool pressed, bool selected,
                                                    std::optional<bool> catalogFlag) {
  Look look;
  // Only an explicit false counts; an absent flag keeps the main text colour.
  const bool secondary = catalogFlag.has_value() && !*catalogFlag;
  // Selection outranks the flag: a selected row with a false flag takes the selected colour.
  // Boldness depends on the flag alone, so a selected row with a true flag stays bold.
  look.Title = selected ? style.Selected.Main : secondary ? style.TextSecondary.Main : style.Text.Main;
  look.BoldTitle = catalogFlag.value_or(false);
  look.Detail = selected ? style.Selected.Main : style.TextSecondary.Main;
  if (pressed && selected) {
    look.Background = SecondaryOr(style.SelectedStrong);
  } else if (pressed) {
    look.Background = SecondaryOr(style.Accent);
  } else if (selected) {
    look.Background = SecondaryOr(style.Selected);
  } else {
    look.Background = geometry::ColorRgba{0, 0, 0, 0};
  }
  return look;
}

void MaterialRowControl::ApplyStyle() {
  const auto theme = framework::Theme::Current();
  if (theme == nullptr) throw services::NullReferenceError("a material row needs the current theme");
  const Look look = LookOf(theme->DefaultStyle(), pressed_, selected_, catalogFlag_);
  ForwardPair(look.Title);
  ForwardObjectC(look.BoldTitle ? theme->FontB14() : theme->Font14());
  ForwardPairB(look.Detail);
  // The background is sent only once a native peer exists, while the text looks above are
  // forwarded regardless.
  if (NativePeer() != nullptr) SetBackgroundColor(look.Background);
}

void MaterialRowControl::SetSelected(bool selected) {
  selected_ = selected;
  ApplyStyle();
}

void MaterialRowControl::OnPressChanged(bool pressed) {
  PeerControlA::OnPressChanged(pressed);
  pressed_ = pressed;
  ApplyStyle();
}

void MaterialRowControl::DrawContent(geometry::IDrawingTarget& target) {
  // The base content is drawn first so that the stripe lands on top of it.
  PeerControlA::DrawContent(target);
  SectionUtilisation utilisation;
  // Keeps three states apart: nothing calculated yet, calculated without a ratio, and calculated
  // with one.
  utilisation.Computed = outcome_.has_value();
  if (outcome_) utilisation.Ratio = *outcome_;
  SectionQueries::DrawUtilisationMarker(target, Bounds().Height(), utilisation);
}

}  // namespace ui::screens
