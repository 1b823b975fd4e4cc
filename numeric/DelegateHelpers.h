// DelegateHelpers: calling callbacks that may be empty, and getting a value out of code that only
// hands one to a callback (a guarded runner, a locked section, a producer that reports through a
// callback).
//
// The capture routines hand the callee a std::function that owns its result slot (held by a
// shared_ptr), never one that points into the routine's own frame: the callee may keep the
// callback, and a call after the routine has returned must not write into a dead frame. Such a
// late call does nothing.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "services/guard/TypeTraits.h"

namespace numeric {

namespace detail {
// Throws services::NullReferenceError "<what>: no function given".
[[noreturn]] void ThrowNoFunction(const char* what);
}  // namespace detail

class DelegateHelpers {
 public:
  // True for the callables that can be empty: std::function and plain function pointers.
  template <class F>
  static constexpr bool CanBeEmpty = services::IsStdFunction<F>::value || std::is_pointer_v<F>;

  // Throws services::NullReferenceError ("<what>: no function given") when the callable is an
  // empty std::function or a null function pointer; any other callable passes.
  template <class F>
  static void RequireCallable(const F& f, const char* what) {
    if constexpr (CanBeEmpty<F>) {
      if (!f) detail::ThrowNoFunction(what);
    }
  }

  // The callback's result for the arguments; when the callback is empty nothing is called and
  // the answer is the result type's default value (nothing for a callback without result).
  template <class Callback, class... Args>
  static auto InvokeIfSet(const Callback& callback, Args&&... args)
      -> std::invoke_result_t<const Callback&, Args...> {
    using Result = std::invoke_result_t<const Callback&, Args...>;
    if constexpr (CanBeEmpty<Callback>) {
      if (!callback) {
        if constexpr (std::is_void_v<Result>) {
          return;
        } else {
          return Result{};
        }
      }
    }
    return std::invoke(callback, std::forward<Args>(args)...);
  }

  // Hands the runner a callback that calls the function and keeps its value, and returns that
  // value once the runner returns: the default value of the result type when the runner never
  // called it (for instance because it caught a failure). The runner's failures pass through.
  template <class Runner, class Function>
  static std::invoke_result_t<Function&> RunCapturing(Runner&& runner, Function&& function) {
    using Result = std::invoke_result_t<Function&>;
    struct Slot {
      Result value{};
      std::remove_reference_t<Function>* function = nullptr;  // nullptr once RunCapturing returned
    };
    const auto slot = std::make_shared<Slot>();
    slot->function = &function;
    struct Close {
      Slot* slot;
      ~Close() { slot->function = nullptr; }
    } const close{slot.get()};
    const std::function<void()> callback = [slot] {
      if (slot->function != nullptr) slot->value = (*slot->function)();
    };
    std::forward<Runner>(runner)(callback);
    return std::move(slot->value);
  }

  // Runs the producer with a callback that keeps the value it is given; answers the last value
  // kept, the value-initialised R when the producer never called back. An empty producer throws
  // services::NullReferenceError; the producer's failures pass through.
  template <class R, class Producer>
  static R CaptureResult(const Producer& producer) {
    return Capture<R, const R&>(producer, "DelegateHelpers::CaptureResult");
  }

  // CaptureResult for a producer that reports a truth value: false when it never called back.
  template <class Producer>
  static bool CaptureFlag(const Producer& producer) {
    return Capture<bool, bool>(producer, "DelegateHelpers::CaptureFlag");
  }

 private:
  template <class Value, class Argument, class Producer>
  static Value Capture(const Producer& producer, const char* what) {
    RequireCallable(producer, what);
    struct Slot {
      Value value{};
      bool open = true;  // false once Capture returned
    };
    const auto slot = std::make_shared<Slot>();
    const std::function<void(Argument)> callback = [slot](Argument value) {
      if (slot->open) slot->value = value;
    };
    struct Close {
      Slot* slot;
      ~Close() { slot->open = false; }
    } const close{slot.get()};
    std::invoke(producer, callback);
    return slot->value;
  }
};

}  // namespace numeric
