// LogWriter: the application's writer of log lines for the log server, and LogContext, the
// current log scope over a writer.
//
// Lines are queued on the writer's own work queue (capacity 30: when it is full the newest
// waiting line gives way, the one just written always stays) and leave on its flushes. Sending
// is opt-in, as with the usage events: with no address set a flushed line goes nowhere; an
// address must be one the request sender accepts (https, or plain http to the loopback host).
//
// The scope is the identity of the installation the lines belong to; start-up sets it once the
// user id is known. The application's writer and context are published once at start-up as
// LogWriter::Default and LogContext::Current (a holder with the context as its one field).
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "util/base/FiveFieldRecord.h"

namespace services {

class WorkQueue;

class LogWriter {
 public:
  static constexpr int kCapacity = 30;
  static constexpr std::string_view kQueueName = "log lines";
  // The source named when writing the identity entry fails.
  static constexpr std::string_view kIdentitySource = "log identity entry";

  // Sends one line to one address; the default posts it with WebRequestSender (a status other
  // than 200 fails, and the queue reports the failure).
  using Sender = std::function<void(const std::string& url, const std::string& line)>;

  LogWriter();
  LogWriter(const LogWriter&) = delete;
  LogWriter& operator=(const LogWriter&) = delete;

  [[nodiscard]] const std::shared_ptr<WorkQueue>& Queue() const { return queue_; }

  // The log server's address; absent (the default) sends nothing. WebRequestError
  // (AddressRefused) for an address the request sender would refuse; the address is then kept.
  [[nodiscard]] std::optional<std::string> Address() const;
  void SetAddress(std::optional<std::string> address);
  // std::invalid_argument for an empty sender.
  void SetSender(Sender sender);

  // Queues the line; its flush sends it to the address set at that time, if any.
  void Write(std::string line);
  // Queues the identity line {"tag", "shortId", "id"} of the record's first two fields, guarded:
  // a failure (a record without a short id) is reported to the default error sink, not thrown.
  void WriteIdentityEntry(const util::FiveFieldRecord& identity, std::string_view tag);
  // The identity line; services::NullReferenceError for a record without a short id.
  [[nodiscard]] static std::string IdentityLine(const util::FiveFieldRecord& identity, std::string_view tag);

  // The application's writer; empty until start-up publishes one.
  [[nodiscard]] static std::shared_ptr<LogWriter> Default();
  static void SetDefault(std::shared_ptr<LogWriter> writer);

 private:
  // The address and the sender, shared with the queued lines: a flush may run after the writer
  // is gone.
  struct Destination;

  std::shared_ptr<WorkQueue> queue_;
  std::shared_ptr<Destination> destination_;
};

class LogContext {
 public:
  // The one-field holder published as Current.
  struct Holder {
    std::shared_ptr<LogContext> Context;
  };

  // services::NullReferenceError for no writer.
  explicit LogContext(std::shared_ptr<LogWriter> writer);

  [[nodiscard]] const std::shared_ptr<LogWriter>& Writer() const { return writer_; }
  // The current scope; absent until start-up sets it.
  [[nodiscard]] std::optional<util::FiveFieldRecord> Scope() const;
  void SetScope(util::FiveFieldRecord scope);

  // The application's holder; empty until start-up publishes one.
  [[nodiscard]] static std::shared_ptr<Holder> Current();
  static void SetCurrent(std::shared_ptr<Holder> holder);

 private:
  const std::shared_ptr<LogWriter> writer_;
  mutable std::mutex lock_;  // guards scope_
  std::optional<util::FiveFieldRecord> scope_;
};

}  // namespace services
