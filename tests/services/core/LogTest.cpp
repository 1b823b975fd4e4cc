// Tests of the log facility: level test, routing, the JSON line and its member order, settings.
#include "services/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <string>
#include <vector>

#include "services/core/DiagnosticEvent.h"
#include "services/guard/Exceptions.h"
#include "util/base/JsonText.h"

namespace services {
namespace {

// Collects each written line through the log's subscriber. The log's settings are static and
// outlive a test, so they are put back after each one; otherwise a level or source set in one test
// would change the lines of the next.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The line arrives as a view and is copied into a string for later checks. The lambda holds
    // this, so TearDown has to detach it before the fixture is destroyed.
    Log::SetOutput([this](std::string_view line) { lines_.emplace_back(line); });
  }
  void TearDown() override {
    Log::SetOutput(nullptr);
    Log::SetMinimumLevelSetting(std::nullopt);
    Log::SetDefaultSource("");
    Log::SetOriginTag("");
  }
  util::JsonValue OnlyLine() const {
    // ASSERT_EQ cannot be used in a function that returns a value. The check therefore goes on
    // after a failure, and the next line must cope with an empty list.
    EXPECT_EQ(1u, lines_.size());
    return lines_.empty() ? util::JsonValue() : util::JsonValue::parse(lines_.front());
  }
  std::vector<std::string> lines_;
};

TEST_F(LogTest, TheMinimumLevelDecidesWhatIsWritten) {
  struct Case {
    // No value means that no minimum is set and the default of 1 applies.
    std::optional<int> minimum;
    int level;
    bool written;
  };
  // A level is written when it is at least the minimum: 3 passes a minimum of 3 and fails one of
  // 4. A minimum of -2 is accepted and lets level 0 through.
  const Case cases[] = {
      {std::nullopt, 0, false}, {std::nullopt, 1, true}, {std::nullopt, 3, true}, {0, 0, true},
      {3, 2, false},            {3, 3, true},            {4, 3, false},         {-2, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.minimum.value_or(99)) + "/" + std::to_string(c.level));
    lines_.clear();
    Log::SetMinimumLevelSetting(c.minimum);
    EXPECT_EQ(c.minimum, Log::MinimumLevelSetting());
    Log::Write("entry", c.level);
    EXPECT_EQ(c.written ? 1u : 0u, lines_.size());
  }
  Log::SetMinimumLevelSetting(std::nullopt);
  EXPECT_EQ(1, Log::MinimumLevel());
}

TEST_F(LogTest, LowLevelsGoToStandardOutputAndHighOnesToStandardError) {
  // Starts at 1 because level 0 is below the default minimum and would write nothing.
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    lines_.clear();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Log::Write("routed", level);
    // Both captures are ended before the first ASSERT, so a failure that leaves the test early
    // does not leave a stream captured.
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(1u, lines_.size());
    // The subscriber gets the line without its line break; the stream gets the same line with one.
    EXPECT_EQ(lines_[0] + "\n", level <= 1 ? out : err);
    EXPECT_EQ("", level <= 1 ? err : out);
  }
}

TEST_F(LogTest, AnEventIsOneJsonLineWithItsMembersInRecordOrder) {
  DiagnosticEvent event;
  event.url = "https://example.invalid/x";
  event.httpStatus = "500";
  // The line break in the message must be escaped in the JSON, or one event would take two lines
  // of the log.
  event.message = "two\nlines";
  event.response = "body";
  event.exceptionMessage = "failed";
  event.exceptionStackTrace = "frame";
  event.detail = "site";
  Log::Level2Event(event);
  ASSERT_EQ(1u, lines_.size());
  EXPECT_EQ(std::string::npos, lines_[0].find('\n'));
  std::vector<std::string> keys;
  const auto parsed = util::JsonValue::parse(lines_[0]);
  for (const auto& item : parsed.items()) keys.push_back(item.key());
  // The order is not alphabetical, so the comparison also relies on JsonValue keeping members in
  // the order they were read. No source or origin is listed, as neither the event nor the settings
  // give one, while the reserved members are written although this event does not set them.
  const std::vector<std::string> expected = {
      "unixMs",     "time",       "level",      "url",        "httpStatus", "message",    "response",
      "exceptionMessage", "stackTrace", "reserved16", "reserved17", "reserved18", "reserved19", "reserved20",
      "reserved21", "reserved22", "reserved23", "reserved27", "reserved30", "reserved31", "reserved32",
      "reserved33", "reserved34", "reserved35", "reserved36", "reserved37", "elapsedSeconds", "memoryBytes",
      "detail"};
  EXPECT_EQ(expected, keys);
}

TEST_F(LogTest, PostingCompletesSourceOriginLevelAndTime) {
  Log::SetDefaultSource("app");
  Log::SetOriginTag("device-7");
  DiagnosticEvent own;
  own.source = "mine";
  // The event's own source wins over the default, but its origin tag gives way to the one set for
  // the log.
  own.originTag = "replaced";
  // Zero is a real time, the start of 1970, and must not be taken for a missing one that posting
  // fills in with the current time.
  own.unixMs = 0;
  Log::Level1Event(own);
  Log::Level3("second");
  ASSERT_EQ(2u, lines_.size());
  const auto first = util::JsonValue::parse(lines_[0]);
  EXPECT_EQ("mine", first["source"]);
  EXPECT_EQ("device-7", first["origin"]);
  EXPECT_EQ("info", first["level"]);
  EXPECT_EQ(0, first["unixMs"]);
  EXPECT_EQ("1970-01-01 00:00:00.000", first["time"]);
  const auto second = util::JsonValue::parse(lines_[1]);
  EXPECT_EQ("app", second["source"]);
  EXPECT_EQ("error", second["level"]);
  // The bound is a time in 2020 in milliseconds. A clock value given in seconds by mistake would
  // be about a thousand times too small and fail.
  EXPECT_GT(second["unixMs"].get<std::int64_t>(), 1'600'000'000'000);
  EXPECT_LT(second["elapsedSeconds"].get<double>(), 600.0);
  EXPECT_GT(second["memoryBytes"].get<std::int64_t>(), 0);
}

