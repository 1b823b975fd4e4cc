// The guards: argument and state checks that end in Guard::Fail.
//
// This is the lowest library of the project, so the numbers and units can report through it.
// Logging and reporting live in the services library above; they are reached through seams it
// installs at start-up: the log seam (every failure is logged) and a reporter per guard. Until
// they are installed a failure is only thrown (every guard throws until start-up clears the soft
// guards' throw flags).
//
// Three guards exist. Strict throws and is the default for preconditions; Soft and SoftAnalysis
// report and return, and the check then returns the value its comment names, so the caller must
// tolerate it (a NotNull on a soft guard hands the null back). A passing check allocates nothing:
// messages and display texts are built only on failure, and checks hand their argument back by
// reference (copy the result, do not bind a reference to it when the argument is a temporary).
#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "services/guard/SharedSlot.h"
#include "services/guard/detail/Display.h"

namespace services {

// Receives the failure reports of one guard (the diagnostics reporter implements it).
class IFailureReporter {
 public:
  virtual ~IFailureReporter() = default;
  // Must not throw: a failure inside reporting is logged and dropped by the implementation.
  virtual void Report(std::string_view message, std::string_view eventName, const std::exception_ptr& failure,
                      const std::optional<std::string>& detail, int depth) = 0;
};

class Guard {
 public:
  // Makes the failure thrown or reported when a caller gives none: (message, depth).
  using FailureFactory = std::function<std::exception_ptr(const std::string& message, int depth)>;

  // Throws: the default for preconditions.
  static Guard& Strict();
  // Report only, once start-up has cleared their throw flags.
  static Guard& Soft();
  static Guard& SoftAnalysis();

  [[nodiscard]] bool ThrowFlag() const { return throw_.load(std::memory_order_acquire); }
  void SetThrowFlag(bool value) { throw_.store(value, std::memory_order_release); }

  [[nodiscard]] std::shared_ptr<IFailureReporter> Reporter() const { return reporter_.Load(); }
  void SetReporter(std::shared_ptr<IFailureReporter> reporter) { reporter_.Store(std::move(reporter)); }

  // The process-wide reporter of FailStatic; nothing installs one by default.
  static std::shared_ptr<IFailureReporter> DefaultReporter();
  static void SetDefaultReporter(std::shared_ptr<IFailureReporter> reporter);

  // The two event names a report goes out under, chosen by the guard's throw flag.
  static constexpr std::string_view kThrownEventName = "guard-failure";
  static constexpr std::string_view kReportedEventName = "guard-report";

  // Reports one failure: makes it when none is given (factory, depth + 1), logs it (at `level`,
  // 3 when absent), reports it when the guard has a reporter, then throws it when the throw flag
  // is set. Returns normally on a guard whose throw flag is clear.
  [[gnu::noinline]] static void Fail(Guard& guard, std::string_view message, std::exception_ptr failure = nullptr,
                                     int depth = 1, const std::optional<std::string>& detail = std::nullopt,
                                     std::optional<int> level = std::nullopt);

  // Reports a failure without a guard through the default reporter: no message, no log entry
  // first, never throws. Without a default reporter the attempt is logged as a failure event.
  static void FailStatic(const std::exception_ptr& failure, const std::optional<std::string>& detail,
                         std::string_view eventName, int depth = 1) noexcept;

  // ---- Checks. The guard comes first; each returns what its comment says (seen on soft guards).
  // `detail` is the call site's text; an empty one counts as absent.

  // Fails when the value is null (empty pointer, optional or function); returns the value.
  template <class T>
  [[gnu::always_inline]] static const T& NotNull(Guard& guard, const T& value, std::string_view message,
                                                 std::string_view detail = {}) {
    if (detail::IsNullValue(value)) FailAt(guard, std::string(message), 1, detail);
    return value;
  }

