// The screens' usage reports.
#include "services/usage/UsageTracker.h"

#include <memory>

#include "numeric/Quantity.h"
#include "numeric/UnitDefinition.h"
#include "numeric/UnitKey.h"
#include "numeric/UnitTables.h"
#include "services/usage/EventTracker.h"
#include "services/usage/UsageTexts.h"

namespace services {

namespace {

// Turns the screens' calls into named events on the process's current tracker. The numbered
// methods take their names from one table, shape a payload where they have one, and go through
// Report, which adds the screen's Context as options, or ReportWithoutContext, which passes none;
// both end in Send. Send looks the tracker up on each call, so a report made before one is
// published is dropped, not kept for later.
void Send(std::string_view eventName, EventPayload payload, const std::optional<EventOptions>& options) {
  if (const auto tracker = EventTracker::Current()) tracker->Track(eventName, std::move(payload), options);
}

// The number is the table index itself and must lie within 0 to 27, as the lookup does no range
// check.
std::string_view Event(int number) { return UsageTexts::kUsageEvents[static_cast<std::size_t>(number)]; }

EventPayload ItemOf(EventPayload payload) {
  auto item = std::make_shared<UsageItem>();
  item->Item = std::move(payload);
  return item;
}

}  // namespace

// Context becomes a present option set even when the screen has filled in none of its words.
void UsageTracker::Report(std::string_view eventName, EventPayload payload) const {
  Send(eventName, std::move(payload), Context);
}

// With no options, the event falls back to the current run's own identifiers and carries no
// identity header.
void UsageTracker::ReportWithoutContext(std::string_view eventName, EventPayload payload) {
  Send(eventName, std::move(payload), std::nullopt);
}

void UsageTracker::ReportQuantity(std::string_view eventName, const std::optional<numeric::Quantity>& quantity) const {
  Report(eventName, ItemOf(std::make_shared<QuantityUsage>(DescribeQuantity(quantity))));
}

// An absent quantity returns the record untouched. Otherwise a value of 2 held in metres and
// displayed in millimetres gives 2000 as DisplayValue and 2 as BaseValue.
QuantityUsage UsageTracker::DescribeQuantity(const std::optional<numeric::Quantity>& quantity) {
  QuantityUsage usage;
  if (!quantity) return usage;
  const numeric::UnitKey& shown = quantity->EffectiveDisplayUnit();
  usage.DisplayValue = numeric::UnitKey::Convert(quantity->Unit(), shown, quantity->Value());
  // An unlisted unit leaves only the symbol absent; both values are still reported.
  if (const auto* definition = numeric::UnitTables::TryFind(shown)) usage.UnitSymbol = definition->Symbol;
  usage.BaseValue = quantity->BaseValue();
  return usage;
}

void UsageTracker::ReportWithDetails(std::string_view eventName, const IUsageDetails* object) {
  ReportWithoutContext(eventName, DetailsPayload(object));
}

void UsageTracker::ReportEvent01() const { Report(Event(1)); }
void UsageTracker::ReportEvent02() const { Report(Event(2)); }
void UsageTracker::ReportEvent03() const { Report(Event(3)); }
void UsageTracker::ReportEvent04() const { Report(Event(4)); }
void UsageTracker::ReportEvent05() const { Report(Event(5)); }
void UsageTracker::ReportEvent06() const { Report(Event(6)); }
void UsageTracker::ReportEvent07() const { Report(Event(7)); }
void UsageTracker::ReportEvent08() const { Report(Event(8)); }
void UsageTracker::ReportEvent09() const { Report(Event(9)); }
void UsageTracker::ReportEvent10() const { Report(Event(10)); }
void UsageTracker::ReportEvent11() const { Report(Event(11)); }
void UsageTracker::ReportEvent12(const IUsageDetails* object) { ReportWithDetails(Event(12), object); }
void UsageTracker::ReportEvent13(const IUsageDetails* object) { ReportWithDetails(Event(13), object); }
void UsageTracker::ReportEvent15(const IUsageDetails* object) const { Report(Event(15), ItemOf(DetailsPayload(object))); }
// Sent bare, without the UsageItem wrapper that events 15, 20 and 27 put around the same details.
void UsageTracker::ReportEvent16(const IUsageDetails* object) const { Report(Event(16), DetailsPayload(object)); }

void UsageTracker::ReportEvent17(const IUsageDetails* first, const IUsageDetails* second) {
  auto pair = std::make_shared<UsagePair>();
  pair->First = DetailsPayload(first);
  // The null check guards the call to Details; a missing second object counts as an absent text,
  // and the event is still sent.
  pair->Second = TextPayload(second != nullptr ? second->Details().Texts[0] : std::nullopt);
  ReportWithoutContext(Event(17), std::move(pair));
}

void UsageTracker::ReportEvent18() { ReportWithoutContext(Event(18)); }
void UsageTracker::ReportEvent19(std::int32_t value) const { Report(Event(19), IntegerPayload(value)); }
void UsageTracker::ReportEvent20(const IUsageDetails* object) const { Report(Event(20), ItemOf(DetailsPayload(object))); }
void UsageTracker::ReportEvent21(bool flag) const { Report(Event(21), FlagPayload(flag)); }
void UsageTracker::ReportEvent22() const { Report(Event(22)); }
void UsageTracker::ReportEvent23() const { Report(Event(23)); }
void UsageTracker::ReportEvent24() const { Report(Event(24)); }
void UsageTracker::ReportEvent25() const { Report(Event(25)); }
void UsageTracker::ReportEvent26() const { Report(Event(26)); }
// The details sit one level down, in the wrapper's Item; sending them bare would change the
// event's shape.
void UsageTracker::ReportEvent27(const IUsageDetails* object) const { Report(Event(27), ItemOf(DetailsPayload(object))); }

}  // namespace services
