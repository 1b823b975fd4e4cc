// The published platform and product record, the device record read by position and dates with
// their offset.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <memory>
#include <optional>
#include <string>

#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"
#include "util/core/DateWithOffset.h"
#include "util/core/Platform.h"
#include "util/core/ProductDescriptor.h"

namespace util {
namespace {

// Sets the process's time zone for its lifetime (POSIX zone texts need no zone database).
class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) {
    // The old value is copied into a string because the pointer from getenv may no longer be valid
    // after setenv changes the variable.
    if (const char* previous = std::getenv("TZ")) previous_ = previous;
    setenv("TZ", zone, 1);
    // Makes the C library read TZ again; changing the variable alone need not affect later
    // local-time conversions.
    tzset();
  }
  ~ZoneScope() {
    if (previous_) {
      setenv("TZ", previous_->c_str(), 1);
    } else {
      // A variable that was not set before is removed, as setting it to an empty text would be a
      // different state.
      unsetenv("TZ");
    }
    tzset();
  }
  // A copy would restore the zone a second time, possibly in the middle of another scope, so
  // copying is ruled out.
  ZoneScope(const ZoneScope&) = delete;
  ZoneScope& operator=(const ZoneScope&) = delete;

 private:
  // Empty when TZ was not set at the start.
  std::optional<std::string> previous_;
};

TEST(DateWithOffset, TakesTheLocalZonesOffsetAndWritesIso8601) {
  struct Case {
    const char* zone;
    // Seconds ahead of UTC, with the sign opposite to the POSIX zone text: "IST-5:30" is 5 * 3600
    // + 30 * 60 = 19800 ahead, and "EST5" is 5 * 3600 behind, so -18000.
    std::int32_t offsetSeconds;
    const char* text;
  };
  // 1709649000250 ms is 2024-03-05 14:30:00.250 UTC.
  const Case cases[] = {
      {"UTC0", 0, "2024-03-05T14:30:00.250+00:00"},
      {"IST-5:30", 19800, "2024-03-05T20:00:00.250+05:30"},
      {"EST5", -18000, "2024-03-05T09:30:00.250-05:00"},
      {"NPT-5:45", 20700, "2024-03-05T20:15:00.250+05:45"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    // Must be in place before Local reads the zone's offset; it ends with the loop step, so each
    // case starts from the original zone.
    const ZoneScope zone(c.zone);
    const DateWithOffset date = DateWithOffset::Local(DateTimeText::FromUnixMs(1709649000250));
    EXPECT_EQ(c.offsetSeconds, date.OffsetSeconds);
    // The zone changes the offset and the written clock time, never the instant itself.
    EXPECT_EQ(1709649000250, date.UnixMs());
    EXPECT_EQ(c.text, date.ToIsoText());
  }
  // A default date is the first day of year 1 with offset zero. One millisecond before the epoch
  // must borrow from the day before and not write a negative fraction.
  EXPECT_EQ("0001-01-01T00:00:00.000+00:00", DateWithOffset{}.ToIsoText());
  EXPECT_EQ("1969-12-31T23:59:59.999+00:00", DateWithOffset::FromUnixMs(-1).ToIsoText());
}

TEST(PlatformInfoRecord, ReadsNineTextsByPositionWithTheIdentifierAsText) {
  PlatformInfoRecord info;
  info.VendorIdText = "vendor";
  info.DeviceText1 = "model";
  info.DeviceText2 = "system";
  info.DeviceText3 = "17.0";
  info.VendorId = Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
  const std::optional<std::string> expected[] = {std::nullopt, "vendor", "model", "system", "17.0",
                                                 "0f8fad5b-d9cb-469f-a165-70867728950e", std::nullopt, std::nullopt,
                                                 std::nullopt};
  // Positions 1 to 4 give the texts and 5 the identifier in its written form; 0 and 6 to 8 are
  // absent, as nothing was set for them.
  for (int k = 0; k < 9; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(expected[k], info.Text(k));
  }
  // Positions just outside 0 to 8 give an absent text and not a failure.
  EXPECT_FALSE(info.Text(-1) || info.Text(9));
  EXPECT_FALSE(PlatformInfoRecord::Flag());
  EXPECT_EQ("Touch", PlatformKindName(PlatformKind::Touch));
  EXPECT_EQ("Desktop", PlatformKindName(PlatformKind::Desktop));
  // A value without a name is written as its number.
  EXPECT_EQ("7", PlatformKindName(static_cast<PlatformKind>(7)));
}

TEST(Platform, TheSlotsHoldWhatWasStoredAndAnEmptyPlatformIsANullReference) {
  // The slot is shared by the process, so its content is saved here and put back once the empty
  // state has been checked. TryCurrent is used because Current fails on an empty slot.
  const auto previous = Platform::TryCurrent();
  Platform::SetCurrent(nullptr);
  testsupport::ExpectFailure<services::NullReferenceError>([] { (void)Platform::Current(); },
                                                           "Platform::Current: no platform is published");
  EXPECT_EQ(nullptr, Platform::TryCurrent());
  Platform::SetCurrent(previous);

  const auto previousProduct = ProductDescriptor::Current();
  const auto product = std::make_shared<const ProductDescriptor>(ProductDescriptor{"steel"});
  ProductDescriptor::SetCurrent(product);
  // Compares the pointers, so the very object that was stored must come back, not an equal copy.
  EXPECT_EQ(product, ProductDescriptor::Current());
  ProductDescriptor::SetCurrent(previousProduct);
}

}  // namespace
}  // namespace util
