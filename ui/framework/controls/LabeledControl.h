// LabeledControl: a styled control that shows one caption centred in its box; the framework's
// two fixed texts (the shared default text and the placeholder for a missing value).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "numeric/UnitKey.h"
#include "ui/framework/controls/StyledControl.h"

namespace ui::framework {

// The caption of a fresh labelled control, and what a choice control's ResetCaption shows.
inline constexpr std::string_view kSharedDefaultText = "";
// The caption of a choice control whose value no entry holds: the text that unit and quantity
// formatting show for a missing value.
inline constexpr std::string_view kPlaceholderText = numeric::UnitKey::kDefaultText;

class LabeledControl : public StyledControl {
 public:
  LabeledControl() = default;

  // The title look: the normal style has only the theme's 22-point title font and accent colour,
  // the alternate style only the three-quarter accent tint as fill. services::NullReferenceError
  // without a current theme.
  [[nodiscard]] static std::shared_ptr<LabeledControl> CreateDefault(std::string_view text);
  // The caption, a refresh request, then ApplyThemeStyles with the style and accent.
  [[nodiscard]] static std::shared_ptr<LabeledControl> Create(std::string_view text, const ControlStyle& style,
                                                              const std::optional<geometry::ColorRgba>& accent);

  [[nodiscard]] const std::string& Caption() const { return caption_; }
  // Stores the caption and refreshes, also when the text is unchanged.
  void SetText(std::string_view text);
  // True at first: the caption's font shrinks to fit the box.
  [[nodiscard]] bool ShrinkCaptionToFit() const { return shrinkCaptionToFit_; }
  void SetShrinkCaptionToFit(bool value) { shrinkCaptionToFit_ = value; }

  // The caption in the effective style's font and text colour, centred both ways in the drawing
  // box less 2 on every side; nothing when the style lacks either.
  void DrawCaption(geometry::IDrawingTarget& target);
  void DrawContent(geometry::IDrawingTarget& target) override { DrawCaption(target); }

 private:
  std::string caption_ = std::string(kSharedDefaultText);
  bool shrinkCaptionToFit_ = true;
};

}  // namespace ui::framework
