// The numbers of the distributed-load deflection kernel already worked out for one element, so
// that a load met again is worked out once.
//
// The frames of one case (its loads as entered and under each combination) share their elements
// and differ only in their loads, and a load often enters several of them with the same factor
// (dead load at 1.2 in three strength combinations, both service combinations at 1.0). The
// kernel is the costly part of a distributed load's pieces and depends on the load, the element
// and its length alone, so one memo per element serves every frame of the case.
//
// A load is known again only by the exact bits of its numbers (values, bounds and whether it
// has an angle), not by the tolerance equality of bounded numbers: only the very same numbers
// are sure to give the very same kernel. The memo holds for one element (the object itself) and
// length; asked about another, it forgets what it held and starts afresh.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "numeric/BoundedDouble.h"

namespace engine::records {
struct DistributedLoad;
struct FrameElement;
}  // namespace engine::records

namespace engine::loads {

namespace detail {
struct DistributedKernelB;
}  // namespace detail

class KernelMemo {
 public:
  KernelMemo();
  KernelMemo(KernelMemo&&) noexcept;
  KernelMemo& operator=(KernelMemo&&) noexcept;
  ~KernelMemo();

  // The kernel of the load on the element of the given length, worked out the first time these
  // very numbers are met (a failure keeps nothing). The reference is valid until the next call.
  [[nodiscard]] const detail::DistributedKernelB& Find(const records::FrameElement& element,
                                                       const records::DistributedLoad& load,
                                                       numeric::BoundedDouble length);

  // The number of kernels held.
  [[nodiscard]] std::size_t Size() const;

 private:
  // The bits of the load's two values, two positions and angle (with a flag for its presence).
  using Key = std::array<std::uint64_t, 11>;
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };

  const records::FrameElement* element_ = nullptr;
  std::array<std::uint64_t, 2> length_{};
  std::vector<detail::DistributedKernelB> kernels_;
  std::unordered_map<Key, std::size_t, KeyHash> index_;
};

}  // namespace engine::loads
