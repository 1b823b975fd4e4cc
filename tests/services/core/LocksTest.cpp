// Named locks and locked sections.
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <stdexcept>
#include <string>

#include "services/core/LockedSection.h"
#include "services/core/NamedLock.h"
#include "services/core/SemaphoreGate.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace services {
namespace {

TEST(NamedLock, RunsNestedOnOneThreadAndReturnsTheValue) {
  NamedLock lock("design");
  // The inner Run takes the lock while the outer one holds it on the same thread; a lock that is
  // not re-entrant would hang here. The values pass through both levels: 7 from the inner, times
  // 6, gives 42.
  const int value = lock.Run([&] { return lock.Run([] { return 7; }) * 6; });
  EXPECT_EQ(42, value);
}

TEST(NamedLock, ReleasesWhenTheActionThrows) {
  NamedLock lock("design");
  try {
    // The exception must come out of Run with its own type and text, not wrapped in another.
    lock.Run([] { throw std::out_of_range("row 9"); });
    FAIL() << "no failure";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ("row 9", e.what());
  }
  // Another thread gets the lock: it was released.
  auto other = std::async(std::launch::async, [&] { return lock.Run([] { return true; }); });
  EXPECT_TRUE(other.get());
}

TEST(NamedLock, RefusesAnEmptyNameAndAnEmptyAction) {
  try {
    NamedLock unnamed("");
    FAIL() << "no failure";
  } catch (const StrictGuardFailure& e) {
    EXPECT_STREQ("a lock or signal needs a name", e.what());
  }
  NamedLock lock("queue");
  try {
    // The action is checked by Run, and the failure names the lock so that a log reader can tell
    // which one was meant.
    lock.Run(std::function<void()>{});
    FAIL() << "no failure";
  } catch (const NullReferenceError& e) {
    EXPECT_STREQ("the action run under lock 'queue' is empty", e.what());
  }
}

TEST(NamedLock, TextFormIsNameSeparatorAndHashCode) {
  NamedLock lock("uploads");
  EXPECT_EQ("uploads #" + std::to_string(lock.GetHashCode()), lock.ToString());
  NamedLock other("uploads");
  // Both locks live at the same time and share a name, so the hash code tells instances apart, not
  // names.
  EXPECT_NE(lock.GetHashCode(), other.GetHashCode());
}

TEST(LockedSection, ClearThenAndIfSetRunOnlyOnASetFlag) {
  struct Case {
    const char* name;
    bool setFirst;
    bool useClearThen;
    // Counts the runs over two attempts, not one. ClearThen uses up the flag on the first attempt
    // and gives 1; IfSet leaves it set and gives 2.
    int expectedRuns;
    bool flagAfter;
  };
  const Case cases[] = {
      {"ClearThen on a set flag runs once and clears", true, true, 1, false},
      {"ClearThen on a clear flag runs nothing", false, true, 0, false},
      {"IfSet on a set flag runs and keeps the flag", true, false, 2, true},
      {"IfSet on a clear flag runs nothing", false, false, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LockedSection section("busy");
    if (c.setFirst) section.Set();
    int runs = 0;
    bool heldFlag = false;
    for (int i = 0; i < 2; ++i) {
      auto action = [&] {
        ++runs;
        // Reads the flag from inside the action, to see whether it changes before or after the
        // action runs.
        heldFlag = section.IsSet();  // the lock is re-entrant for the running thread
      };
      c.useClearThen ? section.ClearThen(action) : section.IfSet(action);
    }
    EXPECT_EQ(c.expectedRuns, runs);
    EXPECT_EQ(c.flagAfter, section.IsSet());
    if (runs > 0) {
      // ClearThen clears the flag before it calls the action, so the action sees it clear; under
      // IfSet the action sees it still set. The check is skipped when nothing ran, as heldFlag
      // then holds only its initial value.
      EXPECT_EQ(!c.useClearThen, heldFlag);
    }
  }
}

TEST(LockedSection, RunRunsWhateverTheFlagAndLeavesIt) {
  for (const bool set : {false, true}) {
    SCOPED_TRACE(set ? "set" : "clear");
    LockedSection section("editor");
    if (set) section.Set();
    int runs = 0;
    section.Run([&] {
      ++runs;
      EXPECT_EQ(set, section.IsSet());  // re-entrant for the running thread
    });
    // An empty action is passed over without a failure, unlike in NamedLock, so the count stays at
    // 1.
    section.Run(nullptr);
    EXPECT_EQ(1, runs);
    EXPECT_EQ(set, section.IsSet());
  }
}

TEST(LockedSection, SetAndClearAreIdempotent) {
  LockedSection section("pending");
  EXPECT_FALSE(section.IsSet());
  section.Set();
  section.Set();
  EXPECT_TRUE(section.IsSet());
  section.Clear();
  section.Clear();
  EXPECT_FALSE(section.IsSet());
}

TEST(SemaphoreGate, RunsValuesAndLetsTheNextCallerInAfterAFailure) {
  SemaphoreGate gate;
  EXPECT_EQ(-1, gate.WaitTimeout());
  try {
    gate.Run([] { throw std::invalid_argument("binding failed"); });
    FAIL() << "no failure";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ("binding failed", e.what());
  }
  // With a zero time-out a gate still held would fail at once: it was released.
  gate.SetWaitTimeout(0);
  EXPECT_EQ(12, gate.Run([] { return 12; }));
  // The result type's default, here 0, stands for the missing result.
  EXPECT_EQ(0, gate.Run(std::function<int()>{})) << "an empty function gives the default";
}

TEST(SemaphoreGate, AWaitThatTimesOutRunsNothingAndFails) {
  SemaphoreGate gate;
  gate.SetWaitTimeout(0);
  bool ran = false;
  gate.Run([&] {
    // The gate is held here; another thread cannot get in within the time-out.
    auto other = std::async(std::launch::async, [&] {
      try {
        gate.Run([&] { ran = true; });
        // The worker gives the outcome back as text, so both paths return a string and the check
        // is made on the test's own thread.
        return std::string("no failure");
      } catch (const StrictGuardFailure& e) {
        return std::string(e.what());
      }
    });
    // Waiting for the worker inside the action keeps the gate held for the whole attempt. Outside
    // it the gate could be free by the time the worker tries.
    EXPECT_EQ("the gate was not free within 0 ms", other.get());
  });
  EXPECT_FALSE(ran);
}

// A callback that runs its own gate again would wait forever; the test builds fail it instead, and
// the gate stays usable. The holder is known only while inside.
TEST(SemaphoreGate, ASameThreadReentryFailsAndTheGateStaysUsable) {
  SemaphoreGate gate;
  bool inner = false;
  EXPECT_FALSE(gate.HeldByCurrentThread());
  gate.Run([&] {
    EXPECT_TRUE(gate.HeldByCurrentThread());
    // The failure is caught inside the outer action, which then ends normally, so the gate is
    // released in the usual way.
    testsupport::ExpectFailure<StrictGuardFailure>([&] { gate.Run([&] { inner = true; }); },
                                                   "the gate is already held by this thread");
    // The gate is held at this moment, yet another thread gets false: the answer is about the
    // asking thread, not about whether the gate is taken.
    auto other = std::async(std::launch::async, [&] { return gate.HeldByCurrentThread(); });
    EXPECT_FALSE(other.get());
  });
  EXPECT_FALSE(inner);
  EXPECT_FALSE(gate.HeldByCurrentThread());
  EXPECT_EQ(5, gate.Run([] { return 5; }));
}

}  // namespace
}  // namespace services
