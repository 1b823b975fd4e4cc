// Shear strength of AISC 360 Chapter G.
#include "engine/checks/strengths/ShearStrength.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/checks/strengths/SectionKinds.h"
#include "engine/checks/strengths/detail/LimitStates.h"
#include "engine/checks/strengths/detail/Required.h"
#include "engine/records/SectionProperties.h"

namespace engine::checks {

namespace {

using detail::Empty;
using detail::Required;
using detail::ValueOf;
using records::SectionProperties;
using records::ShearResult;

// Turns a section's kind and bending axis into one shear case, then computes the nominal strength
// of that case from the web, wall or flange dimensions. Compute drives the path: ShearCaseOf picks
// the case, a helper applies its formula, and the slender-plate reductions come from
// WebBucklingCoefficient (kv) and Cv2. An absent yield strength gives a result without a value,
// whereas an absent dimension that a formula reads throws MissingValueError. RoundHssShear and
// MinorAxisShear dereference Fy unchecked, so they may run only after Compute has tested it. No
// state is kept between calls.
std::pair<double, double> Flange(const std::optional<std::pair<double, double>>& flange, const char* name) {
  if (!flange) throw MissingValueError("the section's " + std::string(name));
  return *flange;
}

// The slenderness h/tw decides the reduction while the area uses the full depth d. Without Fy it
// returns before reading any dimension, so such a section does not throw here.
std::optional<double> WebShear(const SectionProperties& s, std::optional<double> a) {
  if (!s.YieldStrength) return std::nullopt;
  const double fy = *s.YieldStrength;
  const double e = s.ElasticModulus;
  const double h = Required(s.WebHeight, "WebHeight (h)");
  const double tw = Required(s.WebThickness, "WebThickness (tw)");
  const double d = Required(s.Depth, "Depth (d)");
  const double ratio = h / tw;
  const double kv = ShearStrength::WebBucklingCoefficient(a, h);
  const double limit = 1.10 * std::sqrt(kv * e / fy);
  double cv1 = 1.0;
  if (!(ShapeKindOf(s) == ShapeKind::IShape && ratio <= 2.24 * std::sqrt(e / fy)) && ratio > limit) {
    // Cv1 falls in proportion to slenderness beyond the limit. With E/Fy = 580 and no stiffeners,
    // kv = 5.34 and the limit is 61.2, so h/tw = 80 gives 61.2 / 80 = 0.765.
    cv1 = limit / ratio;
  }
  return 0.6 * fy * d * tw * cv1;
}

// Tension field action needs stiffeners no farther apart than 3h. Without them there is no value,
// and WebShear alone governs.
std::optional<double> TensionField(const SectionProperties& s, std::optional<double> a) {
  if (!s.YieldStrength || !a) return std::nullopt;
  const double fy = *s.YieldStrength;
  const double e = s.ElasticModulus;
  const double h = Required(s.WebHeight, "WebHeight (h)");
  const double aOverH = *a / h;
  if (aOverH > 3) return std::nullopt;
  const double tw = Required(s.WebThickness, "WebThickness (tw)");
  const double aw = Required(s.Depth, "Depth (d)") * tw;
  const double ratio = h / tw;
  const double kv = ShearStrength::WebBucklingCoefficient(a, h);
  // A stocky web reaches full yielding, so this returns before the flange dimensions are read, and
  // a section lacking them still gets a value.
  if (ratio <= 1.10 * std::sqrt(kv * e / fy)) return 0.6 * fy * aw;
  const double cv2 = ShearStrength::Cv2(kv, e, fy, ratio);
  const auto [bfc, tfc] = Flange(s.FirstFlange, "FirstFlange (compression flange)");
  const auto [bft, tft] = Flange(s.SecondFlange, "SecondFlange (tension flange)");
  const double diagonal = std::sqrt(1 + aOverH * aOverH);
  // Flanges that are narrow or small against the web anchor the diagonal tension less well and get
  // the larger divisor below. For a/h = 1 and Cv2 = 0.4 the factor is 0.4 + 0.6 / 1.626 = 0.769
  // here, but 0.4 + 0.6 / 2.776 = 0.616 there.
  if (h / bfc <= 6 && h / bft <= 6 && 2 * aw / (bfc * tfc + bft * tft) <= 2.5) {
    return 0.6 * fy * aw * (cv2 + (1 - cv2) / (1.15 * diagonal));
  }
  return 0.6 * fy * aw * (cv2 + (1 - cv2) / (1.15 * (aOverH + diagonal)));
}

// The two values are alternative strengths of the same web, so the larger counts, unlike limit
// states, where the smallest would govern.
std::optional<double> Governing(std::optional<double> a, std::optional<double> b) {
  if (a && b) return std::max(*a, *b);
  return a ? a : b;
}

std::optional<double> RoundHssShear(const SectionProperties& s, std::optional<double> lv) {
  const double fy = *s.YieldStrength;
  const double e = s.ElasticModulus;
  const double d = Required(s.OutsideDiameter, "OutsideDiameter (D)");
  const double dOverT = d / Required(s.WallThickness, "WallThickness (t)");
  // Without lv this stress stands alone; with lv the larger of the two buckling stresses is used.
  // The clamp then stops it at shear yielding: D/t = 50 with E = 200 GPa gives 441 MPa, which Fy =
  // 350 MPa cuts to 210 MPa.
  double fcr = 0.78 * e / std::pow(dOverT, 1.5);
  if (lv) fcr = std::max(fcr, 1.60 * e / (std::sqrt(*lv / d) * std::pow(dOverT, 1.25)));
  fcr = std::clamp(fcr, 0.0, 0.6 * fy);
  return fcr * s.Area / 2;
}

std::optional<double> MinorAxisShear(const SectionProperties& s) {
  const double fy = *s.YieldStrength;
  const double bf = Required(s.MinFlangeWidth, "MinFlangeWidth (bf)");
  const double tf = Required(s.FlangeThickness, "FlangeThickness (tf)");
  double ratio = 0;
  double thicknesses = 0;
  switch (ShapeKindOf(s)) {
    case ShapeKind::IShape:
      // A flange held at mid-width has two outstanding halves, so a 200 by 10 mm flange has ratio
      // 10 here, but 20 in a channel, whose web holds it at one edge.
      ratio = bf / (2 * tf);
      thicknesses = Flange(s.FirstFlange, "FirstFlange").second + Flange(s.SecondFlange, "SecondFlange").second;
      break;
    case ShapeKind::Tee:
      ratio = bf / (2 * tf);
      thicknesses = tf;
      break;
    case ShapeKind::Channel:
    case ShapeKind::LippedChannel:
      ratio = bf / tf;
      thicknesses = Flange(s.FirstFlange, "FirstFlange").second + Flange(s.SecondFlange, "SecondFlange").second;
      break;
    default: return std::nullopt;
  }
  // The width enters once and the flange thicknesses as a sum, which gives the area of both
  // flanges, or of the single one of a tee.
  return 0.6 * fy * bf * ShearStrength::Cv2(1.2, s.ElasticModulus, fy, ratio) * thicknesses;
}

}  // namespace

std::string_view ToText(ShearCase shearCase) {
  switch (shearCase) {
    case ShearCase::G2: return "G2";
    case ShearCase::G3: return "G3";
    case ShearCase::G4: return "G4";
    case ShearCase::G5: return "G5";
    case ShearCase::G6: return "G6";
  }
  return "G6";
}

std::optional<ShearCase> ShearCaseOf(const SectionProperties& s) {
  switch (ShapeKindOf(s)) {
    case ShapeKind::IShape:
    case ShapeKind::Channel:
    case ShapeKind::LippedChannel: return s.IsMajorAxisBending ? ShearCase::G2 : ShearCase::G6;
    case ShapeKind::Tee: return s.IsMajorAxisBending ? ShearCase::G3 : ShearCase::G6;
    case ShapeKind::SingleAngle:
    case ShapeKind::DoubleAngle: return ShearCase::G3;
    case ShapeKind::RectangularHss:
    case ShapeKind::RectangularBar: return ShearCase::G4;
    case ShapeKind::RoundHss: return ShearCase::G5;
    case ShapeKind::RoundBar:
    case ShapeKind::GeneralShape: return std::nullopt;
  }
  return std::nullopt;
}

ShearResult ShearStrength::Compute(const SectionProperties& s, std::optional<double> lv, std::optional<double> a) {
  ShearResult result;
  const auto shearCase = ShearCaseOf(s);
  if (!shearCase) {
    result.Governing = Empty();
    return result;
  }
  // G2 comes before the test for Fy because its helpers make that test themselves; all three
  // results are then set even when Fy is absent.
  if (*shearCase == ShearCase::G2) {
    const auto web = WebShear(s, a);
    const auto field = TensionField(s, a);
    result.WithoutTensionFieldAction = ValueOf(web);
    result.WithTensionFieldAction = ValueOf(field);
    result.Governing = ValueOf(Governing(web, field));
    return result;
  }
  if (!s.YieldStrength) {
    result.Governing = Empty();
    return result;
  }
  const double fy = *s.YieldStrength;
  const double e = s.ElasticModulus;
  switch (*shearCase) {
    case ShearCase::G3: {
      const double h = Required(s.WebHeight, "WebHeight (h)");
      const double tw = Required(s.WebThickness, "WebThickness (tw)");
      result.Governing = ValueOf(0.6 * fy * h * tw * Cv2(1.2, e, fy, h / tw));
      break;
    }
    case ShearCase::G4: {
      const bool bar = ShapeKindOf(s) == ShapeKind::RectangularBar;
      const double web = bar ? Required(s.Depth, "Depth (d)") : Required(s.WebHeight, "WebHeight (h)");
      const double thickness =
          bar ? Required(s.FlangeWidth, "FlangeWidth (b)") : Required(s.WebThickness, "WebThickness (tw)");
      // A hollow section resists shear with two webs, a solid bar with its one rectangle: 180 by 6
      // mm counts as 2160 mm² for the former and 1080 mm² for the latter.
      const double aw = bar ? web * thickness : 2 * web * thickness;
      result.Governing = ValueOf(0.6 * fy * aw * Cv2(5, e, fy, web / thickness));
      break;
    }
    case ShearCase::G5: result.Governing = ValueOf(RoundHssShear(s, lv)); break;
    case ShearCase::G6: result.Governing = ValueOf(MinorAxisShear(s)); break;
    case ShearCase::G2: break;
  }
  return result;
}

ShearFactors ShearStrength::ResistanceFactors(const SectionProperties* s) {
  // The order of the tests matters: a null section stops at the first, and the web dimensions are
  // read only for an I-shape in major-axis bending with Fy, so other sections cannot throw here.
  if (s && ShapeKindOf(*s) == ShapeKind::IShape && s->IsMajorAxisBending && s->YieldStrength &&
      Required(s->WebHeight, "WebHeight (h)") / Required(s->WebThickness, "WebThickness (tw)") <=
          2.24 * std::sqrt(s->ElasticModulus / *s->YieldStrength)) {
    return {1.50, 1.00};
  }
  return {1.67, 0.90};
}

// Must name the same kinds and axis for which ShearCaseOf gives G2.
bool ShearStrength::HasWebShear(const SectionProperties& s) {
  if (!s.IsMajorAxisBending) return false;
  const ShapeKind kind = ShapeKindOf(s);
  return kind == ShapeKind::IShape || kind == ShapeKind::Channel || kind == ShapeKind::LippedChannel;
}

std::optional<double> ShearStrength::FullYieldStiffenerSpacing(const SectionProperties& s) {
  if (!HasWebShear(s) || !s.YieldStrength) return std::nullopt;
  const double h = Required(s.WebHeight, "WebHeight (h)");
  const double ratio = h / Required(s.WebThickness, "WebThickness (tw)");
  // Solves the yielding limit for the kv it needs; the next step inverts kv = 5 + 5/(a/h)². With
  // h/tw = 80 and E/Fy = 580, kv* = 9.12, x = 1.214 and the spacing is 1.10 h.
  const double kvStar = *s.YieldStrength * (ratio / 1.1) * (ratio / 1.1) / s.ElasticModulus;
  const double x = 5 / (kvStar - 5);
  // The sign is tested first because the root of a negative x is NaN, which would pass the
  // comparison with 3.
  if (x < 0 || std::sqrt(x) > 3) return std::nullopt;
  return h * std::sqrt(x);
}

double ShearStrength::WebBucklingCoefficient(std::optional<double> a, double h) {
  if (!a || *a / h > 3) return 5.34;
  const double aOverH = *a / h;
  return 5 + 5 / (aOverH * aOverH);
}

// Yielding, inelastic and elastic buckling follow one another as the ratio grows. For kv = 5 and
// E/Fy = 580 the limits are 59.2 and 73.8: a ratio of 65 gives 0.911, and 100 gives 0.438.
double ShearStrength::Cv2(double kv, double e, double fy, double ratio) {
  const double root = std::sqrt(kv * e / fy);
  if (ratio <= 1.10 * root) return 1.0;
  if (ratio <= 1.37 * root) return 1.10 * root / ratio;
  return 1.51 * kv * e / (ratio * ratio * fy);
}

}  // namespace engine::checks
