/*
 * Draws three lines of small text and composes them anew on each draw, so nothing has to be
 * updated when the run or the platform changes. DrawContent takes the texts from Lines, which asks
 * the current platform and the application context and lets VersionLine join the first line. The
 * style is the only state an instance adds.
 */
#include "ui/screens/settings/AboutSection.h"

#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/SolidBrush.h"
#include "services/app/ApplicationContext.h"
#include "services/app/RunInfo.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/screens/settings/SettingsTexts.h"
#include "util/base/GuidText.h"
#include "util/core/FrameworkOptions.h"
#include "util/core/Platform.h"

namespace ui::screens {

std::string AboutSection::VersionLine(const std::string& name, const std::optional<std::string>& version,
                                      const std::optional<std::string>& build) {
  std::string line = name + " " + version.value_or("");
  // With name "App", version "1.2" and build "34" the line reads "App 1.2 (", the build word, then
  // " 34)".
  if (build) line += " (" + SettingsTexts::Of("About.Build") + " " + *build + ")";
  return line;
}

std::array<std::string, 3> AboutSection::Lines() {
  std::optional<std::string> version;
  std::optional<std::string> build;
  // The cast gives null both without a current platform and for one of another type; version and
  // build then stay absent.
  if (const auto platform = std::dynamic_pointer_cast<ios::IosPlatform>(util::Platform::TryCurrent())) {
    version = platform->VersionText();
    build = platform->BuildText();
  }
  std::string run = SettingsTexts::Of("About.Run");
  const auto context = services::ApplicationContext::Current();
  // A context may be installed without run information, so both are tested before the id is read.
  if (context && context->GetRunInfo()) run += " " + util::GuidText::ToShortId(context->GetRunInfo()->RunId());
  return {VersionLine(std::string(util::FrameworkOptions::DefaultName), version, build), run,
          SettingsTexts::Of("About.Closing")};
}

// The height equals the last lower edge in DrawContent, 88, so the closing line ends at the
// section's bottom. Change the two together.
numeric::DoubleVector AboutSection::Measure() const { return numeric::DoubleVector::CreateXY(0.0, kHeight); }

void AboutSection::DrawContent(geometry::IDrawingTarget& target) {
  const double m = framework::Theme::RowThird();
  const auto font = framework::Theme::Current()->Font12();
  const auto brush = geometry::SolidBrush::Create(style_.TextSecondary.Main);
  const auto lines = Lines();
  // One entry for each text of Lines. The step from 44 to 88 is two rows of 22, which leaves an
  // empty row above the closing text.
  const double bottoms[] = {22.0, 44.0, 88.0};
  for (std::size_t i = 0; i < lines.size(); ++i) target.DrawText(lines[i], font, brush.get(), m, bottoms[i]);
}

}  // namespace ui::screens
