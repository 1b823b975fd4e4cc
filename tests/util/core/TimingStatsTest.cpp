// Tests of the timing statistics.
#include "util/core/TimingStats.h"

#include <gtest/gtest.h>

#include "services/core/Log.h"
#include "services/guard/Guard.h"
#include "tests/support/MessageReporter.h"

namespace util {
namespace {

// The statistics, the soft guard and the log are shared by the process, so each test starts by
// redirecting them and ends by putting them back.
class TimingStatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TimingStats::Shared().Clear();
    // With the throw flag off, a soft guard message reaches the reporter while the measured call
    // still returns its value.
    services::Guard::Soft().SetThrowFlag(false);
    services::Guard::Soft().SetReporter(reports_);
    services::Log::SetOutput([this](std::string_view line) { lines_.emplace_back(line); });
  }
  void TearDown() override {
    // The log callback captures this fixture, so it must be removed before the fixture is
    // destroyed.
    services::Log::SetOutput(nullptr);
    services::Log::SetMinimumLevelSetting(std::nullopt);
    services::Guard::Soft().SetReporter(nullptr);
    services::Guard::Soft().SetThrowFlag(true);
    TimingStats::Shared().Clear();
  }
  std::shared_ptr<testsupport::MessageReporter> reports_ = std::make_shared<testsupport::MessageReporter>();
  std::vector<std::string> lines_;
};

TEST_F(TimingStatsTest, AveragesOverAWindowOfElevenSamples) {
  auto& stats = TimingStats::Shared();
  stats.Record("solve", 4.0);
  EXPECT_EQ(stats.Summary(), "solve: 4.000 ms");
  stats.Clear();
  // Eleven samples fill the window. The twelfth replaces it: the average becomes 100, not (11 x 10
  // + 100) / 12 = 17.5.
  for (int i = 0; i < 11; ++i) stats.Record("solve", 10.0);
  EXPECT_EQ(stats.EntryOf("solve")->Count, 11);
  EXPECT_EQ(stats.Summary(), "solve: 10.000 ms");
  stats.Record("solve", 100.0);  // the twelfth starts afresh
  EXPECT_EQ(stats.Summary(), "solve: 100.000 ms");
  stats.Record("draw", 1.5);
  EXPECT_EQ(stats.Summary(), "solve: 100.000 ms; draw: 1.500 ms");
}

// With the minimum level at 2, a run at level 1 logs nothing but is still recorded and reported.
// The run at level 2 logs three lines, and the first already holds the earlier quiet run.
TEST_F(TimingStatsTest, ReportsEveryRunAndLogsTheSummaryOnlyAtALoggedLevel) {
  services::Log::SetMinimumLevelSetting(2);
  EXPECT_EQ(TimingStats::Measure("timing-quiet", [] { return 7; }, 1), 7);
  EXPECT_TRUE(lines_.empty());
  EXPECT_EQ(TimingStats::Shared().EntryOf("timing-quiet")->Count, 1);

  TimingStats::Wrapper("timing-loud", 2)([] {});
  ASSERT_EQ(lines_.size(), 3u);
  EXPECT_NE(lines_[0].find("timing-quiet: "), std::string::npos);  // the summary comes first
  EXPECT_NE(lines_[1].find("memory in use: "), std::string::npos);
  EXPECT_NE(lines_[2].find("timing-loud: "), std::string::npos);
  EXPECT_EQ(reports_->messages, (std::vector<std::string>{"timing measured: timing-quiet", "timing measured: timing-loud"}));
}

// The exception passes through Measure unchanged, and the run leaves neither a statistics entry
// nor a report.
TEST_F(TimingStatsTest, AFailingActionIsNotReported) {
  try {
    TimingStats::Measure("timing-fails", []() -> int { throw std::runtime_error("boom"); }, 3);
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "boom");
  }
  EXPECT_FALSE(TimingStats::Shared().EntryOf("timing-fails").has_value());
  EXPECT_TRUE(reports_->messages.empty());
}

}  // namespace
}  // namespace util
