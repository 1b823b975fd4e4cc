// Asynchronous steps: ordering of linked steps, groups completing from several threads, failing
// start actions and the steps that reach the host.
#include "services/core/AsyncResult.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/core/AnimationSettings.h"
#include "services/core/IPresentationHost.h"
#include "services/core/Log.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "util/base/JsonText.h"

namespace services {
namespace {

using Ptr = AsyncResult::Ptr;
using State = AsyncResult::State;

// Steps record what they do in one shared journal.
class Journal {
 public:
  // Takes the lock because steps may write from several threads at once.
  void Add(const std::string& entry) {
    std::lock_guard hold(mutex_);
    entries_.push_back(entry);
  }
  // Returns a copy made under the lock, so a test can compare it while other threads go on adding
  // entries.
  std::vector<std::string> Entries() {
    std::lock_guard hold(mutex_);
    return entries_;
  }

 private:
  std::mutex mutex_;  // guards entries_
  std::vector<std::string> entries_;
};

class AsyncResultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Keeps the messages of reported exceptions in the same journal as the steps, so a test can
    // check whether a report came before or after a step.
    Log::SetOutput([this](std::string_view line) {
      const auto json = util::JsonValue::parse(line);
      if (json.contains("exceptionMessage")) journal_.Add("reported: " + json["exceptionMessage"].get<std::string>());
    });
  }
  // Queued steps run first, because they write to the journal and may still log. The log output
  // holds this and the host is shared by all results, so both are cleared before the fixture is
  // gone.
  void TearDown() override {
    clock_.RunUntilIdle();
    Log::SetOutput(nullptr);
    AsyncResult::SetHost(nullptr);
  }

  // A step that writes its name; a waiting one turns auto-completion off and is completed by
  // the test.
  Ptr Step(const std::string& name, bool waits = false) {
    // The action receives its own result as an argument. Capturing the shared pointer in the
    // action instead would make the result own itself, and it would never be freed.
    return AsyncResult::FromAction([this, name, waits](const Ptr& self) {
      if (waits) self->SetAutoComplete(false);
      journal_.Add(name);
    });
  }

  // Declared before the clock and the scope, so it is destroyed after them and outlives work that
  // still refers to it.
  Journal journal_;
  platform::VirtualClock clock_;
  platform::Runtime::Scope scope_{clock_.Pool(), clock_.Main()};
};

using Entries = std::vector<std::string>;

// Ends the program, naming what hung, when a run does not finish: a deadlock would otherwise
// stall the test until CTest's timeout without a word on where. The limit only bounds a hang;
// a run that works ends long before it.
class HangGuard {
 public:
  explicit HangGuard(const char* what) : what_(what), watcher_([this] { Watch(); }) {}
  // The flag is set under the lock, and the lock is released before the notification so that the
  // watcher can take it at once. The join makes sure that the thread has ended before the mutex
  // and the condition it uses are destroyed.
  ~HangGuard() {
    {
      std::lock_guard hold(mutex_);
      done_ = true;
    }
    changed_.notify_all();
    watcher_.join();
  }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

 private:
  void Watch() {
    std::unique_lock hold(mutex_);
    // The predicate covers a wake-up without a cause and a flag that was set before the wait
    // began. The result is false only when the time has run out with the flag still unset. The
    // program is then aborted, since a deadlocked thread cannot be made to return.
    if (!changed_.wait_for(hold, std::chrono::seconds(120), [this] { return done_; })) {
      std::fprintf(stderr, "hung: %s\n", what_);
      std::abort();
    }
  }

  // Just the pointer is kept, so the text must outlive the guard. The callers pass string
  // literals, which do.
  const char* what_;
  std::mutex mutex_;  // guards done_
  std::condition_variable changed_;
  bool done_ = false;
  // Must stay the last member: the thread starts during construction and at once uses the mutex,
  // the condition and the flag declared above it.
  std::thread watcher_;
};

