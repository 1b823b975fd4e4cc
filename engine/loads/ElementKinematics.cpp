// Element geometry and rotation, the sum of an element's fixed-end actions, and its end forces
// from prescribed and solved node displacements.
#include "engine/loads/LoadKernels.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/loads/ElementState.h"
#include "engine/loads/KernelMemo.h"
#include "engine/loads/detail/EndValueProducts.h"
#include "engine/records/FrameModel.h"
#include "numeric/BoundedMatrix.h"
#include "numeric/BoundedVector.h"

namespace engine::loads {

using numeric::BoundedDouble;
using numeric::BoundedMatrix;
using records::SharedMatrix;

namespace {

// A settlement the node does not carry enters the products as an exact zero, so the caller can
// fill all its slots without testing each one.
BoundedDouble PrescribedOrZero(const std::optional<double>& settlement) {
  return settlement ? BoundedDouble::FromDouble(*settlement) : BoundedDouble();
}

}  // namespace

// Length and direction cosines of the line from start to end. Nodes at (0, 0) and (3, 4) give
// length 5, Cos 0.6 and Sin 0.8; swapping the nodes flips both signs. The nodes must lie apart,
// because the length is a divisor.
records::ElementGeometry LoadKernels::Geometry(const records::FrameNode& start, const records::FrameNode& end) {
  const BoundedDouble dx = BoundedDouble::FromDouble(end.X) - BoundedDouble::FromDouble(start.X);
  const BoundedDouble dy = BoundedDouble::FromDouble(end.Y) - BoundedDouble::FromDouble(start.Y);
  const BoundedDouble length = BoundedDouble::Sqrt(dx * dx + dy * dy);
  records::ElementGeometry geometry;
  geometry.Length = length;
  geometry.Cos = dx / length;
  geometry.Sin = dy / length;
  return geometry;
}

// Builds the matrix that takes global end quantities to local ones, one equal 3 x 3 block per end.
// The sine comes first in the arguments, and a swapped call would still compile. For an upright
// element (sin 1, cos 0) the global Y displacement becomes the axial one.
SharedMatrix LoadKernels::Rotation(BoundedDouble sin, BoundedDouble cos) {
  SharedMatrix t = BoundedMatrix::CreateJagged(6, 6);
  for (std::size_t k : {std::size_t{0}, std::size_t{3}}) {
    auto& rows = *t;
    rows[k][k] = cos;
    rows[k][k + 1] = sin;
    rows[k + 1][k] = -sin;
    rows[k + 1][k + 1] = cos;
    // The rotation freedom is the same in both axis systems, so it passes through unchanged.
    rows[k + 2][k + 2] = BoundedDouble::Exact(1.0);
  }
  return t;
}

// Superposes the held-end actions of the loads, component by component; an empty list gives six
// zeros.
EndValues LoadKernels::FixedEndActions(const records::FrameElement& element, std::span<const records::LoadRecord> loads,
                                       const records::ElementGeometry& geometry, FixedEndMemo* memo) {
  EndValues sum{};
  for (const records::LoadRecord& load : loads) {
    const EndValues actions = std::visit(
        [&](const auto& l) -> EndValues {
          using T = std::decay_t<decltype(l)>;
          if constexpr (std::is_same_v<T, records::PointLoad>) {
            return PointLoadFixedEnd(element, geometry, l);
          } else if constexpr (std::is_same_v<T, records::PointMoment>) {
            return PointMomentFixedEnd(element, geometry, l);
          } else {
            // The memo serves distributed loads only and may be null. A further load kind added to
            // the variant would also land in this branch.
            return memo != nullptr ? memo->Find(element, geometry, l) : DistributedLoadFixedEnd(element, geometry, l);
          }
        },
        load);
    for (std::size_t i = 0; i < sum.size(); ++i) sum[i] = sum[i] + actions[i];
  }
  return sum;
}

// Picks an element's six global values out of a vector holding three freedoms per node: nodes 0
// and 2 read entries 0, 1, 2, 6, 7 and 8.
EndValues LoadKernels::EndDisplacements(std::span<const BoundedDouble> solution, int32_t start, int32_t end) {
  const auto at = [&](int64_t index) -> BoundedDouble {
    // The index is still signed here, so a negative node number is caught before the cast to an
    // unsigned type.
    if (index < 0 || index >= static_cast<int64_t>(solution.size())) {
      throw std::out_of_range("freedom " + std::to_string(index) + " is outside a solution of " +
                              std::to_string(solution.size()) + " values");
    }
    return solution[static_cast<std::size_t>(index)];
  };
  // Widened before multiplying, so a large node number cannot overflow 32 bits.
  const int64_t s = int64_t{3} * start;
  const int64_t e = int64_t{3} * end;
  return {at(s), at(s + 1), at(s + 2), at(e), at(e + 1), at(e + 2)};
}

EndValues LoadKernels::SettlementForces(const records::FrameNode& start, const records::FrameNode& end,
                                        const SharedMatrix& stiffness, const SharedMatrix& transform) {
  // Tests presence, not value: a settlement given as 0 still goes through the products.
  if (!start.SettlementX && !start.SettlementY && !end.SettlementX && !end.SettlementY) return EndValues{};
  const EndValues c{PrescribedOrZero(start.SettlementX), PrescribedOrZero(start.SettlementY), BoundedDouble(),
                    PrescribedOrZero(end.SettlementX),   PrescribedOrZero(end.SettlementY),   BoundedDouble()};
  // Settlements are global displacements: rotated into the element's axes before the stiffness
  // acts on them, so an inclined element feels the axial share of a vertical settlement.
  return detail::Times(stiffness, detail::Times(transform, c));
}

// Rotates the solved displacements into local axes for the end forces, then builds the total
// motion, prescribed part included, for the deformation.
records::ElementDeformation LoadKernels::SolveEndForces(const records::FrameElement& element, ElementState& state,
                                                        std::span<const BoundedDouble> solution,
                                                        std::span<const BoundedDouble> prescribed) {
  const EndValues d = EndDisplacements(solution, element.StartNode, element.EndNode);
  const EndValues u = detail::Times(state.Transform, d);
  // Uses the solved displacements alone, since the forces of prescribed ones belong to the state's
  // FixedEndForces and would otherwise count twice.
  const EndValues f = detail::Times(state.Stiffness, u);

  EndValues total = u;
  if (!prescribed.empty()) {
    const EndValues c = EndDisplacements(prescribed, element.StartNode, element.EndNode);
    // Without a prescribed value at either end the total motion is the solved one.
    bool settled = false;
    // A zero value with a nonzero error also counts, so that its uncertainty reaches the total.
    for (const BoundedDouble& x : c) settled = settled || x.Value() != 0 || x.Error() != 0;
    if (settled) {
      EndValues dc;
      for (std::size_t i = 0; i < dc.size(); ++i) dc[i] = d[i] + c[i];
      total = detail::Times(state.Transform, dc);
    }
  }

  // The state is a value: setting the field of the caller's copy replaces it by a modified copy,
  // and every other copy of the old state keeps its former EndForces.
  state.EndForces = numeric::BoundedVector::FromValues({f[0], f[1], f[2], f[3], f[4], f[5]});

  records::ElementDeformation deformation;
  deformation.LocalDisplacements = std::make_shared<std::vector<BoundedDouble>>(total.begin(), total.end());
  deformation.Stiffness = state.Stiffness;
  return deformation;
}

}  // namespace engine::loads
