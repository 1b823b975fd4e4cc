// The axial and transverse displacement pieces of a point load, a point moment and (axially) a
// distributed load on an element whose ends are held.
//
// Axially, u(x) = (-N1 x - integral from a to min(x, e) of (x - s) p(s) ds) / EA, N1 the start
// action of the held ends: zero at both ends. Transversely, with V1 and M1 the start shear and
// moment of the same load and release case from the fixed-end kernels and q the shear
// flexibility,
//   v(x) = (theta0 - q V1) x + M1 x^2 / (2 EI) + V1 x^3 / (6 EI) + T(x),
// T the load's own term from its position on: Pt (x - a)^3 / (6 EI) - q Pt (x - a) for a force,
// -M (x - a)^2 / (2 EI) for a moment. theta0, the bending slope at the start, is 0 at a held
// start and otherwise the value that makes v(L) = 0. The coefficients below are those of the
// expanded polynomials in x.
#include "engine/loads/LoadKernels.h"

#include <array>

#include "engine/loads/detail/ElementTerms.h"
#include "engine/loads/detail/KernelPieces.h"

namespace engine::loads {

using BD = numeric::BoundedDouble;
using records::PolynomialPiece;

namespace {

using Coefficients = std::array<BD, 6>;

Coefficients Sum(const Coefficients& a, const Coefficients& b) {
  Coefficients c{};
  for (std::size_t k = 0; k < c.size(); ++k) c[k] = a[k] + b[k];
  return c;
}

// The two pieces of a point action at a: before it, then from it to the range end.
void AppendTwoPieces(std::vector<PolynomialPiece>& out, BD rangeStart, BD a, BD rangeEnd, const Coefficients& before,
                     const Coefficients& after) {
  numeric::BoundedVector::BodyBlock block(2);
  out.push_back(detail::PieceOver(rangeStart, a, false, before, block));
  out.push_back(detail::PieceOver(a, rangeEnd, true, after, block));
}

// The pieces of one kernel in a list of their own.
template <class Append, class... Args>
std::vector<PolynomialPiece> PiecesOf(Append append, const Args&... args) {
  std::vector<PolynomialPiece> pieces;
  pieces.reserve(3);
  append(pieces, args...);
  return pieces;
}

// The part of v common to every transverse kernel: the held-end terms up to the load.
struct HeldEnds {
  BD EI;
  BD q;  // exact 0 without shear data
  BD V1;
  BD M1;
};

HeldEnds HeldEndsOf(const records::FrameElement& element, const EndValues& fixedEnd) {
  return {element.Modulus * element.Inertia, detail::ShearFlexibility(element).value_or(BD()), fixedEnd[1],
          fixedEnd[2]};
}

// Piece 1 for the start slope theta0.
Coefficients BeforeLoad(const HeldEnds& h, BD theta0) {
  return {BD(), theta0 - h.q * h.V1, h.M1 / (2 * h.EI), h.V1 / (6 * h.EI), BD(), BD()};
}

// theta0 = q V1 - V1 L^2 / (6 EI) - T(L) / L at a released start (M1 = 0), else 0.
BD StartSlope(const records::FrameElement& element, const HeldEnds& h, BD L, BD loadTermAtEnd) {
  if (!element.StartReleased) return BD();
  return h.q * h.V1 - h.V1 * (L * L) / (6 * h.EI) - loadTermAtEnd / L;
}

records::ElementGeometry GeometryOfLength(BD length) {
  records::ElementGeometry geometry;
  geometry.Length = length;
  return geometry;
}

}  // namespace

namespace detail {

void AppendPointLoadAxial(std::vector<PolynomialPiece>& out, const records::FrameElement& element, BD length,
                          const records::PointLoad& load, BD rangeStart, BD rangeEnd) {
  const BD L = length;
  const BD Pa = load.Value * detail::DirectionOf(load.Angle).Axial;
  const BD a = load.Position;
  const BD b = L - a;
  const BD EA = element.Modulus * element.Area;
  const Coefficients before{BD(), ((Pa * b) / L) / EA, BD(), BD(), BD(), BD()};
  const Coefficients after{(Pa * a) / EA, (((-Pa) * a) / L) / EA, BD(), BD(), BD(), BD()};
  AppendTwoPieces(out, rangeStart, a, rangeEnd, before, after);
}

void AppendDistributedLoadAxial(std::vector<PolynomialPiece>& out, const records::FrameElement& element,
                                const records::DistributedLoad& load, BD length, BD rangeStart, BD rangeEnd) {
  const BD L = length;
  const BD axial = detail::DirectionOf(load.Angle).Axial;
  const BD w1 = load.StartValue * axial;
  const BD w2 = load.EndValue * axial;
  const BD a = load.StartPosition;
  const BD e = load.EndPosition;
  const BD c = e - a;
  const BD EA = element.Modulus * element.Area;
  const BD sum = w1 + w2;
  const BD rise = w2 - w1;

  // Before the load: -N1 x / EA.
  const BD slope = (c * (3 * (L - a) * sum - c * (w1 + 2 * w2))) / (6 * L * EA);
  numeric::BoundedVector::BodyBlock block(c.IsNonZero() ? 3 : 2);
  out.push_back(detail::PieceOver(rangeStart, a, false, {BD(), slope, BD(), BD(), BD(), BD()}, block));

  // Under the load: (slope EA x - w1 (x - a)^2 / 2 - rise (x - a)^3 / (6 c)) / EA, expanded.
  if (c.IsNonZero()) {
    const BD a2 = a * a;
    const BD a3 = a2 * a;
    const BD perLength = rise / c;
    const Coefficients under{(a3 * perLength - 3 * a2 * w1) / (6 * EA),
                             slope + (a * w1 - a2 * perLength / 2) / EA,
                             (a * perLength - w1) / (2 * EA),
                             -(perLength / (6 * EA)),
                             BD(),
                             BD()};
    out.push_back(detail::PieceOver(a, e, false, under, block));
  }

  // After the load: Qa (L - x) / (L EA), Qa the first moment of the load about the start.
  const BD Qa = (c * (3 * a * sum + c * (w1 + 2 * w2))) / 6;
  out.push_back(
      detail::PieceOver(e, rangeEnd, true, {Qa / EA, -(Qa / (L * EA)), BD(), BD(), BD(), BD()}, block));
}

void AppendPointLoadTransverse(std::vector<PolynomialPiece>& out, const records::FrameElement& element, BD length,
                               const records::PointLoad& load, BD rangeStart, BD rangeEnd) {
  const BD L = length;
  const HeldEnds h = HeldEndsOf(element, LoadKernels::PointLoadFixedEnd(element, GeometryOfLength(L), load));
  const BD Pt = load.Value * detail::DirectionOf(load.Angle).Transverse;
  const BD a = load.Position;
  const BD b = L - a;
  const BD a2 = a * a;

  const BD termAtEnd = Pt * (b * b * b) / (6 * h.EI) - h.q * Pt * b;
  const Coefficients before = BeforeLoad(h, StartSlope(element, h, L, termAtEnd));
  const Coefficients load3{h.q * Pt * a - Pt * (a2 * a) / (6 * h.EI), Pt * a2 / (2 * h.EI) - h.q * Pt,
                           -(Pt * a / (2 * h.EI)), Pt / (6 * h.EI), BD(), BD()};
  AppendTwoPieces(out, rangeStart, a, rangeEnd, before, Sum(before, load3));
}

void AppendPointMomentTransverse(std::vector<PolynomialPiece>& out, const records::FrameElement& element, BD length,
                                 const records::PointMoment& load, BD rangeStart, BD rangeEnd) {
  const BD L = length;
  const HeldEnds h = HeldEndsOf(element, LoadKernels::PointMomentFixedEnd(element, GeometryOfLength(L), load));
  const BD M = load.Value;
  const BD a = load.Position;
  const BD b = L - a;

  const BD termAtEnd = -(M * (b * b)) / (2 * h.EI);
  const Coefficients before = BeforeLoad(h, StartSlope(element, h, L, termAtEnd));
  const Coefficients load2{-(M * (a * a)) / (2 * h.EI), M * a / h.EI, -(M / (2 * h.EI)), BD(), BD(), BD()};
  AppendTwoPieces(out, rangeStart, a, rangeEnd, before, Sum(before, load2));
}

}  // namespace detail

std::vector<PolynomialPiece> LoadKernels::PointLoadAxial(const records::FrameElement& element, BD length,
                                                         const records::PointLoad& load, BD rangeStart,
                                                         BD rangeEnd) {
  return PiecesOf(detail::AppendPointLoadAxial, element, length, load, rangeStart, rangeEnd);
}

std::vector<PolynomialPiece> LoadKernels::DistributedLoadAxial(const records::FrameElement& element,
                                                               const records::DistributedLoad& load, BD length,
                                                               BD rangeStart, BD rangeEnd) {
  return PiecesOf(detail::AppendDistributedLoadAxial, element, load, length, rangeStart, rangeEnd);
}

PieceArray LoadKernels::NoPieces() {
  static const PieceArray empty = std::make_shared<const std::vector<PolynomialPiece>>();
  return empty;
}

std::vector<PolynomialPiece> LoadKernels::PointLoadTransverse(const records::FrameElement& element, BD length,
                                                              const records::PointLoad& load, BD rangeStart,
                                                              BD rangeEnd) {
  return PiecesOf(detail::AppendPointLoadTransverse, element, length, load, rangeStart, rangeEnd);
}

std::vector<PolynomialPiece> LoadKernels::PointMomentTransverse(const records::FrameElement& element, BD length,
                                                                const records::PointMoment& load, BD rangeStart,
                                                                BD rangeEnd) {
  return PiecesOf(detail::AppendPointMomentTransverse, element, length, load, rangeStart, rangeEnd);
}

}  // namespace engine::loads