// The number of read system calls this process has made so far; absent where the system does
// not count them.
std::optional<long long> ReadCallsSoFar() {
  std::ifstream io("/proc/self/io");
  std::string name;
  long long value = 0;
  // Each entry is a name with its colon followed by a number, hence the colon in the comparison.
  // If the file cannot be opened the loop does not run and the result is absent.
  while (io >> name >> value) {
    if (name == "syscr:") return value;
  }
  return std::nullopt;
}

TEST_F(LogTest, TheMemoryFigureIsReadFromTheSystemAtMostOnceASecond) {
  Log::Level1("warm-up");  // the figure of this second is read here
  const auto before = ReadCallsSoFar();
  if (!before) GTEST_SKIP() << "the system keeps no count of read calls";
  // One read per line would add at least 50 calls. The limit of 10 leaves room for one refresh and
  // for the reads that fetch the count itself.
  for (int i = 0; i < 50; ++i) Log::Level1("line " + std::to_string(i));
  // At most one new second starts during the loop; measuring the count reads too.
  EXPECT_LT(*ReadCallsSoFar() - *before, 10);
  // The warm-up line and the 50 from the loop.
  ASSERT_EQ(51u, lines_.size());
  EXPECT_TRUE(util::JsonValue::parse(lines_.back()).contains("memoryBytes")) << lines_.back();
}

TEST_F(LogTest, FromExceptionPostsAtLevelThreeUnlessGivenALevel) {
  const auto failure = std::make_exception_ptr(std::out_of_range("index 9"));
  DiagnosticEvent::FromException(failure, std::string("while drawing"), std::nullopt, std::string("sketch"));
  // This post is dropped, so OnlyLine below also proves that level 0 was honoured and that the
  // first call wrote the single line.
  DiagnosticEvent::FromException(failure, std::nullopt, 0);  // below the default minimum
  const auto line = OnlyLine();
  EXPECT_EQ("error", line["level"]);
  EXPECT_EQ("while drawing", line["message"]);
  EXPECT_EQ("index 9", line["exceptionMessage"]);
  EXPECT_EQ("sketch", line["detail"]);
  try {
    DiagnosticEvent::FromException(nullptr, std::nullopt);
    FAIL() << "no failure";
  } catch (const NullReferenceError& error) {
    EXPECT_STREQ("DiagnosticEvent::FromException needs a failure", error.what());
  }
}

TEST_F(LogTest, AFailingSubscriberNeverEscapesAndLeavesALastResortLine) {
  Log::SetOutput([](std::string_view) { throw std::runtime_error("subscriber down"); });
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(Log::Level3("still fine"));
  const std::string out = testing::internal::GetCapturedStdout();
  // Ends the capture and drops its text; the entry itself is of level 3 and went to standard
  // error.
  testing::internal::GetCapturedStderr();
  // The last-resort line goes to standard output even though the entry's own level belongs on
  // standard error.
  EXPECT_EQ("log entry lost: the log subscriber failed: subscriber down\n", out);
}

TEST_F(LogTest, ASubscriberThatLogsCannotRecurseWithoutEnd) {
  int calls = 0;
  Log::SetOutput([&](std::string_view) {
    ++calls;
    // Each delivery posts again. "first" makes call 1 and its echoes make calls 2 to 4; the echo
    // posted from call 4 is the fifth post in the nest and is refused, so the subscriber is not
    // called again.
    Log::Level1("echo");
  });
  testing::internal::CaptureStdout();
  Log::Level1("first");
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(4, calls);
  // Searches instead of comparing, because the lines that were accepted are on standard output
  // too.
  EXPECT_NE(std::string::npos, out.find("log entry lost: log posts nested too deeply: echo\n")) << out;
}

// Lines posted from several threads while the settings change stay whole on the output.
TEST_F(LogTest, LinesFromManyThreadsStayWhole) {
  constexpr int kThreads = 4;
  constexpr int kLinesEach = 50;
  std::atomic<int> delivered{0};
  // An atomic counter, since posts from several threads may reach the subscriber at the same time.
  Log::SetOutput([&](std::string_view) { delivered.fetch_add(1); });
  testing::internal::CaptureStderr();
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      // Each thread has its own letter and length, 100 to 130 characters, so a broken line shows
      // which threads were mixed.
      for (int i = 0; i < kLinesEach; ++i) Log::Level2(std::string(100 + t * 10, static_cast<char>('a' + t)));
    });
  }
  std::thread settings([] {
    for (int i = 0; i < kLinesEach; ++i) {
      Log::SetDefaultSource("source " + std::to_string(i));
      // Switches between 1 and no setting, which also means 1. Level 2 passes either way, so the
      // changes cause contention without dropping lines, and the total stays exact.
      Log::SetMinimumLevelSetting(i % 2 == 0 ? std::optional<int>(1) : std::nullopt);
    }
  });
  for (auto& thread : threads) thread.join();
  settings.join();
  // Read only after all threads are joined, so no line can still be on its way.
  std::istringstream output(testing::internal::GetCapturedStderr());
  int lines = 0;
  for (std::string line; std::getline(output, line); ++lines) {
    ASSERT_TRUE(util::JsonValue::accept(line)) << line;
  }
  EXPECT_EQ(kThreads * kLinesEach, lines);
  EXPECT_EQ(kThreads * kLinesEach, delivered.load());
}

}  // namespace
}  // namespace services
