// Start-up wiring of the log seam, the guards' reporters and the unhandled-failure handler.
#include "services/core/DiagnosticsSetup.h"

#include <memory>

#include "platform/runtime/UnhandledFailure.h"
#include "services/core/Diagnostics.h"
#include "services/core/DiagnosticEvent.h"
#include "services/core/DiagnosticsReporter.h"
#include "services/core/Log.h"
#include "services/guard/Guard.h"
#include "services/guard/LogSeam.h"

namespace services {

namespace {

void LogFailure(const std::exception_ptr& failure, const std::optional<std::string>& text, std::optional<int> level,
                const std::optional<std::string>& detail) {
  if (failure) {
    DiagnosticEvent::FromException(failure, text, level, detail);
  } else if (text) {
    Log::Write(*text, level.value_or(3));
  }
}

void LogMessage(int level, std::string_view message) { Log::Write(message, level); }

}  // namespace

void DiagnosticsSetup::InstallLogging() { LogSeam::Install(&LogFailure, &LogMessage); }

void DiagnosticsSetup::Install() {
  InstallLogging();
  for (Guard* guard : {&Guard::Strict(), &Guard::Soft(), &Guard::SoftAnalysis()}) {
    guard->SetReporter(std::make_shared<DiagnosticsReporter>(kGuardFlushDelayMs));
  }
  Guard::Soft().SetThrowFlag(false);
  Guard::SoftAnalysis().SetThrowFlag(false);
  // Installed here every time, not only on the process's first watch: a set-up that was undone
  // (a test's, say) is whole again after the next Install.
  Diagnostics::WatchUnhandled();
  platform::UnhandledFailure::SetHandler(&Diagnostics::OnUnhandledException);
}

}  // namespace services
