// The figure of a whole shape family: its default section's outline, drawn with a given pen and
// fill; and FamilyFigureButton, the family's button on the section browser's family row: that
// figure with the family's match count as a badge, dimmed when nothing matches.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "geometry/values/ColorRgba.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/screens/catalogue/SectionFigureElement.h"

namespace geometry {
class Pen;
}
namespace geometry::figures {
struct SectionFigureData;
}

namespace ui::screens {

// The outline of the family's default shape at 32 points per quarter circle, with unit axes, lit
// from the usual directions, drawn with the pen and filled with the colour.
// std::invalid_argument for a name that is no shape kind's; services::NullReferenceError without a
// current theme.
[[nodiscard]] std::shared_ptr<const geometry::figures::SectionFigureData> FamilyOutlineFigure(
    std::string_view family, const std::shared_ptr<geometry::Pen>& pen, const geometry::ColorRgba& fill);

// The current theme's default control style; services::NullReferenceError naming the caller
// without a current theme.
[[nodiscard]] framework::ControlStyle CurrentDefaultStyle(std::string_view caller);

class FamilyFigureButton : public SectionFigureElement {
 public:
  // Badge and dimming measures: the badge's inset from the top-right corner, the width kept free
  // for it right of the figure, and the opacity of a dimmed button.
  static constexpr double kBadgeInset = 2.0;
  static constexpr double kBadgeWidth = 22.0;
  static constexpr double kDimmedOpacity = 0.35;
  static constexpr double kFigureInset = 8.0;
  static constexpr int kOutlineResolution = 32;

  // The family's outline in the style's text colour, fitted into the button less its inset.
  FamilyFigureButton(std::string family, framework::ControlStyle style);

  [[nodiscard]] const std::string& Family() const { return family_; }
  [[nodiscard]] const framework::ControlStyle& ControlStyle() const { return style_; }
  void SetControlStyle(framework::ControlStyle style);
  [[nodiscard]] const std::string& BadgeText() const { return badge_; }
  void SetBadgeText(std::string text);
  [[nodiscard]] bool Dimmed() const { return dimmed_; }
  void SetDimmed(bool dimmed);

  // The figure, then the badge at the top right; the whole at the dimmed opacity when dimmed.
  void DrawContent(geometry::IDrawingTarget& target) override;

 private:
  void Rebuild();

  std::string family_;
  framework::ControlStyle style_;
  std::string badge_;
  bool dimmed_ = false;
};

}  // namespace ui::screens
