// ChoiceStyle: the one look of a choice control (a digit, a format, a unit, a property group, the
// flag's toggle) in its selected or unselected state, laid over a base style.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/controls/StyledControl.h"
#include "ui/framework/theme/ControlStyle.h"
#include "util/styles/VisualStyle.h"

namespace ui::screens {

struct ChoiceStyle {
  // Selected: normal look from the Selected part, pressed look from SelectedStrong; otherwise
  // Muted and Accent. Each part's colours are laid over the base (the given one, else the
  // style's body style Base), so the base's font and corners stay. Refreshes the control when its
  // look changed.
  static void Apply(framework::StyledControl& control, const framework::ControlStyle& style, bool selected,
                    const std::optional<util::VisualStyle>& base);

  // A choice as the settings show it: the caption, no delayed release highlight, the haptic
  // kind given (2: felt on the press too).
  [[nodiscard]] static std::shared_ptr<framework::LabeledControl> NewChoice(std::string_view caption,
                                                                          std::int32_t hapticKind = 2);
  // A one-line text label showing the text.
  [[nodiscard]] static std::shared_ptr<framework::PeerControlC> NewText(std::string_view text);
};

}  // namespace ui::screens
