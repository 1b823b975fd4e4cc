// RouteContext: which target a screen works on and whether it has changed since it was last saved.
// Before the user leaves a changed target the context offers to save it; it saves and shares a
// target by handing a JSON file of it to the platform (RouteExport).
//
// The saved state of every target is kept for the whole run in one table, keyed weakly by the
// target: an entry goes once its target has gone, so the table never holds a closed document.
//
// Main thread only: the table has no lock.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/AsyncTask.h"
#include "ui/screens/routing/RouteTarget.h"

namespace ui::framework {
class INativeView;
}

namespace ui::screens {

class RouteContext {
 public:
  // The save prompt's texts.
  static constexpr std::string_view kPromptTitle = "Unsaved changes";
  static constexpr std::string_view kPromptMessage = "This design has changes that are not saved yet.";
  static constexpr std::string_view kSaveChoice = "Save";
  static constexpr std::string_view kLeaveChoice = "Don't Save";
  static constexpr std::string_view kCancelChoice = "Cancel";

  virtual ~RouteContext() = default;
  RouteContext(const RouteContext&) = delete;
  RouteContext& operator=(const RouteContext&) = delete;

  // Takes the route's target and argument (none: both null). A target seen for the first time
  // (or whose stored state is empty) gets the route's snapshot as its saved state; a stored state
  // is never overwritten here. Entries of targets that have gone are dropped.
  void Assign(const std::optional<RouteTarget>& route);
  [[nodiscard]] const std::shared_ptr<const void>& Target() const { return target_; }
  [[nodiscard]] const std::shared_ptr<const void>& Argument() const { return argument_; }
  [[nodiscard]] bool HasTarget() const { return target_ != nullptr; }
  // True when the target's current state differs from its saved one; false without a target or
  // without a current state.
  [[nodiscard]] bool TryResolveTarget() const;

  // Shares the target's document as a file; answers the path written.
  static platform::AsyncTask<std::string> RunDeferredAsync(const std::shared_ptr<RouteContext>& context,
                                                           const std::shared_ptr<framework::INativeView>& anchor);
  // Saves a changed target: offers its file and, only when the user chose an application, stores
  // the state written as saved and runs AfterSaveAsync. A closed menu leaves it unsaved.
  static platform::AsyncTask<void> RunOnTargetAsync(const std::shared_ptr<RouteContext>& context,
                                                    const std::shared_ptr<framework::INativeView>& anchor);
  // Before leaving a changed target: asks to save (then saves, answers false), to leave (false)
  // or to stay (true: the user cancelled). False at once without a target or without changes.
  static platform::AsyncTask<bool> RunWithMessageAsync(const std::shared_ptr<RouteContext>& context,
                                                       const std::shared_ptr<framework::INativeView>& anchor);

  // The saved state stored for the target; empty when none is.
  [[nodiscard]] static RouteDocument SavedSnapshot(const std::shared_ptr<const void>& target);
  // How many targets the table holds (expired ones included until the next Assign).
  [[nodiscard]] static std::size_t SavedSnapshotCount();

 protected:
  RouteContext() = default;

  // Runs after a save the user completed.
  virtual platform::AsyncTask<void> AfterSaveAsync() = 0;
  // The document to write when saving or sharing.
  [[nodiscard]] virtual RouteDocument SaveValue() const = 0;
  // The name to offer for the file; none for the default.
  [[nodiscard]] virtual std::optional<std::string> SaveName() const = 0;
  // The target's current state, compared by value with the saved one; empty when there is none.
  [[nodiscard]] virtual RouteDocument Snapshot() const = 0;

 private:
  std::shared_ptr<const void> target_;
  std::shared_ptr<const void> argument_;
};

}  // namespace ui::screens
