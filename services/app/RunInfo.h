// RunInfo: the identifiers of this installation, this user and this run, the storage date and
// the user's settings, with the start-up steps that read or make them.
//
// The installation id lives in the platform's settings store as a short id; the user id is the
// name of the user's state record in the user folder of the document store; the run id is new for
// every process. A stored id that cannot be read (a wrong length or alphabet) counts as none
// stored: a new installation id replaces it, and the user folder's first readable id is taken;
// either case is reported once through the soft guard, and the start-up goes on.
//
// The identifiers are set on the main thread during start-up and read from any thread (the usage
// events read them on their queue's flush), so they are kept under a lock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/base/FiveFieldRecord.h"
#include "util/base/Guid.h"

namespace util {
class SettingsStore;
}  // namespace util

namespace services {

class EventTracker;
class UserSettings;

class RunInfo {
 public:
  // The settings-store key of the installation id.
  static constexpr std::string_view kInstallationIdKey = "installation-id";
  // The soft guard's report of an installation id that cannot be read.
  static constexpr std::string_view kUnreadableInstallationId = "the stored installation id is no short id";
  // The soft guard's report of a user folder with more than one name of an id's length.
  static constexpr std::string_view kSeveralUserIds = "the user folder holds more than one user id";
  // The source named in the reports of a failed settings load or save.
  static constexpr std::string_view kSettingsSource = "user settings";

  // Which first-run event the stored settings keys call for.
  enum class InstallState {
    FirstRun,   // no known settings key stored: event A
    OtherKeys,  // known settings keys stored, none the current one: event B
    Current,    // the current settings key is stored: no event
  };

  // A new run id and new empty settings.
  RunInfo();
  // The same with the given settings record.
  explicit RunInfo(std::shared_ptr<UserSettings> settings);
  // The same with a given run id (a run replayed with a known identity).
  RunInfo(const util::Guid& runId, std::shared_ptr<UserSettings> settings);

  [[nodiscard]] const std::shared_ptr<UserSettings>& Settings() const { return settings_; }
  [[nodiscard]] const util::Guid& RunId() const { return runId_; }
  // Absent until Prepare has read or made them.
  [[nodiscard]] std::optional<util::Guid> InstallationId() const;
  [[nodiscard]] std::optional<util::Guid> UserId() const;
  [[nodiscard]] std::optional<std::int64_t> StorageDateMs() const;

  // The store key of the user: (short id of the user id, the user id's text, absent, absent, 0).
  // services::NullReferenceError before Prepare.
  [[nodiscard]] util::FiveFieldRecord Identity() const;
  // The same record of the run id, which exists from the constructor on.
  [[nodiscard]] util::FiveFieldRecord RunIdentity() const;

  // The start-up step: the installation id from the settings store, the user id from the user
  // folder of the store under `storeRoot`, the storage date from the time stamp of that root,
  // then the stored settings (a failing load is reported to the application's error sink, and
  // the settings stay as they were).
  void Prepare(util::SettingsStore& settings, const std::filesystem::path& storeRoot);
  // Prepare with the published settings store and document store; services::NullReferenceError
  // when either is missing.
  void Prepare();

  // The stored installation id; absent, empty or unreadable text gives a new id whose short id
  // is written back (an unreadable one is reported through the soft guard first).
  [[nodiscard]] static util::Guid LoadInstallationId(util::SettingsStore& settings);
  // The user id from the names of the user folder (entries and sub folders) in ordinal order:
  // the first name of an id's length that reads as a short id, else a new id (nothing written).
  // More than one name of that length, or one that does not read, is reported once through the
  // soft guard.
  [[nodiscard]] static util::Guid ReadUserId(const std::filesystem::path& storeRoot);
  // The same over a list of names.
  [[nodiscard]] static util::Guid UserIdOf(std::vector<std::string> names);
  // Unix milliseconds of the last modification of the root folder (made when missing), UTC.
  [[nodiscard]] static std::int64_t StorageDateMsOf(const std::filesystem::path& storeRoot);

  // Reads the record stored under util::StyledText::WrapDefault(); when there is one, it becomes
  // the settings' record. Failures propagate.
  void LoadSettings(const util::SettingsStore& settings);
  // Writes the settings' record under the same key. Failures propagate.
  void SaveSettings(util::SettingsStore& settings) const;
  // SaveSettings to the published store, run guarded: a failure is reported to the application's
  // error sink and does not propagate. std::invalid_argument for an absent run information,
  // before anything runs.
  static void SaveSettingsGuarded(const std::shared_ptr<RunInfo>& runInfo);

  // The event the stored keys call for (the known keys being util::ValueCode::FromStaticA then
  // FromStaticB, the current one util::StyledText::WrapDefault()).
  [[nodiscard]] static InstallState InstallStateOf(const std::vector<std::string>& storedKeys);
  // Tracks the first-run event (A) or the other-keys event (B) as InstallStateOf calls for.
  // services::NullReferenceError for an absent tracker.
  static InstallState TrackInstallState(const util::SettingsStore& settings, EventTracker* tracker);

 private:
  const util::Guid runId_;
  const std::shared_ptr<UserSettings> settings_;
  mutable std::mutex lock_;  // guards the three below
  std::optional<util::Guid> installationId_;
  std::optional<util::Guid> userId_;
  std::optional<std::int64_t> storageDateMs_;
};

}  // namespace services
