/*
 * Turns objects into deferred or guarded calls. An object's own step, main-thread step and
 * navigation result each get a cached action, built under a once-flag and holding the object
 * weakly, which then goes to the scheduler, the host or the guarded runner. Value steps differ:
 * the owner's busy section is set first, then a step that holds the owner strongly may be posted,
 * and forwarding passes its value to the owner's delegate. A null object or owner throws before
 * anything is dispatched.
 */
#include "ui/framework/pages/DispatchSteps.h"

#include "services/app/ApplicationContext.h"
#include "services/app/RunInfo.h"
#include "services/core/ErrorSink.h"
#include "services/core/LockedSection.h"
#include "services/core/SafeInvoke.h"
#include "services/core/Scheduler.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/theme/Theme.h"
#include "util/base/GuidText.h"

namespace ui::framework {

namespace {

services::DocumentKey RunRecord() {
  const auto context = services::ApplicationContext::Current();
  if (!context || !context->GetRunInfo()) {
    throw services::NullReferenceError("a navigation without a record needs the installed context's run information");
  }
  const auto& runId = context->GetRunInfo()->RunId();
  services::DocumentKey record;
  record.Scope = util::GuidText::ToShortId(runId);
  record.Reference2 = runId.ToString();
  return record;
}

}  // namespace

// Defined here so that the header's template needs only a forward declaration of the section.
void DispatchSteps::ClearThen(services::LockedSection& section, const Action& action) { section.ClearThen(action); }

const DispatchSteps::Action& DispatchSteps::OwnStepOf(const std::shared_ptr<DispatchTarget>& target) {
  if (!target) throw services::NullReferenceError("there is no object to dispatch");
  auto& cache = target->dispatch_;
  // The object owns this cache, so a strong capture would form a cycle and keep the object from
  // being freed. The locked pointer keeps it alive while Step runs.
  std::call_once(cache.ownMade_, [&cache, weak = std::weak_ptr<DispatchTarget>(target)] {
    cache.own_.emplace([weak] {
      if (const auto held = weak.lock()) held->Step();
    });
  });
  return *cache.own_;
}

void DispatchSteps::PostSelf(const std::shared_ptr<DispatchTarget>& target) {
  (void)services::Scheduler::Post(OwnStepOf(target));
}

void DispatchSteps::PostSelfToMain(const std::shared_ptr<DispatchTarget>& target) {
  if (!target) throw services::NullReferenceError("there is no object to dispatch");
  const auto host = DispatcherAccess::Required();
  auto& cache = target->dispatch_;
  std::call_once(cache.mainMade_, [&cache, weak = std::weak_ptr<DispatchTarget>(target)] {
    // Work posted to the main loop never lets a failure escape into the loop.
    cache.main_.emplace([weak] {
      services::Scheduler::InvokeQuiet([&weak] {
        if (const auto held = weak.lock()) held->MainStep();
      });
    });
  });
  host->RunOnMainThread(*cache.main_);
}

void DispatchSteps::Navigate(const std::shared_ptr<DispatchTarget>& target) {
  if (!target) throw services::NullReferenceError("there is no object to dispatch");
  auto host = std::dynamic_pointer_cast<IApplicationHost>(DispatcherAccess::Required());
  if (!host) throw services::NullReferenceError("the installed host does not push pages");
  auto page = target->NavigationPage();
  if (!page) throw services::NullReferenceError("the object names no page to open");
  const auto theme = Theme::Current();
  if (!theme) throw services::NullReferenceError("a navigation reads the page flag of the current theme");
  auto record = target->NavigationRecord();
  // Built only when the object supplies no record, so an installed context is needed just in that
  // case.
  if (!record) record = RunRecord();
  auto& cache = target->dispatch_;
  std::call_once(cache.navigatedMade_, [&cache, weak = std::weak_ptr<DispatchTarget>(target)] {
    cache.navigated_.emplace([weak](const std::any& result) {
      if (const auto held = weak.lock()) held->Navigated(result);
    });
  });
  // The callback parameter is taken by value, so the cached completion is copied and stays usable
  // for the next navigation.
  host->PushPage(page, std::any(*record), target->NavigationValue(), theme->PageFlag() ? 1 : 0, *cache.navigated_);
}

std::shared_ptr<ValueStep> DispatchSteps::SetAndPost(const std::shared_ptr<IValueStepOwner>& owner, std::any value) {
  if (!owner) throw services::NullReferenceError("a value step needs its owner");
  auto step = std::make_shared<ValueStep>(ValueStep{std::move(value), owner});
  // Set before posting, so that the section is already marked when the main thread gets to the
  // step.
  owner->BusySection().Set();
  if (owner->PostRequested()) {
    // The lambda shares ownership of the step, which keeps the owner alive for the posted work
    // even if the caller drops the returned pointer.
    DispatcherAccess::Required()->RunOnMainThread([step] {
      services::Scheduler::InvokeQuiet([&step] { Forward(*step, std::any()); });
    });
  }
  return step;
}

bool DispatchSteps::RunGuarded(const std::shared_ptr<DispatchTarget>& target) {
  // OwnStepOf is evaluated before TryRun starts, so a null target throws to the caller instead of
  // giving false.
  return services::SafeInvoke::TryRun(services::ErrorSink::Secondary(), OwnStepOf(target), kGuardedSource,
                                      kGuardedDetail);
}

void DispatchSteps::Forward(const ValueStep& step, const std::any& arguments) {
  if (!step.Owner) throw services::NullReferenceError("the value step has no owner");
  const auto& delegate = step.Owner->StepDelegate();
  // Calling an empty std::function would throw std::bad_function_call instead.
  if (!delegate) throw services::NullReferenceError("the value step's owner has no delegate");
  delegate(step.Value, arguments, step);
}

}  // namespace ui::framework