  // Fails when the value is not null; the message is the format applied to the value.
  template <class T>
  [[gnu::always_inline]] static void IsNull(Guard& guard, const T& value, std::string_view format, int depth = 0,
                                            std::string_view detail = {}) {
    if (!detail::IsNullValue(value)) {
      FailAt(guard, detail::FormatText(format, {detail::DisplayOf(value)}), depth + 2, detail);
    }
  }

  // Fails when the condition is false; returns the condition.
  [[gnu::always_inline]] static bool IsTrue(Guard& guard, bool condition, std::string_view message, int depth = 0,
                                            std::string_view detail = {}) {
    if (!condition) FailAt(guard, std::string(message), depth + 1, detail);
    return condition;
  }

  // Fails when the condition is true; returns the condition.
  [[gnu::always_inline]] static bool IsFalse(Guard& guard, bool condition, std::string_view message,
                                             std::string_view detail = {}) {
    if (condition) FailAt(guard, std::string(message), 1, detail);
    return condition;
  }

  // IsTrue / IsFalse with a value that only selects the form; the second returns !condition.
  template <class T>
  [[gnu::always_inline]] static bool IsTrueFor(Guard& guard, bool condition, const T& /*unused*/,
                                               std::string_view message, std::string_view detail = {}) {
    if (!condition) FailAt(guard, std::string(message), 1, detail);
    return condition;
  }
  template <class T>
  [[gnu::always_inline]] static bool IsFalseFor(Guard& guard, bool condition, const T& /*unused*/,
                                                std::string_view message, std::string_view detail = {}) {
    if (condition) FailAt(guard, std::string(message), 1, detail);
    return !condition;
  }

  // Fails when the optional is empty; returns the presence flag.
  template <class T>
  [[gnu::always_inline]] static bool HasValue(Guard& guard, const std::optional<T>& value, std::string_view message,
                                              std::string_view detail = {}) {
    if (!value.has_value()) FailAt(guard, std::string(message), 1, detail);
    return value.has_value();
  }

  // Fails when the optional holds a value; returns true when it is empty.
  template <class T>
  [[gnu::always_inline]] static bool IsAbsent(Guard& guard, const std::optional<T>& value, std::string_view message,
                                              std::string_view detail = {}) {
    if (value.has_value()) FailAt(guard, std::string(message), 1, detail);
    return !value.has_value();
  }

  // Passes when both are null or a == b; fails when exactly one is null or they differ. The
  // message is the format applied to (a, b, suffix); the suffix names the context when one is
  // given. Logged at `level` (3 when absent). Returns b.
  template <class A, class B>
  [[gnu::always_inline]] static const B& AreEqual(Guard& guard, const A& a, const B& b, std::string_view format,
                                                  int depth = 0, std::string_view detail = {},
                                                  std::string_view context = {},
                                                  std::optional<int> level = std::nullopt) {
    const bool aNull = detail::IsNullValue(a);
    const bool bNull = detail::IsNullValue(b);
    bool equal = aNull && bNull;
    if (!aNull && !bNull) equal = ValuesEqual(a, b);
    if (!equal) {
      const auto [textA, textB] = DisplayPair(a, b);
      FailAt(guard, detail::FormatText(format, {textA, textB, Suffix(context)}), depth + 1, detail, level);
    }
    return b;
  }

  // Fails when value > limit (NaN passes); the message is the format applied to (limit, value,
  // suffix). Returns the value.
  static double NotGreater(Guard& guard, std::string_view format, int depth, std::string_view detail,
                           std::string_view context, double limit, double value);

  // Fails when both are null or a == b; the message is the format applied to (a, b). Returns b.
  template <class A, class B>
  [[gnu::always_inline]] static const B& AreNotEqual(Guard& guard, const A& a, const B& b, std::string_view format,
                                                     std::string_view detail = {}) {
    const bool aNull = detail::IsNullValue(a);
    const bool bNull = detail::IsNullValue(b);
    const bool same = (aNull && bNull) || (!aNull && !bNull && ValuesEqual(a, b));
    if (same) {
      const auto [textA, textB] = DisplayPair(a, b);
      FailAt(guard, detail::FormatText(format, {textA, textB}), 1, detail);
    }
    return b;
  }

