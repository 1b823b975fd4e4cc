// The numbers of the distributed-load deflection kernel and fixed-end actions already worked out
// for one element, so that a load met again is worked out once.
//
// The frames of one case (its loads as entered and under each combination) share their elements
// and differ only in their loads, and a load often enters several of them with the same factor
// (dead load at 1.2 in three strength combinations, both service combinations at 1.0). The
// kernel is the costly part of a distributed load's pieces and depends on the load, the element
// and its length alone, so one memo per element serves every frame of the case; the fixed-end
// actions likewise depend on the load, the element and its geometry alone, for the frames solved
// together.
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
struct ElementGeometry;
struct FrameElement;
}  // namespace engine::records

namespace engine::loads {

namespace detail {
struct DistributedKernelB;
}  // namespace detail

// The key of a distributed load: the bits of its two values, two positions and angle (with a flag
// for its presence).
using DistributedLoadBits = std::array<std::uint64_t, 11>;
struct DistributedLoadBitsHash {
  std::size_t operator()(const DistributedLoadBits& key) const;
};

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
  const records::FrameElement* element_ = nullptr;
  std::array<std::uint64_t, 2> length_{};
  std::vector<detail::DistributedKernelB> kernels_;
  std::unordered_map<DistributedLoadBits, std::size_t, DistributedLoadBitsHash> index_;
};

// The fixed-end actions (N1, V1, M1, N2, V2, M2) of distributed loads on one element, as
// LoadKernels::DistributedLoadFixedEnd gives them, kept as the kernel memo keeps its kernels: for
// one element (the object itself) and geometry.
class FixedEndMemo {
 public:
  using Actions = std::array<numeric::BoundedDouble, 6>;

  // The actions of the load on the element with the given geometry, worked out the first time
  // these very numbers are met (a failure keeps nothing).
  [[nodiscard]] Actions Find(const records::FrameElement& element, const records::ElementGeometry& geometry,
                             const records::DistributedLoad& load);

  // The number of loads held.
  [[nodiscard]] std::size_t Size() const { return actions_.size(); }

 private:
  const records::FrameElement* element_ = nullptr;
  std::array<std::uint64_t, 6> geometry_{};
  std::unordered_map<DistributedLoadBits, Actions, DistributedLoadBitsHash> actions_;
};

}  // namespace engine::loads
