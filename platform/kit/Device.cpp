// The current device and its vendor identifier.
#include "platform/kit/Device.h"

#include <charconv>
#include <optional>
#include <utility>

#include "platform/kit/PreferenceStore.h"
#include "platform/kit/detail/Environment.h"
#include "platform/runtime/MainThread.h"
#include "util/base/GuidText.h"

namespace platform {

namespace {

// The whole number at the front of `text`, which then starts after it; absent when there is none.
std::optional<int> TakeNumber(std::string_view& text) {
  // From "17.0" this takes 17 and leaves ".0". A number too large for int counts as absent, and on
  // failure `text` stays unchanged.
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

}  // namespace

Device Device::Current() {
  PLATFORM_ASSERT_MAIN("Device::Current");
  const auto& environment = detail::CurrentEnvironment();
  // The Device holds its own copies of the texts, so it is a snapshot of the environment at this
  // call.
  return Device(environment.profile.idiom, environment.profile.model, environment.systemVersion);
}

bool Device::CheckSystemVersion(int major, int minor) const {
  std::string_view text = systemVersion_;
  const auto ownMajor = TakeNumber(text);
  if (!ownMajor) return false;
  int ownMinor = 0;
  // "17" keeps minor 0, "17." and "17x" fail, and in "17.2.1" the part after the minor is ignored.
  if (!text.empty()) {
    if (text.front() != '.') return false;
    text.remove_prefix(1);
    const auto parsed = TakeNumber(text);
    if (!parsed) return false;
    ownMinor = *parsed;
  }
  // Pairs compare the major first, so (17, 0) passes against (16, 5).
  return std::pair(*ownMajor, ownMinor) >= std::pair(major, minor);
}

util::Guid Device::VendorIdentifier() const {
  const auto store = PreferenceStore::Current();
  if (const auto stored = store->ReadText(kVendorIdentifierKey)) {
    // Stored text that is no GUID falls through and is overwritten by a new one.
    if (const auto guid = util::Guid::Parse(*stored)) return *guid;
  }
  const util::Guid made = util::GuidText::NewGuid();
  store->WriteText(kVendorIdentifierKey, made.ToString());
  return made;
}

}  // namespace platform
