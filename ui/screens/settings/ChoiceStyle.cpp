/*
 * Gives choice controls their look and builds the controls the settings show. NewChoice sets
 * caption and behaviour but no colours; these come from Apply. Apply does not keep the selected
 * state, so it has to be called again whenever the selection changes.
 */
#include "ui/screens/settings/ChoiceStyle.h"

namespace ui::screens {

namespace {

// The part's colours are the upper layer. No second value is given to FromColor, so what it leaves
// open comes from the base.
util::VisualStyle PartOver(const framework::StylePart& part, const util::VisualStyle& base) {
  return util::VisualStyle::Merge(util::VisualStyle::FromColor(part, std::nullopt), base);
}

}  // namespace

void ChoiceStyle::Apply(framework::StyledControl& control, const framework::ControlStyle& style, bool selected,
                        const std::optional<util::VisualStyle>& base) {
  const util::VisualStyle& under = base ? *base : style.Base;
  if (selected) {
    control.SetNormalStyle(PartOver(style.Selected, under));
    control.SetAlternateStyle(PartOver(style.SelectedStrong, under));
  } else {
    control.SetNormalStyle(PartOver(style.Muted, under));
    control.SetAlternateStyle(PartOver(style.Accent, under));
  }
  // Called once, after both looks are set, so the control never refreshes with one new and one old
  // look.
  control.RefreshIfStyleChanged();
}

std::shared_ptr<framework::LabeledControl> ChoiceStyle::NewChoice(std::string_view caption, std::int32_t hapticKind) {
  auto choice = std::make_shared<framework::LabeledControl>();
  choice->SetText(caption);
  choice->SetDelayRelease(false);
  choice->SetHapticKind(hapticKind);
  return choice;
}

std::shared_ptr<framework::PeerControlC> ChoiceStyle::NewText(std::string_view text) {
  auto label = std::make_shared<framework::PeerControlC>();
  label->ForwardObject(text);
  return label;
}

}  // namespace ui::screens
