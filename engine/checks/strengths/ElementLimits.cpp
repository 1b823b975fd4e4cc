// Width-to-thickness limits of Table B4.1b.
#include "engine/checks/strengths/ElementLimits.h"

#include <algorithm>
#include <cmath>

#include "engine/checks/strengths/detail/Required.h"

namespace engine::checks {

namespace {

// Computes a plate element's width-to-thickness ratio with its compact and noncompact limits, each
// a multiple of √(E/Fy). Optional dimensions go through Get, which throws when one is absent,
// while E and Fy are plain numbers used as given. Only the built-up flange needs the two helpers
// Kc and FlangeStress for its upper limit.
double Get(const std::optional<double>& v, std::string_view name) {
  if (!v) throw MissingValueError("the element input's " + std::string(name));
  return *v;
}

double R(const ElementInput& in) { return std::sqrt(in.E / in.Fy); }

ElementSlenderness WidthOverThickness(const ElementInput& in, double p, double r) {
  return {Get(in.B, "B") / Get(in.T, "T"), p * R(in), r * R(in)};
}

}  // namespace

ElementSlenderness ElementLimits::BuiltUpFlange(const ElementInput& in) {
  const double ratio = Get(in.B, "B") / Get(in.T, "T");
  const double kc = Kc(Get(in.H, "H"), Get(in.Tw, "Tw"));
  return {ratio, 0.38 * R(in), 0.95 * std::sqrt(kc * in.E / FlangeStress(in))};
}

ElementSlenderness ElementLimits::AngleLeg(const ElementInput& in) { return WidthOverThickness(in, 0.54, 0.91); }

ElementSlenderness ElementLimits::TeeStem(const ElementInput& in) {
  return {Get(in.Depth, "Depth") / Get(in.T, "T"), 0.84 * R(in), 1.52 * R(in)};
}

ElementSlenderness ElementLimits::HssFlange(const ElementInput& in) { return WidthOverThickness(in, 1.12, 1.40); }

ElementSlenderness ElementLimits::BoxFlange(const ElementInput& in) { return WidthOverThickness(in, 1.12, 1.49); }

// For example h/tw = 100 gives 0.40, while 25 gives 0.80 and is cut to 0.76.
double ElementLimits::Kc(double h, double tw) { return std::clamp(4.0 / std::sqrt(h / tw), 0.35, 0.76); }

double ElementLimits::FlangeStress(const ElementInput& in) {
  const double ratio = Get(in.Sxt, "Sxt") / Get(in.Sxc, "Sxc");
  if (ratio >= 0.7) return 0.7 * in.Fy;
  const double reduced = in.Fy * ratio;
  // A NaN ratio fails the >= test above and leaves here unchanged, before any comparison with the
  // 0.5 Fy floor.
  if (std::isnan(reduced)) return reduced;
  return std::max(reduced, 0.5 * in.Fy);
}

}  // namespace engine::checks
