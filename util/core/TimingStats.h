// A small instrument for how long named operations take: each measured run logs its duration
// and feeds a running average per name.
//
// An average covers a window of at most eleven samples: once a name holds more than ten, the
// next sample starts it afresh, so old runs stop weighing on it. Every use is itself reported on
// the soft guard, so that measuring code left in a build shows up in the failure reports.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "services/core/SemaphoreGate.h"
#include "util/base/InsertionOrderedMap.h"

namespace util {

class TimingStats {
 public:
  struct Entry {
    double TotalMs = 0;
    int Count = 0;
  };

  // Samples a name holds before the next one starts a new window.
  static constexpr int kWindow = 10;

  // The instance every measurement goes to.
  static TimingStats& Shared();

  // Runs the action (or function, returning its value) and reports its duration. A failure of
  // the action passes through and nothing is reported.
  template <class F>
  static auto Measure(std::string_view name, F&& action, int level) -> std::invoke_result_t<F&> {
    const auto start = std::chrono::steady_clock::now();
    if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
      action();
      Report(name, level, std::chrono::steady_clock::now() - start);
    } else {
      auto result = action();
      Report(name, level, std::chrono::steady_clock::now() - start);
      return result;
    }
  }

  // A callable that measures every action it is given under the name and level.
  static std::function<void(const std::function<void()>&)> Wrapper(std::string name, int level);

  // Reports one run: a soft guard report, the sample recorded, then (when the level is logged)
  // the summary and the memory in use, and last the duration line "name: 12.345 ms".
  static void Report(std::string_view name, int level, std::chrono::nanoseconds elapsed);

  // Adds one sample (see the window above).
  void Record(std::string_view name, double milliseconds);
  // "name: average ms" for every name, in the order names were first measured, joined by "; ".
  [[nodiscard]] std::string Summary();
  [[nodiscard]] std::optional<Entry> EntryOf(std::string_view name);
  void Clear();

  // Milliseconds with three decimals, independent of the C locale.
  static std::string FormatMilliseconds(double milliseconds);

 private:
  services::SemaphoreGate gate_;  // guards entries_
  InsertionOrderedMap<std::string, Entry> entries_;
};

}  // namespace util
