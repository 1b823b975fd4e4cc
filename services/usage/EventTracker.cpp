// Queueing usage events and the process-wide state of the trackers.
#include "services/usage/EventTracker.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "geometry/values/NumberRounding.h"
#include "platform/runtime/Runtime.h"
#include "services/core/ErrorSink.h"
#include "services/core/WorkQueue.h"
#include "services/guard/CompositeFormat.h"
#include "services/guard/Guard.h"
#include "services/guard/SharedSlot.h"
#include "services/usage/EventSender.h"
#include "services/usage/LinkRequest.h"
#include "services/usage/UsageTexts.h"
#include "util/base/JsonText.h"
#include "util/base/TextMap.h"
#include "util/core/DataRecords.h"
#include "util/core/Platform.h"
#include "util/core/SettingsStore.h"

namespace services {

// How many items are queued or being sent, and the signal raised when none is left.
struct detail::UsageDrain {
  std::mutex mutex;  // guards count
  std::condition_variable emptied;
  // Counts live tokens and not items: while a callable is being copied, one item can count twice.
  // Zero is the exact figure, and it is the one that waiters test.
  int count = 0;
};

namespace {

using detail::UsageDrain;

// Read when an item is posted, not when it runs: items already queued when this becomes true are
// still sent.
std::atomic<bool> gDisabled{false};
// One sequence for the whole process: both trackers number their event records from it.
std::atomic<std::int32_t> gSequence{0};

// The slot is a local static, built on first use, so code that runs during static initialization
// elsewhere can call this whatever the order.
SharedSlot<EventTracker>& CurrentSlot() {
  static SharedSlot<EventTracker> slot;
  return slot;
}

SharedSlot<const RunInfoSource>& SourceSlot() {
  static SharedSlot<const RunInfoSource> slot;
  return slot;
}

// Counts an item from its making to its end, whether the queue ran it or dropped it. Each copy
// counts as one more, so the count is right however often the queue's callable is copied.
class DrainToken {
 public:
  explicit DrainToken(std::shared_ptr<UsageDrain> drain) : drain_(std::move(drain)) { Enter(); }
  // Declaring the copy constructor leaves the class without a move constructor, so moving an item
  // copies its token: the count goes from 1 to 2 and back to 1 when the source ends. A real move
  // would leave drain_ null, and the destructor would then dereference it.
  DrainToken(const DrainToken& other) : drain_(other.drain_) { Enter(); }
  DrainToken& operator=(const DrainToken&) = delete;
  ~DrainToken() {
    // The lock is released at the end of this body, before drain_ itself is destroyed, so the
    // mutex still exists at the unlock even when this token holds the last reference.
    const std::lock_guard hold(drain_->mutex);
    if (--drain_->count == 0) drain_->emptied.notify_all();
  }

 private:
  void Enter() {
    const std::lock_guard hold(drain_->mutex);
    ++drain_->count;
  }

  // Shared with the tracker, because a queued item can end after the tracker has gone.
  std::shared_ptr<UsageDrain> drain_;
};

// One queued event: the arguments of Track, captured as they are. The queue's callable holds it
// by value, so that tracking allocates one object of its own (the callable).
struct EventItem {
  // Declared first, so it is destroyed last: the count falls after the item's sender, payload and
  // options have been released. Keep it first in the other items too.
  DrainToken token;
  std::shared_ptr<const EventSender> sender;
  std::string name;
  EventPayload payload;
  std::optional<EventOptions> options;
};

struct StartItem {
  DrainToken token;
  std::shared_ptr<const EventSender> sender;
  std::optional<EventOptions> options;
};

struct RecordItem {
  DrainToken token;
  std::shared_ptr<const EventSender> sender;
  util::DataRecordE record;
  std::optional<EventOptions> options;
};

// The seven fields of a link-request event.
class LinkRequestPayload final : public IEventPayload {
 public:
  // Copies what the event needs out of the request on the tracking thread, so that ToJson can run
  // on the flush without it. A target that does not offer IUsageDetails makes the cast give null,
  // and the event then reports null for it.
  LinkRequestPayload(const LinkRequest& request, std::string link)
      : reference5_(request.Reference5),
        source_(DetailsPayload(request.Source.get())),
        target_(DetailsPayload(dynamic_cast<const IUsageDetails*>(request.Target.get()))),
        reference6_(request.Reference6),
        path_(request.Path),
        link_(std::move(link)) {
    if (request.Parameters) parameters_ = request.Parameters->Entries();
  }

