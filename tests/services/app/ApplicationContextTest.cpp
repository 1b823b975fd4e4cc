// The installed application context: its settings and the language list it publishes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "numeric/UnitDefinitions.h"
#include "services/app/ApplicationContext.h"
#include "util/core/LocalizedText.h"

namespace services {
namespace {

TEST(ApplicationContext, InstallPublishesTheContextItsSettingsAndItsLanguages) {
  auto settings = std::make_shared<util::UserSettings>();
  settings->Count = 4;
  auto context = std::make_shared<ApplicationContext>(settings, std::vector<int>{7, 3});
  EXPECT_EQ(context, ApplicationContext::Install(context));
  EXPECT_EQ(context, ApplicationContext::Current());
  EXPECT_EQ(settings, ApplicationContext::CurrentSettings());
  EXPECT_EQ((std::vector<int>{7, 3}), *util::LocalizedText::Preferences());
  // The unit preferences share the settings' map: a choice made through them shows in the record.
  context->GetUnitPreferences().SetUnit("Length", numeric::UnitDefinitions::Foot().Key);
  EXPECT_EQ(1u, settings->Item1->size());

  auto other = std::make_shared<util::UserSettings>();
  context->SetSettingsOverride(other);
  EXPECT_EQ(other, context->GetSettings());

  ApplicationContext::Install(nullptr);
  util::LocalizedText::SetPreferences({0});
  EXPECT_EQ(nullptr, ApplicationContext::Current());
  // Without a context the settings are a fresh default record.
  EXPECT_FALSE(ApplicationContext::CurrentSettings()->Count.has_value());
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
