// DispatchSteps: objects post their own steps to a worker, to the main thread or to the host's
// navigation, run them guarded, run a step when a section is flagged, and hand a value to their
// owner later.
//
// A served object derives from DispatchTarget, which keeps one action per kind of step, made the
// first time the object is dispatched that way and reused afterwards, so posting the same object
// again makes no new action. The actions hold the object weakly: a step posted for an object that
// is gone by the time it runs does nothing.
//
// The host is the one DispatcherAccess holds (services::NullReferenceError without one).
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "services/store/DocumentKey.h"

namespace services {
class LockedSection;
}  // namespace services

namespace ui::framework {

class PageBase;
class DispatchSteps;

// The actions of one served object, one per kind of step. Each is made once (under its own
// once-flag, so two threads dispatching the object for the first time still make only one).
class DispatchCache {
 public:
  using Action = std::function<void()>;
  using Completion = std::function<void(const std::any& result)>;

  // Empty until the object is first dispatched that way.
  [[nodiscard]] const Action* OwnStep() const { return own_ ? &*own_ : nullptr; }
  [[nodiscard]] const Action* MainStep() const { return main_ ? &*main_ : nullptr; }
  [[nodiscard]] const Completion* NavigatedStep() const { return navigated_ ? &*navigated_ : nullptr; }

 private:
  friend class DispatchSteps;
  std::once_flag ownMade_;
  std::once_flag mainMade_;
  std::once_flag navigatedMade_;
  std::optional<Action> own_;
  std::optional<Action> main_;
  std::optional<Completion> navigated_;
};

// An object that posts its own steps. Hold it in a std::shared_ptr.
class DispatchTarget {
 public:
  DispatchTarget() = default;
  virtual ~DispatchTarget() = default;
  DispatchTarget(const DispatchTarget&) = delete;
  DispatchTarget& operator=(const DispatchTarget&) = delete;

  // The object's own step: what PostSelf runs on a worker and RunGuarded runs guarded. The base
  // does nothing.
  virtual void Step() {}
  // The object's main-thread step, what PostSelfToMain runs. The base does nothing.
  virtual void MainStep() {}

  // --- Navigation (Navigate) ---
  // The object's own navigation record; absent (the base) makes Navigate build one for the run.
  [[nodiscard]] virtual std::optional<services::DocumentKey> NavigationRecord() const { return std::nullopt; }
  // The page to open; the base has none, which Navigate refuses.
  [[nodiscard]] virtual std::shared_ptr<PageBase> NavigationPage() { return nullptr; }
  // The page's value as JSON text; absent (the base) for none.
  [[nodiscard]] virtual std::optional<std::string> NavigationValue() const { return std::nullopt; }
  // The opened page's close result. The base ignores it.
  virtual void Navigated(const std::any& /*result*/) {}

  [[nodiscard]] const DispatchCache& Dispatch() const { return dispatch_; }

 private:
  friend class DispatchSteps;
  DispatchCache dispatch_;
};

// A value an owner set aside for a later step (SetAndPost), and that owner: what Forward hands
// to the owner's delegate.
struct ValueStep;

// The owner of value steps: its busy section, whether a set value is posted at once, and the
// delegate that receives each value.
class IValueStepOwner {
 public:
  using Delegate = std::function<void(const std::any& value, const std::any& arguments, const ValueStep& step)>;
  virtual ~IValueStepOwner() = default;
  [[nodiscard]] virtual services::LockedSection& BusySection() = 0;
  // Whether SetAndPost also posts the step to the main thread.
  [[nodiscard]] virtual bool PostRequested() const = 0;
  [[nodiscard]] virtual const Delegate& StepDelegate() const = 0;
};

struct ValueStep {
  std::any Value;
  std::shared_ptr<IValueStepOwner> Owner;
};

// A flagged step's owner offers FlaggedStep(second, record).
template <class TOwner, class TSecond, class TRecord>
concept FlaggedStepOwner = requires(TOwner& owner, const TSecond& second, const TRecord& record) {
  owner.FlaggedStep(second, record);
};

class DispatchSteps {
 public:
  using Action = DispatchCache::Action;

  // The source and detail texts of RunGuarded's reports.
  static constexpr std::string_view kGuardedSource = "dispatched step";
  static constexpr std::string_view kGuardedDetail = "the object's own step failed";

  // Under the section's lock: when its flag is set, clears it and runs the owner's
  // FlaggedStep(second, record); otherwise nothing runs. The step must not wait for a thread that
  // needs the section.
  template <class TOwner, class TSecond, class TRecord>
    requires FlaggedStepOwner<TOwner, TSecond, TRecord>
  static void RunIfFlagged(const std::shared_ptr<TOwner>& owner, services::LockedSection& section, TSecond second,
                           TRecord record) {
    ClearThen(section, [&owner, &second, &record] { owner->FlaggedStep(second, record); });
  }

  // The object's Step on a worker of the task pool (a failure is reported, quietly).
  static void PostSelf(const std::shared_ptr<DispatchTarget>& target);
  // The object's MainStep, later, on the main thread through the host (a failure is reported).
  static void PostSelfToMain(const std::shared_ptr<DispatchTarget>& target);
  // Pushes the object's page through the host with its value as parameter, the object's record
  // (or a new one of the current run: its id's short text and the id's text) and the theme's page
  // flag; the close result goes to the object's Navigated. services::NullReferenceError without
  // a page, a host that pushes pages, a theme, or (for a new record) an installed context.
  static void Navigate(const std::shared_ptr<DispatchTarget>& target);
  // Marks the owner busy with a step holding (value, owner); when the owner asks for it, posts
  // Forward of that step (no arguments) to the main thread. Returns the step.
  static std::shared_ptr<ValueStep> SetAndPost(const std::shared_ptr<IValueStepOwner>& owner, std::any value);
  // The object's Step through the guarded runner with the secondary error sink; false when it
  // failed.
  static bool RunGuarded(const std::shared_ptr<DispatchTarget>& target);
  // Calls the owner's delegate with the step's value, the arguments and the step.
  // services::NullReferenceError without an owner or delegate.
  static void Forward(const ValueStep& step, const std::any& arguments);

 private:
  static void ClearThen(services::LockedSection& section, const Action& action);
  static const Action& OwnStepOf(const std::shared_ptr<DispatchTarget>& target);
};

}  // namespace ui::framework
