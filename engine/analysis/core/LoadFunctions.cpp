// The function sets of point loads, point moments and distributed loads, and the Hermite set of
// known end displacements.
#include "engine/analysis/core/LoadFunctions.h"

#include <array>
#include <cmath>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/analysis/core/BoundedPolynomial.h"
#include "services/guard/Exceptions.h"

namespace engine::analysis {

using numeric::BoundedDouble;
using numeric::BoundedVector;
using records::PieceValues;

namespace {

using P = BoundedPolynomial;
using Bodies = BoundedVector::BodyBlock;

// Builds piecewise polynomial sets of shear, axial force, moment, slope and deflection along a
// member. The entry points for loads check EI first, then reach the builder for the load's kind,
// either directly or through AppendLoad. The builders append to one vector: a set without
// functions for the stretch before the load, where one is kept, and filled sets from the load
// onward. Polynomials are written in a local coordinate that is zero at the set's start, and
// P::ShiftTo moves them to the member position. FromEndDisplacements takes no load and solves a
// cubic from four end values instead.
const BoundedDouble kZero;

// Fails unless v is finite and lies above zero outside its bound.
void RequirePositive(BoundedDouble v, const char* what) {
  // Value and bound are both tested for finiteness, since a finite value with an infinite bound
  // says nothing about the sign. Value() > 0 turns away negative values, and IsNonZero turns away
  // those too close to zero: 2 with a bound of 3 could still be zero and must not become a
  // divisor.
  if (std::isfinite(v.Value()) && std::isfinite(v.Error()) && v.Value() > 0 && v.IsNonZero()) return;
  throw std::invalid_argument(std::string(what) + " must be finite and above zero within its bound; found " +
                              v.ToString());
}

void RequireStiffness(BoundedDouble EI) { RequirePositive(EI, "the flexural stiffness EI"); }

// A set with no functions.
PieceValues NullSet(BoundedDouble start, BoundedDouble end) {
  // The polynomials stay absent instead of being set to zero, so the set marks out a range without
  // adding a function to it.
  PieceValues set;
  set.Start = start;
  set.End = end;
  return set;
}

// k with its value and bound halved: an exact halving, not a bounded product.
BoundedDouble Halved(BoundedDouble k) { return BoundedDouble(k.Value() * 0.5, k.Error() * 0.5); }

// HeldSix coefficients held in place: a polynomial that is only shifted needs no vector of its own.
using HeldSix = std::array<BoundedDouble, 6>;

HeldSix Constant(BoundedDouble c0) { return {c0, kZero, kZero, kZero, kZero, kZero}; }

// Every coefficient divided by EI (BoundedVector::DivideScalar's element operation).
HeldSix Over(std::span<const BoundedDouble> p, BoundedDouble EI) {
  // Reads six coefficients whatever the span's length, so p must hold at least six. Each quotient
  // keeps its index, and so its power of u.
  HeldSix out;
  for (std::size_t k = 0; k < out.size(); ++k) out[k] = p[k] / EI;
  return out;
}

// What a set holds: all five functions, or the forces only (shear, axial force, moment) for
// callers that take the displacements from elsewhere.
enum class Functions { All, Forces };

// The bodies of a set's polynomials: five, or three for the forces only.
Bodies BodiesFor(Functions functions, int32_t sets) { return Bodies((functions == Functions::All ? 5 : 3) * sets); }

void AppendPointLoad(std::vector<PieceValues>& out, const records::PointLoad& load, BoundedDouble a,
                     BoundedDouble offset, BoundedDouble end, BoundedDouble EI, Functions functions) {
  const BoundedDouble B = load.ComponentB();
  const BoundedDouble A = load.ComponentA();
  // Pushed without a length test, unlike the set before a distributed load. When a equals offset
  // it has zero length and stays until DropZeroLength removes it.
  out.push_back(NullSet(offset, a));

  // Sized for the ShiftTo calls that follow: five for All, three for Forces. A polynomial added
  // here needs the count in BodiesFor changed as well.
  Bodies block = BodiesFor(functions, 1);
  PieceValues set;
  set.Start = a;
  set.End = end;
  set.Polynomial0 = P::ShiftTo(Constant(B), a, block);
  set.Polynomial1 = P::ShiftTo(Constant(A), a, block);
  // With u = x - a the shear is the constant B, so the moment is B * u and has no constant term:
  // it starts at zero under the load. For B = 6 the moment two units past the load is 12.
  set.Polynomial2 = P::ShiftTo(HeldSix{kZero, B, kZero, kZero, kZero, kZero}, a, block);
  if (functions == Functions::All) {
    // Slope integrates moment over EI, giving B/2 * u^2 / EI, and deflection integrates slope,
    // giving B/6 * u^3 / EI. For B = 6, EI = 1 and u = 2 these are 12 and 8. Regrouping the
    // factors can change the bounds even where the values agree.
    const BoundedDouble slope = (BoundedDouble::FromDouble(0.5) * B) / EI;
    set.Polynomial3 = P::ShiftTo(HeldSix{kZero, kZero, slope, kZero, kZero, kZero}, a, block);
    const BoundedDouble deflection = (B / 6) / EI;
    set.Polynomial4 = P::ShiftTo(HeldSix{kZero, kZero, kZero, deflection, kZero, kZero}, a, block);
  }
  out.push_back(std::move(set));
}

void AppendPointMoment(std::vector<PieceValues>& out, const records::PointMoment& load, BoundedDouble a,
                       BoundedDouble offset, BoundedDouble end, BoundedDouble EI, Functions functions) {
  const BoundedDouble M = load.Value;
  out.push_back(NullSet(offset, a));

  Bodies block = BodiesFor(functions, 1);
  PieceValues set;
  set.Start = a;
  set.End = end;
  // A point moment adds no shear or axial force, but past it these are real zero functions, not
  // absent ones as in the set before it.
  const HeldSix zeros{};
  set.Polynomial0 = P::ShiftTo(zeros, a, block);
  set.Polynomial1 = P::ShiftTo(zeros, a, block);
  // The running moment steps to -M at a and stays there. Slope and deflection follow as -M * u /
  // EI and -M/2 * u^2 / EI: with M = 4, EI = 1 and u = 3 they are -12 and -18.
  set.Polynomial2 = P::ShiftTo(Constant(-M), a, block);
  if (functions == Functions::All) {
    const BoundedDouble slope = (-M) / EI;
    set.Polynomial3 = P::ShiftTo(HeldSix{kZero, slope, kZero, kZero, kZero, kZero}, a, block);
    const BoundedDouble deflection = (BoundedDouble::FromDouble(-0.5) * M) / EI;
    set.Polynomial4 = P::ShiftTo(HeldSix{kZero, kZero, deflection, kZero, kZero, kZero}, a, block);
  }
  out.push_back(std::move(set));
}

void AppendDistributedLoad(std::vector<PieceValues>& out, const records::DistributedLoad& load, BoundedDouble s,
                           BoundedDouble e, BoundedDouble offset, BoundedDouble end, BoundedDouble EI,
                           Functions functions) {
  // A load whose ends are equal within their bounds adds nothing, not even a set without
  // functions. Returning here also keeps c = e - s, the divisor of both slopes below, from being
  // zero within its bound.
  if (s == e) return;
  const BoundedDouble As = load.StartComponentA();
  const BoundedDouble Bs = load.StartComponentB();
  const BoundedDouble Ae = load.EndComponentA();
  const BoundedDouble Be = load.EndComponentB();

  const BoundedDouble c = e - s;
  // Half the slopes of the two intensities.
  const BoundedDouble kB = Halved((Be - Bs) / c);
  // Halving here makes kB and kA the coefficients of u^2 in V and N. An intensity rising from 2 to
  // 6 over c = 4 has slope 1 and kB = 0.5, so V(4) = 2 * 4 + 0.5 * 16 = 16, the mean intensity 4
  // times the length.
  const BoundedDouble kA = Halved((Ae - As) / c);

  // Under the load, in u = x - s: V and N integrate the intensities; M, T and W integrate V once,
  // twice and three times.
  const HeldSix V{kZero, Bs, kB, kZero, kZero, kZero};
  const HeldSix N{kZero, As, kA, kZero, kZero, kZero};
  // Each integration raises the power by one and divides by the new power: kB becomes kB/3, then
  // kB/12, then kB/60. With Bs = 2 and kB = 0.5, M(4) = 16 + 10.67 = 26.67. T and W are not yet
  // divided by EI, because the set after the load needs their undivided values at c.
  const HeldSix M{kZero, kZero, Bs / 2, kB / 3, kZero, kZero};
  const HeldSix T{kZero, kZero, kZero, Bs / 6, kB / 12, kZero};
  const HeldSix W{kZero, kZero, kZero, kZero, Bs / 24, kB / 60};

  // The NullSet before the load and the set after it are left out at zero length; the set after
  // is then not made at all.
  const bool hasAfter = !(e == end);
  // Settled before the block is made, because the block must hold the bodies of both filled sets:
  // ten for All when there is a set after the load, six for Forces, and half as many without it.
  const bool all = functions == Functions::All;
  Bodies block = BodiesFor(functions, hasAfter ? 2 : 1);
  if (!(offset == s)) out.push_back(NullSet(offset, s));

  PieceValues under;
  under.Start = s;
  under.End = e;
  under.Polynomial0 = P::ShiftTo(V, s, block);
  under.Polynomial1 = P::ShiftTo(N, s, block);
  under.Polynomial2 = P::ShiftTo(M, s, block);
  if (all) {
    under.Polynomial3 = P::ShiftTo(Over(T, EI), s, block);
    under.Polynomial4 = P::ShiftTo(Over(W, EI), s, block);
  }
  out.push_back(std::move(under));
  if (!hasAfter) return;

  // At the end of the load.
  const BoundedDouble Vc = P::Evaluate(V, c);
  const BoundedDouble Nc = P::Evaluate(N, c);
  const BoundedDouble Mc = P::Evaluate(M, c);

  // After the load, in v = x - e.
  const HeldSix momentAfter{Mc, Vc, kZero, kZero, kZero, kZero};

  PieceValues after;
  after.Start = e;
  after.End = end;
  after.Polynomial0 = P::ShiftTo(Constant(Vc), e, block);
  after.Polynomial1 = P::ShiftTo(Constant(Nc), e, block);
  after.Polynomial2 = P::ShiftTo(momentAfter, e, block);
  if (all) {
    const BoundedDouble Tc = P::Evaluate(T, c);
    const BoundedDouble Wc = P::Evaluate(W, c);
    // The moment Mc + Vc * v integrated once from Tc, and in the next line twice from Wc. Tc and
    // Wc are still free of EI, so Over divides each coefficient by EI just once.
    const HeldSix slopeAfter{Tc, Mc, Vc / 2, kZero, kZero, kZero};
    const HeldSix deflectionAfter{Wc, Tc, Mc / 2, Vc / 6, kZero, kZero};
    after.Polynomial3 = P::ShiftTo(Over(slopeAfter, EI), e, block);
    after.Polynomial4 = P::ShiftTo(Over(deflectionAfter, EI), e, block);
  }
  out.push_back(std::move(after));
}

void AppendLoad(std::vector<PieceValues>& out, const records::LoadRecord& load, BoundedDouble offset,
                BoundedDouble end, BoundedDouble EI, Functions functions = Functions::All) {
  // Stored positions are moved by offset here, once. The builders take member positions and must
  // not add offset again; they use it only as the start of the range before the load.
  if (const auto* point = std::get_if<records::PointLoad>(&load)) {
    AppendPointLoad(out, *point, point->Position + offset, offset, end, EI, functions);
  } else if (const auto* moment = std::get_if<records::PointMoment>(&load)) {
    AppendPointMoment(out, *moment, moment->Position + offset, offset, end, EI, functions);
  } else if (const auto* spread = std::get_if<records::DistributedLoad>(&load)) {
    AppendDistributedLoad(out, *spread, spread->StartPosition + offset, spread->EndPosition + offset, offset, end,
                          EI, functions);
  } else {
    throw services::NullReferenceError(
        "LoadFunctions: a load must be a point load, a point moment or a distributed load; found an empty load");
  }
}

}  // namespace

std::vector<PieceValues> LoadFunctions::FromLoads(std::span<const records::LoadRecord> loads, BoundedDouble offset,
                                                  BoundedDouble end, BoundedDouble stiffnessA,
                                                  BoundedDouble stiffnessB) {
  // The product is checked, not the factors, so two finite factors whose product overflows are
  // refused before any set is built.
  const BoundedDouble EI = stiffnessA * stiffnessB;
  RequireStiffness(EI);
  std::vector<PieceValues> sets;
  // Three is the most a load can give: before, under and after a distributed load. Point loads and
  // point moments give two.
  sets.reserve(loads.size() * 3);
  for (const records::LoadRecord& load : loads) AppendLoad(sets, load, offset, end, EI);
  return sets;
}

void LoadFunctions::AppendForces(std::vector<PieceValues>& sets, std::span<const records::LoadRecord> loads,
                                 BoundedDouble offset, BoundedDouble end, BoundedDouble EI) {
  RequireStiffness(EI);
  // An empty load record throws partway through, and the sets of the loads before it then remain
  // in the caller's vector. FromLoads differs, since its vector is local and is lost with the
  // exception.
  for (const records::LoadRecord& load : loads) AppendLoad(sets, load, offset, end, EI, Functions::Forces);
}

std::vector<PieceValues> LoadFunctions::ForLoad(const records::LoadRecord& load, BoundedDouble offset,
                                                BoundedDouble end, BoundedDouble EI) {
  RequireStiffness(EI);
  std::vector<PieceValues> sets;
  AppendLoad(sets, load, offset, end, EI);
  return sets;
}

// The load's own Position is not read here: position alone says where the load acts, so the caller
// must have added offset already. The same holds for the point moment and for both ends of the
// distributed load below.
std::vector<PieceValues> LoadFunctions::ForPointLoad(const records::PointLoad& load, BoundedDouble position,
                                                     BoundedDouble offset, BoundedDouble end, BoundedDouble EI) {
  RequireStiffness(EI);
  std::vector<PieceValues> sets;
  AppendPointLoad(sets, load, position, offset, end, EI, Functions::All);
  return sets;
}

std::vector<PieceValues> LoadFunctions::ForPointMoment(const records::PointMoment& load, BoundedDouble position,
                                                       BoundedDouble offset, BoundedDouble end, BoundedDouble EI) {
  RequireStiffness(EI);
  std::vector<PieceValues> sets;
  AppendPointMoment(sets, load, position, offset, end, EI, Functions::All);
  return sets;
}

std::vector<PieceValues> LoadFunctions::ForDistributedLoad(const records::DistributedLoad& load,
                                                           BoundedDouble startPosition, BoundedDouble endPosition,
                                                           BoundedDouble offset, BoundedDouble end,
                                                           BoundedDouble EI) {
  RequireStiffness(EI);
  std::vector<PieceValues> sets;
  AppendDistributedLoad(sets, load, startPosition, endPosition, offset, end, EI, Functions::All);
  return sets;
}

std::vector<PieceValues> LoadFunctions::DropZeroLength(std::vector<PieceValues> sets) {
  std::vector<PieceValues> kept;
  kept.reserve(sets.size());
  for (PieceValues& set : sets) {
    // Equality is within bounds, so a very short set whose ends cannot be told apart is dropped
    // along with those of exactly zero length.
    if (!(set.Start == set.End)) kept.push_back(std::move(set));
  }
  return kept;
}

std::vector<PieceValues> LoadFunctions::FromEndDisplacements(const BoundedVector& values, BoundedDouble h,
                                                             BoundedDouble EI, BoundedDouble start,
                                                             BoundedDouble end) {
  if (values.IsAbsent()) throw services::NullReferenceError("LoadFunctions.FromEndDisplacements: the values are absent");
  if (values.Count() != 4) {
    throw std::invalid_argument("LoadFunctions.FromEndDisplacements needs four end values (w1, t1, w2, t2); found " +
                                std::to_string(values.Count()));
  }
  // h divides up to the third power below, so a length that may be zero is refused first. It is
  // taken as given and not compared with end - start.
  RequirePositive(h, "the length h");
  RequireStiffness(EI);
  const BoundedDouble w1 = values[0];
  const BoundedDouble t1 = values[1];
  const BoundedDouble w2 = values[2];
  const BoundedDouble t2 = values[3];
  const BoundedDouble h2 = h * h;
  const BoundedDouble h3 = h2 * h;

  // The constant shear over EI and the moment at the start over EI.
  const BoundedDouble shear = (12 * (w1 - w2)) / h3 + (6 * (t1 + t2)) / h2;
  const BoundedDouble moment0 = (6 * (w2 - w1)) / h2 - (4 * t1 + 2 * t2) / h;
  const BoundedDouble slope2 = (3 * (t1 + t2)) / h2 + (6 * (w1 - w2)) / h3;
  const BoundedDouble deflection2 = (3 * (w2 - w1)) / h2 - (2 * t1 + t2) / h;
  const BoundedDouble deflection3 = (2 * (w1 - w2)) / h3 + (t1 + t2) / h2;

  // Slope and deflection pass through EI and back, so their bounds carry both steps.
  const auto throughEI = [EI](BoundedDouble c) { return (EI * c) / EI; };

  PieceValues set;
  set.Start = start;
  set.End = end;
  // shear and moment0 were worked out over EI, so the two force polynomials multiply it back in.
  // Slope and deflection are displacements already and keep their scale.
  set.Polynomial0 = P::ShiftTo(Constant(EI * shear), start);
  set.Polynomial1 = P::ShiftTo(P::Create(), start);
  set.Polynomial2 = P::ShiftTo(P::FromCoefficients(EI * moment0, EI * shear, kZero, kZero, kZero, kZero), start);
  set.Polynomial3 = P::ShiftTo(P::FromCoefficients(throughEI(t1), throughEI(moment0), throughEI(slope2), kZero, kZero,
                                                   kZero),
                               start);
  set.Polynomial4 = P::ShiftTo(P::FromCoefficients(throughEI(w1), throughEI(t1), throughEI(deflection2),
                                                   throughEI(deflection3), kZero, kZero),
                               start);
  return {std::move(set)};
}

}  // namespace engine::analysis
