// The project's failure types.
//
// Two kinds of failure exist. A broken invariant of the code is a std::logic_error (or one of
// the project types below that derive from it). Anything input can cause is reported through
// a Guard (GuardFailure and its two kinds) or is a std::invalid_argument / std::out_of_range.
// C++ raises no null-reference, cast or index failure by itself: every such path in the
// system goes through a checked accessor that throws one of these.
#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace services {

// An absent object was used where one was required.
class NullReferenceError : public std::logic_error {
 public:
  explicit NullReferenceError(const std::string& what) : std::logic_error(what) {}
};

// A value was not of the type an operation required.
class InvalidCastError : public std::logic_error {
 public:
  explicit InvalidCastError(const std::string& what) : std::logic_error(what) {}
};

// An operation that this build does not provide.
class NotImplementedError : public std::logic_error {
 public:
  explicit NotImplementedError(const std::string& what) : std::logic_error(what) {}
};

// An operation was called in a state that does not allow it.
class InvalidOperationError : public std::logic_error {
 public:
  explicit InvalidOperationError(const std::string& what) : std::logic_error(what) {}
};

// The failure a guard makes when its caller gives none. The stack is captured when the failure
// is built; StackTraceText drops the innermost Depth() frames so the text starts at the code
// whose fault it is.
class GuardFailure : public std::runtime_error {
 public:
  explicit GuardFailure(const std::string& message);

  [[nodiscard]] virtual int Depth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }

  // The captured stack, one frame a line, without the first Depth() lines; absent when no
  // stack could be captured.
  [[nodiscard]] std::optional<std::string> StackTraceText() const;

  // Drops the frames of the failure's own construction: the stack then begins with the frame
  // that holds `returnAddress` minus one, i.e. with the function that made the failure. The
  // guard calls it with its own return address so that line 0 is the guard's failure path
  // whatever the factory's frames were. Unchanged when the address is not on the stack.
  void AnchorAt(const void* returnAddress);

 private:
  int depth_ = 0;
  std::vector<void*> frames_;  // return addresses, innermost first
};

// Raised by the strict guard: a precondition failed and the caller must not go on.
class StrictGuardFailure : public GuardFailure {
 public:
  StrictGuardFailure(const std::string& message, int depth) : GuardFailure(message) { SetDepth(depth); }
};

// Made by the soft guards: the failure was reported and the caller went on.
class SoftGuardFailure : public GuardFailure {
 public:
  SoftGuardFailure(const std::string& message, int depth) : GuardFailure(message) { SetDepth(depth); }
};

// What reporting reads from any failure. An absent failure gives empty texts. A failure that is not
// a std::exception has the fixed message "unknown failure".
[[nodiscard]] std::string MessageOf(const std::exception_ptr& failure);
// The stack trace text of a guard failure; absent for every other failure (C++ keeps none).
[[nodiscard]] std::optional<std::string> StackTraceOf(const std::exception_ptr& failure);
// The failure nested in this one (std::throw_with_nested), or null.
[[nodiscard]] std::exception_ptr InnerOf(const std::exception_ptr& failure);

// The stack of the calling thread, one frame a line, innermost first, skipping `skip` frames
// above the caller. Empty when the platform gives none.
std::string CaptureStackText(int skip);

}  // namespace services
