/*
 * Offers text inputs a test for the Escape key, a way to close the host's content and a common
 * border style. The test closes nothing itself, so a caller has to join the two.
 */
#include "ui/ios/host/TextInputSupport.h"

#include <algorithm>

#include "platform/views/View.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/canvas/Conversions.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/IosPlatformHost.h"

namespace ui::ios {

bool TextInputSupport::HoldsEscape(const platform::PressSet& presses) {
  return std::any_of(presses.begin(), presses.end(),
                     [](const platform::Press& press) { return press.Key.Usage == kEscapeUsage; });
}

void TextInputSupport::CloseHostContent() {
  const auto platform = IosPlatform::Current();
  // Without a current platform or a host the call returns quietly.
  if (!platform || !platform->Host()) return;
  platform->Host()->CloseContent();
}

void TextInputSupport::ApplyInputBorder(platform::Layer& layer) {
  // Without a current theme the layer keeps its border colour, while width and radius are still
  // set.
  if (const auto theme = framework::Theme::Current()) layer.SetBorderColor(ToCgColor(theme->InputFieldColor()));
  layer.SetBorderWidth(0.0);
  layer.SetCornerRadius(5.0);
}

}  // namespace ui::ios
