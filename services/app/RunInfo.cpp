// The run's identifiers, the storage date and the settings' load and save.
#include "services/app/RunInfo.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "services/app/UserSettings.h"
#include "services/app/UserStateHolder.h"
#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "services/store/DocumentStoreService.h"
#include "services/usage/EventTracker.h"
#include "util/base/GuidText.h"
#include "util/core/SettingsStore.h"
#include "util/core/StyledText.h"
#include "util/core/ValueCode.h"

namespace services {
namespace fs = std::filesystem;

// Gives a run its identifiers and moves the user's settings between memory and the settings store.
// Prepare gathers the installation id, user id and storage date, sets them together under the
// lock, and then loads the settings under a guard. The static helpers touch no members, so their
// file and store work happens without the lock. Identity needs a user id set by Prepare, while
// RunIdentity works from construction on.
RunInfo::RunInfo() : RunInfo(std::make_shared<UserSettings>()) {}

RunInfo::RunInfo(std::shared_ptr<UserSettings> settings) : RunInfo(util::GuidText::NewGuid(), std::move(settings)) {}

// A null settings pointer is replaced by new settings, so settings_ is never null and the load and
// save methods dereference it without a check.
RunInfo::RunInfo(const util::Guid& runId, std::shared_ptr<UserSettings> settings)
    : runId_(runId), settings_(settings ? std::move(settings) : std::make_shared<UserSettings>()) {}

std::optional<util::Guid> RunInfo::InstallationId() const {
  std::lock_guard<std::mutex> hold(lock_);
  return installationId_;
}

std::optional<util::Guid> RunInfo::UserId() const {
  std::lock_guard<std::mutex> hold(lock_);
  return userId_;
}

std::optional<std::int64_t> RunInfo::StorageDateMs() const {
  std::lock_guard<std::mutex> hold(lock_);
  return storageDateMs_;
}

util::FiveFieldRecord RunInfo::Identity() const {
  // UserId takes the lock and returns a copy. The mutex is not recursive, so this method must not
  // hold it while calling UserId.
  const auto user = UserId();
  if (!user) throw NullReferenceError("the run has no user id before it is prepared");
  return util::FiveFieldRecord{util::GuidText::ToShortId(*user), user->ToString(), std::nullopt, std::nullopt, 0};
}

util::FiveFieldRecord RunInfo::RunIdentity() const {
  return util::FiveFieldRecord{util::GuidText::ToShortId(runId_), runId_.ToString(), std::nullopt, std::nullopt, 0};
}

void RunInfo::Prepare(util::SettingsStore& settings, const fs::path& storeRoot) {
  // All three values are obtained before the lock is taken. If any step throws, the three members
  // keep their earlier values, though a new installation id may already have been written to the
  // settings store.
  const util::Guid installation = LoadInstallationId(settings);
  const util::Guid user = ReadUserId(storeRoot);
  const std::int64_t storageDate = StorageDateMsOf(storeRoot);
  {
    std::lock_guard<std::mutex> hold(lock_);
    installationId_ = installation;
    userId_ = user;
    storageDateMs_ = storageDate;
  }
  // The settings load runs last and guarded, so stored settings that cannot be parsed do not undo
  // the identifiers set above. The lock is already released here.
  SafeInvoke::TryRun(ErrorSink::Application(), [&] { LoadSettings(settings); }, kSettingsSource);
}

void RunInfo::Prepare() {
  const auto settings = util::SettingsStore::Current();
  if (!settings) throw NullReferenceError("no settings store is published");
  const auto store = DocumentStoreService::Current();
  if (!store) throw NullReferenceError("no document store is published");
  Prepare(*settings, store->Root());
}

util::Guid RunInfo::LoadInstallationId(util::SettingsStore& settings) {
  const auto text = settings.ReadText(kInstallationIdKey);
  if (text && !text->empty()) {
    if (const auto stored = util::GuidText::TryFromShortId(*text)) return *stored;
    // The report gives only the length of the text, not the text itself. Control then continues
    // below, where the new id overwrites the unreadable one.
    Guard::Fail(Guard::Soft(), kUnreadableInstallationId, nullptr, 1,
                "a new installation id replaces the text of " + std::to_string(text->size()) + " characters");
  }
  const util::Guid made = util::GuidText::NewGuid();
  // Writing the short id back is what lets the next start-up read the same installation id.
  settings.WriteText(kInstallationIdKey, util::GuidText::ToShortId(made));
  return made;
}

util::Guid RunInfo::ReadUserId(const fs::path& storeRoot) {
  // A store of its own, without an upload address: nothing read here is sent.
  const DocumentStoreService store(storeRoot);
  return UserIdOf(store.ListStored(DocumentKey{}, UserStateHolder::kUserFolder));
}

util::Guid RunInfo::UserIdOf(std::vector<std::string> names) {
  // Ordinal order makes the choice among several ids the same on every start-up.
  std::sort(names.begin(), names.end());
  std::optional<util::Guid> first;
  int candidates = 0;
  int unreadable = 0;
  for (const auto& name : names) {
    // Names of another length are skipped without counting. For one such name, one unreadable name
    // of the right length and two readable ids, candidates is 3, unreadable is 1, and the readable
    // id that sorts first is chosen.
    if (name.size() != util::GuidText::kShortIdLength) continue;
    ++candidates;
    const auto id = util::GuidText::TryFromShortId(name);
    if (!id) {
      ++unreadable;
    } else if (!first) {
      first = id;
    }
  }
  // The second condition catches a single unreadable name, where candidates is only 1 and a new id
  // is about to be returned.
  if (candidates > 1 || unreadable > 0) {
    Guard::Fail(Guard::Soft(), kSeveralUserIds, nullptr, 1,
                std::to_string(candidates) + " names of an id's length, " + std::to_string(unreadable) +
                    " of them no id; the first id is used");
  }
  // A new id made here is not stored by this method, so calling it again with the same names gives
  // a different id.
  return first ? *first : util::GuidText::NewGuid();
}

std::int64_t RunInfo::StorageDateMsOf(const fs::path& storeRoot) {
  // Creating the folder first gives last_write_time something to read on a first run. An existing
  // folder is left as it is.
  fs::create_directories(storeRoot);
  // The epoch of file_clock depends on the implementation, so the stamp is converted to system
  // time before its milliseconds are counted.
  const auto stamp = std::chrono::file_clock::to_sys(fs::last_write_time(storeRoot));
  return std::chrono::duration_cast<std::chrono::milliseconds>(stamp.time_since_epoch()).count();
}

void RunInfo::LoadSettings(const util::SettingsStore& settings) {
  const auto text = settings.ReadObject(util::StyledText::WrapDefault());
  if (!text) return;
  // FromJson finishes before SetRecord is called, so a parse failure leaves the previous record in
  // place.
  settings_->SetRecord(std::make_shared<util::TextOption>(UserSettings::FromJson(*text)));
}

void RunInfo::SaveSettings(util::SettingsStore& settings) const {
  settings.WriteObject(util::StyledText::WrapDefault(), UserSettings::ToJson(*settings_->Record()));
}

void RunInfo::SaveSettingsGuarded(const std::shared_ptr<RunInfo>& runInfo) {
  // This check stands outside the guarded call so that the exception reaches the caller instead of
  // the error sink.
  if (!runInfo) throw std::invalid_argument("the settings cannot be saved without a run information");
  SafeInvoke::TryRun(
      ErrorSink::Application(),
      [&] {
        const auto settings = util::SettingsStore::Current();
        if (!settings) throw NullReferenceError("no settings store is published");
        runInfo->SaveSettings(*settings);
      },
      kSettingsSource);
}

RunInfo::InstallState RunInfo::InstallStateOf(const std::vector<std::string>& storedKeys) {
  std::set<std::string, std::less<>> known;
  for (auto& key : util::ValueCode::FromStaticA()) known.insert(std::move(key));
  for (auto& key : util::ValueCode::FromStaticB()) known.insert(std::move(key));
  const std::string current = util::StyledText::WrapDefault();
  bool anyKnown = false;
  for (const auto& key : storedKeys) {
    // Membership is tested before the comparison with the current key, so that key yields Current
    // only if it is itself among the known keys.
    if (!known.contains(key)) continue;
    if (key == current) return InstallState::Current;
    // The scan goes on after another known key, because the current key may come later and takes
    // precedence. The order of the stored keys therefore does not affect the result.
    anyKnown = true;
  }
  return anyKnown ? InstallState::OtherKeys : InstallState::FirstRun;
}

RunInfo::InstallState RunInfo::TrackInstallState(const util::SettingsStore& settings, EventTracker* tracker) {
  // The tracker is required even when the state turns out to be Current and no event is tracked.
  if (tracker == nullptr) throw NullReferenceError("no usage-event tracker is set");
  const InstallState state = InstallStateOf(settings.StoredKeys());
  if (state == InstallState::FirstRun) tracker->TrackNamedA();
  if (state == InstallState::OtherKeys) tracker->TrackNamedB();
  return state;
}

}  // namespace services
