// Tests of the guards: their outcomes, the checks' pass/fail rules and messages, and the depth.
#include "services/guard/Guard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/guard/Exceptions.h"
#include "services/guard/LogSeam.h"

namespace services {

// Outside the anonymous namespace and never inlined so the stack trace shows its name.
[[gnu::noinline]] void CallerOfTheFailingCheck() {
  const int* missing = nullptr;
  // The strict guard throws from inside this call, which makes this function the caller that the
  // first line of the stack trace must name.
  Guard::NotNull(Guard::Strict(), missing, "value required");
}

namespace {

// Keeps the arguments of the latest report and counts them all, so a test can check both how often
// a guard reported and what it said last. The failure object and the final int are not kept.
struct RecordingReporter : IFailureReporter {
  std::string lastMessage;
  std::string lastEvent;
  std::optional<std::string> lastDetail;
  int calls = 0;
  void Report(std::string_view message, std::string_view eventName, const std::exception_ptr&,
              const std::optional<std::string>& detail, int) override {
    // The views are copied into strings because the text they point to need not outlive this call.
    lastMessage = message;
    lastEvent = eventName;
    lastDetail = detail;
    ++calls;
  }
};

// One call of the log hook as RecordFailure saw it. The level and the detail stay optional so that
// a test can tell an absent value from a given one.
struct LoggedFailure {
  std::string message;
  std::optional<int> level;
  std::optional<std::string> detail;
};
// Global because RecordFailure is a free function without an object to write to. SoftGuard::SetUp
// empties it, so a test sees its own entries only.
std::vector<LoggedFailure> g_logged;

// The log hook that SoftGuard installs. It stores the message read out of the failure and leaves
// out the second argument.
void RecordFailure(const std::exception_ptr& failure, const std::optional<std::string>&, std::optional<int> level,
                   const std::optional<std::string>& detail) {
  g_logged.push_back({MessageOf(failure), level, detail});
}

// Runs the soft guard reporting only, with a recording reporter and log hook, and restores it.
class SoftGuard : public ::testing::Test {
 protected:
  void SetUp() override {
    g_logged.clear();
    LogSeam::Install(&RecordFailure, nullptr);
    // Guard::Soft() gives access to one shared guard, so these settings hold for every later call
    // in the test and would reach other tests if TearDown did not put them back.
    Guard::Soft().SetReporter(reporter_);
    // With the flag off a failed check returns to its caller, which lets a test look at the
    // returned value and at several failures in a row.
    Guard::Soft().SetThrowFlag(false);
  }
  // Puts back fixed values, not ones read beforehand: throwing on, no reporter and no log hook. A
  // test that needs another starting state has to set it itself.
  void TearDown() override {
    Guard::Soft().SetThrowFlag(true);
    Guard::Soft().SetReporter(nullptr);
    LogSeam::Install(nullptr, nullptr);
  }
  // GoogleTest builds a new fixture for each test, so the count of calls starts at zero every
  // time.
  std::shared_ptr<RecordingReporter> reporter_ = std::make_shared<RecordingReporter>();
};

// Turns the outcome of a check into text, so that passing and failing cases fit into one table.
// Only StrictGuardFailure is caught; another exception type leaves this function and fails the
// test.
std::string StrictMessage(const std::function<void()>& check) {
  try {
    check();
  } catch (const StrictGuardFailure& failure) {
    return failure.what();
  }
  return "<passed>";
}

TEST(Guard, StrictGuardThrowsAStrictFailureWithTheMessage) {
  try {
    Guard::Fail(Guard::Strict(), "count must be positive");
    // Reached only when the guard returned instead of throwing. Without this line such a guard
    // would pass the test, because the expectations sit in the handler.
    FAIL() << "no failure thrown";
  } catch (const StrictGuardFailure& failure) {
    EXPECT_STREQ("count must be positive", failure.what());
    EXPECT_EQ(2, failure.Depth());
  }
}

TEST(Guard, AFailedCheckStackTraceBeginsAtTheCallerOfTheCheck) {
  try {
    CallerOfTheFailingCheck();
    FAIL() << "no failure thrown";
  } catch (const StrictGuardFailure& failure) {
    const auto trace = failure.StackTraceText();
    ASSERT_TRUE(trace.has_value());
    // For a trace of a single line, find gives npos and substr then takes the whole text.
    const std::string firstLine = trace->substr(0, trace->find('\n'));
    EXPECT_NE(std::string::npos, firstLine.find("CallerOfTheFailingCheck")) << *trace;
  }
}

TEST(Guard, ChecksPassOrFailWithTheirMessages) {
  const std::vector<int> three{1, 2, 3};
  const std::vector<int> other{1, 5, 3};
  const std::shared_ptr<int> none;
  // A pointer is shown in messages by the value it points to, here "4", and an empty one as
  // "null".
  const auto some = std::make_shared<int>(4);
  const std::optional<double> absent;
  const std::optional<double> present = 2.5;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<void()> check;
    const char* expected;  // "<passed>" when the check must pass
  };
  Guard& g = Guard::Strict();
  // {0} and {1} stand for the compared values and {2} for the optional context: "{0} vs {1}{2}"
  // with 3, 4 and "rows" gives "3 vs 4 (rows).", and without context just the full stop follows.
  // NotGreater takes the limit first, so 2.0 and 2.5 fail while equal values and NaN pass. AreSame
  // compares identity, so two objects that both hold 4 fail with "4 is not 4". SequenceEqual shows
  // both sequences when the lengths differ, but only the unequal pair when an element does.
  const Case cases[] = {
      {"NotNull on null", [&] { Guard::NotNull(g, none, "shape required"); }, "shape required"},
      {"NotNull on value", [&] { Guard::NotNull(g, some, "shape required"); }, "<passed>"},
      {"NotNull on empty optional", [&] { Guard::NotNull(g, absent, "length required"); }, "length required"},
      {"IsNull on value", [&] { Guard::IsNull(g, 7, "expected nothing, found {0}"); }, "expected nothing, found 7"},
      {"IsNull on null", [&] { Guard::IsNull(g, none, "expected nothing, found {0}"); }, "<passed>"},
      {"IsTrue false", [&] { Guard::IsTrue(g, false, "must hold"); }, "must hold"},
      {"IsFalse true", [&] { Guard::IsFalse(g, true, "must not hold"); }, "must not hold"},
      {"HasValue absent", [&] { Guard::HasValue(g, absent, "missing"); }, "missing"},
      {"IsAbsent present", [&] { Guard::IsAbsent(g, present, "unexpected"); }, "unexpected"},
      {"AreEqual both null", [&] { Guard::AreEqual(g, none, none, "{0} vs {1}{2}"); }, "<passed>"},
      {"AreEqual one null", [&] { Guard::AreEqual(g, none, some, "{0} vs {1}{2}"); }, "null vs 4."},
      {"AreEqual differ with context", [&] { Guard::AreEqual(g, 3, 4, "{0} vs {1}{2}", 0, {}, "rows"); },
       "3 vs 4 (rows)."},
      {"AreEqual equal", [&] { Guard::AreEqual(g, std::string("a"), std::string("a"), "{0} vs {1}{2}"); },
       "<passed>"},
      {"NotGreater equal", [&] { Guard::NotGreater(g, "{1} over {0}{2}", 0, {}, {}, 2.0, 2.0); }, "<passed>"},
      {"NotGreater greater", [&] { Guard::NotGreater(g, "{1} over {0}{2}", 0, {}, {}, 2.0, 2.5); }, "2.5 over 2."},
      {"NotGreater NaN", [&] { Guard::NotGreater(g, "{1} over {0}{2}", 0, {}, {}, 2.0, nan); }, "<passed>"},
      {"AreNotEqual equal", [&] { Guard::AreNotEqual(g, 5, 5, "{0} and {1} must differ"); }, "5 and 5 must differ"},
      {"AreNotEqual both null", [&] { Guard::AreNotEqual(g, none, none, "{0} and {1} must differ"); },
       "null and null must differ"},
      {"SequenceEqual lengths", [&] { Guard::SequenceEqual(g, three, std::vector<int>{1}, "{0} / {1}"); },
       "[1, 2, 3] / [1]"},
      {"SequenceEqual element", [&] { Guard::SequenceEqual(g, three, other, "{0} / {1}"); }, "2 / 5"},
      {"Matches false", [&] { Guard::Matches(g, 1, 2, [](int a, int b) { return a == b; }); },
       "values do not match: 1 against 2."},
      {"AreSame different", [&] { Guard::AreSame(g, some, std::make_shared<int>(4), "{0} is not {1}"); },
       "4 is not 4"},
      {"AreNotSame same", [&] { Guard::AreNotSame(g, some, some, "{0} twice"); }, "4 twice"},
      {"NotNullOrEmpty empty", [&] { Guard::NotNullOrEmpty(g, std::string(), "name required"); }, "name required"},
      {"NotNullOrEmpty null", [&] { Guard::NotNullOrEmpty(g, static_cast<const char*>(nullptr), "name required"); },
       "name required"},
      {"ExactlyOne both", [&] { Guard::ExactlyOne(g, true, true, "one of two"); }, "one of two"},
      {"ExactlyOne neither", [&] { Guard::ExactlyOne(g, false, false, "one of two"); }, "one of two"},
      {"ExactlyOne one", [&] { Guard::ExactlyOne(g, false, true, "one of two"); }, "<passed>"},
      {"NotBoth both", [&] { Guard::NotBoth(g, true, true, "not both"); }, "not both"},
      {"IsEmpty with elements", [&] { Guard::IsEmpty(g, three, "expected {0} items, found {1}"); },
       "expected 0 items, found 3"},
      {"IsEmpty null", [&] { Guard::IsEmpty(g, std::shared_ptr<std::vector<int>>(), "{0} {1}"); }, "<passed>"},
      {"FailOuter", [&] { Guard::FailOuter(g, "outer"); }, "outer"},
      {"CountsEqual", [&] { Guard::CountsEqual(g, 3, 4, "rows"); }, "rows: expected 3, found 4"},
      // A message never fails to build: malformed items stay as written, format texts are ignored.
      {"malformed items", [&] { Guard::IsNull(g, 7, "{0} {1} {x} {0 } }{"); }, "7 {1} {x} {0 } }{"},
      {"format text", [&] { Guard::IsNull(g, 2.5, "found {0:0.0}"); }, "found 2.5"},
      {"doubles as the one double text writes them", [&] { Guard::AreEqual(g, -0.0, nan, "{0} vs {1}{2}"); },
       "0 vs NaN."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, StrictMessage(c.check));
  }
}

TEST(Guard, SequenceEqualFailsOncePerUnequalPair) {
  Guard& soft = Guard::Soft();
  auto reporter = std::make_shared<RecordingReporter>();
  soft.SetReporter(reporter);
  // With throwing on, the first unequal pair would end the comparison and the second could not be
  // counted.
  soft.SetThrowFlag(false);
  // The pairs 1/9 and 3/8 differ and 2/2 does not, which makes two reports. They come in element
  // order, so the last message is "3/8".
  Guard::SequenceEqual(soft, std::vector<int>{1, 2, 3}, std::vector<int>{9, 2, 8}, "{0}/{1}");
  // This test has no fixture, so it puts the shared guard back by hand.
  soft.SetThrowFlag(true);
  soft.SetReporter(nullptr);
  EXPECT_EQ(2, reporter->calls);
  EXPECT_EQ("3/8", reporter->lastMessage);
}

// Ten elements are still written in full. From the eleventh on, "..." takes the place of the rest.
TEST(Guard, DisplayTextShortensLongSequences) {
  EXPECT_EQ("[0, 1, 2, 3, 4, 5, 6, 7, 8, 9]", Guard::DisplayText(std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ("[0, 1, 2, 3, 4, 5, 6, 7, 8, 9, ...]",
            Guard::DisplayText(std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ("0.1", Guard::DisplayText(0.1));
}

// Five calls, of which three fail: NotNull on an empty pointer, FailDefault, and Then with a false
// condition. IsFalseFor passes and returns true. Then with a true condition hands 21 to the
// continuation and returns 42, while with a false one it returns the default 0.
TEST_F(SoftGuard, ReportsLogsAndReturnsTheCheckValue) {
  Guard& soft = Guard::Soft();
  const std::shared_ptr<int> none;
  EXPECT_EQ(nullptr, Guard::NotNull(soft, none, "shape required", "loads page"));
  EXPECT_EQ(0, Guard::FailDefault<int>(soft, "defaulted"));
  EXPECT_TRUE(Guard::IsFalseFor(soft, false, 1, "unused"));
  EXPECT_EQ(42, Guard::Then(soft, true, [](int v) { return v * 2; }, "never", {}, 21));
  EXPECT_EQ(0, Guard::Then(soft, false, [](int v) { return v * 2; }, "no continuation", {}, 21));
  EXPECT_EQ(3, reporter_->calls);
  EXPECT_EQ("no continuation", reporter_->lastMessage);
  EXPECT_EQ(Guard::kReportedEventName, reporter_->lastEvent);
  ASSERT_EQ(3u, g_logged.size());
  EXPECT_EQ("shape required", g_logged[0].message);
  // The last argument of NotNull, "loads page", arrives in the log as the detail and is not part
  // of the message.
  EXPECT_EQ(std::optional<std::string>("loads page"), g_logged[0].detail);
  EXPECT_EQ(std::nullopt, g_logged[0].level);  // the facility logs an absent level at 3
}

TEST_F(SoftGuard, AreEqualPassesItsLevelToTheLogOnly) {
  // 1 and 2 differ, so the check fails. The final argument is the level that the log hook must
  // receive.
  Guard::AreEqual(Guard::Soft(), 1, 2, "{0} {1}{2}", 0, {}, {}, 1);
  ASSERT_EQ(1u, g_logged.size());
  EXPECT_EQ(std::optional<int>(1), g_logged[0].level);
  EXPECT_EQ(1, reporter_->calls);
}

// The fixture prepares the soft guard only, but its log hook also receives the failures of the
// strict guard. The strict guard needs a reporter of its own here.
TEST_F(SoftGuard, AStrictGuardReportsUnderTheThrownEventNameBeforeThrowing) {
  auto reporter = std::make_shared<RecordingReporter>();
  Guard::Strict().SetReporter(reporter);
  EXPECT_THROW(Guard::IsTrue(Guard::Strict(), false, "strict"), StrictGuardFailure);
  // The strict guard is shared with the other tests, so the local reporter is taken off before
  // anything is checked.
  Guard::Strict().SetReporter(nullptr);
  EXPECT_EQ(Guard::kThrownEventName, reporter->lastEvent);
  EXPECT_EQ(1u, g_logged.size());
}

// FailStatic works without a guard and sends to the default reporter. While none is installed, the
// log gets one entry that names the missing reporter, not the failure "lost".
TEST_F(SoftGuard, FailStaticWithoutADefaultReporterOnlyLogs) {
  Guard::FailStatic(std::make_exception_ptr(std::runtime_error("lost")), std::nullopt, "static");
  ASSERT_EQ(1u, g_logged.size());
  EXPECT_EQ("no default failure reporter is installed", g_logged[0].message);
  Guard::SetDefaultReporter(reporter_);
  Guard::FailStatic(std::make_exception_ptr(std::runtime_error("sent")), "site", "static");
  Guard::SetDefaultReporter(nullptr);
  EXPECT_EQ(1, reporter_->calls);
  EXPECT_EQ("static", reporter_->lastEvent);
  // The third argument of FailStatic becomes the event name, and the reported message is empty.
  EXPECT_EQ("", reporter_->lastMessage);
}

// The failure handed in keeps its own type: out_of_range arrives, not StrictGuardFailure, so
// callers can still catch it by kind.
TEST(Guard, AGivenFailureIsThrownAsItIs) {
  EXPECT_THROW(Guard::Fail(Guard::Strict(), "ignored", std::make_exception_ptr(std::out_of_range("index 5"))),
               std::out_of_range);
}

// The readers accept any exception pointer. Null gives an empty message, and a thrown int, which
// is no std::exception, gives "unknown failure".
TEST(Exceptions, ReadersSeeMessageStackAndInnerFailure) {
  EXPECT_EQ("", MessageOf(nullptr));
  EXPECT_EQ("unknown failure", MessageOf(std::make_exception_ptr(42)));
  EXPECT_EQ(std::nullopt, StackTraceOf(std::make_exception_ptr(std::runtime_error("plain"))));
  std::exception_ptr outer;
  try {
    try {
      throw std::out_of_range("inner");
    } catch (...) {
      // throw_with_nested picks up the exception being handled, so it has to run inside this
      // handler for "inner" to be attached to "outer".
      std::throw_with_nested(std::runtime_error("outer"));
    }
  } catch (...) {
    outer = std::current_exception();
  }
  EXPECT_EQ("outer", MessageOf(outer));
  EXPECT_EQ("inner", MessageOf(InnerOf(outer)));
  // The inner failure was thrown plainly and holds nothing nested, which ends the chain with null.
  EXPECT_EQ(nullptr, InnerOf(InnerOf(outer)));
}

}  // namespace
}  // namespace services
