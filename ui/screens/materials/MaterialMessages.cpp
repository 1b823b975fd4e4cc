/*
 * Turns two text keys and a caught exception into one message for the current platform host, and
 * drops the call quietly when there is no host.
 */
#include "ui/screens/materials/MaterialMessages.h"

#include <optional>
#include <string>

#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "ui/screens/materials/MaterialItems.h"

namespace ui::screens {

namespace {

// An exception pointer can only be read by rethrowing it. A null one is answered first, since
// rethrowing null is undefined; exceptions not derived from std::exception give no reason.
std::string ReasonOf(const std::exception_ptr& failure) {
  if (!failure) return std::string();
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return std::string();
  }
}

}  // namespace

void ShowMaterialMessage(std::string_view titleKey, std::string_view textKey, const std::exception_ptr& failure) {
  const auto platform = ios::IosPlatform::Current();
  if (!platform || !platform->Host()) return;
  std::string message = LocalizedMaterialText(std::string(textKey)).value_or(std::string());
  const std::string reason = ReasonOf(failure);
  // The text "Failed" with the reason "timeout" reads "Failed (timeout)".
  if (!reason.empty()) message += " (" + reason + ")";
  (void)platform->Host()->ShowMessage(LocalizedMaterialText(std::string(titleKey)), std::nullopt, message, nullptr);
}

}  // namespace ui::screens
