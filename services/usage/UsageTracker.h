// UsageTracker: what the screens keep to report what the user does. Every operation sends one
// usage event with its own fixed name, with or without a payload, to the service set's event
// tracker, which queues and sends it.
//
// The value holds only the context of the reporting screen (five words the screen assembles),
// which becomes the event's options. Reports made without a tracker carry no options. Before
// start-up publishes a tracker, and while tracking is switched off, a report is dropped: a usage
// report never stops a screen.
//
// Objects are reported only through what they offer (IUsageDetails); any other object reports an
// empty payload. DetailsOf makes that choice for any object.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include "services/usage/EventPayload.h"
#include "util/base/FiveFieldRecord.h"

namespace numeric {
class Quantity;
}

namespace services {

class UsageTracker {
 public:
  util::FiveFieldRecord Context;

  // The details the object offers, or none.
  template <class T>
  [[nodiscard]] static const IUsageDetails* DetailsOf(const T& object) {
    if constexpr (std::is_base_of_v<IUsageDetails, T>) {
      return &object;
    } else if constexpr (std::is_polymorphic_v<T>) {
      return dynamic_cast<const IUsageDetails*>(&object);
    } else {
      return nullptr;
    }
  }

  // Tracks the event on EventTracker::Current with this tracker's context as its options.
  void Report(std::string_view eventName, EventPayload payload = nullptr) const;
  // The same without a tracker: no options.
  static void ReportWithoutContext(std::string_view eventName, EventPayload payload = nullptr);

  // The quantity as DescribeQuantity gives it, in a UsageItem, under the caller's event name.
  void ReportQuantity(std::string_view eventName, const std::optional<numeric::Quantity>& quantity) const;
  // Value in the effective display unit, that unit's symbol and the SI value; all three absent for
  // an absent quantity (and the symbol for a unit the catalogue does not list).
  [[nodiscard]] static QuantityUsage DescribeQuantity(const std::optional<numeric::Quantity>& quantity);
  // The object's five detail texts (none when it offers none) under the event name, without a
  // tracker.
  static void ReportWithDetails(std::string_view eventName, const IUsageDetails* object);

  // The fixed events, numbered in declaration order (14 is ReportWithDetails).
  void ReportEvent01() const;
  void ReportEvent02() const;
  void ReportEvent03() const;
  void ReportEvent04() const;
  void ReportEvent05() const;
  void ReportEvent06() const;
  void ReportEvent07() const;
  void ReportEvent08() const;
  void ReportEvent09() const;
  void ReportEvent10() const;
  void ReportEvent11() const;
  static void ReportEvent12(const IUsageDetails* object);
  static void ReportEvent13(const IUsageDetails* object);
  // A UsageItem holding the object's details.
  void ReportEvent15(const IUsageDetails* object) const;
  // The object's details themselves.
  void ReportEvent16(const IUsageDetails* object) const;
  // A UsagePair of the first object's details and the second object's first detail text; no
  // tracker.
  static void ReportEvent17(const IUsageDetails* first, const IUsageDetails* second);
  // No payload, no tracker.
  static void ReportEvent18();
  void ReportEvent19(std::int32_t value) const;
  void ReportEvent20(const IUsageDetails* object) const;
  void ReportEvent21(bool flag) const;
  void ReportEvent22() const;
  void ReportEvent23() const;
  void ReportEvent24() const;
  void ReportEvent25() const;
  void ReportEvent26() const;
  void ReportEvent27(const IUsageDetails* object) const;
};

}  // namespace services
