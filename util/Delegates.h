// Turning a callback-style producer into a returned answer.
#pragma once

#include <functional>

#include "util/Optional.h"

namespace util {

class Delegates {
 public:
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
