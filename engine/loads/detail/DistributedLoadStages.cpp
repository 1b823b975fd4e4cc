// The stages of the distributed-load deflection kernel: prelude, end conditions and pieces.
//
// Every +, -, x, / and negation below is one BoundedDouble operation, evaluated with C++'s
// precedence and left-to-right grouping exactly as written; that grouping and the operand order
// fix the last bits of each value and of its bound, so mathematically equal rearrangements are
// not allowed here. Integer constants convert exactly (error 0); constants written with a
// decimal point enter through F(), that is FromDouble, and carry one unit of relative bound.
// Some terms are deliberately redundant (e.g. -30 b L2 + 30 L2 b): they cancel in value but
// widen the bound, and the bound is part of the result. Nothing is snapped to zero except the
// transverse factor and the loaded-length test of the middle piece.
#include "engine/loads/detail/DistributedLoadStages.h"

#include "engine/records/FrameElement.h"
#include "engine/records/LoadRecords.h"

namespace engine::loads::detail {

using BD = numeric::BoundedDouble;

namespace {

BD F(double v) { return BD::FromDouble(v); }

}  // namespace

KernelTerms FormTerms(BD a, BD b, BD L, BD w1, BD w2, BD EI, BD fs, BD phi) {
  KernelTerms t;
  t.a = a;
  t.b = b;
  t.a2 = a * a;
  t.a3 = t.a2 * a;
  t.a4 = t.a3 * a;
  t.a5 = t.a4 * a;
  t.b2 = b * b;
  t.b3 = t.b2 * b;
  t.w1 = w1;
  t.w2 = w2;
  t.EI = EI;
  t.L = L;
  t.L2 = L * L;
  // (b - a)^4 as the expanded cube times (b - a), never as a power of b - a.
  const BD tt = (3 * t.b2) * a;
  BD cube = (t.b3 - tt) - t.a3;
  const BD u = (3 * b) * t.a2;
  cube = cube + u;
  const BD d = b - a;
  t.ba4 = cube * d;
  t.fs = fs;
  t.phi = phi;
  t.MA = 0;
  t.MB = 0;
  return t;
}

KernelTerms Prelude(const records::FrameElement& element, const records::DistributedLoad& load, BD L) {
  // Transverse factor: the sine of the angle (an absent angle acts straight across, exactly 1),
  // snapped to 0 within its bound, then rebuilt from its plain value. The bound of the sine
  // decides the snap only.
  const BD y = records::LoadDirection::SineFactor(load.Angle);
  const double s = y.IsZero() ? 0.0 : y.Value();
  const BD S = F(s);
  const BD w1 = load.StartValue * S;
  const BD w2 = load.EndValue * S;

  const BD& E = element.Modulus;
  const BD& I = element.Inertia;
  const BD EI = E * I;

  // Shear flexibility (1/G)/As when both are present, else the exact zero.
  BD fs = 0;
  if (element.ShearModulus && element.ShearArea) {
    const BD g = 1 / *element.ShearModulus;
    fs = g / *element.ShearArea;
  }
  // (12 E) I is formed afresh rather than from EI: 12 EI could differ in the last bit.
  const BD phi = ((((12 * E) * I) / L) / L) * fs;

  return FormTerms(load.StartPosition, load.EndPosition, L, w1, w2, EI, fs, phi);
}

BD StartMomentClampedHinged(const KernelTerms& t) {
  const BD &a = t.a, &b = t.b, &a2 = t.a2, &a3 = t.a3, &b2 = t.b2, &L = t.L, &L2 = t.L2;
  const BD &w1 = t.w1, &w2 = t.w2, &phi = t.phi;

  const BD d = b - a;
  const BD e = L - b;
  const BD d2 = (b2 + a2) - (2 * b) * a;
  const BD e2 = (L2 + b2) - (2 * L) * b;
  const BD Q = (30 * L2) * (4 + phi);

  const BD K1 = (d / 2) * a + d2 / 6;
  const BD P1 = a2 * ((3 * a + 6 * e) + 7 * d) + e2 * (3 * a + d) + d2 * ((5 * a + 2 * e) + d) + ((8 * a) * e) * d;
  const BD B1 = (10 * a2) * e + (40 * a2) * b - 20 * a3 + (16 * d2) * a + (5 * d2) * e + (4 * d2) * b +
                ((20 * a) * b) * e;
  const BD T1 = (K1 - (((5 * phi) * d) * P1) / Q) - ((3 * d) * B1) / Q;

  const BD K2 = (d / 2) * a + d2 / 3;
  const BD P2 = (a2 * ((3 * a + 6 * e) + 8 * d)) * d + (e2 * (3 * a + 2 * d)) * d +
                (d2 * ((7 * a + 4 * e) + 2 * d)) * d + ((10 * a) * e) * d2;
  const BD B2 = (-10 * a2) * L + (60 * a2) * b - 30 * a3 + d2 * ((29 * a + 15 * L) - 4 * b) + ((40 * a) * e) * b;
  const BD T2 = (K2 - ((5 * phi) * P2) / Q) - ((3 * d) * B2) / Q;

  return w1 * T1 + w2 * T2;
}

std::pair<BD, BD> MomentsClampedClamped(const KernelTerms& t) {
  const BD &a = t.a, &b = t.b, &a2 = t.a2, &a3 = t.a3, &b2 = t.b2, &b3 = t.b3, &L = t.L, &L2 = t.L2;
  const BD &ba4 = t.ba4, &w1 = t.w1, &w2 = t.w2, &phi = t.phi;

  const BD d = b - a;
  const BD e = L - b;
  const BD d2 = b2 + a2 - 2 * b * a;
  const BD e2 = L2 + b2 - 2 * L * b;
  const BD d3 = b3 - 3 * b2 * a - a3 + 3 * b * a2;
  const BD D = 120 * L2 * (1 + phi);

  const BD P1 = -90 * d * a2 * e - 120 * a2 * d2 - 30 * d * e2 * a - 10 * e2 * d2 - 75 * d3 * a - 25 * d3 * e -
                15 * ba4 - 100 * d2 * a * e - 60 * d * a3;
  const BD R1 = -120 * d * a2 * e - 140 * a2 * d2 - 70 * d3 * a - 20 * d3 * e - 14 * ba4 - 80 * a * e * d2 -
                60 * d * a3;
  const BD S1 = d / 2 * a + d2 / 6 + phi * P1 / D + R1 / D;
  // P2 and R2 multiply by a2 and then by a where P1 and R1 use a3; -40 d3 d and +5 ba4 stay apart.
  const BD P2 = -90 * d * a2 * e - 60 * d * a2 * a - 30 * d * e2 * a - 140 * d2 * a * e - 150 * d2 * a2 -
                20 * d2 * e2 - 125 * d3 * a - 55 * d3 * e - 40 * d3 * d + 5 * ba4;
  const BD R2 = -120 * d * a2 * e - 60 * d * a2 * a - 160 * a2 * d2 - 160 * a * e * d2 - 130 * d3 * a -
                60 * d3 * e - 36 * ba4;
  const BD S2 = d / 2 * a + d2 / 3 + phi * P2 / D + R2 / D;
  const BD MA = w1 * S1 + w2 * S2;

  const BD G1 = a2 * (6 * e + 4 * d) + 2 * e2 * (3 * a + d) + d2 * (5 * a + 3 * e + d) + 12 * a * e * d;
  const BD H1 = 10 * a2 * (3 * e + 2 * d) + d2 * (10 * a + 5 * e + 2 * d) + 20 * a * e * d;
  const BD Q1 = 5 * phi * G1 + 2 * H1;
  const BD G2 = 2 * a2 * (3 * e + d) + e2 * (6 * a + 4 * d) + d2 * (3 * a + 5 * e + d) + 12 * a * e * d;
  const BD Q2 = 5 * phi * G2 + 60 * a2 * e + 20 * a2 * d + 20 * d2 * a + 30 * d2 * e + 6 * d2 * d + 80 * a * e * d;
  const BD MB = (-w1) * d * Q1 / D - w2 * d * Q2 / D;

  return {MA, MB};
}

BD EndMomentHingedClamped(const KernelTerms& t) {
  const BD &a = t.a, &b = t.b, &a2 = t.a2, &a3 = t.a3, &b2 = t.b2, &b3 = t.b3, &L = t.L, &L2 = t.L2;
  const BD &w1 = t.w1, &w2 = t.w2, &phi = t.phi;

  const BD d = b - a;
  const BD e = L - b;
  const BD d2 = b2 + a2 - 2 * b * a;
  const BD e2 = L2 + b2 - 2 * L * b;
  const BD d3 = b3 - 3 * b2 * a - a3 + 3 * b * a2;
  const BD N6 = 6 * L2 * (4 + phi);
  const BD N10 = 10 * L2 * (4 + phi);
  const BD N30 = 30 * L2 * (4 + phi);

  const BD S1 = 3 * e2 * e + 6 * e2 * a + 8 * e2 * d + 3 * a2 * e + 2 * a2 * d + 7 * d2 * e + 4 * d2 * a + 2 * d3 +
                10 * e * a * d;
  const BD S2 = 20 * e2 * e + 30 * e2 * a + 50 * e2 * d + 40 * d2 * e + 15 * d2 * a + 11 * d2 * d + 40 * e * a * d;
  const BD B1 = d * phi * S1 / N6 + d * S2 / N10 - d * e / 2 - d2 / 3;

  const BD S3 = e2 * (3 * e + 6 * a + 7 * d) + a2 * (3 * e + d) + d2 * (5 * e + 2 * a + d) + 8 * e * a * d;
  const BD S4 = 10 * e2 * (2 * e + 3 * a + 4 * d) + d2 * (20 * e + 5 * a + 4 * d) + 20 * e * a * d;
  const BD B2 = d * 5 * phi * S3 / N30 + d * 3 * S4 / N30 - d * e / 2 - d2 / 6;

  return w1 * B1 + w2 * B2;
}

Coefficients6 PieceBeforeLoad(const KernelTerms& t) {
  const BD &a = t.a, &b = t.b, &a2 = t.a2, &a3 = t.a3, &b2 = t.b2, &b3 = t.b3, &L = t.L, &L2 = t.L2;
  const BD &w1 = t.w1, &w2 = t.w2, &EI = t.EI, &fs = t.fs, &MA = t.MA, &MB = t.MB;

  const BD d = b - a;
  const BD e = L - b;
  const BD d2 = (b2 + a2) - (2 * b) * a;
  const BD d3 = ((b3 - (3 * b2) * a) - a3) + (3 * b) * a2;
  const BD e2 = (L2 + b2) - (2 * L) * b;

  const BD m = (((MB - 2 * MA) * L) / 6) / EI;
  const BD P1 = (((((((30 * a2) * e + (20 * a2) * d) + (60 * a) * e2) + ((100 * a) * e) * d) + (40 * a) * d2) +
                  (20 * e2) * d) +
                 (25 * e) * d2) +
                8 * d3;
  const BD P2 = (((((((30 * a2) * e + (10 * a2) * d) + (60 * a) * e2) + ((80 * a) * e) * d) + (20 * a) * d2) +
                  (40 * e2) * d) +
                 (35 * e) * d2) +
                7 * d3;
  const BD H1 = ((3 * a) + d) - 3 * L;
  const BD H2 = (a + 2 * b) - 3 * L;
  const BD T1 = ((((d * P1) / 360) / EI) / L) - (((d * H1) / 6) / L) * fs;
  const BD T2 = ((((d * P2) / 360) / EI) / L) - (((d * H2) / 6) / L) * fs;

  const BD k = (((-(MB + MA)) / 6) / EI) / L;
  const BD k1 = (((w1 * (((-3) * d) * e - 2 * d2)) / 36) / EI) / L;
  const BD k2 = (((w2 * (((-3) * d) * e - d2)) / 36) / EI) / L;

  const BD c0 = 0;
  const BD c1 = (m + w1 * T1) + w2 * T2;
  const BD c2 = ((MA * 6) / 12) / EI;
  const BD c3 = (k + k1) + k2;
  return {c0, c1, c2, c3, BD(0), BD(0)};
}

std::optional<Coefficients6> PieceUnderLoad(const KernelTerms& t) {
  const BD &a = t.a, &b = t.b, &a2 = t.a2, &a3 = t.a3, &a4 = t.a4, &a5 = t.a5, &b2 = t.b2, &b3 = t.b3;
  const BD &L = t.L, &L2 = t.L2, &w1 = t.w1, &w2 = t.w2, &EI = t.EI, &fs = t.fs, &MA = t.MA, &MB = t.MB;

  const BD d = b - a;
  if (d.IsZero()) return std::nullopt;  // a NaN length is not zero and goes on

  const BD c0 = w1 * ((3 * a5 / d + 15 * a4) / F(360.0) / EI - (a3 / d + 3 * a2) / 6 * fs) +
                w2 * (-3 * a5 / d / F(360.0) / EI + a3 / d / 6 * fs);

  const BD B1 = (9 * a2 * b + 6 * a * b2 + 12 * a3 + 3 * b3) * d / F(360.0) / EI / L;
  // -30 b L2 and +30 L2 b cancel in value; both are evaluated and widen the bound.
  const BD B2 = (-15 * a4 / d - 15 * a * b2 - 15 * a3 - 40 * a2 * L - 30 * b * L2 + 30 * L2 * b + 20 * a * b * L -
                 15 * b3 - 15 * b * a2 + 20 * b2 * L) /
                F(360.0) / EI;
  const BD H1 = (3 * a + 3 * b + 3 * a2 / d + 2 * a2 / L - a * b / L - b2 / L) / 6;
  const BD B3 = (9 * a * b2 + 3 * a3 + 12 * b3 + 6 * b * a2) * d / F(360.0) / EI / L;
  const BD B4 = 15 * a4 / d / F(360.0) / EI;
  const BD B5 = (-15 * a2 - 30 * a * b + 20 * a * L + 40 * b * L - 45 * b2) * d / F(360.0) / EI;
  const BD H2 = a2 * (F(0.16666666666666666) / L - 1 / d / 2) - b2 / F(3.0) / L + a * b / F(6.0) / L + b / 2 - a / 2;
  const BD c1 = (MB - 2 * MA) * L / 6 / EI + w1 * (B1 + B2 + H1 * fs) + w2 * (B3 + B4 + B5 + H2 * fs);

  // The moment term is MA x 6 / 12, not MA / 2.
  const BD c2 = MA * 6 / 12 / EI + w1 * ((3 * a3 / d + 9 * a2) / F(36.0) / EI - (a / d + 1) / F(2.0) * fs) +
                w2 * ((-a3) / d / F(12.0) / EI + a / d / F(2.0) * fs);

  const BD c3 =
      (-(MB + MA)) / L / 6 / EI +
      w1 * ((-(3 * a + 3 * b - b2 / L + 2 * a2 / L - b * a / L + 3 * a2 / d)) / F(36.0) / EI +
            F(0.16666666666666666) / d * fs) +
      w2 * ((3 * a - 3 * b + 2 * b2 / L - a2 / L - a * b / L + 3 * a2 / d) / F(36.0) / EI -
            F(0.16666666666666666) / d * fs);

  const BD c4 = w1 * (a / d + 1) / F(24.0) / EI + w2 * ((-a) / d) / F(24.0) / EI;
  const BD c5 = (w2 - w1) / F(120.0) / d / EI;
  return Coefficients6{c0, c1, c2, c3, c4, c5};
}

Coefficients6 PieceAfterLoad(const KernelTerms& t) {
  const BD &a = t.a, &b = t.b, &a2 = t.a2, &a3 = t.a3, &b2 = t.b2, &b3 = t.b3, &L = t.L, &ba4 = t.ba4;
  const BD &w1 = t.w1, &w2 = t.w2, &EI = t.EI, &fs = t.fs, &MA = t.MA, &MB = t.MB;

  const BD d = b - a;
  const BD e = L - b;
  const BD d2 = b2 + a2 - 2 * b * a;
  const BD d3 = b3 - 3 * b2 * a - a3 + 3 * b * a2;

  const BD U1 = (-30 * d * a3 - 30 * d2 * a2 - 15 * a * d3 - 3 * ba4) / 360 / EI + (d * 3 * a + d2) / 6 * fs;
  const BD U2 = (-30 * d * a3 - 60 * d2 * a2 - 45 * a * d3 - 12 * ba4) / 360 / EI + (d * 3 * a + d2 * 2) / 6 * fs;
  const BD c0 = w1 * U1 + w2 * U2;

  // Only the load terms of c1 divide by the decimal 360.0 and 6.0; elsewhere they are exact.
  const BD m = (MB - 2 * MA) * L / 6 / EI;
  const BD V1 = (d * 30 * a3 + 30 * a2 * d2 + 15 * a * d3 + 3 * ba4) / F(360.0) / EI / L +
                (90 * a + 30 * e + 50 * d - 30 * L) * L * d / F(360.0) / EI + ((-d) * 3 * a - d2) / F(6.0) / L * fs;
  const BD V2 = (d * 30 * a3 + 60 * a2 * d2 + 45 * a * d3 + 12 * ba4) / F(360.0) / EI / L +
                (90 * a + 30 * e + 70 * d - 30 * L) * L * d / F(360.0) / EI +
                ((-d) * 3 * a - d2 * 2) / F(6.0) / L * fs;
  const BD c1 = m + w1 * V1 + w2 * V2;

  const BD c2 = MA / 2 / EI + w1 * (-9 * a - 3 * d) * d / 36 / EI + w2 * (-9 * a - 6 * d) * d / 36 / EI;
  const BD c3 = (-(MB + MA)) / 6 / EI / L + w1 * ((-3) * e / L - 2 * d / L + 3) * d / 36 / EI +
                w2 * ((-3) * e / L - d / L + 3) * d / 36 / EI;
  return {c0, c1, c2, c3, BD(0), BD(0)};
}

}  // namespace engine::loads::detail
