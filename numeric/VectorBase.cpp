// Failure paths shared by the vector classes.
#include "numeric/VectorBase.h"

#include <stdexcept>
#include <string>

#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"

namespace numeric::detail {

// Builds the messages and exceptions for the checks in the vector templates, which call in here
// once a test has failed; CheckSingleElement alone makes its own test. The index is reported as
// the caller gave it: -4 on three elements reads "index -4 is outside a vector of 3 elements".
void ThrowIndexFailure(int64_t index, int32_t count) {
  throw std::out_of_range("index " + std::to_string(index) + " is outside a vector of " + std::to_string(count) +
                          (count == 1 ? " element" : " elements"));
}

void ThrowAbsentVector() { throw services::NullReferenceError("the vector is absent"); }

void ThrowBlockLength(int32_t count, int32_t inlineCount) {
  throw std::length_error("a vector of " + std::to_string(count) + " elements cannot be made in a block of bodies (0 to " +
                          std::to_string(inlineCount) + " elements)");
}

// The count is the block's full capacity, so a default-made block reports 0 bodies.
void ThrowBlockFull(int32_t count) {
  throw std::out_of_range("the block's " + std::to_string(count) + (count == 1 ? " body is" : " bodies are") +
                          " all taken");
}

void ThrowBlockSize(int32_t count) {
  throw std::length_error("a block of bodies cannot hold " + std::to_string(count) + " vectors");
}

// Value and SetValue call this before Checked(0), which alone would accept a longer vector and use
// its first element.
void CheckSingleElement(int32_t count) {
  services::Guard::CountsEqual(services::Guard::Strict(), 1, count, "a single-value vector must hold one element",
                               std::string("VectorBase.Value"));
}

}  // namespace numeric::detail
