// Building and sending the usage server's records.
#include "services/usage/EventSender.h"

#include <cmath>
#include <string>

#include "geometry/values/NumberRounding.h"
#include "numeric/DecimalRounding.h"
#include "services/core/WebRequestSender.h"
#include "services/usage/UsageTexts.h"
#include "util/base/GuidText.h"
#include "util/core/FrameworkOptions.h"
#include "util/core/Platform.h"
#include "util/core/ProductDescriptor.h"
#include "util/core/ValueCode.h"

namespace services {

namespace {

// Builds the usage server's records from the platform and the process-wide state of EventTracker,
// then posts them as JSON. Each sending method first builds the whole record and then hands its
// body to one shared helper, which drops it when no server address is set. Building therefore has
// its effects with sending off too: an event still uses up a sequence number. Nothing is caught
// here, so a failure in building or posting reaches the caller.
std::optional<std::string> ProductText() {
  const auto product = util::ProductDescriptor::Current();
  return product ? product->ProductText : std::nullopt;
}

std::optional<std::string> GuidTextOf(const std::optional<util::Guid>& id) {
  return id ? std::optional<std::string>(id->ToString()) : std::nullopt;
}

// A size through the platform's rounding of a double (ties to even), then truncated; NaN gives 0.
std::int32_t SizeOf(float side) { return geometry::TruncateToInt32(geometry::RoundHalfEven(static_cast<double>(side))); }

// A single-precision value carries seven significant digits, and that is what its decimal keeps
// (2.625f gives 2.625, not 2.625000000001). A value that is not finite gives 0.
numeric::Decimal DecimalOf(float value) {
  const double wide = static_cast<double>(value);
  if (!std::isfinite(wide)) return numeric::Decimal::Zero;
  return numeric::Decimal::FromDouble(numeric::DecimalRounding::RoundToSignificant(7, wide));
}

void Send(const std::string& path, const std::string& body, const std::optional<EventOptions>& options) {
  // Read for each send, so an item queued earlier goes to the address that is set when it runs.
  const std::string base = util::FrameworkOptions::UsageServerAddress();
  if (base.empty()) return;  // sending is opt-in
  RequestOptions request;
  request.Headers = EventTracker::RequestHeaders(options);
  (void)WebRequestSender::RequestWithBodyOrThrow(base + path, body, request);
}

}  // namespace

EventSender::EventSender() : EventSender(&util::DateWithOffset::Now, &util::GuidText::NewGuid) {}

// Both functions must be non-empty: they are called unchecked, and calling an empty std::function
// throws std::bad_function_call.
EventSender::EventSender(Clock clock, IdSource newId) : clock_(std::move(clock)), newId_(std::move(newId)) {}

util::DataRecordA EventSender::BuildEvent(const EventPayload& payload, std::string_view name,
                                          const std::optional<EventOptions>& options) const {
  // The time is read when the record is built. A queued item carries no time of its own, so TimeMs
  // includes its wait in the queue.
  const util::DateWithOffset now = clock_();
  const auto platform = util::Platform::Current();
  const auto numbers = platform->DisplayMetrics()->DisplayNumbers();
  util::DataRecordA record;
  record.Kind = UsageTexts::kRecordKind;
  record.EventId = newId_().ToString();
  record.Product = ProductText();
  record.Bundle = platform->BundleText();
  record.Name = std::string(name);
  record.UserId = EventTracker::SecondIdText(options);
  record.RunId = EventTracker::RunIdText(options);
  record.TimeMs = EventTracker::UnixMsOf(now);
  // A null payload is normal, as for the named events of EventTracker; PayloadJson then keeps its
  // initial value.
  if (payload) record.PayloadJson = payload->ToJson();
  // Set here only when true, so a false flag leaves the field at its initial value. FillRecord
  // stores the flag either way.
  if (EventTracker::PlatformFlag()) record.Flag = true;
  if (numbers) record.Numbers = {numbers->first, numbers->second};
  // Taken last, when nothing can fail any more, so that no number is skipped.
  record.Sequence = EventTracker::TakeSequenceNumber();
  return record;
}

util::DataRecordI EventSender::BuildStart(const std::optional<EventOptions>& options) const {
  const util::DateWithOffset now = clock_();
  // One reading serves the installation id, process start and storage date, so these agree with
  // each other. RunIdText and SecondIdText ask the source again for themselves.
  const auto run = EventTracker::CurrentRunInfo();
  const auto platform = util::Platform::Current();
  const auto metrics = platform->DisplayMetrics();
  const util::PlatformInfoRecord info = metrics->PlatformInfo();
  const auto languages = metrics->PreferredLanguages();
  util::DataRecordI record;
  record.Kind = UsageTexts::kRecordKind;
  record.RunId = EventTracker::RunIdText(options);
  record.InstallationId = run ? GuidTextOf(run->InstallationId) : std::nullopt;
  record.UserId = EventTracker::SecondIdText(options);
  record.Platform0 = info.Text(0);
  record.Platform1 = info.Text(1);
  record.Platform5 = info.Text(5);
  if (EventTracker::PlatformFlag()) record.Flag = true;
  // Without run information both dates keep their initial values; the rest of the record is still
  // built.
  if (run) {
    record.ProcessStart = util::DateWithOffset::FromUnixMs(run->ProcessStartMs);
    record.StorageDate = run->StorageDate;
  }
  record.Product = ProductText();
  record.Bundle = platform->BundleText();
  record.ValueCode = util::ValueCode::FromNumber(util::ValueCode::kCurrent);
  // Ties go to the even number, so a side of 390.5 is sent as 390 and one of 391.5 as 392.
  record.Size1 = SizeOf(metrics->ShorterSide());
  record.Size2 = SizeOf(metrics->LongerSide());
  record.Scale = DecimalOf(metrics->Scale());
  record.OffsetHours = EventTracker::OffsetHours(now);
  record.Platform2 = info.Text(2);
  record.Platform3 = info.Text(3);
  record.KindText = util::PlatformKindName(metrics->Kind());
  record.Platform4 = info.Text(4);
  record.Platform6 = info.Text(6);
  record.Platform7 = info.Text(7);
  // The list may be empty, and front() on an empty one is undefined, hence the check.
  if (!languages.empty()) record.Language = languages.front();
  record.DarkStyle = metrics->IsDarkStyle();
  record.Platform8 = info.Text(8);
  return record;
}

// Works on its own copy, so the caller's record is unchanged. The five fields are overwritten
// whatever the caller had put in them.
util::DataRecordE EventSender::FillRecord(util::DataRecordE record, const std::optional<EventOptions>& options) {
  record.Kind = UsageTexts::kRecordKind;
  record.Flag = EventTracker::PlatformFlag();
  record.RunId = EventTracker::RunIdText(options);
  record.UserId = EventTracker::SecondIdText(options);
  record.PlatformInfo = EventTracker::PlatformInfo();
  return record;
}

void EventSender::SendEvent(const EventPayload& payload, std::string_view name,
                            const std::optional<EventOptions>& options) const {
  const std::string body = BuildEvent(payload, name, options).ToJson();
  Send(std::string(UsageTexts::kEventPath), body, options);
}

void EventSender::SendStart(const std::optional<EventOptions>& options) const {
  const std::string body = BuildStart(options).ToJson();
  // Starts and records end their path with the platform's kind, while events go to one fixed path.
  Send(std::string(UsageTexts::kStartPath) + EventTracker::PlatformKindText(), body, options);
}

void EventSender::SendRecord(const util::DataRecordE& record, const std::optional<EventOptions>& options) const {
  const std::string body = FillRecord(record, options).ToJson();
  Send(std::string(UsageTexts::kRecordPath) + EventTracker::PlatformKindText(), body, options);
}

}  // namespace services
