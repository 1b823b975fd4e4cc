// The guarded runner: runs a callback, catches any failure, logs and reports it through an error
// sink, then rethrows or calls an error callback. Work that runs outside its caller's own call
// chain goes through here so that no failure escapes into the platform.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/runtime/AsyncTask.h"

namespace services {

class ErrorSink;

// Whether a guarded run passes a caught failure on to its caller after reporting it.
enum class Rethrow { No, Yes };

// Whether a caught failure, besides being logged, is posted to the sink's reporter.
enum class PostToReporter { No, Yes };

class SafeInvoke {
 public:
  using Action = std::function<void()>;
  using OnError = std::function<void(const std::exception_ptr& failure)>;
  using SourceFactory = std::function<std::optional<std::string>()>;
  // An action that starts asynchronous work and returns its task.
  using AsyncAction = std::function<platform::AsyncTask<void>()>;

  // The event name of failures caught here.
  static constexpr std::string_view kCaughtEventName = "caught-failure";
  // The source text of TryGet's runs.
  static constexpr std::string_view kGetSource = "guarded value";

  // Runs the action; true when it returned. On a failure: the source text (the factory's result
  // when it gives one, else `source`) and the detail are reported through the sink (logged at
  // level 3, the inner failure first at level 2, and posted to the sink's reporter); then the
  // same failure is rethrown when asked, or else `onError` gets it (its own failure swallowed)
  // and the result is false. An empty action counts as a failing one (NullReferenceError).
  static bool TryRun(ErrorSink& sink, const Action& action, std::string_view source = {},
                     std::string_view detail = {}, const OnError& onError = {}, Rethrow rethrow = Rethrow::No,
                     const SourceFactory& sourceFactory = {});

  // The function's value, or the result type's default when it failed (reported as TryRun).
  template <class F>
  static auto TryGet(ErrorSink& sink, F&& function, std::string_view detail = {}) {
    using Result = std::decay_t<std::invoke_result_t<F&>>;
    Result result{};
    TryRun(sink, [&] { result = std::invoke(function); }, kGetSource, detail);
    return result;
  }

  // The flag form: runs function(flag) on the default sink; (true, value) when it returned,
  // (false, default) when it failed or when there is no function.
  template <class R>
  static std::pair<bool, R> TryGetWithFlag(const std::function<R(bool)>& function, bool flag) {
    if (!function) return {false, R{}};
    R result{};
    const bool completed = TryRun(DefaultSink(), [&] { result = function(flag); }, kGetSource);
    return {completed, completed ? std::move(result) : R{}};
  }

  // The asynchronous form of TryRun. Starts the action at once on the calling thread and
  // returns a task of the same bool: true when the action's task completes normally. A failure
  // of the action, of its task, an empty action (NullReferenceError) or an action that returns
  // no task (NullReferenceError) is reported through the sink with the detail (posted to the
  // sink's reporter only with PostToReporter::Yes); then with Rethrow::Yes the returned task fails
  // with that same failure, else `onError` gets it (its own failure swallowed) and the result is
  // false. Never throws. When the action's task is complete on return, so is the returned task;
  // otherwise the rest runs as the task's continuation (on the main loop when called on the main
  // thread, else on the task pool).
  static platform::AsyncTask<bool> TryRunAsync(ErrorSink& sink, const AsyncAction& action, std::string_view detail = {},
                                               const OnError& onError = {},
                                               PostToReporter post = PostToReporter::Yes,
                                               Rethrow rethrow = Rethrow::No);

  // Logs and reports one caught failure through the sink, guarded: nothing escapes. Logs it and,
  // unless `post` says no, posts it to the sink's reporter.
  static void Report(ErrorSink& sink, std::string_view source, std::string_view detail,
                     const std::exception_ptr& failure, PostToReporter post = PostToReporter::Yes) noexcept;

  // The plain guarded run: runs the action; on a failure rethrows it when asked, else calls
  // onError; onFinally runs in every case, last. Nothing is logged or reported; the sink is not
  // used. True when the action returned.
  static bool TryRunPlain(ErrorSink& sink, const Action& action, const OnError& onError = {},
                          const Action& onFinally = {}, Rethrow rethrow = Rethrow::No);

 private:
  static ErrorSink& DefaultSink();
};

}  // namespace services