  [[nodiscard]] std::string ToJson() const override {
    util::JsonValue json = util::JsonValue::object();
    json["reference5"] = Optional(reference5_);
    json["source"] = ValueOf(source_);
    json["target"] = ValueOf(target_);
    // Absent parameters leave the member out, whereas the other absent fields are written as null.
    // Parameters that are present but empty give an empty object.
    if (parameters_) {
      util::JsonValue entries = util::JsonValue::object();
      for (const auto& [key, value] : *parameters_) entries[key] = value;
      json["parameters"] = std::move(entries);
    }
    json["reference6"] = Optional(reference6_);
    json["path"] = Optional(path_);
    json["link"] = link_;
    return util::JsonText::Serialize(json);
  }

 private:
  static util::JsonValue Optional(const std::optional<std::string>& text) {
    return text ? util::JsonValue(*text) : util::JsonValue(nullptr);
  }
  static util::JsonValue ValueOf(const EventPayload& payload) {
    return payload ? util::JsonText::DeserializeValue(payload->ToJson()) : util::JsonValue(nullptr);
  }

  std::optional<std::string> reference5_;
  EventPayload source_;
  EventPayload target_;
  std::optional<util::TextMap::Dictionary> parameters_;
  std::optional<std::string> reference6_;
  std::optional<std::string> path_;
  std::string link_;
};

// The pair of a link event: the link text and its parameters.
class LinkPayload final : public IEventPayload {
 public:
  LinkPayload(std::string_view link, const util::TextMap& parameters)
      : link_(link), parameters_(parameters.Entries()) {}

  // Parameters are required here, so the member is always written, as an empty object when there
  // are none.
  [[nodiscard]] std::string ToJson() const override {
    util::JsonValue entries = util::JsonValue::object();
    for (const auto& [key, value] : parameters_) entries[key] = value;
    util::JsonValue json = util::JsonValue::object();
    json["link"] = link_;
    json["parameters"] = std::move(entries);
    return util::JsonText::Serialize(json);
  }

