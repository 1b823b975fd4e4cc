// Where failure reports and error events leave the process: the usage-event tracker's seam.
//
// The reporters queue failure reports and hand them, on their queue's flush, to the shared
// tracker; the exception reporter hands error events to the error tracker. The usage-event
// tracker implements this and is installed at start-up. With none installed the events are
// dropped, as with event tracking switched off.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace services {

class IEventTracker {
 public:
  virtual ~IEventTracker() = default;
  // Queues one usage event with its payload as JSON text. Must not block.
  virtual void Track(std::string_view eventName, const std::string& payloadJson) = 0;
  // Waits until the queued events have left, at most `limit`; true when none is left. Must wait
  // on a condition the sending signals, never by polling.
  virtual bool WaitForFlush(std::chrono::milliseconds limit) = 0;
};

}  // namespace services
