// The published platform, the platform kinds' names and the device record read by position.
#include "util/core/Platform.h"

#include <array>

#include "services/guard/Exceptions.h"
#include "services/guard/SharedSlot.h"

namespace util {

namespace {

// Keeps the published platform in one function-local static slot, made on first use, and gives
// text for platform kinds and device records. SetCurrent has to run before Current, which throws
// on an empty slot, while TryCurrent hands the empty pointer back.
services::SharedSlot<IPlatform>& PlatformSlot() {
  static services::SharedSlot<IPlatform> slot;
  return slot;
}

// The enum's number is the index here, so the order must match PlatformKind's values.
constexpr std::array<const char*, 5> kKindNames = {"Unknown", "Touch", "Web", "Embedded", "Desktop"};

}  // namespace

std::string PlatformKindName(PlatformKind kind) {
  const auto value = static_cast<std::int32_t>(kind);
  // Both bounds are tested because any number can be cast to the enum: 4 gives "Desktop", 7 gives
  // "7".
  if (value >= 0 && value < static_cast<std::int32_t>(kKindNames.size())) return kKindNames[value];
  return std::to_string(value);
}

std::optional<std::string> PlatformInfoRecord::Text(int position) const {
  switch (position) {
    case 0: return Word1;
    case 1: return VendorIdText;
    case 2: return DeviceText1;
    case 3: return DeviceText2;
    case 4: return DeviceText3;
    case 5: return VendorId ? std::optional<std::string>(VendorId->ToString()) : std::nullopt;
    case 6: return Word7;
    case 7: return Word8;
    default: return std::nullopt;  // 8 is the reserved ninth word
  }
}

std::shared_ptr<IPlatform> Platform::Current() {
  // One load serves both test and return, so a concurrent SetCurrent cannot empty the result in
  // between.
  auto platform = PlatformSlot().Load();
  if (!platform) throw services::NullReferenceError("Platform::Current: no platform is published");
  return platform;
}

std::shared_ptr<IPlatform> Platform::TryCurrent() { return PlatformSlot().Load(); }

void Platform::SetCurrent(std::shared_ptr<IPlatform> platform) { PlatformSlot().Store(std::move(platform)); }

}  // namespace util
