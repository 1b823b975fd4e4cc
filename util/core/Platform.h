// The platform singleton as the core services see it, and the slot that holds it.
//
// The platform layer lies above every library that reads it, so it is reached through these
// interfaces: its bootstrap makes the one platform object and publishes it here at launch, before
// the service root exists; tests publish a fake. The display-metrics service answers what start-up
// and the usage records read of the device: languages, the device information record, screen
// sides and scale, the platform kind and two flags.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "util/base/Guid.h"

namespace util {

class SettingsStore;

// Which kind of platform the application runs on; the usage server files start records by its name.
enum class PlatformKind : std::int32_t { Unknown = 0, Touch = 1, Web = 2, Embedded = 3, Desktop = 4 };

// The name of the kind ("Touch"); the decimal text of a value without a name.
[[nodiscard]] std::string PlatformKindName(PlatformKind kind);

// The device information the platform builds once at launch: ten words, of which these are filled.
struct PlatformInfoRecord {
  std::optional<std::string> Word1;         // empty
  std::optional<std::string> VendorIdText;  // the device's vendor identifier as text
  std::optional<std::string> DeviceText1;   // three description texts of the device
  std::optional<std::string> DeviceText2;
  std::optional<std::string> DeviceText3;
  std::optional<Guid> VendorId;             // the vendor identifier as an identifier
  std::optional<std::string> Word7;         // empty
  std::optional<std::string> Word8;         // empty
  // Words 9 and 10 are reserved and stay empty.

  // The record read as nine texts by position: text k is word k + 1, the identifier (word 6) as
  // its text form. Positions outside 0 to 8 and empty words are absent.
  [[nodiscard]] std::optional<std::string> Text(int position) const;
  // The record's flag, read with the texts; never set by this platform.
  [[nodiscard]] static constexpr bool Flag() { return false; }

  friend bool operator==(const PlatformInfoRecord&, const PlatformInfoRecord&) = default;
};

class IDisplayMetrics {
 public:
  virtual ~IDisplayMetrics() = default;

  // The user's preferred languages in order ("de-AT", "en").
  [[nodiscard]] virtual std::vector<std::string> PreferredLanguages() const = 0;
  [[nodiscard]] virtual PlatformInfoRecord PlatformInfo() const = 0;
  // A pair of display numbers that only a platform with the matching capability gives; absent
  // on ours.
  [[nodiscard]] virtual std::optional<std::pair<double, double>> DisplayNumbers() const = 0;
  // The sides of the main screen in points, and its scale (pixels per point).
  [[nodiscard]] virtual float ShorterSide() const = 0;
  [[nodiscard]] virtual float LongerSide() const = 0;
  [[nodiscard]] virtual float Scale() const = 0;
  [[nodiscard]] virtual PlatformKind Kind() const = 0;
  // The platform's capability test; false on ours.
  [[nodiscard]] virtual bool SecondaryFlag() const = 0;
  // True while the interface shows in its dark style.
  [[nodiscard]] virtual bool IsDarkStyle() const = 0;
};

class IPlatform {
 public:
  virtual ~IPlatform() = default;

  // The first text of the application bundle's information: the application's version text;
  // absent when the bundle has none.
  [[nodiscard]] virtual std::optional<std::string> BundleText() const = 0;
  [[nodiscard]] virtual std::shared_ptr<IDisplayMetrics> DisplayMetrics() const = 0;
  [[nodiscard]] virtual std::shared_ptr<SettingsStore> Settings() const = 0;
  // Readies the platform host before the services start (start-up's host step).
  virtual void PrepareHost() = 0;
};

class Platform {
 public:
  // The published platform; services::NullReferenceError naming the slot when none is.
  [[nodiscard]] static std::shared_ptr<IPlatform> Current();
  // The published platform, or empty.
  [[nodiscard]] static std::shared_ptr<IPlatform> TryCurrent();
  // Stores without checks (empty removes it).
  static void SetCurrent(std::shared_ptr<IPlatform> platform);
};

}  // namespace util
