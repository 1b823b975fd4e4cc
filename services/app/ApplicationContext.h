// ApplicationContext: the running application as the rest of the system reaches it: the run
// information (identifiers and the user's settings), the service set, and the start-up sequence
// that makes them.
//
// One context is installed per process: the product makes its service root (which derives from
// this class) and hands it to Install, which runs the configuration steps, publishes the result
// as Current and runs the run information's start-up steps. Tests and the command-line tools
// publish a plain context with chosen settings instead.
//
// The process start time and the wiring of the failure contract are made once per process by the
// static set-up (EnsureStaticInit), which StartTimeMs, Install and the service root run first.
// Reading Current or the settings does not run it: a process that never starts up (a test, a
// tool) keeps the failure contract it set itself.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "numeric/UnitPreferences.h"
#include "util/styles/TextOption.h"

namespace services {

class RunInfo;
class ServiceSet;
class UserSettings;

class ApplicationContext : public std::enable_shared_from_this<ApplicationContext> {
 public:
  using Pointer = std::shared_ptr<ApplicationContext>;

  // A context with a new run information whose settings hold the given record (a new empty one
  // for none); the record is shared, not copied.
  explicit ApplicationContext(std::shared_ptr<util::TextOption> settings = nullptr);
  virtual ~ApplicationContext();
  ApplicationContext(const ApplicationContext&) = delete;
  ApplicationContext& operator=(const ApplicationContext&) = delete;

  // ---- Configuration steps, in slot order. Each returns the context the next step continues
  // with (the base: this one); a context must be held by a shared pointer to run them.

  // The start work; the base does nothing.
  virtual Pointer Start();
  // Makes the services; the base does nothing.
  virtual Pointer UseServices();
  // Asks the published platform to ready its host (services::NullReferenceError without one).
  virtual Pointer UseHost();
  // The texts; the base sets the language preference list (InitLanguages).
  virtual Pointer UseTexts();
  // A further configuration step that start-up does not call; the base does nothing.
  virtual Pointer Configure();

  // ---- The installed context.

  // Absent before Install (or Publish).
  [[nodiscard]] static Pointer Current();
  static void SetCurrent(Pointer context);
  // SetCurrent, then returns the context.
  static Pointer Publish(Pointer context);
  // The start-up sequence: the static set-up; UseTexts of the root, UseHost of its result,
  // UseServices of that; SetCurrent of the result; its Start; then with its run information:
  // RunInfo::Prepare, RunInfo::TrackInstallState (the published tracker), RunInfo::
  // SaveSettingsGuarded; the user state's Load and the launch count's Update; and the scope of
  // the published log context set to the run's identity. An absent root, step result, run
  // information, tracker, settings store or user state holder ends it with
  // services::NullReferenceError.
  static void Install(const Pointer& root);

  // ---- Fields.

  [[nodiscard]] const std::shared_ptr<RunInfo>& GetRunInfo() const { return runInfo_; }
  void SetRunInfo(std::shared_ptr<RunInfo> runInfo) { runInfo_ = std::move(runInfo); }
  [[nodiscard]] const std::shared_ptr<ServiceSet>& GetServices() const { return services_; }
  void SetServices(std::shared_ptr<ServiceSet> services) { services_ = std::move(services); }

  // The settings override when one is set, else the run information's settings. Read on every
  // calculation: no lock, no allocation. services::NullReferenceError with neither.
  [[nodiscard]] const std::shared_ptr<UserSettings>& GetSettings() const;
  void SetSettingsOverride(std::shared_ptr<UserSettings> settings) { settingsOverride_ = std::move(settings); }
  // The unit preferences over the settings' unit map (the map is shared, not copied).
  [[nodiscard]] numeric::UnitPreferences GetUnitPreferences() const;

  // The settings record of the current context: the context's when one is installed, else a new
  // default record (empty unit map, no text option).
  [[nodiscard]] static std::shared_ptr<util::TextOption> CurrentSettings();

  // ---- Static set-up and process values.

  // Runs the static set-up once per process: the start time (UTC), the failure contract
  // (DiagnosticsSetup::Install), a usage-event tracker of its own for the diagnostics' reports
  // and error events, and the extra units of the unit tables.
  static void EnsureStaticInit();
  // Unix milliseconds of the static set-up (runs it first).
  [[nodiscard]] static std::int64_t StartTimeMs();

  // The user's preferred languages of the published platform's display metrics, mapped with
  // LanguageCode::Of in order (an unknown language stays as 0 in its place), become the language
  // preference list of the localized texts. Returns the context. services::NullReferenceError
  // without a platform or display metrics.
  static Pointer InitLanguages(Pointer context);

  // Clock ticks are 100 ns units; a tick count since 1970-01-01 (UTC) in Unix milliseconds,
  // truncated toward zero (19,999 ticks give 1 ms, -19,999 give -1 ms).
  static constexpr std::int64_t kTicksPerMs = 10000;
  [[nodiscard]] static constexpr std::int64_t UnixMsOfTicks(std::int64_t ticksSince1970) {
    return ticksSince1970 / kTicksPerMs;
  }
  // The UTC clock's present time in Unix milliseconds, through UnixMsOfTicks.
  [[nodiscard]] static std::int64_t NowUnixMs();

 private:
  std::shared_ptr<RunInfo> runInfo_;
  std::shared_ptr<UserSettings> settingsOverride_;
  std::shared_ptr<ServiceSet> services_;
};

}  // namespace services
