// DelegateHelpers: calling optional callbacks, and getting a value out of code that only runs
// a callback (a guarded runner, a locked section).
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace numeric {

class DelegateHelpers {
 public:
  // Calls the callback with the arguments when it is set; does nothing otherwise. Works for
  // std::function and for plain function pointers.
  template <class Callback, class... Args>
  static void InvokeIfSet(const Callback& callback, Args&&... args) {
    if (callback) callback(std::forward<Args>(args)...);
  }

  // Hands the runner a callback that calls the function and keeps its value, and returns that
  // value once the runner returns: the default value of the result type when the runner never
  // called it (for instance because it caught a failure).
  template <class Runner, class Function>
  static std::invoke_result_t<Function&> RunCapturing(Runner&& runner, Function&& function) {
    std::invoke_result_t<Function&> slot{};
    const std::function<void()> capture = [&slot, &function] { slot = function(); };
    std::forward<Runner>(runner)(capture);
    return slot;
  }
};

}  // namespace numeric