// B is linked behind A at some point of A's life; B must start only once A has completed.
TEST_F(AsyncResultTest, AStepLinkedBehindAnotherStartsOnlyAfterItCompletes) {
  enum class LinkAt { BeforeStart, InsideStartAction, WhileWaiting, AfterCompletion };
  struct Case {
    const char* name;
    bool aWaits;
    LinkAt linkAt;
    Entries beforeCompletion;  // after A was started and queued work has run
    Entries afterCompletion;   // after A->Complete() and queued work has run
  };
  // In the rows where A does not wait, A has completed by itself and both journals are equal. In
  // the waiting rows B is absent from the first journal and appears only after the explicit
  // completion.
  const Case cases[] = {
      {"pending, completes by itself", false, LinkAt::BeforeStart, {"A", "B"}, {"A", "B"}},
      {"running its start action", false, LinkAt::InsideStartAction, {"A", "B"}, {"A", "B"}},
      {"pending, waits for its callback", true, LinkAt::BeforeStart, {"A"}, {"A", "B"}},
      {"waiting for its callback", true, LinkAt::WhileWaiting, {"A"}, {"A", "B"}},
      {"completed without a continuation", false, LinkAt::AfterCompletion, {"A", "B"}, {"A", "B"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Journal journal;
    const Ptr b = AsyncResult::FromAction([&](const Ptr&) { journal.Add("B"); });
    const Ptr a = AsyncResult::FromAction([&](const Ptr& self) {
      if (c.aWaits) self->SetAutoComplete(false);
      journal.Add("A");
      if (c.linkAt == LinkAt::InsideStartAction) {
        self->Chain(b);
        EXPECT_EQ(Entries{"A"}, journal.Entries()) << "B waits for A's start action to return";
      }
    });
    if (c.linkAt == LinkAt::BeforeStart) a->Chain(b);
    a->Start();
    if (c.linkAt == LinkAt::WhileWaiting) {
      // An assertion that ends the test: if A were not waiting here, the link below would be made
      // at another point of its life than the case names.
      ASSERT_EQ(State::Waiting, a->GetState());
      a->Chain(b);
    }
    if (c.linkAt == LinkAt::AfterCompletion) {
      a->Chain(b);
      EXPECT_EQ(Entries{"A"}, journal.Entries()) << "a chain behind a completed step starts on a worker";
    }
    clock_.RunUntilIdle();
    EXPECT_EQ(c.beforeCompletion, journal.Entries());
    // For a step that has already completed this is a surplus call. It must change nothing, so B
    // may not appear a second time.
    a->Complete();
    clock_.RunUntilIdle();
    EXPECT_EQ(c.afterCompletion, journal.Entries());
    EXPECT_EQ(State::Completed, b->GetState());
  }
}

TEST_F(AsyncResultTest, ChainingJoinsWholeChainsAndReturnsTheLastResult) {
  // Has no action and writes nothing. It serves as a fixed first result from which the chain
  // starts.
  const Ptr head = AsyncResult::Create();
  const Ptr b = Step("b");
  const Ptr c = Step("c");
  EXPECT_EQ(c, head->Chain(b)->Chain(c)) << "each Chain returns the last result";

  // x -> y -> z joined behind c through its middle result y.
  const Ptr x = Step("x");
  const Ptr y = Step("y");
  const Ptr z = Step("z");
  x->Chain(y)->Chain(z);
  // Although the middle result is passed, the whole chain moves: its first result x is linked
  // behind c, and its last result z is returned. The order becomes head, b, c, x, y, z.
  EXPECT_EQ(z, c->Chain(y));
  EXPECT_EQ(head, z->Resolve());

  // The journal is checked without running the clock, so no step may have been handed to a worker.
  z->Start();  // starts from the first result of the chain
  EXPECT_EQ((Entries{"b", "c", "x", "y", "z"}), journal_.Entries()) << "all on the calling thread";
  EXPECT_TRUE(head->Continued());
  EXPECT_FALSE(z->Continued());
}

TEST_F(AsyncResultTest, LinkingASecondResultReplacesTheFirstWhichIsLeftAlone) {
  const Ptr a = Step("a");
  const Ptr first = Step("first");
  const Ptr second = Step("second");
  a->Chain(first);
  // A result has one continuation. The second link takes the place of the first, whose way back is
  // cleared; it is neither started nor completed.
  a->Chain(second);
  EXPECT_EQ(nullptr, first->Previous());
  a->Start();
  clock_.RunUntilIdle();
  EXPECT_EQ((Entries{"a", "second"}), journal_.Entries());
  EXPECT_EQ(State::Pending, first->GetState());
}

TEST_F(AsyncResultTest, MisuseOfChainsFailsClearly) {
  const Ptr handedOver = Step("a");
  handedOver->Chain(Step("b"));
  // Runs both steps, so the first has already handed over. A result that completed without a
  // continuation would still accept a link, as the table test above shows; this one cannot.
  handedOver->Start();
  try {
    handedOver->Chain(Step("c"));
    FAIL() << "no failure";
  } catch (const InvalidOperationError& e) {
    EXPECT_STREQ("the result has already handed over to its continuation", e.what());
  }

  // Waiting for its completion still counts as started. Linked behind another step it would have
  // to start a second time, so the link is refused.
  const Ptr started = Step("started", true);
  started->Start();
  try {
    Step("d")->Chain(started);
    FAIL() << "no failure";
  } catch (const StrictGuardFailure& e) {
    EXPECT_STREQ("a result linked into a chain has already started", e.what());
  }

  const Ptr own = Step("e");
  const Ptr tail = own->Chain(Step("f"));
  try {
    // The tail f already stands behind e. Linking e behind f would close a ring, in which a search
    // for the first result would never end.
    tail->Chain(own);
    FAIL() << "no failure";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ("a result cannot be chained behind its own chain", e.what());
  }
  try {
    own->Chain(nullptr);
    FAIL() << "no failure";
  } catch (const NullReferenceError& e) {
    EXPECT_STREQ("the result to chain is empty", e.what());
  }
  // The waiting step does not complete by itself, so the test completes it before leaving.
  started->Complete();
  own->Start();  // an unstarted chain keeps itself alive
}

// A failing start action is reported once and its step completes, also after it had turned
// auto-completion off: the chain goes on.
TEST_F(AsyncResultTest, AFailingStartActionIsReportedAndItsStepCompletes) {
  struct Case {
    const char* name;
    bool turnsAutoCompletionOff;
  };
  const Case cases[] = {{"completes by itself", false}, {"would complete from a callback", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Journal journal;
    // Takes the place of the fixture's output, so the report and the next step land in this case's
    // journal and their order can be compared.
    Log::SetOutput([&](std::string_view line) {
      const auto json = util::JsonValue::parse(line);
      if (json.contains("exceptionMessage")) journal.Add("reported: " + json["exceptionMessage"].get<std::string>());
    });
    const Ptr failing = AsyncResult::FromAction([&](const Ptr& self) {
      // The callback that should complete the step will never come, as the action throws next. The
      // failure has to complete the step even so, or the chain would stop here.
      if (c.turnsAutoCompletionOff) self->SetAutoComplete(false);
      throw std::runtime_error("keypad missing");
    });
    failing->Chain(AsyncResult::FromAction([&](const Ptr&) { journal.Add("next"); }));
    failing->Start();
    EXPECT_EQ((Entries{"reported: keypad missing", "next"}), journal.Entries());
    EXPECT_EQ(State::Completed, failing->GetState());
  }
}

TEST_F(AsyncResultTest, ACompletionCalledInsideTheStartActionHandsOverAfterItReturns) {
  const Ptr a = AsyncResult::FromAction([this](const Ptr& self) {
    self->SetAutoComplete(false);
    // The completion is noted, but the next step may not start inside this action. Otherwise b
    // would be written before "a returns", and the code after this call would run behind the step
    // that follows it.
    self->Complete();  // a callback that fires at once
    journal_.Add("a returns");
  });
  a->Chain(Step("b"));
  a->Start();
  a->Complete();  // a late second call changes nothing
  EXPECT_EQ((Entries{"a returns", "b"}), journal_.Entries());
}

TEST_F(AsyncResultTest, AGroupProceedsOnceWhenItsLastMemberCompletesInAnyOrder) {
  struct Case {
    const char* name;
    std::vector<int> order;
  };
  // The numbers are indexes into the members. With 2, 1, 0 the journal must still be empty after
  // members 2 and 1, and is filled by member 0.
  const Case cases[] = {{"in order", {0, 1, 2}}, {"reversed", {2, 1, 0}}, {"middle first", {1, 2, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Journal journal;
    std::vector<Ptr> members;
    for (int i = 0; i < 3; ++i) {
      // Turning auto-completion off leaves it to the test when a member completes, which is what
      // makes the order controllable.
      members.push_back(AsyncResult::FromAction([](const Ptr& self) { self->SetAutoComplete(false); }));
    }
    const Ptr group = AsyncResult::WhenAll(members);
    group->Chain(AsyncResult::FromAction([&](const Ptr&) { journal.Add("after all"); }));
    group->Start();
    for (std::size_t i = 0; i < c.order.size(); ++i) {
      EXPECT_TRUE(journal.Entries().empty()) << "before member " << i;
      members[c.order[i]]->Complete();
    }
    EXPECT_EQ(Entries{"after all"}, journal.Entries());
    EXPECT_EQ(State::Completed, group->GetState());
  }

  // There is no member whose completion could release this group, so starting it must be enough to
  // let the chain go on.
  const Ptr empty = AsyncResult::WhenAll({});
  empty->Chain(Step("after none"));
  empty->Start();
  EXPECT_EQ(Entries{"after none"}, journal_.Entries());
}

TEST_F(AsyncResultTest, AGroupCompletesExactlyOnceWhenItsMembersCompleteOnManyThreads) {
  constexpr int kMembers = 8;
  constexpr int kRounds = 50;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<Ptr> members;
    for (int i = 0; i < kMembers; ++i) {
      members.push_back(AsyncResult::FromAction([](const Ptr& self) { self->SetAutoComplete(false); }));
    }
    // Atomic because the continuation may run on one of the completing threads, and a faulty group
    // could run it on several at once.
    std::atomic<int> proceeded{0};
    const auto group = AsyncResultGroup::Create(members);
    group->Chain(AsyncResult::FromAction([&](const Ptr&) { ++proceeded; }));
    group->Start();
    // Holds the threads until all eight are ready, so that the completions fall as close together
    // as possible and two of them may each take themselves for the last.
    std::barrier sync(kMembers);
    std::vector<std::thread> threads;
    for (int i = 0; i < kMembers; ++i) {
      threads.emplace_back([&, i] {
        sync.arrive_and_wait();
        members[i]->Complete();
      });
    }
    // The threads use the barrier and the members by reference, so they must end before the round
    // does. The clock is not run afterwards: the group must have proceeded by the time the last
    // completing call returned.
    for (auto& thread : threads) thread.join();
    ASSERT_EQ(1, proceeded.load()) << "round " << round;
    ASSERT_EQ(0u, group->PendingCount());
  }
}

// Linking behind a waiting step while another thread completes it: the linked step runs exactly
// once, either handed over at completion or started on its own afterwards, never lost.
TEST_F(AsyncResultTest, AStepLinkedWhileAnotherThreadCompletesItsPredecessorRunsOnce) {
  // Which thread comes first differs from run to run, so many rounds are needed to meet both
  // orders.
  constexpr int kRounds = 200;
  for (int round = 0; round < kRounds; ++round) {
    std::atomic<int> runs{0};
    const Ptr a = AsyncResult::FromAction([](const Ptr& self) { self->SetAutoComplete(false); });
    a->Start();
    const Ptr b = AsyncResult::FromAction([&](const Ptr&) { ++runs; });
    std::barrier sync(2);
    std::thread completer([&] {
      sync.arrive_and_wait();
      a->Complete();
    });
    // The test's own thread is the second party of the barrier; the link and the completion are
    // released together.
    sync.arrive_and_wait();
    a->Chain(b);
    completer.join();
    // If the completion came first, the linked step was left to a worker and runs only now.
    // Without this the count could still be zero.
    clock_.RunUntilIdle();
    ASSERT_EQ(1, runs.load()) << "round " << round;
    ASSERT_EQ(State::Completed, b->GetState());
  }
}

// Two threads link two results behind each other at the same moment, in opposite orders. One
// link wins and the other finds the two already one chain: no deadlock, and never a cycle.
TEST_F(AsyncResultTest, OppositeOrderLinksNeitherDeadlockNorMakeACycle) {
  constexpr int kRounds = 2000;
  // Created before the threads and destroyed after the checks, so it also covers a search for the
  // first result that never ends.
  const HangGuard guard("two results linked behind each other at once");
  std::vector<Ptr> as;
  std::vector<Ptr> bs;
  for (int i = 0; i < kRounds; ++i) {
    as.push_back(Step("a"));
    bs.push_back(Step("b"));
  }
  // Used again in each round. Both threads must arrive before either links, so the two always work
  // on the same pair.
  std::barrier sync(2);
  std::atomic<int> refused{0};
  const auto link = [&](bool aFirst) {
    for (int i = 0; i < kRounds; ++i) {
      sync.arrive_and_wait();
      try {
        if (aFirst) {
          as[i]->Chain(bs[i]);
        } else {
          bs[i]->Chain(as[i]);
        }
      } catch (const std::invalid_argument& e) {
        // Counts only the refusal for a ring. Another invalid argument would leave the total below
        // the 2000 expected, which is one refusal a round.
        if (std::string(e.what()) == "a result cannot be chained behind its own chain") ++refused;
      }
    }
  };
  std::thread forward(link, true);
  std::thread backward(link, false);
  forward.join();
  backward.join();
  EXPECT_EQ(kRounds, refused.load());
  for (int i = 0; i < kRounds; ++i) {
    const Ptr head = as[i]->Resolve();  // would not end on a cycle
    // Either link may have won. If a was linked first, a is the head and b the tail; otherwise it
    // is the other way round. The checks below hold for both.
    const Ptr tail = head == as[i] ? bs[i] : as[i];
    ASSERT_EQ(head, tail->Resolve()) << "round " << i;
    ASSERT_EQ(tail, head->Continuation()) << "round " << i;
    ASSERT_EQ(nullptr, tail->Continuation()) << "round " << i;
    head->Start();  // an unstarted chain keeps itself alive
  }
}

// Reports a guard failure by asking another thread about the result that failed, and waits for
// the answer: a reporter that ran under the result's lock would wait forever.
class AskingReporter : public IFailureReporter {
 public:
  explicit AskingReporter(Ptr subject) : subject_(std::move(subject)) {}
  void Report(std::string_view message, std::string_view, const std::exception_ptr&, const std::optional<std::string>&,
              int) override {
    // The launch policy forces a real second thread. A deferred call would run on this one and
    // could get past a lock that its own thread already holds.
    const State state = std::async(std::launch::async, [this] { return subject_->GetState(); }).get();
    // The state becomes part of the text, so one comparison shows both the message and that the
    // refused link left the result unstarted.
    reports.push_back(std::string(message) + (state == State::Pending ? " (subject pending)" : " (subject moved)"));
  }
  std::vector<std::string> reports;

 private:
  Ptr subject_;
};

TEST_F(AsyncResultTest, AGuardFailureOfALinkIsReportedOutsideTheResultsLocks) {
  const HangGuard guard("a guard report waiting for another thread that reads the result");
  const Ptr started = Step("started", true);
  started->Start();
  const Ptr linking = Step("linking");
  const auto reporter = std::make_shared<AskingReporter>(linking);
  // The strict guard is shared, so its reporter is kept and put back below. The exception is
  // caught before that point, so the restoring line is reached.
  const auto previous = Guard::Strict().Reporter();
  Guard::Strict().SetReporter(reporter);
  try {
    linking->Chain(started);
    ADD_FAILURE() << "no failure";
  } catch (const StrictGuardFailure& e) {
    EXPECT_STREQ("a result linked into a chain has already started", e.what());
  }
  Guard::Strict().SetReporter(previous);
  EXPECT_EQ(Entries{"a result linked into a chain has already started (subject pending)"}, reporter->reports);
  started->Complete();
}

// A fake host on the main thread: records its calls and keeps the completions it is handed.
class RecordingHost : public IPresentationHost {
 public:
  explicit RecordingHost(std::shared_ptr<platform::MainLoop> main) : main_(std::move(main)) {}
  void PresentTimed(const std::any& content, std::function<void()> completion, const std::any& argument,
                    double seconds) override {
    // The cast throws unless the value holds exactly a std::string. That is why the test wraps its
    // texts and does not pass literals. The seconds are written with six decimals, so 2.5 becomes
    // 2.500000.
    calls.push_back("present " + std::any_cast<std::string>(content) + " " + std::any_cast<std::string>(argument) +
                    " " + std::to_string(seconds) + (main_->IsMainThread() ? " on main" : " off main"));
    // Kept and not called, so the step stays open until the test decides that the host is done.
    completions.push_back(std::move(completion));
  }
  // Receives no completion, so a step that uses it has nothing to wait for and its chain goes on
  // once the call returns.
  void Perform(const std::any& target) override {
    calls.push_back("perform " + std::any_cast<std::string>(target) + (main_->IsMainThread() ? " on main" : " off main"));
  }
  std::vector<std::string> calls;
  std::vector<std::function<void()>> completions;

 private:
  std::shared_ptr<platform::MainLoop> main_;
};

TEST_F(AsyncResultTest, HostStepsRunOnTheMainThreadAndCompleteWhenTheHostIsDone) {
  auto host = std::make_shared<RecordingHost>(clock_.Main());
  AsyncResult::SetHost(host);
  const Ptr head = AsyncResult::Create();
  // The chain is head, toast, hint, keypad, done, linked in full before the start. No duration is
  // given for the toast, while the hint brings its own.
  const Ptr presented = AsyncResult::ThenWith3(head, std::string("toast"), std::string("top"));
  const Ptr timed = AsyncResult::ThenWith3(presented, std::string("hint"), std::string("bottom"), 2.5);
  const Ptr performed = AsyncResult::ThenCall(timed, std::string("keypad"));
  performed->Chain(Step("done"));

  // Started on a worker, so the "on main" in the recorded calls shows that the step itself moved
  // to the main thread.
  head->StartAsync();
  clock_.RunUntilIdle();
  // 0.175 s: the base animation duration of the default settings.
  ASSERT_EQ((Entries{"present toast top 0.175000 on main"}), host->calls);
  EXPECT_EQ(State::Waiting, presented->GetState());
  host->completions[0]();
  clock_.RunUntilIdle();
  // Stops the test when the second call is missing, because the next line reads it by index.
  ASSERT_EQ(2u, host->calls.size());
  EXPECT_EQ("present hint bottom 2.500000 on main", host->calls[1]);
  EXPECT_TRUE(journal_.Entries().empty());
  host->completions[1]();
  clock_.RunUntilIdle();
  EXPECT_EQ("perform keypad on main", host->calls.back());
  EXPECT_EQ(Entries{"done"}, journal_.Entries());
}

TEST_F(AsyncResultTest, AStepWithoutAHostIsReportedAndTheChainGoesOn) {
  const Ptr head = AsyncResult::Create();
  // No host was set in this test. The step fails in its start action, so the rule for failing
  // actions applies: one report, then the next step.
  AsyncResult::ThenCall(head, std::string("keypad"))->Chain(Step("next"));
  head->Start();
  EXPECT_EQ((Entries{"reported: no presentation host is installed", "next"}), journal_.Entries());
}

class Keypad : public IAsyncStep {
 public:
  // Keeps the callback and returns at once. The test then plays the part of the object and calls
  // it when the keypad is to be done.
  void Await(std::function<void()> completion) override { done = std::move(completion); }
  std::function<void()> done;
};

TEST_F(AsyncResultTest, AWaitOnAnObjectEndsWhenTheObjectSaysItIsDone) {
  auto keypad = std::make_shared<Keypad>();
  const Ptr head = AsyncResult::Create();
  AsyncResult::Then(head, keypad)->Chain(Step("entered"));
  head->Start();
  // Also shows that Await was called when the step started. Calling an empty function below would
  // throw, so the test ends here if it was not.
  ASSERT_TRUE(keypad->done);
  EXPECT_TRUE(journal_.Entries().empty());
  keypad->done();
  EXPECT_EQ(Entries{"entered"}, journal_.Entries());
  try {
    // A missing object is refused while the chain is being built, with an exception to the caller,
    // not later with a report when the step would start.
    AsyncResult::Then(head, nullptr);
    FAIL() << "no failure";
  } catch (const NullReferenceError& e) {
    EXPECT_STREQ("the object to wait on is empty", e.what());
  }
}

}  // namespace
}  // namespace services
