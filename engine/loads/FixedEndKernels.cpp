// The fixed-end actions of a point load, a point moment and a linearly varying distributed load
// on an element with held ends, each in its four release cases.
//
// Shear deformation enters through p = 12 E I / (G As L^2): denominators (p + 1) with both end
// rotations held, (p + 4) with one released. The distributed load's transverse actions are the
// integrals of the point-load actions over the loaded stretch, written as polynomials in the
// unloaded length before the load (a), the loaded length (c) and the unloaded length after it
// (d); the end values come first and the others follow from equilibrium.
#include "engine/loads/LoadKernels.h"

#include <optional>

#include "engine/loads/detail/ElementTerms.h"

namespace engine::loads {

using BD = numeric::BoundedDouble;

namespace {

using detail::DirectionOf;
using detail::Direction;
using detail::Releases;
using detail::ReleasesOf;

// p = ((1 / G) / As) ((12 E I / L) / L); the exact zero unless both G and As are present.
BD ShearParameter(const records::FrameElement& element, BD L) {
  const std::optional<BD> q = detail::ShearFlexibility(element);
  // With p at zero the denominators below become 1 and 4, the values for bending alone, so the
  // formulas need no branch of their own for an element without shear data.
  if (!q) return BD();
  return *q * ((((12 * element.Modulus) * element.Inertia) / L) / L);
}

}  // namespace

// Splits the load into its parts along and across the element, then fills r as axial, transverse,
// rotation for each end. A slot that a case does not assign keeps the zero from r{}, which is how
// a released end gets no moment. With p = 0 and the load at a = L/2, r[1] is -Pt/2, -5Pt/16,
// -11Pt/16 and -Pt/2 for the four cases in the order of the switch.
EndValues LoadKernels::PointLoadFixedEnd(const records::FrameElement& element,
                                         const records::ElementGeometry& geometry, const records::PointLoad& load) {
  const BD L = geometry.Length;
  const BD p = ShearParameter(element, L);
  const Direction direction = DirectionOf(load.Angle);
  const BD Pt = load.Value * direction.Transverse;
  const BD Pa = load.Value * direction.Axial;
  const BD a = load.Position;
  const BD b = L - a;
  const BD L2 = L * L;
  const BD L3 = L2 * L;
  const BD a2 = a * a;
  const BD a3 = a2 * a;

  EndValues r{};
  // The releases concern rotation only, so the axial shares stand before the switch and hold in
  // every case. A load at a = L/4 sends 3/4 of Pa to the start and 1/4 to the end.
  r[0] = -(Pa * b / L);
  r[3] = -(Pa * a / L);
  switch (ReleasesOf(element)) {
    case Releases::Neither:
      // In each case r[1] and r[4] add up to -Pt, so a coefficient changed in one must be matched
      // in the other. As p grows, the lever share p b / L outweighs the cubic and r[1] tends to
      // -Pt b / L.
      r[1] = -(Pt * (p * b / L + 1 - 3 * a2 / L2 + 2 * a3 / L3)) / (p + 1);
      r[2] = Pt * a * (p * (1 - a / L) + 2 * (1 + a2 / L2) - 4 * a / L) / (2 * (p + 1));
      r[4] = -(Pt * a * (p * L2 + 3 * L * a - 2 * a2)) / (L3 * (p + 1));
      r[5] = -(Pt * a * (p * L2 + 2 * L * a - 2 * a2 - p * L * a)) / (2 * L2 * (p + 1));
      break;
    case Releases::Start:
      r[1] = -(Pt * (p * b / L + 4 - 6 * a / L + 2 * a3 / L3)) / (p + 4);
      r[4] = -(Pt * a * (p * L2 + 6 * L2 - 2 * a2)) / (L3 * (p + 4));
      r[5] = -(2 * Pt * a * (1 - a2 / L2)) / (p + 4);
      break;
    case Releases::End:
      // Mirror image of the case above: what the start takes here is what the end takes there with
      // a and b exchanged.
      r[1] = -(Pt * (p * b / L + 4 - 6 * a2 / L2 + 2 * a3 / L3)) / (p + 4);
      r[2] = 2 * Pt * a * (2 - 3 * a / L + a2 / L2) / (p + 4);
      r[4] = -(Pt * a * (p * L2 + 6 * L * a - 2 * a2)) / (L3 * (p + 4));
      break;
    case Releases::Both:
      r[1] = -(Pt * (1 - a / L));
      r[4] = -(Pt * a / L);
      break;
  }
  return r;
}

// A moment brings no net force: r[0] and r[3] stay zero and r[4] is the opposite of r[1] in each
// case. Moment balance reads r[2] + r[5] - L r[4] = M. With both ends held, a = L/2 and p = 0,
// r[1] = 1.5 M/L and r[2] = r[5] = -M/4, and the balance gives -M/2 + 3M/2 = M.
EndValues LoadKernels::PointMomentFixedEnd(const records::FrameElement& element,
                                           const records::ElementGeometry& geometry,
                                           const records::PointMoment& load) {
  const BD L = geometry.Length;
  const BD p = ShearParameter(element, L);
  const BD M = load.Value;
  const BD a = load.Position;
  const BD b = L - a;
  const BD L2 = L * L;
  const BD L3 = L2 * L;

  EndValues r{};
  switch (ReleasesOf(element)) {
    case Releases::Neither:
      r[1] = 6 * M * a * b / (L3 * (p + 1));
      r[2] = -(M * b * (2 * a - p * L - b)) / (L2 * (p + 1));
      r[4] = -(6 * M * a * b) / (L3 * (p + 1));
      r[5] = -(M * a * (2 * b - p * L - a)) / (L2 * (p + 1));
      break;
    case Releases::Start:
      // For M at the hinged start (a = 0) and p = 0 this gives r[1] = 1.5 M/L and r[5] = -M/2. The
      // next case is the same with a and b exchanged and r[2] in place of r[5].
      r[1] = 6 * M * b * (b + 2 * a) / (L3 * (p + 4));
      r[4] = -r[1];
      r[5] = M * (p * L2 - 2 * (L2 - 3 * (a * a))) / (L2 * (p + 4));
      break;
    case Releases::End:
      r[1] = 6 * M * a * (a + 2 * b) / (L3 * (p + 4));
      r[4] = -r[1];
      r[2] = M * (p * L2 - 2 * (L2 - 3 * (b * b))) / (L2 * (p + 4));
      break;
    case Releases::Both:
      // With both ends hinged the position of the moment has no influence, so neither a nor p
      // enters.
      r[1] = M / L;
      r[4] = -(M / L);
      break;
  }
  return r;
}

EndValues LoadKernels::DistributedLoadFixedEnd(const records::FrameElement& element,
                                               const records::ElementGeometry& geometry,
                                               const records::DistributedLoad& load) {
  const BD L = geometry.Length;
  const BD a = load.StartPosition;
  const BD e = load.EndPosition;
  const BD c = e - a;
  EndValues r{};
  // The plain value is tested, not the bound. Nothing below divides by c, so a very short stretch
  // can still go through the formulas.
  if (c.Value() == 0) return r;

  const BD p = ShearParameter(element, L);
  const Direction direction = DirectionOf(load.Angle);
  const BD w1t = load.StartValue * direction.Transverse;
  const BD w2t = load.EndValue * direction.Transverse;
  const BD w1a = load.StartValue * direction.Axial;
  const BD w2a = load.EndValue * direction.Axial;
  const BD d = L - e;
  const BD half = BD::Exact(0.5);
  const BD L2 = L * L;
  const BD L3 = L2 * L;

  // Resultant and first moments of the transverse load about the start and about the end.
  const BD W = c * ((w1t + w2t) * half);
  // The trapezoid is taken as two triangles: the one of w1t has its centroid at a + c/3, the one
  // of w2t at a + 2c/3. Qe does the same with distances measured back from the end.
  const BD Qa = (c * half) * (a * (w1t + w2t) + (c / 3) * (w1t + 2 * w2t));
  const BD Qe = (c * half) * (d * (w1t + w2t) + (c / 3) * (2 * w1t + w2t));

  // Each axial share is the first moment of the axial load about the opposite end, divided by L.
  r[0] = -(c / (2 * L)) * (d * (w1a + w2a) + (c / 3) * (2 * w1a + w2a));
  r[3] = -(c / (2 * L)) * (a * (w1a + w2a) + (c / 3) * (w1a + 2 * w2a));

  const BD a2 = a * a;
  const BD c2 = c * c;
  const BD d2 = d * d;
  const BD acd = a * c * d;
  // Shared by the cases with the start held.
  const auto polynomialA1 = [&] {
    // This is L^2 (3a + c) multiplied out with L = a + c + d, and the next one is L^2 (3a + 2c).
    // With a, c and d not negative every term adds, so nothing cancels.
    return 8 * acd + c2 * (c + 5 * a + 2 * d) + d2 * (3 * a + c) + a2 * (7 * c + 3 * a + 6 * d);
  };
  const auto polynomialA2 = [&] {
    return 10 * acd + c2 * (2 * c + 7 * a + 4 * d) + d2 * (3 * a + 2 * c) + a2 * (8 * c + 3 * a + 6 * d);
  };

  switch (ReleasesOf(element)) {
    case Releases::Neither: {
      const BD A1 = polynomialA1();
      const BD A2 = polynomialA2();
      const BD B1 = 20 * acd + 10 * a2 * (3 * c + a + 3 * d) + c2 * (3 * c + 15 * a + 5 * d);
      const BD B2 = 40 * acd + 10 * a2 * (3 * c + a + 3 * d) + c2 * (7 * c + 25 * a + 15 * d);
      const BD C1 = 12 * acd + a2 * (6 * d + 4 * c) + 2 * d2 * (3 * a + c) + c2 * (c + 5 * a + 3 * d);
      const BD C2 = 12 * acd + 2 * a2 * (c + 3 * d) + d2 * (6 * a + 4 * c) + c2 * (c + 3 * a + 5 * d);
      const BD D1 = 20 * acd + 10 * a2 * (3 * d + 2 * c) + c2 * (2 * c + 10 * a + 5 * d);
      const BD D2 = 40 * acd + 10 * a2 * (c + 3 * d) + c2 * (3 * c + 10 * a + 15 * d);
      // Check with a uniform load w over the whole element and p = 0: B1 = 3L^3 and B2 = 7L^3 give
      // r[4] = -wL/2, D1 = 2L^3 and D2 = 3L^3 give r[5] = -wL^2/12.
      r[4] = -(c * (10 * p * (A1 * w1t + A2 * w2t) + 3 * (B1 * w1t + B2 * w2t))) / (60 * L3 * (p + 1));
      r[5] = -(c * (5 * p * (C1 * w1t + C2 * w2t) + 2 * (D1 * w1t + D2 * w2t))) / (120 * L2 * (p + 1));
      // These two read r[4] and r[5], so they must come after them.
      r[1] = -r[4] - W;
      r[2] = Qa - r[5] + L * r[4];
      break;
    }
    case Releases::Start: {
      const BD F1 = 10 * acd + c2 * (2 * c + 4 * a + 7 * d) + a2 * (3 * d + 2 * c) + d2 * (8 * c + 6 * a + 3 * d);
      const BD F2 = 8 * acd + c2 * (c + 2 * a + 5 * d) + a2 * (c + 3 * d) + d2 * (7 * c + 6 * a + 3 * d);
      const BD G1 = 40 * acd + 10 * d2 * (5 * c + 3 * a + 2 * d) + c2 * (11 * c + 15 * a + 40 * d);
      const BD G2 = 20 * acd + 10 * d2 * (4 * c + 3 * a + 2 * d) + c2 * (4 * c + 5 * a + 20 * d);
      // Here the hinged start is solved first and the end follows from W and Qe. A uniform w over
      // the whole element with p = 0 gives r[1] = -3wL/8 and then r[5] = 3wL^2/8 - wL^2/2 =
      // -wL^2/8.
      r[1] = -(c * (5 * p * (F1 * w1t + F2 * w2t) + 3 * (G1 * w1t + G2 * w2t))) / (30 * L3 * (p + 4));
      r[4] = -r[1] - W;
      r[5] = -(L * r[1]) - Qe;
      break;
    }
    case Releases::End: {
      const BD A1 = polynomialA1();
      const BD A2 = polynomialA2();
      // H1 and H2 also use e = a + c and subtract terms, so they are not sums of positive parts
      // like the others. Over the whole element they come to 4L^3 and 11L^3, which gives r[4] =
      // -3wL/8 for a uniform w with p = 0.
      const BD H1 = 20 * a * e * d + 4 * e * c2 + 5 * d * c2 + 40 * a2 * e + 10 * a2 * d - 20 * (a2 * a) + 16 * a * c2;
      const BD H2 = 40 * a * e * d + 50 * a2 * e - 10 * a2 * d - 30 * (a2 * a) + c2 * (11 * c + 40 * a + 15 * d);
      r[4] = -(c * ((5 * p * A1 + 3 * H1) * w1t + (5 * p * A2 + 3 * H2) * w2t)) / (30 * L3 * (p + 4));
      r[1] = -r[4] - W;
      r[2] = L * r[4] + Qa;
      break;
    }
    case Releases::Both:
      r[1] = -(Qe / L);
      r[4] = -(Qa / L);
      break;
  }
  return r;
}

}  // namespace engine::loads
