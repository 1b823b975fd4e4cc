// Builds the usage server's three records and sends them: what the tracker's flushes run.
//
// Stateless apart from where it reads the time and takes new event ids, which a test fixes. The
// records are built whether or not a usage server address is set; with none set nothing is sent.
// Sends raise on any answer but success (util::WebRequestSender::RequestWithBodyOrThrow).
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "services/usage/EventPayload.h"
#include "services/usage/EventTracker.h"
#include "util/base/Guid.h"
#include "util/core/DataRecords.h"
#include "util/core/DateWithOffset.h"

namespace services {

class EventSender {
 public:
  // The current date with the offset of the local clock.
  using Clock = std::function<util::DateWithOffset()>;
  // A new event id.
  using IdSource = std::function<util::Guid()>;

  // The UTC clock with the local zone's offset, and random ids.
  EventSender();
  EventSender(Clock clock, IdSource newId);

  // Build the record and, when an address is set, send it to base + path. A missing platform is
  // a services::NullReferenceError; a refused address, a failed exchange or an answer other than
  // success a services::WebRequestError.
  void SendEvent(const EventPayload& payload, std::string_view name, const std::optional<EventOptions>& options) const;
  void SendStart(const std::optional<EventOptions>& options) const;
  void SendRecord(const util::DataRecordE& record, const std::optional<EventOptions>& options) const;

  // The event record; takes the next sequence number.
  [[nodiscard]] util::DataRecordA BuildEvent(const EventPayload& payload, std::string_view name,
                                             const std::optional<EventOptions>& options) const;
  [[nodiscard]] util::DataRecordI BuildStart(const std::optional<EventOptions>& options) const;
  // The caller's record with the sender's fields filled: kind, flag (always present), run id,
  // user id and the platform information.
  [[nodiscard]] static util::DataRecordE FillRecord(util::DataRecordE record, const std::optional<EventOptions>& options);

 private:
  Clock clock_;
  IdSource newId_;
};

}  // namespace services
