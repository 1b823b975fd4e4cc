// AboutSection: the last part of the display settings panel on the application's own settings:
// three lines of small text: the application's name with its version and build, the short id of
// the current run, and a fixed closing line. No other identifier is shown.
//
// Main thread only.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/theme/ControlStyle.h"

namespace ui::screens {

class AboutSection : public framework::TypedElement<framework::IDrawnViewPeer> {
 public:
  static constexpr double kHeight = 88.0;

  AboutSection() = default;

  [[nodiscard]] const framework::ControlStyle& Style() const { return style_; }
  void SetStyle(const framework::ControlStyle& style) { style_ = style; }

  // Name and version, with " (build N)" when there is a build text.
  [[nodiscard]] static std::string VersionLine(const std::string& name, const std::optional<std::string>& version,
                                               const std::optional<std::string>& build);
  // The three lines for the running application: its name, the platform's version and build
  // texts, the short id of the installed context's run (none without one), the closing text.
  [[nodiscard]] static std::array<std::string, 3> Lines();

  [[nodiscard]] numeric::DoubleVector Measure() const override;
  // The lines in the theme's 12-point font and the style's secondary text colour, their lower
  // edges at (15, 22), (15, 44) and (15, 88).
  void DrawContent(geometry::IDrawingTarget& target) override;

 private:
  framework::ControlStyle style_;
};

}  // namespace ui::screens
