// The log writer's queue and the log context's scope.
#include "services/app/LogWriter.h"

#include <stdexcept>
#include <utility>

#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "services/core/WebRequestSender.h"
#include "services/core/WorkQueue.h"
#include "services/guard/Exceptions.h"
#include "services/guard/SharedSlot.h"
#include "util/base/JsonText.h"

namespace services {
namespace {

// Queues log lines and sends them later to whatever address is set when the queue flushes. Write
// hands the line to the work queue together with a share of the Destination, which holds the
// address and the sender under one lock. LogContext pairs a writer with the current scope under a
// lock of its own; the scope is stored beside the writer and is not added to the lines here. The
// default writer and the context holder sit in separate process-wide slots, each empty until set.
SharedSlot<LogWriter>& DefaultSlot() {
  static SharedSlot<LogWriter> slot;
  return slot;
}

SharedSlot<LogContext::Holder>& ContextSlot() {
  static SharedSlot<LogContext::Holder> slot;
  return slot;
}

// The response is dropped because the call throws on failure, and that exception travels out of
// Send to the queue.
void PostLine(const std::string& url, const std::string& line) {
  (void)WebRequestSender::RequestWithBodyOrThrow(url, line);
}

}  // namespace

struct LogWriter::Destination {
  mutable std::mutex lock;  // guards address and sender
  std::optional<std::string> address;
  // Set from the start, and SetSender refuses an empty one, so Send can call it without a test.
  Sender sender = PostLine;

  void Send(const std::string& line) const {
    std::optional<std::string> to;
    Sender send;
    {
      // Address and sender are copied as a pair under the lock and used after it is released, so a
      // slow request does not block SetAddress or SetSender.
      std::lock_guard<std::mutex> hold(lock);
      to = address;
      send = sender;
    }
    // With no address the line is dropped here, not kept for an address set later.
    if (to) send(*to, line);
  }
};

LogWriter::LogWriter()
    : queue_(WorkQueue::Create(kQueueName, kCapacity)), destination_(std::make_shared<Destination>()) {}

std::optional<std::string> LogWriter::Address() const {
  std::lock_guard<std::mutex> hold(destination_->lock);
  return destination_->address;
}

void LogWriter::SetAddress(std::optional<std::string> address) {
  // Checked before the lock and the assignment, so a refused address throws and leaves the earlier
  // one in force.
  if (address) WebRequestSender::RequireAcceptedAddress(*address);
  std::lock_guard<std::mutex> hold(destination_->lock);
  destination_->address = std::move(address);
}

void LogWriter::SetSender(Sender sender) {
  if (!sender) throw std::invalid_argument("the log writer needs a sender, not an empty one");
  std::lock_guard<std::mutex> hold(destination_->lock);
  destination_->sender = std::move(sender);
}

void LogWriter::Write(std::string line) {
  // Captures the shared destination instead of this, so a queued line stays sendable after the
  // writer is destroyed.
  queue_->Post([destination = destination_, line = std::move(line)] { destination->Send(line); });
}

void LogWriter::WriteIdentityEntry(const util::FiveFieldRecord& identity, std::string_view tag) {
  SafeInvoke::TryRun(ErrorSink::Default(), [&] { Write(IdentityLine(identity, tag)); }, kIdentitySource);
}

std::string LogWriter::IdentityLine(const util::FiveFieldRecord& identity, std::string_view tag) {
  if (!identity.First) throw NullReferenceError("the identity entry needs the short id of the user");
  util::JsonValue json = util::JsonValue::object();
  json["tag"] = std::string(tag);
  json["shortId"] = *identity.First;
  // The second field is optional: without it the object has just the tag and shortId keys, not an
  // id of null.
  if (identity.Second) json["id"] = *identity.Second;
  return util::JsonText::Serialize(json);
}

std::shared_ptr<LogWriter> LogWriter::Default() { return DefaultSlot().Load(); }

void LogWriter::SetDefault(std::shared_ptr<LogWriter> writer) { DefaultSlot().Store(std::move(writer)); }

LogContext::LogContext(std::shared_ptr<LogWriter> writer) : writer_(std::move(writer)) {
  // Tests the member, because the parameter has already been moved from and is empty by now.
  if (!writer_) throw NullReferenceError("the log context needs a log writer");
}

std::optional<util::FiveFieldRecord> LogContext::Scope() const {
  std::lock_guard<std::mutex> hold(lock_);
  // Returns a copy made under the lock, so a later SetScope does not alter what the caller holds.
  return scope_;
}

void LogContext::SetScope(util::FiveFieldRecord scope) {
  std::lock_guard<std::mutex> hold(lock_);
  scope_ = std::move(scope);
}

std::shared_ptr<LogContext::Holder> LogContext::Current() { return ContextSlot().Load(); }

void LogContext::SetCurrent(std::shared_ptr<Holder> holder) { ContextSlot().Store(std::move(holder)); }

}  // namespace services
