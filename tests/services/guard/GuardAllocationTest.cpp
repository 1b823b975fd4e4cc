// A passing check must not allocate: checks sit on hot paths of the numbers and engines.

// The counting operator new below forwards to malloc and operator delete to free, which GCC
// cannot see through once they are inlined into test code; the pair is matched.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "services/guard/Guard.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counting replacements of the global allocation functions, for this test executable only.
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace services {
namespace {

TEST(GuardAllocation, PassingChecksAllocateNothing) {
  Guard& g = Guard::Strict();
  const auto some = std::make_shared<int>(1);
  const std::optional<int> present = 3;
  const std::string longText(100, 'x');
  const std::vector<int> items{1, 2, 3};
  const std::vector<int> none;
  const std::vector<std::function<void()>> checks = {
      [&] { Guard::NotNull(g, some, "required", "a call site whose text is long enough to need the heap"); },
      [&] { Guard::IsTrue(g, true, "must hold"); },
      [&] { Guard::IsFalse(g, false, "must not hold"); },
      [&] { Guard::HasValue(g, present, "missing"); },
      [&] { Guard::AreEqual(g, longText, longText, "{0} {1}{2}"); },
      [&] { Guard::AreNotEqual(g, 1, 2, "{0} {1}"); },
      [&] { Guard::NotGreater(g, "{0} {1}{2}", 0, {}, {}, 2.0, 1.0); },
      [&] { Guard::SequenceEqual(g, items, items, "{0} {1}"); },
      [&] { Guard::NotNullOrEmpty(g, longText, "text required"); },
      [&] { Guard::IsEmpty(g, none, "{0} {1}"); },
      [&] { Guard::CountsEqual(g, 3, 3, "rows"); },
  };
  for (std::size_t i = 0; i < checks.size(); ++i) {
    SCOPED_TRACE(i);
    const long before = g_allocations.load();
    checks[i]();
    EXPECT_EQ(0, g_allocations.load() - before);
  }
}

}  // namespace
}  // namespace services
