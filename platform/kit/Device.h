// The current device: idiom, model, system name and version, and its vendor identifier.
#pragma once

#include <string>
#include <string_view>

#include "platform/kit/Screen.h"
#include "util/base/Guid.h"

namespace platform {

class Device {
 public:
  // The system name every device of the headless platform reports.
  static constexpr std::string_view kSystemName = "Headless";
  // The version a device reports unless a test sets another.
  static constexpr std::string_view kDefaultSystemVersion = "17.0";
  // The preference under which the vendor identifier is kept.
  static constexpr std::string_view kVendorIdentifierKey = "platform.vendor-identifier";

  // The current device. Main thread only.
  static Device Current();

  [[nodiscard]] Idiom InterfaceIdiom() const { return idiom_; }
  [[nodiscard]] const std::string& Model() const { return model_; }
  [[nodiscard]] std::string SystemName() const { return std::string(kSystemName); }
  [[nodiscard]] const std::string& SystemVersion() const { return systemVersion_; }

  // True when the system version is at least major.minor, compared number by number ("17.0"
  // against (13, 0) is true, "12.4" against (13, 0) false); a missing minor counts as 0, and a
  // version that does not read as numbers is never at least anything.
  [[nodiscard]] bool CheckSystemVersion(int major, int minor) const;

  // The identifier of this installation towards the vendor: a GUID kept in the preference store,
  // made on the first call and the same afterwards.
  [[nodiscard]] util::Guid VendorIdentifier() const;

 private:
  Device(Idiom idiom, std::string model, std::string systemVersion)
      : idiom_(idiom), model_(std::move(model)), systemVersion_(std::move(systemVersion)) {}

  Idiom idiom_;
  std::string model_;
  std::string systemVersion_;
};

}  // namespace platform
