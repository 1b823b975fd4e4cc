// The installed application context: its settings, published and overridden; the UTC start time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "numeric/UnitDefinitions.h"
#include "services/app/ApplicationContext.h"
#include "services/app/RunInfo.h"
#include "services/app/UserSettings.h"
#include "services/guard/Exceptions.h"
#include "tests/services/app/AppFakes.h"
#include "util/base/Language.h"
#include "util/core/LocalizedText.h"

namespace services {
namespace {

TEST(ApplicationContext, PublishMakesTheContextCurrentWithItsSettings) {
  auto record = std::make_shared<util::TextOption>();
  record->Count = 4;
  auto context = std::make_shared<ApplicationContext>(record);
  EXPECT_EQ(context, ApplicationContext::Publish(context));
  EXPECT_EQ(context, ApplicationContext::Current());
  EXPECT_EQ(record, ApplicationContext::CurrentSettings());
  EXPECT_EQ(context->GetRunInfo()->Settings(), context->GetSettings());
  // The unit preferences share the settings' map: a choice made through them shows in the record.
  context->GetUnitPreferences().SetUnit("Length", numeric::UnitDefinitions::Foot().Key);
  EXPECT_EQ(1u, record->Item1->size());

  // An override set wins over the run information's settings.
  auto other = std::make_shared<UserSettings>();
  context->SetSettingsOverride(other);
  EXPECT_EQ(other, context->GetSettings());
  EXPECT_EQ(other->Record(), ApplicationContext::CurrentSettings());

  ApplicationContext::SetCurrent(nullptr);
  EXPECT_EQ(nullptr, ApplicationContext::Current());
  // Without a context the settings are a fresh default record.
  EXPECT_FALSE(ApplicationContext::CurrentSettings()->Count.has_value());
}

TEST(ApplicationContext, ThePreferredLanguagesBecomeTheLanguageListInTheirOrder) {
  auto platform = std::make_shared<apptest::FakePlatform>();
  platform->metrics->languages = {"xx", "de-AT", "en_GB", "no"};
  util::Platform::SetCurrent(platform);
  const auto context = std::make_shared<ApplicationContext>();
  EXPECT_EQ(context, ApplicationContext::InitLanguages(context));
  // An unknown language stays as 0 in its place.
  EXPECT_EQ((std::vector<int>{0, static_cast<int>(util::Language::De), static_cast<int>(util::Language::En),
                              static_cast<int>(util::Language::Nb)}),
            *util::LocalizedText::Preferences());
  util::Platform::SetCurrent(nullptr);
  util::LocalizedText::SetPreferences({0});
  EXPECT_THROW(ApplicationContext::InitLanguages(context), NullReferenceError);
}

TEST(ApplicationContext, ClockTicksBecomeUnixMillisecondsTruncatedTowardZero) {
  struct Case {
    std::int64_t ticks;
    std::int64_t ms;
  };
  const Case cases[] = {{0, 0}, {9'999, 0}, {10'000, 1}, {19'999, 1}, {20'000, 2}, {-19'999, -1}, {-20'000, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ticks);
    EXPECT_EQ(c.ms, ApplicationContext::UnixMsOfTicks(c.ticks));
  }
  // The present time, whatever the local zone: between the two readings of the UTC clock.
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  using std::chrono::system_clock;
  const auto before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  const auto now = ApplicationContext::NowUnixMs();
  const auto after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
}

}  // namespace
}  // namespace services
