// Shift, evaluation and unit conversion of the analysis polynomials.
#include "engine/analysis/core/BoundedPolynomial.h"

#include <string>
#include <utility>

#include "numeric/ExactRatio.h"
#include "numeric/UnitKey.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"

namespace engine::analysis {

using numeric::BoundedDouble;
using numeric::BoundedVector;

namespace {

void CheckCoefficients(const BoundedVector& p, const char* operation) {
  if (p.IsAbsent()) throw services::NullReferenceError(std::string(operation) + ": the polynomial is absent");
  services::Guard::CountsEqual(services::Guard::Strict(), BoundedPolynomial::CoefficientCount, p.Count(),
                               "a polynomial holds six coefficients", operation);
}

BoundedVector Six(const BoundedDouble (&c)[6]) {
  auto items = numeric::ItemArray<BoundedDouble>::CreateForOverwrite(6);
  for (int32_t k = 0; k < 6; ++k) items[k] = c[k];
  return BoundedVector(std::move(items));
}

// v = c4 + c5 u; w = c3 + u v; r = c2 + u w; s = c1 + u r; c0 + u s.
BoundedDouble Horner(const BoundedDouble* c, BoundedDouble u) {
  const BoundedDouble v = c[4] + c[5] * u;
  const BoundedDouble w = c[3] + u * v;
  const BoundedDouble r = c[2] + u * w;
  const BoundedDouble s = c[1] + u * r;
  return c[0] + u * s;
}

}  // namespace

BoundedVector BoundedPolynomial::Create() { return BoundedVector(CoefficientCount); }

BoundedVector BoundedPolynomial::FromCoefficients(BoundedDouble c0, BoundedDouble c1, BoundedDouble c2,
                                                  BoundedDouble c3, BoundedDouble c4, BoundedDouble c5) {
  const BoundedDouble c[6] = {c0, c1, c2, c3, c4, c5};
  return Six(c);
}

BoundedVector BoundedPolynomial::ShiftTo(const BoundedVector& p, BoundedDouble a) {
  CheckCoefficients(p, "BoundedPolynomial.ShiftTo");
  const BoundedDouble* c = p.Data();
  const BoundedDouble c0 = c[0], c1 = c[1], c2 = c[2], c3 = c[3], c4 = c[4], c5 = c[5];

  // d0 = p(-a).
  const BoundedDouble o = c4 - c5 * a;
  const BoundedDouble t = o * a - c3;
  const BoundedDouble u = c2 + t * a;
  const BoundedDouble v = u * a - c1;
  const BoundedDouble d0 = c0 + v * a;
  // d1 = c1 - 2 c2 a + 3 c3 a^2 - 4 c4 a^3 + 5 c5 a^4.
  const BoundedDouble g = -2 * c2;
  const BoundedDouble h = -4 * c4;
  const BoundedDouble i = 5 * c5;
  const BoundedDouble j = h + i * a;
  const BoundedDouble k = 3 * c3 + j * a;
  const BoundedDouble l = g + k * a;
  const BoundedDouble d1 = c1 + l * a;
  // d2 = c2 - 3 c3 a + 6 c4 a^2 - 10 c5 a^3.
  const BoundedDouble s = -3 * c3;
  const BoundedDouble w = 10 * c5;
  const BoundedDouble y = 6 * c4 - w * a;
  const BoundedDouble z = s + y * a;
  const BoundedDouble d2 = c2 + z * a;
  // d3 = c3 - 4 c4 a + 10 c5 a^2.
  const BoundedDouble h2 = h + w * a;
  const BoundedDouble d3 = c3 + h2 * a;
  // d4 = c4 - 5 c5 a.
  const BoundedDouble d4 = c4 + (-5 * c5) * a;

  const BoundedDouble d[6] = {d0, d1, d2, d3, d4, c5};
  return Six(d);
}

BoundedVector BoundedPolynomial::ShiftBack(const BoundedVector& p, BoundedDouble a) { return ShiftTo(p, -a); }

BoundedVector BoundedPolynomial::EvaluateAt(const BoundedVector& p, const BoundedVector& positions) {
  const auto at = positions.View();
  if (p.IsAbsent()) return BoundedVector(at.Count());
  CheckCoefficients(p, "BoundedPolynomial.EvaluateAt");
  const BoundedDouble* c = p.Data();
  auto items = numeric::ItemArray<BoundedDouble>::CreateForOverwrite(at.Count());
  for (int32_t n = 0; n < at.Count(); ++n) items[n] = Horner(c, at[n]);
  return BoundedVector(std::move(items));
}

BoundedDouble BoundedPolynomial::Evaluate(const BoundedVector& p, BoundedDouble x) {
  if (p.IsAbsent()) return BoundedDouble();
  CheckCoefficients(p, "BoundedPolynomial.Evaluate");
  return Horner(p.Data(), x);
}

BoundedVector BoundedPolynomial::ConvertUnits(const BoundedVector& p, const numeric::UnitKey& valueUnit,
                                              const numeric::UnitKey& positionUnit) {
  CheckCoefficients(p, "BoundedPolynomial.ConvertUnits");
  const numeric::ExactRatio r1 = numeric::UnitKey::ConversionRatio(valueUnit.BaseUnit(), valueUnit);
  const numeric::ExactRatio r2 = numeric::UnitKey::ConversionRatio(positionUnit.BaseUnit(), positionUnit);
  const double A = r1.Numerator();
  const double B = r1.Denominator();
  const double C = r2.Numerator();
  const double D = r2.Denominator();

  // f_i = (A D^i) / (B C^i), the powers by repeated multiplication.
  BoundedDouble factors[6];
  double powerC = 1;
  double powerD = 1;
  for (int32_t k = 0; k < CoefficientCount; ++k) {
    factors[k] = BoundedDouble::FromDouble(A * powerD) / BoundedDouble::FromDouble(B * powerC);
    powerC *= C;
    powerD *= D;
  }
  return p * Six(factors);
}

}  // namespace engine::analysis
