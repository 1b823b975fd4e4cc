// The exactly-once signal: transitions, registrations, failures and a concurrent stress run.
#include "services/core/SyncSignal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "services/guard/Exceptions.h"

namespace services {
namespace {

// The steps share one signal, so each row depends on the state the rows before it left, and
// reordering them changes the expected results. The generation is 0 while idle and 1 while
// entered; it returns to 0 on leaving and does not count transitions.
TEST(SyncSignal, StepsThroughItsCycle) {
  enum class Op { Enter, Leave, IfIdle, IfEntered };
  struct Case {
    const char* name;
    Op op;
    bool expected;
    std::int64_t generationAfter;
  };
  // For example, "enter" takes the generation from 0 to 1 and runs its callback. "Enter twice"
  // then returns false, runs nothing and leaves the generation at 1.
  const Case steps[] = {
      {"leave on a fresh signal", Op::Leave, false, 0}, {"idle check when idle", Op::IfIdle, true, 0},
      {"entered check when idle", Op::IfEntered, false, 0}, {"enter", Op::Enter, true, 1},
      {"enter twice", Op::Enter, false, 1},             {"entered check when entered", Op::IfEntered, true, 1},
      {"idle check when entered", Op::IfIdle, false, 1}, {"leave", Op::Leave, true, 0},
      {"leave twice", Op::Leave, false, 0},             {"enter again", Op::Enter, true, 1},
  };
  SyncSignal signal("redraw");
  for (const auto& c : steps) {
    SCOPED_TRACE(c.name);
    int ran = 0;
    auto action = [&] { ++ran; };
    bool result = false;
    switch (c.op) {
      case Op::Enter: result = signal.Enter(action); break;
      case Op::Leave: result = signal.Leave(action); break;
      case Op::IfIdle: result = signal.IfIdle(action); break;
      case Op::IfEntered: result = signal.IfEntered(action); break;
    }
    EXPECT_EQ(c.expected, result);
    EXPECT_EQ(c.expected ? 1 : 0, ran) << "the callback runs exactly when the call succeeds";
    EXPECT_EQ(c.generationAfter, signal.Generation());
  }
}

// The callback's exception reaches the caller unchanged, but the signal does not roll back: it
// counts as entered, so a second Enter is refused and a Leave succeeds.
TEST(SyncSignal, AFailingCallbackStillCompletesTheTransition) {
  SyncSignal signal("start");
  try {
    signal.Enter([] { throw std::invalid_argument("bad start"); });
    FAIL() << "no failure";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ("bad start", e.what());
  }
  EXPECT_EQ(1, signal.Generation());
  EXPECT_FALSE(signal.Enter());
  EXPECT_TRUE(signal.IfEntered());
  EXPECT_TRUE(signal.Leave());
}

TEST(SyncSignal, RefusesRegistrationsAndTransitionsWhileATransitionRuns) {
  SyncSignal signal("tick");
  // The flags start as true, so the test also fails if the callback never runs.
  bool idleDuring = true;
  bool enteredDuring = true;
  bool enterDuring = true;
  bool leaveDuring = true;
  // These calls come from inside the callback, on the thread that is making the transition. They
  // must return false at once; waiting for the transition to end would be a deadlock.
  signal.Enter([&] {
    idleDuring = signal.IfIdle();
    enteredDuring = signal.IfEntered();
    enterDuring = signal.Enter();
    leaveDuring = signal.Leave();
  });
  EXPECT_FALSE(idleDuring);
  EXPECT_FALSE(enteredDuring);
  EXPECT_FALSE(enterDuring);
  EXPECT_FALSE(leaveDuring);
  EXPECT_EQ(1, signal.Generation());
}

TEST(SyncSignal, RefusesAnEmptyName) {
  try {
    SyncSignal unnamed("");
    FAIL() << "no failure";
  } catch (const StrictGuardFailure& e) {
    EXPECT_STREQ("a lock or signal needs a name", e.what());
  }
}

TEST(SyncSignal, ValueOfReturnsTheFunctionsValueOrTheDefault) {
  SyncSignal signal("result");
  // ValueOf hands its wrapped function to this adapter, which decides through Enter whether it
  // runs.
  auto enter = [&](const SyncSignal::Action& a) { return signal.Enter(a); };
  EXPECT_EQ(5, SyncSignal::ValueOf<int>(enter, std::function<int()>([] { return 5; })));
  // The signal is already entered, so the function is not run and the result is the default int,
  // 0.
  EXPECT_EQ(0, SyncSignal::ValueOf<int>(enter, std::function<int()>([] { return 5; })));
}

// A transition that starts while a registration's action runs waits for it, with and without a
// callback of its own (a transition without a callback once went through without waiting).
TEST(SyncSignal, TransitionWaitsForARegistrationAlreadyRunning) {
  for (const bool withCallback : {true, false}) {
    SCOPED_TRACE(withCallback ? "with callback" : "without callback");
    SyncSignal signal("link");
    std::atomic<bool> inside{false};
    std::atomic<bool> release{false};
    // Hands out finishing places: whoever increments first gets 1, the other 2.
    std::atomic<int> order{0};
    // Plain integers are enough, since each is written by one thread and read only after that
    // thread is joined.
    int registrationEnd = 0;
    int transitionEnd = 0;
    std::thread registrant([&] {
      signal.IfIdle([&] {
        inside = true;
        while (!release) std::this_thread::yield();
        registrationEnd = ++order;
      });
    });
    while (!inside) std::this_thread::yield();
    // Started only once the registration is known to be inside its action, so the transition
    // always meets a running one.
    std::thread transition([&] {
      EXPECT_TRUE(withCallback ? signal.Enter([] {}) : signal.Enter());
      transitionEnd = ++order;
    });
    // Once the transition has claimed the signal, new registrations are refused.
    while (signal.IfIdle()) std::this_thread::yield();
    // Released only after a registration has been refused, which shows that the transition has
    // begun while the first action still runs. Releasing earlier could let that action finish
    // first, and the test would pass without any waiting.
    release = true;
    registrant.join();
    transition.join();
    EXPECT_EQ(1, registrationEnd);
    EXPECT_EQ(2, transitionEnd);
    EXPECT_EQ(1, signal.Generation());
  }
}

// Many threads race to enter one fresh signal while others register: exactly one enters, its
// callback runs once, and every registration that reported true is seen by that callback.
TEST(SyncSignal, StressEnterIsExactlyOnceAndTrueRegistrationsPrecedeIt) {
  constexpr int kRounds = 300;
  constexpr int kEnterers = 3;
  constexpr int kRegistrants = 3;
  for (int round = 0; round < kRounds; ++round) {
    SyncSignal signal("stress");
    // The count must equal the number of threads started below, here 3 + 3 = 6. With fewer
    // threads, arrive_and_wait would block forever.
    std::barrier start(kEnterers + kRegistrants);
    std::atomic<int> wins{0};
    int callbacks = 0;
    int registered = 0;  // written under the signal's lock
    // No real count is negative, so -1 cannot be mistaken for a callback that saw no
    // registrations.
    int seenByCallback = -1;
    std::atomic<int> trueRegistrations{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kEnterers; ++i) {
      threads.emplace_back([&] {
        start.arrive_and_wait();
        if (signal.Enter([&] {
              ++callbacks;
              // Takes the number of registrations made before the transition, for comparison with
              // the number that returned true.
              seenByCallback = registered;
            })) {
          ++wins;
        }
      });
    }
    for (int i = 0; i < kRegistrants; ++i) {
      threads.emplace_back([&] {
        start.arrive_and_wait();
        // Counted after IfIdle has returned, so outside the signal's protection, which is why this
        // counter is atomic.
        if (signal.IfIdle([&] { ++registered; })) ++trueRegistrations;
      });
    }
    for (auto& t : threads) t.join();
    ASSERT_EQ(1, wins.load()) << "round " << round;
    ASSERT_EQ(1, callbacks) << "round " << round;
    ASSERT_EQ(1, signal.Generation()) << "round " << round;
    // If two of the three registrants got in before the winner, both sides are 2. The third gets
    // false and adds to neither; a true result that came too late for the callback would make the
    // sides differ.
    ASSERT_EQ(trueRegistrations.load(), seenByCallback) << "round " << round;
  }
}

}  // namespace
}  // namespace services
