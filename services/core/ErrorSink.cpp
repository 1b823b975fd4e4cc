// The three error sinks, each over a reporter of its own.
#include "services/core/ErrorSink.h"

#include "services/core/DiagnosticsReporter.h"

namespace services {

ErrorSink& ErrorSink::Default() {
  static ErrorSink sink(std::make_shared<DiagnosticsReporter>(0));
  return sink;
}

ErrorSink& ErrorSink::Secondary() {
  static ErrorSink sink(std::make_shared<DiagnosticsReporter>(5000));
  return sink;
}

ErrorSink& ErrorSink::Application() {
  static ErrorSink sink(std::make_shared<DiagnosticsReporter>(5000));
  return sink;
}

}  // namespace services
