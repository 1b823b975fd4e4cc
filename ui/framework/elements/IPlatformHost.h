// IPlatformHost: the platform host as the framework sees it, and DispatcherAccess, through which
// the framework reaches the one host of the run.
//
// The platform layer implements the host (its bootstrap installs it with
// DispatcherAccess::SetCurrent); tests install a fake that runs on the virtual clock. Later
// layers add the members they need.
//
// Main-thread rules. RunOnMainThread queues and returns at once. InvokeOnMainThread runs and
// waits, and runs inline when called on the main thread; since a worker that waits while the
// main thread waits for that worker deadlocks, framework code posts wherever it needs no result,
// and never waits on the main thread for a worker (an AsyncTask wait there fails). The form with
// an asynchronous result posts the function and returns its task at once, also on the main
// thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/AsyncTask.h"
#include "ui/framework/elements/PeerRequest.h"

namespace ui::framework {

class INativeView;

// Whether a choice dialog offers a cancel action (titled with the application's cancel text)
// before the choices.
enum class ChoiceCancel : std::uint8_t { Omit, Offer };

class IPlatformHost {
 public:
  using Action = std::function<void()>;
  // Told the position in the offered titles of the choice the user picked.
  using ChoiceCallback = std::function<void(std::size_t index)>;

  virtual ~IPlatformHost() = default;

  // Queues the action on the main thread and returns before it runs. Safe from any thread.
  virtual void RunOnMainThread(Action action) = 0;
  // Runs the action on the main thread and returns when it has run (inline on the main thread).
  // A failure of the action is reported, never passed to the caller.
  virtual void InvokeOnMainThread(const Action& action) = 0;
  // Posts the function to the main thread and returns at once; the returned task completes as
  // the function's task does (a failure of the function, or a function that gives no task, fails
  // it). Safe from any thread.
  template <class T>
  platform::AsyncTask<T> InvokeOnMainThread(std::function<platform::AsyncTask<T>()> function);

  // The new native peer for the request, made by the platform's view factory.
  [[nodiscard]] virtual std::shared_ptr<INativeView> CreateNativeView(const PeerRequest& request) = 0;
  // Ends text editing anywhere in the application.
  virtual void DismissKeyboard() = 0;
  // The display's scale (pixels per point), with which elements size their drawing targets.
  [[nodiscard]] virtual double DisplayScale() const = 0;
  // Shows the platform's choice dialog with the titles in order, anchored to the view on large
  // screens (the anchor may be null), and returns before the user answers. A pick calls
  // `chosen` on the main thread with the title's position; a dismissal calls nothing.
  virtual void ShowChoices(const std::optional<std::string>& title, const std::optional<std::string>& message,
                           const std::vector<std::string>& titles, ChoiceCancel cancel,
                           const std::shared_ptr<INativeView>& anchor, ChoiceCallback chosen) = 0;
};

class DispatcherAccess {
 public:
  // The installed host, or null before the platform bootstrap installed one.
  [[nodiscard]] static std::shared_ptr<IPlatformHost> Current();
  // The installed host; services::NullReferenceError when there is none.
  [[nodiscard]] static std::shared_ptr<IPlatformHost> Required();
  // Installs the host (null removes it). Safe from any thread.
  static void SetCurrent(std::shared_ptr<IPlatformHost> host);
};

namespace detail {
[[noreturn]] void FailNoTask();
}  // namespace detail

template <class T>
platform::AsyncTask<T> IPlatformHost::InvokeOnMainThread(std::function<platform::AsyncTask<T>()> function) {
  platform::TaskSource<T> source;
  auto task = source.Task();
  RunOnMainThread([source, function = std::move(function)]() mutable {
    platform::AsyncTask<T> inner;
    try {
      inner = function();
      if (!inner.IsValid()) detail::FailNoTask();
    } catch (...) {
      source.SetFailure(std::current_exception());
      return;
    }
    inner.Then([source](const platform::AsyncTask<T>& done) mutable {
      if (auto failure = done.Failure()) {
        source.SetFailure(failure);
      } else if constexpr (std::is_void_v<T>) {
        source.SetResult();
      } else {
        source.SetResult(done.Result());
      }
    });
  });
  return task;
}

}  // namespace ui::framework