  // Compares two sequences (either may be a null pointer or an empty optional): exactly one null
  // fails once; different lengths fail once with both sequences shown; otherwise every unequal
  // pair fails once with the format applied to that pair. Returns b.
  template <class A, class B>
  [[gnu::always_inline]] static const B& SequenceEqual(Guard& guard, const A& a, const B& b, std::string_view format) {
    const bool aNull = detail::IsNullValue(a);
    const bool bNull = detail::IsNullValue(b);
    if (aNull || bNull) {
      if (aNull != bNull) {
        FailAt(guard, detail::FormatText(format, {detail::DisplayOf(a), detail::DisplayOf(b)}), 1, {});
      }
      return b;
    }
    const auto& seqA = Deref(a);
    const auto& seqB = Deref(b);
    if (std::size(seqA) != std::size(seqB)) {
      FailAt(guard, detail::FormatText(format, {detail::DisplayOf(seqA), detail::DisplayOf(seqB)}), 1, {});
      return b;
    }
    auto itB = std::begin(seqB);
    for (auto itA = std::begin(seqA); itA != std::end(seqA); ++itA, ++itB) {
      if (!ValuesEqual(*itA, *itB)) {
        FailAt(guard, detail::FormatText(format, {detail::DisplayOf(*itA), detail::DisplayOf(*itB)}), 1, {});
      }
    }
    return b;
  }

  // Fails when test(a, b) is false; returns the test's result.
  template <class A, class B, class Test>
  [[gnu::always_inline]] static bool Matches(Guard& guard, const A& a, const B& b, Test&& test) {
    const bool result = static_cast<bool>(std::forward<Test>(test)(a, b));
    if (!result) {
      FailAt(guard, "values do not match: " + detail::DisplayOf(a) + " against " + detail::DisplayOf(b) + ".", 1, {});
    }
    return result;
  }

  // Fails when a and b are different objects (pointers compare their targets' addresses, other
  // values their own). Returns b.
  template <class A, class B>
  [[gnu::always_inline]] static const B& AreSame(Guard& guard, const A& a, const B& b, std::string_view format) {
    if (AddressOf(a) != AddressOf(b)) {
      FailAt(guard, detail::FormatText(format, {detail::DisplayOf(a), detail::DisplayOf(b)}), 1, {});
    }
    return b;
  }

  // Fails when a and b are the same object; the message is the format applied to (a, a). Returns b.
  template <class A, class B>
  [[gnu::always_inline]] static const B& AreNotSame(Guard& guard, const A& a, const B& b, std::string_view format) {
    if (AddressOf(a) == AddressOf(b)) {
      const std::string text = detail::DisplayOf(a);
      FailAt(guard, detail::FormatText(format, {text, text}), 1, {});
    }
    return b;
  }

  // Fails when the text is null or empty; returns the text.
  template <class T>
  [[gnu::always_inline]] static const T& NotNullOrEmpty(Guard& guard, const T& text, std::string_view message,
                                                        std::string_view detail = {}) {
    bool missing = detail::IsNullValue(text);
    if (!missing) missing = std::string_view(Deref(text)).empty();
    if (missing) FailAt(guard, std::string(message), 1, detail);
    return text;
  }

  // Fails unless exactly one of the flags is set.
  [[gnu::always_inline]] static void ExactlyOne(Guard& guard, bool a, bool b, std::string_view message) {
    if (a == b) FailAt(guard, std::string(message), 1, {});
  }

  // Fails when both flags are set.
  [[gnu::always_inline]] static void NotBoth(Guard& guard, bool a, bool b, std::string_view message,
                                             std::string_view detail = {}) {
    if (a && b) FailAt(guard, std::string(message), 1, detail);
  }

