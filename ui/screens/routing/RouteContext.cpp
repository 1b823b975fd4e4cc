/*
 * Tells whether a target has unsaved changes by comparing its live snapshot with a stored one, and
 * builds the save, share and ask-before-leaving task chains around that test. The stored snapshots
 * sit in one table shared by every context: Assign seeds an entry and a completed save overwrites
 * it. The prompt passes its save choice to RunOnTargetAsync, which tests for changes again.
 * Derived classes supply the document, the file name, the snapshot and the step after a save.
 */
#include "ui/screens/routing/RouteContext.h"

#include <exception>
#include <map>
#include <utility>

#include "platform/runtime/AsyncUnwrap.h"
#include "ui/ios/periphery/AlertMessageBox.h"
#include "ui/screens/routing/RouteExport.h"

namespace ui::screens {
namespace {

using SnapshotTable = std::map<std::weak_ptr<const void>, RouteDocument, std::owner_less<>>;

SnapshotTable& SavedSnapshots() {
  // Ordered by ownership, not by address, so an expired key keeps its place in the map and can
  // still be found and erased.
  static SnapshotTable table;
  return table;
}

void DropExpiredSnapshots() {
  SnapshotTable& table = SavedSnapshots();
  for (auto entry = table.begin(); entry != table.end();) {
    // erase already returns the following entry, so the loop header must not advance as well.
    entry = entry->first.expired() ? table.erase(entry) : std::next(entry);
  }
}

}  // namespace

void RouteContext::Assign(const std::optional<RouteTarget>& route) {
  DropExpiredSnapshots();
  target_ = route ? route->Target : nullptr;
  argument_ = route ? route->Argument : nullptr;
  if (!route || !route->Target) return;
  // Indexing creates an empty document for an unknown target, so a new target and one stored empty
  // take the same path. Assigning a changed target again keeps the older state to compare with.
  RouteDocument& stored = SavedSnapshots()[route->Target];
  if (IsEmpty(stored)) stored = route->Snapshot;
}

bool RouteContext::TryResolveTarget() const {
  if (!HasTarget()) return false;
  const RouteDocument current = Snapshot();
  if (IsEmpty(current)) return false;
  // The current state is not empty here, so a target with nothing stored counts as changed.
  return !SameDocument(SavedSnapshot(target_), current);
}

RouteDocument RouteContext::SavedSnapshot(const std::shared_ptr<const void>& target) {
  if (!target) return {};
  const SnapshotTable& table = SavedSnapshots();
  const auto found = table.find(target);
  return found == table.end() ? RouteDocument{} : found->second;
}

std::size_t RouteContext::SavedSnapshotCount() { return SavedSnapshots().size(); }

platform::AsyncTask<std::string> RouteContext::RunDeferredAsync(const std::shared_ptr<RouteContext>& context,
                                                                const std::shared_ptr<framework::INativeView>& anchor) {
  // Sharing leaves the table alone: a changed target is still unsaved afterwards.
  return RouteExport::ShareAsync(anchor, context->SaveValue(), context->SaveName());
}

platform::AsyncTask<void> RouteContext::RunOnTargetAsync(const std::shared_ptr<RouteContext>& context,
                                                         const std::shared_ptr<framework::INativeView>& anchor) {
  if (!context->TryResolveTarget()) return platform::AsyncTask<void>::FromResult();
  // The state written is the one that counts as saved, whatever changes while the menu is open.
  const RouteDocument written = context->Snapshot();
  // Taken now because Assign may point the context at another target while the menu is open; the
  // save must be credited to this one. If it has gone by then, no entry is stored for it.
  const std::weak_ptr<const void> target = context->target_;
  auto saved = RouteExport::SaveAsync(anchor, context->SaveName(), context->SaveValue());
  // The continuation returns a task itself, so the nested result is flattened and callers also
  // wait for AfterSaveAsync.
  return platform::Unwrapped(saved.Then([context, written, target](const platform::AsyncTask<bool>& done) {
    // A closed menu wrote nothing anyone keeps: the target stays unsaved.
    if (!done.Result()) return platform::AsyncTask<void>::FromResult();
    if (const auto kept = target.lock()) SavedSnapshots()[kept] = written;
    return context->AfterSaveAsync();
  }));
}

platform::AsyncTask<bool> RouteContext::RunWithMessageAsync(const std::shared_ptr<RouteContext>& context,
                                                            const std::shared_ptr<framework::INativeView>& anchor) {
  if (!context->HasTarget() || !context->TryResolveTarget()) return platform::AsyncTask<bool>::FromResult(false);
  const ios::AlertMessageBox box{std::string(kPromptTitle), std::string(kSaveChoice), std::string(kLeaveChoice),
                                 std::string(kCancelChoice)};
  auto answer = box.Show(std::string(kPromptTitle), std::string(kPromptMessage));
  // Captures the shared pointers by value, keeping context and anchor alive until the user
  // answers.
  return platform::Unwrapped(answer.Then([context, anchor](const platform::AsyncTask<ios::AlertChoice>& done) {
    switch (done.Result()) {
      case ios::AlertChoice::First:
        return RunOnTargetAsync(context, anchor).Then([](const platform::AsyncTask<void>& save) {
          save.Result();
          return false;
        });
      case ios::AlertChoice::Second:
        return platform::AsyncTask<bool>::FromResult(false);
      case ios::AlertChoice::Cancel:
        break;
    }
    // Cancel lands here, as would a value matching no case, so the fallback is to stay.
    return platform::AsyncTask<bool>::FromResult(true);
  }));
}

}  // namespace ui::screens
