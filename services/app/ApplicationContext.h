// ApplicationContext: the running application as the rest of the system reaches it: the user's
// settings (unit preferences and the text option) and the language preference list.
//
// One context is installed per process at start-up; tests and the command-line tools install one
// with chosen settings. The service root will derive from this class and add its run information
// and services here.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "numeric/UnitPreferences.h"
#include "util/styles/TextOption.h"

namespace services {

class ApplicationContext {
 public:
  // The settings are shared: GetSettings hands out this very record. The language codes become
  // the preference list of the localized texts when the context is installed ({0} when empty).
  explicit ApplicationContext(std::shared_ptr<util::UserSettings> settings = nullptr,
                              std::vector<int> languageCodes = {0});
  virtual ~ApplicationContext() = default;

  // The installed context; absent before Install.
  [[nodiscard]] static std::shared_ptr<ApplicationContext> Current();
  // Makes the context current (absent uninstalls) and, for a context, sets the language
  // preference list of the localized texts to its codes. Returns the context.
  static std::shared_ptr<ApplicationContext> Install(std::shared_ptr<ApplicationContext> context);

  // The settings override when one is set, else the context's own settings; never absent.
  [[nodiscard]] std::shared_ptr<util::UserSettings> GetSettings() const;
  void SetSettingsOverride(std::shared_ptr<util::UserSettings> settings) { settingsOverride_ = std::move(settings); }
  // The unit preferences over the settings' unit map (the map is shared, not copied).
  [[nodiscard]] numeric::UnitPreferences GetUnitPreferences() const;
  [[nodiscard]] const std::vector<int>& LanguageCodes() const { return languageCodes_; }

  // Clock ticks are 100 ns units; a tick count since 1970-01-01 (UTC) in Unix milliseconds,
  // truncated toward zero (19,999 ticks give 1 ms, -19,999 give -1 ms).
  static constexpr std::int64_t kTicksPerMs = 10000;
  [[nodiscard]] static constexpr std::int64_t UnixMsOfTicks(std::int64_t ticksSince1970) {
    return ticksSince1970 / kTicksPerMs;
  }
  // The UTC clock's present time in Unix milliseconds, through UnixMsOfTicks.
  [[nodiscard]] static std::int64_t NowUnixMs();

  // The settings of the current context: the context's when one is installed, else a new
  // default record (empty unit map, no text option).
  [[nodiscard]] static std::shared_ptr<util::UserSettings> CurrentSettings();

 private:
  std::shared_ptr<util::UserSettings> settings_;
  std::shared_ptr<util::UserSettings> settingsOverride_;
  std::vector<int> languageCodes_;
};

}  // namespace services
