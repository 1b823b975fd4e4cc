// Loading and changing the stored user state.
#include "services/app/UserStateHolder.h"

#include <string>
#include <utility>

#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "services/guard/Exceptions.h"
#include "services/store/DocumentStoreService.h"

namespace services {
namespace {

// Loads the stored state of one user and later changes it, with every access to the state under
// one mutex. The store calls, the parsing and the change function run inside a guarded call that
// reports to the default error sink. Load must come before Update, which has nothing to change
// until a state is present.
const std::string& UserName(const util::FiveFieldRecord& identity) {
  if (!identity.First) throw NullReferenceError("the user identity has no short id");
  return *identity.First;
}

}  // namespace

UserStateHolder::UserStateHolder(std::shared_ptr<DocumentStoreService> store) : store_(std::move(store)) {
  if (!store_) throw NullReferenceError("the user state needs a document store");
}

SharedSlot<UserStateHolder>& UserStateHolder::CurrentSlot() {
  static SharedSlot<UserStateHolder> slot;
  return slot;
}

std::shared_ptr<UserStateHolder> UserStateHolder::Current() {
  auto holder = CurrentSlot().Load();
  if (!holder) throw NullReferenceError("no user state holder is set");
  return holder;
}

void UserStateHolder::Load(const util::FiveFieldRecord& identity) {
  std::lock_guard<std::mutex> hold(lock_);
  UserState result;
  SafeInvoke::TryRun(
      ErrorSink::Default(),
      [&] {
        // The result is assigned only after the whole text was parsed, so a failure at any point
        // here leaves the new state untouched, never half filled.
        const auto text = store_->Get(DocumentKey{}, kUserFolder, UserName(identity), std::nullopt);
        if (!text) return;
        if (auto stored = UserState::FromJson(*text)) result = std::move(*stored);
      },
      kReportSource);
  // Set after the read, so it overrides whatever tag the stored text carried.
  result.Tag = std::string(UserState::kTag);
  state_ = std::move(result);
}

void UserStateHolder::Update(const util::FiveFieldRecord& identity, const Change& change) {
  std::lock_guard<std::mutex> hold(lock_);
  SafeInvoke::TryRun(
      ErrorSink::Default(),
      [&] {
        if (!state_) throw NullReferenceError("the user state is changed before it was loaded");
        if (!change) throw NullReferenceError("the user state change is absent");
        // The change runs while the mutex is held and must not call State, SetState, Load or
        // Update on this holder: the mutex is not recursive.
        auto value = change(*state_);
        if (!value) return;
        store_->Put(DocumentKey{}, kUserFolder, UserName(identity), std::nullopt, value->ToJson(), false, false);
        state_ = std::move(value);
      },
      kReportSource);
}

std::optional<UserState> UserStateHolder::State() const {
  std::lock_guard<std::mutex> hold(lock_);
  return state_;
}

// Replaces the state in memory only: nothing is stored and no tag is set.
void UserStateHolder::SetState(std::optional<UserState> state) {
  std::lock_guard<std::mutex> hold(lock_);
  state_ = std::move(state);
}

}  // namespace services
