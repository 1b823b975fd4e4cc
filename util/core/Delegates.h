// Turning a callback-style producer into a returned answer.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "numeric/DelegateHelpers.h"
#include "numeric/Interpolation.h"
#include "numeric/Numeric.h"
#include "util/core/Optional.h"

namespace util {

class Delegates {
 public:
  // The delegate's result for the arguments, or the result type's default (nothing is called)
  // when the delegate is empty. Without a result this is numeric::DelegateHelpers::InvokeIfSet.
  template <class Callback, class... Args>
  static auto InvokeIfPresent(const Callback& callback, Args&&... args)
      -> std::invoke_result_t<const Callback&, Args...> {
    using Result = std::invoke_result_t<const Callback&, Args...>;
    if constexpr (std::is_void_v<Result>) {
      numeric::DelegateHelpers::InvokeIfSet(callback, std::forward<Args>(args)...);
    } else {
      if (!callback) return Result{};
      return std::invoke(callback, std::forward<Args>(args)...);
    }
  }

  // Runs the producer with a callback that keeps the value it is given; answers the last value
  // kept, the value-initialised R when the producer never called back. The producer must call
  // back before it returns. An empty producer throws services::NullReferenceError.
  template <class R, class Producer>
  static R CaptureResult(const Producer& producer) {
    detail::RequireCallable(producer, "Delegates::CaptureResult");
    R slot{};
    const std::function<void(const R&)> callback = [&slot](const R& value) { slot = value; };
    std::invoke(producer, callback);
    return slot;
  }

  // Runs the producer with a callback that records the truth value it is given; answers the
  // last value recorded, false when the producer never called back. The producer must call
  // back before it returns: a later call writes into a slot nobody reads. An empty producer
  // throws services::NullReferenceError.
  template <class Producer>
  static bool CaptureFlag(const Producer& producer) {
    bool flag = false;
    const std::function<void(bool)> callback = [&flag](bool value) { flag = value; };
    detail::RequireCallable(producer, "Delegates::CaptureFlag");
    std::invoke(producer, callback);
    return flag;
  }
};

}  // namespace util

namespace util {

// Names of the numeric helpers used where values rather than numbers are exchanged or picked.
class ValueHelpers {
 public:
  template <class T>
  static void Swap(T& a, T& b) {
    numeric::Numeric::Swap(a, b);
  }
  // a when t < 0.5, else b (so b at 0.5 and for a NaN t).
  template <class T>
  static T PickByHalf(double t, const T& a, const T& b) {
    return numeric::Interpolation::Step(a, b, t);
  }
};

}  // namespace util
