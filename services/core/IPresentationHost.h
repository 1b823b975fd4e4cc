// What the asynchronous steps need of the platform host, and the contract of objects a step can
// wait on.
//
// The platform layer implements the host and installs it at start-up (AsyncResult::SetHost);
// both host operations are called on the main thread only.
#pragma once

#include <any>
#include <functional>

namespace services {

class IPresentationHost {
 public:
  virtual ~IPresentationHost() = default;
  // Presents the content for `seconds` and calls the completion once, when the time is over or
  // the content was dismissed.
  virtual void PresentTimed(const std::any& content, std::function<void()> completion, const std::any& argument,
                            double seconds) = 0;
  // One host operation on the object; returns when it is done.
  virtual void Perform(const std::any& target) = 0;
};

// An object that does work of its own and says when it is done (the keypad is one).
class IAsyncStep {
 public:
  virtual ~IAsyncStep() = default;
  // Calls the completion once when the object's work is done.
  virtual void Await(std::function<void()> completion) = 0;
};

}  // namespace services
