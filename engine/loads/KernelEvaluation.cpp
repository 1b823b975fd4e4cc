// The displacement fields of a solved element: the pieces of its loads with held ends plus one
// end piece from its end displacements, evaluated at positions along the element.
#include "engine/loads/LoadKernels.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/loads/detail/ElementTerms.h"
#include "engine/loads/detail/EndValueProducts.h"
#include "engine/loads/detail/KernelPieces.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"

namespace engine::loads {

using BD = numeric::BoundedDouble;
using numeric::BoundedVector;
using records::PolynomialPiece;

namespace {

// Ends both dispatches for a record that holds none of the three load kinds. The given name leads
// the message and tells the axial path from the transverse one, also when the call came through
// AxialPieces or TransversePieces.
[[noreturn]] void NoLoad(const char* operation) {
  throw services::NullReferenceError(std::string(operation) +
                                     ": a load must be a point load, a point moment or a distributed load; "
                                     "found an empty load");
}

// Hands out a reference into the deformation, so it may be used only while that deformation keeps
// its displacements.
const std::vector<BD>& Displacements(const records::ElementDeformation& deformation) {
  if (!deformation.LocalDisplacements) {
    throw services::NullReferenceError("the element deformation has no local displacements");
  }
  return *deformation.LocalDisplacements;
}

// Wraps a cubic as a piece over the whole element, closed at its end so that x = L still gets the
// share of the end displacements.
PolynomialPiece EndPiece(BD length, const BD (&c)[4]) {
  // Six places are made although four are filled, because EvaluatePolynomial accepts six
  // coefficients and no other count; the two highest keep what Create put there.
  auto items = numeric::ItemArray<BD>::Create(6);
  for (int32_t k = 0; k < 4; ++k) items[k] = c[k];
  PolynomialPiece piece;
  piece.Start = BD();
  piece.End = length;
  piece.ClosedAtEnd = true;
  piece.Coefficients = BoundedVector(std::move(items));
  return piece;
}

bool Contains(const PolynomialPiece& piece, double x) {
  // Written as a negated comparison so that a NaN, for which each comparison is false, leaves
  // here. The half-open range puts a joint between two pieces in the later one alone; with pieces
  // [0, 2) and [2, 5], x = 2 is counted once.
  if (!(piece.Start.Value() <= x)) return false;
  return x < piece.End.Value() || (piece.ClosedAtEnd && x <= piece.End.Value());
}

}  // namespace

namespace detail {

// Appends to the caller's list instead of returning one, so that AxialPieces can gather the loads
// of an element in a single vector. Pieces of earlier loads stay in front, and that order is the
// order of summation later.
void AppendAxialOf(std::vector<PolynomialPiece>& out, const records::FrameElement& element, BD length, BD r0, BD r1,
                   const records::LoadRecord& load) {
  if (const auto* point = std::get_if<records::PointLoad>(&load)) {
    AppendPointLoadAxial(out, element, length, *point, r0, r1);
  } else if (std::get_if<records::PointMoment>(&load) != nullptr) {
    // A moment has no component along the element, so the list stays as it is. KernelA answers
    // this kind before it gets here, but AxialPieces relies on this branch.
    return;
  } else if (const auto* spread = std::get_if<records::DistributedLoad>(&load)) {
    AppendDistributedLoadAxial(out, element, *spread, length, r0, r1);
  } else {
    NoLoad("LoadKernels.KernelA");
  }
}

void AppendTransverseOf(std::vector<PolynomialPiece>& out, const records::FrameElement& element, BD length, BD r0,
                        BD r1, const records::LoadRecord& load) {
  if (const auto* point = std::get_if<records::PointLoad>(&load)) {
    AppendPointLoadTransverse(out, element, length, *point, r0, r1);
  } else if (const auto* moment = std::get_if<records::PointMoment>(&load)) {
    // Unlike the axial dispatch, a moment does contribute here, since it bends the element.
    AppendPointMomentTransverse(out, element, length, *moment, r0, r1);
  } else if (const auto* spread = std::get_if<records::DistributedLoad>(&load)) {
    AppendDistributedLoadKernelB(out, element, *spread, length, r0, r1);
  } else {
    NoLoad("LoadKernels.KernelB");
  }
}

}  // namespace detail

PieceArray LoadKernels::KernelA(const records::FrameElement& element, BD length, BD r0, BD r1,
                                const records::LoadRecord& load) {
  // Answering before the allocation lets moments share one empty array. An empty record is not
  // caught by this test and goes on to the dispatch, which throws.
  if (std::get_if<records::PointMoment>(&load) != nullptr) return NoPieces();
  auto pieces = std::make_shared<std::vector<PolynomialPiece>>();
  detail::AppendAxialOf(*pieces, element, length, r0, r1, load);
  return pieces;
}

PieceArray LoadKernels::KernelB(const records::FrameElement& element, BD length, BD r0, BD r1,
                                const records::LoadRecord& load) {
  auto pieces = std::make_shared<std::vector<PolynomialPiece>>();
  detail::AppendTransverseOf(*pieces, element, length, r0, r1, load);
  return pieces;
}

PolynomialPiece LoadKernels::AxialEndPiece(BD length, const records::ElementDeformation& deformation) {
  // The accesses with at() below turn a short displacement array into std::out_of_range instead of
  // a read past its end.
  const std::vector<BD>& u = Displacements(deformation);
  const BD u0 = u.at(0);
  const BD u3 = u.at(3);
  const BD c[4] = {u0, (u3 - u0) / length, BD(), BD()};
  return EndPiece(length, c);
}

// Builds the v(x) that meets the end translations, and at each held end the slope, as a polynomial
// in x from the start. Rotation and slope have opposite signs here: a held start has v'(0) = -s
// and a held end v'(L) = -e. Each hinge replaces its slope condition by zero curvature at that
// end.
PolynomialPiece LoadKernels::TransverseEndPiece(const records::FrameElement& element, BD length,
                                                const records::ElementDeformation& deformation) {
  const std::vector<BD>& d = Displacements(deformation);
  const detail::Values6 u{d.at(0), d.at(1), d.at(2), d.at(3), d.at(4), d.at(5)};
  const BD L = length;
  const BD u1 = u[1];
  const BD u4 = u[4];

  // The end rotations corrected by the shear strain of the deformation's own end forces
  // f = Stiffness . LocalDisplacements; the slopes of the line are -s and -e.
  BD s = u[2];
  BD e = u[5];
  // Without shear flexibility the stiffness is not read at all and the rotations are used as they
  // stand. The correction has opposite signs at the two ends.
  if (const std::optional<BD> q = detail::ShearFlexibility(element)) {
    const detail::Values6 f = detail::Times(deformation.Stiffness, u);
    s = u[2] + *q * f[1];
    e = u[5] - *q * f[4];
  }

  const BD L2 = L * L;
  const BD half = BD::Exact(0.5);
  BD c[4] = {u1, BD(), BD(), BD()};
  switch (detail::ReleasesOf(element)) {
    case detail::Releases::Neither:
      // The four conditions v(0) = u1, v'(0) = -s, v(L) = u4 and v'(L) = -e fix the cubic. With u1
      // = u4 = 0, s = 1, e = 0 and L = 1 it is -x + 2x^2 - x^3, which is zero at both ends with
      // slopes -1 and 0.
      c[1] = -s;
      c[2] = (e + (2 * s + (3 * u4 - 3 * u1) / L)) / L;
      c[3] = ((2 * u1 - 2 * u4) / L - s - e) / L2;
      break;
    case detail::Releases::Start:
      // c[2] stays zero, which is the zero curvature at the hinged start; s is not used.
      c[1] = e * half + (u1 - u4) * BD::Exact(-1.5) / L;
      c[3] = ((u1 - u4) / L - e) / L2 * half;
      break;
    case detail::Releases::End: {
      // The chord is the turn of the held start relative to the line through both ends. At x = L
      // the curvature 2 c[2] + 6 c[3] L is 3 chord / L - 3 chord / L = 0, as the hinge requires.
      const BD chord = s + (u4 - u1) / L;
      c[1] = -s;
      c[2] = chord * 3 / L * half;
      c[3] = (-chord) / L2 * half;
      break;
    }
    case detail::Releases::Both:
      // With two hinges only the straight line through the end translations remains.
      c[1] = (u4 - u1) / L;
      break;
  }
  return EndPiece(length, c);
}

std::vector<PolynomialPiece> LoadKernels::AxialPieces(const records::FrameElement& element,
                                                      std::span<const records::LoadRecord> loads,
                                                      const records::ElementDeformation& deformation, BD length) {
  std::vector<PolynomialPiece> pieces;
  // Room for the largest case, three pieces for a distributed load, plus the end piece, so the
  // list need not grow while it is filled.
  pieces.reserve(loads.size() * 3 + 1);
  for (const records::LoadRecord& load : loads) detail::AppendAxialOf(pieces, element, length, BD(), length, load);
  pieces.push_back(AxialEndPiece(length, deformation));
  return pieces;
}

std::vector<PolynomialPiece> LoadKernels::TransversePieces(const records::FrameElement& element,
                                                           std::span<const records::LoadRecord> loads,
                                                           const records::ElementDeformation& deformation,
                                                           BD length) {
  std::vector<PolynomialPiece> pieces;
  pieces.reserve(loads.size() * 3 + 1);
  for (const records::LoadRecord& load : loads) detail::AppendTransverseOf(pieces, element, length, BD(), length, load);
  // The end piece goes last, after the loads. FilterByRange adds in list order, and in rounded
  // arithmetic another order could change the last bits.
  pieces.push_back(TransverseEndPiece(element, length, deformation));
  return pieces;
}

// Pieces of different loads overlap, so this is a sum and not a search: inside the element each
// load normally adds the one piece that covers x, and the end piece adds its own share. Outside
// the range the result is zero, with no extrapolation.
BD LoadKernels::FilterByRange(std::span<const PolynomialPiece> pieces, BD x) {
  BD sum;
  for (const PolynomialPiece& piece : pieces) {
    if (Contains(piece, x.Value())) sum = EvaluatePolynomial(piece.Coefficients, x) + sum;
  }
  return sum;
}

BD LoadKernels::EvaluatePolynomial(const BoundedVector& coefficients, BD x) {
  if (coefficients.IsAbsent()) throw services::NullReferenceError("LoadKernels.EvaluatePolynomial: no coefficients");
  // The count is checked before the raw pointer is used, since the loop below starts at c[5]
  // without a bounds check.
  services::Guard::CountsEqual(services::Guard::Strict(), 6, coefficients.Count(),
                               "a displacement polynomial holds six coefficients", "LoadKernels.EvaluatePolynomial");
  const BD* c = coefficients.Data();
  // Works from the highest coefficient down. For coefficients 1, 2, 3, 0, 0, 0 at x = 2, acc runs
  // 0, 0, 3, 8, 17, which is 1 + 2*2 + 3*4.
  BD acc = c[5];
  for (int k = 4; k >= 0; --k) acc = c[k] + acc * x;
  return acc;
}

// Builds both piece lists for a single x and drops them again; for several positions
// EvaluateAtPositions does that work once.
BoundedVector LoadKernels::Evaluate(const records::FrameElement& element, std::span<const records::LoadRecord> loads,
                                    const records::ElementDeformation& deformation, BD length, BD x) {
  const std::vector<PolynomialPiece> axial = AxialPieces(element, loads, deformation, length);
  const std::vector<PolynomialPiece> transverse = TransversePieces(element, loads, deformation, length);
  return BoundedVector::FromPair(FilterByRange(axial, x), FilterByRange(transverse, x));
}

std::pair<BoundedVector, BoundedVector> LoadKernels::EvaluateAtPositions(const records::FrameElement& element,
                                                                         std::span<const records::LoadRecord> loads,
                                                                         BD length,
                                                                         const records::ElementDeformation& deformation,
                                                                         const BoundedVector& positions) {
  const auto at = positions.View();
  // The pieces depend on nothing but the element, its loads and deformation and the length.
  const std::vector<PolynomialPiece> axial = AxialPieces(element, loads, deformation, length);
  const std::vector<PolynomialPiece> transverse = TransversePieces(element, loads, deformation, length);
  // The arrays start without set values, so the loop has to write each index of both, also where
  // no piece contains the position.
  auto u = numeric::ItemArray<BD>::CreateForOverwrite(at.Count());
  auto v = numeric::ItemArray<BD>::CreateForOverwrite(at.Count());
  for (int32_t i = 0; i < at.Count(); ++i) {
    u[i] = FilterByRange(axial, at[i]);
    v[i] = FilterByRange(transverse, at[i]);
  }
  return {BoundedVector(std::move(u)), BoundedVector(std::move(v))};
}

// Evaluates in the element's own axes and then turns the pair; x is measured along the element.
// For an upright element with Cos = 0 and Sin = 1 the result is (-v, u).
std::pair<BD, BD> LoadKernels::DisplacementAt(const records::FrameElement& element,
                                              std::span<const records::LoadRecord> loads,
                                              const records::ElementGeometry& geometry,
                                              const records::ElementDeformation& deformation, BD x) {
  const BoundedVector r = Evaluate(element, loads, deformation, geometry.Length, x);
  const BD u = r[0];
  const BD v = r[1];
  return {(-v) * geometry.Sin + u * geometry.Cos, geometry.Sin * u + v * geometry.Cos};
}

}  // namespace engine::loads