  // Runs the continuation with the arguments when the condition holds and returns its result;
  // fails otherwise and returns the result type's default.
  template <class F, class... Args>
  [[gnu::always_inline]] static auto Then(Guard& guard, bool condition, F&& continuation, std::string_view message,
                                          std::string_view detail, Args&&... args) {
    using Result = std::invoke_result_t<F, Args...>;
    if (condition) return std::invoke(std::forward<F>(continuation), std::forward<Args>(args)...);
    FailAt(guard, std::string(message), 1, detail);
    if constexpr (!std::is_void_v<Result>) return Result{};
  }

  // Fails when the collection is present and holds elements; the message is the format applied
  // to (0, count). Returns the collection.
  template <class C>
  [[gnu::always_inline]] static const C& IsEmpty(Guard& guard, const C& collection, std::string_view format,
                                                 std::string_view detail = {}) {
    if (!detail::IsNullValue(collection)) {
      const auto count = std::size(Deref(collection));
      if (count != 0) FailAt(guard, detail::FormatText(format, {"0", detail::DisplayOf(count)}), 1, detail);
    }
    return collection;
  }

  // Always fails; returns T's default value (only seen on a soft guard).
  template <class T>
  [[gnu::always_inline]] static T FailDefault(Guard& guard, std::string_view message, std::string_view detail = {}) {
    FailAt(guard, std::string(message), 1, detail);
    return T{};
  }

  // Always fails, on behalf of the caller's caller (depth 2).
  static void FailOuter(Guard& guard, std::string_view message, std::string_view detail = {});

  // Always fails with the given failure under a fixed message.
  static void FailWith(Guard& guard, const std::exception_ptr& failure);

  // Fails when the expected and the actual count differ; the message names both.
  static void CountsEqual(Guard& guard, long long expected, long long actual, std::string_view what,
                          std::string_view detail = {});

  // ---- Display texts of messages.
  // Both values by their own text forms (texts, numbers, values with ToString(), sequences).
  template <class A, class B>
  static std::pair<std::string, std::string> DisplayPair(const A& a, const B& b) {
    return {detail::DisplayOf(a), detail::DisplayOf(b)};
  }
  // One value; a sequence of 11 or more elements shows its first 10 and a continuation text.
  template <class T>
  static std::string DisplayText(const T& value) {
    return detail::DisplayOf(value);
  }

 private:
  explicit Guard(FailureFactory factory) : factory_(std::move(factory)) {}

  // The failure path of every check. The checks above are always inlined, so this frame stands
  // for the check's own frame in the depth count; a check defined out of line adds one.
  [[gnu::noinline]] static void FailAt(Guard& guard, std::string message, int depth, std::string_view detail,
                                       std::optional<int> level = std::nullopt);
  static std::string Suffix(std::string_view context);

  template <class A, class B>
  static bool ValuesEqual(const A& a, const B& b) {
    if constexpr (requires { static_cast<bool>(Deref(a) == Deref(b)); }) {
      return static_cast<bool>(Deref(a) == Deref(b));
    } else {
      return false;
    }
  }

  template <class T>
  static const auto& Deref(const T& value) {
    if constexpr (detail::IsOptional<T>::value || (detail::Dereferenceable<T> && !detail::TextLike<T>)) {
      return *value;
    } else {
      return value;
    }
  }

  template <class T>
  static const void* AddressOf(const T& value) {
    if constexpr (std::is_pointer_v<T>) {
      return static_cast<const void*>(value);
    } else if constexpr (requires { value.get(); }) {
      return static_cast<const void*>(value.get());
    } else {
      return static_cast<const void*>(std::addressof(value));
    }
  }

  FailureFactory factory_;
  SharedSlot<IFailureReporter> reporter_;
  std::atomic<bool> throw_{true};
};

}  // namespace services
