// The usage-event tracker: records what the user does and how the application starts, and sends
// each record as JSON to the usage server.
//
// Callers only queue: Track captures its arguments in one small object and posts it to the
// tracker's work queue (capacity 30, flushed every 300 ms); the flush builds the record with the
// run's identifiers and the platform's information and sends it. Sending is opt-in: with no
// usage server address set (util::FrameworkOptions::UsageServerAddress) the records are built and
// nothing is sent; the sender refuses anything but https (and plain http to the loopback host).
// A process-wide switch turns tracking off.
//
// A process has two trackers: the service set's, published as Current, and the diagnostics'
// (the failure reporters' and the exception reporting's), installed through their IEventTracker
// seams. Both number their event records from one process-wide sequence.
//
// The tracker lies below the application context, so it reads the run's identifiers through a
// source that start-up installs (SetRunInfoSource); with none, the records carry absent
// identifiers, as before any context exists.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/core/IEventTracker.h"
#include "services/usage/EventPayload.h"
#include "util/base/FiveFieldRecord.h"
#include "util/base/Guid.h"
#include "util/core/DateWithOffset.h"

namespace util {
class TextMap;
struct DataRecordE;
}  // namespace util

namespace services {

namespace detail {
struct UsageDrain;
}  // namespace detail

class EventSender;
class WorkQueue;
struct LinkRequest;

// The options of one event: when present, word 2 (Second) replaces the user id text, word 3
// (Third) the run id text, and word 4 (Fourth) is the value of the identity header.
using EventOptions = util::FiveFieldRecord;

// The run's identifiers as the application context knows them.
struct RunIdentifiers {
  std::optional<util::Guid> RunId;
  std::optional<util::Guid> UserId;
  std::optional<util::Guid> InstallationId;
  util::DateWithOffset StorageDate;
  // Unix milliseconds of the process start.
  std::int64_t ProcessStartMs = 0;
};

// Answers the current run's identifiers, or absent while no context is installed.
using RunInfoSource = std::function<std::optional<RunIdentifiers>()>;

class EventTracker final : public IEventTracker {
 public:
  static constexpr int kCapacity = 30;
  static constexpr int kFlushDelayMs = 300;
  static constexpr std::chrono::milliseconds kPendingWait{2500};
  static constexpr std::string_view kQueueName = "usage events";

  // A tracker with the system sender (the UTC clock, random event ids).
  EventTracker();
  // A tracker whose flushes build and send with the given sender.
  explicit EventTracker(std::shared_ptr<const EventSender> sender);
  ~EventTracker() override;
  EventTracker(const EventTracker&) = delete;
  EventTracker& operator=(const EventTracker&) = delete;

  // ---- Process-wide state.

  // The service set's tracker; empty until start-up publishes one.
  [[nodiscard]] static std::shared_ptr<EventTracker> Current();
  // Stores without checks.
  static void SetCurrent(std::shared_ptr<EventTracker> tracker);

  // When set, nothing more is queued (items already queued are still sent).
  [[nodiscard]] static bool Disabled();
  static void SetDisabled(bool disabled);

  // The number the next event record takes.
  [[nodiscard]] static std::int32_t SequenceNumber();
  // Takes the current number and moves the sequence on, atomically: two trackers building at
  // once never share or skip a number.
  static std::int32_t TakeSequenceNumber();

  // Installs where the run's identifiers come from (empty removes it).
  static void SetRunInfoSource(RunInfoSource source);
  // The current run's identifiers; absent when no source is installed or it has none.
  [[nodiscard]] static std::optional<RunIdentifiers> CurrentRunInfo();

  // ---- Entry points: each queues one item and returns; nothing is built here.

  void Track(std::string_view name, EventPayload payload, const std::optional<EventOptions>& options);
  // The reporters' seam: the payload is their JSON text; no options.
  void Track(std::string_view eventName, const std::string& payloadJson) override;

  // Fixed events without payload or options: first run, settings stored under another key, a
  // prompt shown, and the lifecycle event tracked before waiting for pending events.
  void TrackNamedA();
  void TrackNamedB();
  void TrackNamedC();
  void TrackNamedD();
  // The start record, then the launch event.
  void TrackLaunch();
  // The link event: the link text and its parameters.
  void TrackLink(std::string_view linkText, const util::TextMap& parameters);
  // The link-request event: seven fields of the request, in this order: Reference5, Source's
  // details, Target's details (when they offer them), the parameters, Reference6, Path and
  // RecordDetail's link text.
  void TrackRecord(const LinkRequest& request);
  // The link text of the request: target text, path and parameters in the link format. A missing
  // or empty target text or path and missing parameters are each reported through the soft guard;
  // the link is made of what is there.
  [[nodiscard]] static std::string RecordDetail(const LinkRequest& request);
  // Queue the start record and a caller's record. Unlike events, a failure to build or send
  // them is reported by the work queue.
  void TrackStart(const std::optional<EventOptions>& options);
  void TrackCustom(const util::DataRecordE& record, const std::optional<EventOptions>& options = std::nullopt);

  // Waits, at most kPendingWait, until every queued item has been sent or dropped; true when
  // none is left. Returns at once when none is queued (without the store's wait), and at once,
  // false, on the main thread, which must never block: there the items stay queued.
  bool WaitForPending();
  // The same with the limit capped at kPendingWait.
  bool WaitForFlush(std::chrono::milliseconds limit) override;

  // Items queued or being sent.
  [[nodiscard]] int PendingCount() const;

  // ---- Supporting operations, read on the flush.

  // The options' run id text when present, else the GUID text of the current run id; absent
  // without run information.
  [[nodiscard]] static std::optional<std::string> RunIdText(const std::optional<EventOptions>& options);
  // Likewise with the user id (options word 2).
  [[nodiscard]] static std::optional<std::string> SecondIdText(const std::optional<EventOptions>& options);
  // Position 1 of the platform's device record (the vendor identifier's text).
  [[nodiscard]] static std::optional<std::string> PlatformInfo();
  // The name of the platform's kind.
  [[nodiscard]] static std::string PlatformKindText();
  // The platform's capability test, else the device record's flag.
  [[nodiscard]] static bool PlatformFlag();
  // The identity header with the options' value; none without options or without a value.
  [[nodiscard]] static std::map<std::string, std::string> RequestHeaders(const std::optional<EventOptions>& options);
  // Unix milliseconds of the date, truncated toward zero.
  [[nodiscard]] static std::int64_t UnixMsOf(const util::DateWithOffset& date);
  // Local time minus UTC in hours, rounded to 5 decimals (ties to even): +5.5 at +05:30.
  [[nodiscard]] static double OffsetHours(const util::DateWithOffset& date);

 private:
  std::shared_ptr<const EventSender> sender_;
  std::shared_ptr<WorkQueue> queue_;
  std::shared_ptr<detail::UsageDrain> drain_;  // counts the items queued or being sent
};

}  // namespace services
