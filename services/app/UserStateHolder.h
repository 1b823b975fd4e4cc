// UserStateHolder: the process's user state, loaded once at start-up from the document store and
// changed through small change functions afterwards (the launch count at start-up, the prompt
// check later, on another thread).
//
// Load and Update run under one lock. A change is applied to a copy, the copy is stored, and only
// then does it become the current state: a failed change or store leaves the previous state
// current. Failures are reported to the default error sink and never reach the caller.
//
// The state is stored in the default space of the store, in the user folder, under the short id
// of the user (the first field of the run's identity), so the user folder lists the users.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "services/app/UserState.h"
#include "services/guard/SharedSlot.h"
#include "util/base/FiveFieldRecord.h"

namespace services {

class DocumentStoreService;

class UserStateHolder {
 public:
  // The collection of the store that holds one state per user.
  static constexpr std::string_view kUserFolder = "users";
  // The source named in failure reports.
  static constexpr std::string_view kReportSource = "user state";

  // Gives the changed state, or absent to change nothing.
  using Change = std::function<std::optional<UserState>(const UserState&)>;

  // NullReferenceError for an absent store.
  explicit UserStateHolder(std::shared_ptr<DocumentStoreService> store);

  // The process's holder (set by the service root while it creates its services).
  [[nodiscard]] static SharedSlot<UserStateHolder>& CurrentSlot();
  // The holder of CurrentSlot; NullReferenceError when none is set.
  [[nodiscard]] static std::shared_ptr<UserStateHolder> Current();

  // Reads the user's stored state; a missing record, one of another kind or a failed read leaves
  // a new state. Either way the current state then carries UserState::kTag.
  void Load(const util::FiveFieldRecord& identity);
  // Applies the change to a copy of the current state, stores the result and makes it current.
  // Before any Load the change is not run (reported as a NullReferenceError).
  void Update(const util::FiveFieldRecord& identity, const Change& change);

  // The current state; absent before Load.
  [[nodiscard]] std::optional<UserState> State() const;
  void SetState(std::optional<UserState> state);

  [[nodiscard]] const std::shared_ptr<DocumentStoreService>& Store() const { return store_; }

 private:
  std::shared_ptr<DocumentStoreService> store_;
  mutable std::mutex lock_;  // guards state_ and orders Load and Update
  std::optional<UserState> state_;
};

}  // namespace services
