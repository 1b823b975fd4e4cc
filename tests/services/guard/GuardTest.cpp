#include "services/guard/Guard.h"

#include <gtest/gtest.h>

#include "services/guard/Exceptions.h"

namespace services {
namespace {

struct RecordingReporter : IFailureReporter {
  std::string lastMessage;
  std::string lastEvent;
  int calls = 0;
  void Report(std::string_view message, std::string_view eventName, const std::exception_ptr&,
              const std::optional<std::string>&, int) override {
    lastMessage = message;
    lastEvent = eventName;
    ++calls;
  }
};

TEST(Guard, StrictGuardThrowsAStrictFailureWithTheMessage) {
  try {
    Guard::Fail(Guard::Strict(), "count must be positive");
    FAIL() << "no failure thrown";
  } catch (const StrictGuardFailure& failure) {
    EXPECT_STREQ("count must be positive", failure.what());
    EXPECT_EQ(2, failure.Depth());
  }
}

TEST(Guard, SoftGuardReportsAndReturnsOnceItsThrowFlagIsCleared) {
  auto reporter = std::make_shared<RecordingReporter>();
  Guard& soft = Guard::Soft();
  soft.SetReporter(reporter);
  soft.SetThrowFlag(false);
  EXPECT_NO_THROW(Guard::Fail(soft, "reported only"));
  EXPECT_EQ(0, Guard::FailDefault<int>(soft, "defaulted"));
  EXPECT_EQ(2, reporter->calls);
  EXPECT_EQ("defaulted", reporter->lastMessage);
  EXPECT_EQ(Guard::kReportedEventName, reporter->lastEvent);
  soft.SetThrowFlag(true);
  soft.SetReporter(nullptr);
  EXPECT_THROW(Guard::Fail(soft, "throws again"), SoftGuardFailure);
}

TEST(Guard, CountsEqualNamesBothCounts) {
  EXPECT_NO_THROW(Guard::CountsEqual(Guard::Strict(), 3, 3, "rows"));
  try {
    Guard::CountsEqual(Guard::Strict(), 3, 4, "rows");
    FAIL() << "no failure thrown";
  } catch (const GuardFailure& failure) {
    EXPECT_STREQ("rows: expected 3, found 4", failure.what());
  }
}

TEST(Guard, AGivenFailureIsThrownAsItIs) {
  EXPECT_THROW(Guard::Fail(Guard::Strict(), "ignored", std::make_exception_ptr(std::out_of_range("index 5"))),
               std::out_of_range);
}

}  // namespace
}  // namespace services