 private:
  std::string link_;
  util::TextMap::Dictionary parameters_;
};

}  // namespace

EventTracker::EventTracker() : EventTracker(std::make_shared<const EventSender>()) {}

EventTracker::EventTracker(std::shared_ptr<const EventSender> sender)
    : sender_(std::move(sender)), queue_(WorkQueue::Create(kQueueName, kCapacity)), drain_(std::make_shared<UsageDrain>()) {
  queue_->SetFlushDelay(kFlushDelayMs);
}

EventTracker::~EventTracker() = default;

std::shared_ptr<EventTracker> EventTracker::Current() { return CurrentSlot().Load(); }

void EventTracker::SetCurrent(std::shared_ptr<EventTracker> tracker) { CurrentSlot().Store(std::move(tracker)); }

bool EventTracker::Disabled() { return gDisabled.load(); }

void EventTracker::SetDisabled(bool disabled) { gDisabled.store(disabled); }

std::int32_t EventTracker::SequenceNumber() { return gSequence.load(); }

// Gives the value before the increment: the first event gets 0 and the next 1, while
// SequenceNumber shows the number that comes next. The atomic step keeps two threads from taking
// the same number.
std::int32_t EventTracker::TakeSequenceNumber() { return gSequence.fetch_add(1); }

void EventTracker::SetRunInfoSource(RunInfoSource source) {
  // An empty function is stored as null, so the one null check in CurrentRunInfo is enough to
  // avoid calling an empty source.
  SourceSlot().Store(source ? std::make_shared<const RunInfoSource>(std::move(source)) : nullptr);
}

std::optional<RunIdentifiers> EventTracker::CurrentRunInfo() {
  // The loaded pointer is held through the call, so a source replaced meanwhile stays alive until
  // it returns.
  const auto source = SourceSlot().Load();
  return source ? (*source)() : std::nullopt;
}

void EventTracker::Track(std::string_view name, EventPayload payload, const std::optional<EventOptions>& options) {
  if (Disabled()) return;
  // The item holds copies and a shared sender and does not capture the tracker, so running it
  // needs no live tracker. The record itself is built on the flush.
  queue_->Post([item = EventItem{DrainToken(drain_), sender_, std::string(name), std::move(payload), options}] {
    // A failure while building or sending an event is swallowed without a report: the failure
    // reporters send through this very tracker.
    ErrorSink::Default().Run([&] { item.sender->SendEvent(item.payload, item.name, item.options); });
  });
}

void EventTracker::Track(std::string_view eventName, const std::string& payloadJson) {
  Track(eventName, JsonPayload(payloadJson), std::nullopt);
}

void EventTracker::TrackNamedA() { Track(UsageTexts::kFirstRunEvent, nullptr, std::nullopt); }
void EventTracker::TrackNamedB() { Track(UsageTexts::kOtherSettingsEvent, nullptr, std::nullopt); }
void EventTracker::TrackNamedC() { Track(UsageTexts::kPromptShownEvent, nullptr, std::nullopt); }
void EventTracker::TrackNamedD() { Track(UsageTexts::kLifecycleEvent, nullptr, std::nullopt); }

// Queues two separate items, the start first. Their failures differ: one in the start reaches the
// work queue, one in the launch event is swallowed.
void EventTracker::TrackLaunch() {
  TrackStart(std::nullopt);
  Track(UsageTexts::kLaunchEvent, nullptr, std::nullopt);
}

void EventTracker::TrackLink(std::string_view linkText, const util::TextMap& parameters) {
  // Track tests this again; testing here as well saves copying the parameters into a payload that
  // would be dropped.
  if (Disabled()) return;
  Track(UsageTexts::kLinkEvent, std::make_shared<LinkPayload>(linkText, parameters), std::nullopt);
}

void EventTracker::TrackRecord(const LinkRequest& request) {
  // Tested before the payload is made, so a disabled tracker does not run the checks of
  // RecordDetail on a request either.
  if (Disabled()) return;
  Track(UsageTexts::kLinkRequestEvent, std::make_shared<LinkRequestPayload>(request, RecordDetail(request)),
        std::nullopt);
}

// Composes the link text from the target text, path and parameters, on the thread that tracks.
// Each part is checked first, and the fallbacks below put an empty text in place of a missing one
// wherever the check lets the call go on.
std::string EventTracker::RecordDetail(const LinkRequest& request) {
  const auto target = request.Target ? request.Target->LinkText() : std::nullopt;
  Guard::IsTrue(Guard::Soft(), target && !target->empty(), "a link request needs a target text", 1,
                UsageTexts::kNoTargetDetail);
  Guard::IsTrue(Guard::Soft(), request.Path && !request.Path->empty(), "a link request needs a path", 1,
                UsageTexts::kNoPathDetail);
  Guard::IsTrue(Guard::Soft(), request.Parameters.has_value(), "a link request needs its parameters", 1,
                UsageTexts::kNoParametersDetail);
  const std::string parts[3] = {target.value_or(""), request.Path.value_or(""),
                                request.Parameters ? request.Parameters->ToText() : ""};
  std::string link;
  // The count of 3 must match the size of parts, because the callback uses the index without a
  // check of its own.
  AppendComposite(link, UsageTexts::kLinkFormat, 3, MalformedItems::Fail,
                  [&](std::string& out, std::size_t index, std::string_view) { out += parts[index]; });
  return link;
}

void EventTracker::TrackStart(const std::optional<EventOptions>& options) {
  if (Disabled()) return;
  // Called directly: a failure reaches the work queue, which reports it.
  queue_->Post([item = StartItem{DrainToken(drain_), sender_, options}] { item.sender->SendStart(item.options); });
}

void EventTracker::TrackCustom(const util::DataRecordE& record, const std::optional<EventOptions>& options) {
  if (Disabled()) return;
  // The record is copied as the caller gave it; the sender's own fields are filled in on the
  // flush. As in TrackStart, a failure goes to the work queue.
  queue_->Post([item = RecordItem{DrainToken(drain_), sender_, record, options}] {
    item.sender->SendRecord(item.record, item.options);
  });
}

bool EventTracker::WaitForPending() { return WaitForFlush(kPendingWait); }

// True when nothing is queued or being sent, false when the time runs out first or the main thread
// asks while items remain. Items tracked during the wait count too and can prolong it.
bool EventTracker::WaitForFlush(std::chrono::milliseconds limit) {
  const auto store = util::SettingsStore::Current();
  std::unique_lock lock(drain_->mutex);
  // Tested before the thread is, so the main thread also gets true when nothing is pending.
  if (drain_->count == 0) return true;
  // The main thread runs the screens and must never block; its events stay queued.
  if (platform::Runtime::IsMainThread()) return false;
  // kPendingWait is the upper bound: a longer limit is cut down to it and a shorter one is kept.
  const auto wait = std::min(limit, std::chrono::milliseconds(kPendingWait));
  UsageDrain& drain = *drain_;
  // Reads count without locking, so it must be evaluated with the drain's mutex held, as wait_for
  // does with the lock it is given.
  const std::function<bool()> done = [&drain] { return drain.count == 0; };
  if (store) return store->WaitUntil(drain.emptied, lock, done, wait);
  return drain.emptied.wait_for(lock, wait, done);
}

// A snapshot that may be out of date on return. It includes an item being sent, and for a moment
// the extra copies of a callable.
int EventTracker::PendingCount() const {
  const std::lock_guard hold(drain_->mutex);
  return drain_->count;
}

// An id given in the options wins, and the run information is then not asked for. Otherwise the
// run's id is used, and the result is absent when there is no source, no run or no id.
std::optional<std::string> EventTracker::RunIdText(const std::optional<EventOptions>& options) {
  if (options && options->Third) return options->Third;
  const auto run = CurrentRunInfo();
  if (!run || !run->RunId) return std::nullopt;
  return run->RunId->ToString();
}

// Same order as RunIdText: the options first, then the user id of the run.
std::optional<std::string> EventTracker::SecondIdText(const std::optional<EventOptions>& options) {
  if (options && options->Second) return options->Second;
  const auto run = CurrentRunInfo();
  if (!run || !run->UserId) return std::nullopt;
  return run->UserId->ToString();
}

std::optional<std::string> EventTracker::PlatformInfo() {
  return util::Platform::Current()->DisplayMetrics()->PlatformInfo().Text(1);
}

std::string EventTracker::PlatformKindText() {
  return util::PlatformKindName(util::Platform::Current()->DisplayMetrics()->Kind());
}

// Either flag is enough; the second is asked for only when the first is false.
bool EventTracker::PlatformFlag() {
  return util::Platform::Current()->DisplayMetrics()->SecondaryFlag() || util::PlatformInfoRecord::Flag();
}

// An empty map is a normal result: without an identity in the options the request goes out without
// that header.
std::map<std::string, std::string> EventTracker::RequestHeaders(const std::optional<EventOptions>& options) {
  std::map<std::string, std::string> headers;
  if (options && options->Fourth) headers.emplace(UsageTexts::kIdentityHeader, *options->Fourth);
  return headers;
}

std::int64_t EventTracker::UnixMsOf(const util::DateWithOffset& date) { return date.UnixMs(); }

double EventTracker::OffsetHours(const util::DateWithOffset& date) {
  // The local reading minus the UTC reading, in milliseconds, then hours in doubles.
  const double ms = static_cast<double>(date.OffsetSeconds) * 1000.0;
  // Five decimals bound fractions that do not end: an offset of 20700 seconds gives 5.75, -12600
  // gives -3.5, and 1200 gives 0.33333.
  return geometry::RoundToDecimals(ms / 1000.0 / 3600.0, 5);
}

}  // namespace services
