// ControlStyle: the look of a control or screen that the theme hands out whole (body and title
// styles, a background colour and eleven colour parts), and StylePart, one colour with an
// optional secondary colour.
//
// StylePart is the colour pair of the visual styles (Main is the part's colour, Second its
// secondary), so a part feeds VisualStyle::Blend and VisualStyle::FromColor directly. A part a
// builder does not set is empty: transparent black, no secondary. (The styled controls call a part
// a FillOption, with TextColor for Main and Fill for Second.)
#pragma once

#include "geometry/values/ColorRgba.h"
#include "util/styles/VisualStyle.h"

namespace ui::framework {

using StylePart = util::ColorPair;

struct ControlStyle {
  // Body style: its font is the body font. Also known as Plain.
  util::VisualStyle Base;
  // Title style: its font is the title font. Also known as Base in the styled controls.
  util::VisualStyle Title;
  // Background of the screen or control. Also known as AccentColor in the styled controls.
  geometry::ColorRgba Background;
  // Text colour. Also known as NormalFill.
  StylePart Text;
  // Accent colour option: styled controls take it for their pressed style. Also known as
  // PressedFill.
  StylePart Accent;
  // Colour over a selected or accent fill. Also known as SelectedFill.
  StylePart Selected;
  // As Selected, with a fainter secondary. Also known as SelectedDetail.
  StylePart SelectedFaint;
  // As Selected, with a stronger secondary. Also known as SelectedPressedFill.
  StylePart SelectedStrong;
  // Normal colour option: styled controls take it for their normal style. Also known as
  // ButtonFill.
  StylePart Normal;
  // Muted text with a translucent secondary. Also known as ItemFill.
  StylePart Muted;
  // Secondary text. Also known as ItemDetail.
  StylePart TextSecondary;
  // Faint text. Also known as DisabledFill.
  StylePart TextTertiary;
  StylePart Error;
  StylePart Warning;

  friend bool operator==(const ControlStyle&, const ControlStyle&) = default;
};

}  // namespace ui::framework
