// Flexure case selection.
#include "engine/checks/strengths/FlexureCase.h"

#include <cmath>

#include "engine/checks/strengths/SectionKinds.h"
#include "engine/checks/strengths/detail/Required.h"
#include "engine/records/SectionProperties.h"

namespace engine::checks {

namespace {

using records::SectionSymmetry;

// The compactness classes of one section's flange and web, paired so that both case selectors
// judge the same two ratios.
struct FlangeAndWeb {
  ElementClass Flange;
  ElementClass Web;
};

// Classes come from b/tf and h/tw against limits scaled by √(E/Fy). With E = 200 GPa and Fy = 345
// MPa the root is about 24.08, so the flange limits are 9.15 and 24.08 and the web limits 90.5 and
// 137.2; b/tf = 12 with h/tw = 50 gives a noncompact flange and a compact web. The caller must
// have checked that Fy is present.
FlangeAndWeb ClassesOf(const records::SectionProperties& s, double fy) {
  const double r = std::sqrt(s.ElasticModulus / fy);
  const double b = detail::Required(s.FlangeWidth, "FlangeWidth (b)");
  const double tf = detail::Required(s.FlangeThickness, "FlangeThickness (tf)");
  const double h = detail::Required(s.WebHeight, "WebHeight (h)");
  const double tw = detail::Required(s.WebThickness, "WebThickness (tw)");
  return {ElementSlenderness(b / tf, 0.38 * r, 1.0 * r).Class(), ElementSlenderness(h / tw, 3.76 * r, 5.70 * r).Class()};
}

std::optional<FlexureCase> IShapeCase(const records::SectionProperties& s) {
  if (!s.YieldStrength) return std::nullopt;
  // The classes are taken before the axis is looked at, so a minor-axis section lacking a plate
  // dimension fails here too, although F6 does not depend on them.
  const FlangeAndWeb c = ClassesOf(s, *s.YieldStrength);
  if (!s.IsMajorAxisBending) return FlexureCase::F6;
  switch (s.Symmetry) {
    case SectionSymmetry::Double:
      // The web decides first: a slender or noncompact web leads to F5 or F4 whatever the flange
      // is, and the flange is consulted only once the web is compact.
      if (c.Web == ElementClass::Slender) return FlexureCase::F5;
      if (c.Web == ElementClass::Noncompact) return FlexureCase::F4;
      return c.Flange == ElementClass::Compact ? FlexureCase::F2 : FlexureCase::F3;
    case SectionSymmetry::Single:
      // With one axis of symmetry even a compact web goes to F4, because F2 and F3 are kept for
      // doubly symmetric shapes.
      return c.Web == ElementClass::Slender ? FlexureCase::F5 : FlexureCase::F4;
    default:
      return std::nullopt;
  }
}

std::optional<FlexureCase> ChannelCase(const records::SectionProperties& s) {
  if (!s.YieldStrength) return std::nullopt;
  const FlangeAndWeb c = ClassesOf(s, *s.YieldStrength);
  if (!s.IsMajorAxisBending) return FlexureCase::F6;
  // A major-axis channel has F2 as its only case, so one noncompact or slender element leaves it
  // without a case rather than moving it to F3.
  if (c.Flange == ElementClass::Compact && c.Web == ElementClass::Compact && s.Symmetry == SectionSymmetry::Single) {
    return FlexureCase::F2;
  }
  return std::nullopt;
}

}  // namespace

std::string_view ToText(FlexureCase flexureCase) {
  switch (flexureCase) {
    case FlexureCase::F2: return "F2";
    case FlexureCase::F3: return "F3";
    case FlexureCase::F4: return "F4";
    case FlexureCase::F5: return "F5";
    case FlexureCase::F6: return "F6";
    case FlexureCase::F7: return "F7";
    case FlexureCase::F8: return "F8";
    case FlexureCase::F9: return "F9";
    case FlexureCase::F10: return "F10";
    case FlexureCase::F11: return "F11";
    case FlexureCase::F12: return "F12";
  }
  return "F12";
}

std::optional<FlexureCase> SelectFlexureCase(const records::SectionProperties& section) {
  switch (ShapeKindOf(section)) {
    case ShapeKind::IShape: return IShapeCase(section);
    case ShapeKind::Channel: return ChannelCase(section);
    case ShapeKind::RectangularHss: return FlexureCase::F7;
    case ShapeKind::RoundHss: return FlexureCase::F8;
    // Among the kinds handled directly in this switch, the tee is the only one whose case depends
    // on the bending axis.
    case ShapeKind::Tee: return section.IsMajorAxisBending ? FlexureCase::F9 : FlexureCase::F12;
    case ShapeKind::SingleAngle: return FlexureCase::F10;
    case ShapeKind::RoundBar:
    case ShapeKind::RectangularBar: return FlexureCase::F11;
    case ShapeKind::LippedChannel: return FlexureCase::F12;
    case ShapeKind::DoubleAngle:
    case ShapeKind::GeneralShape: return std::nullopt;
  }
  return std::nullopt;
}

bool HasLengthEffect(const records::SectionProperties& section) {
  const auto flexureCase = SelectFlexureCase(section);
  // Without a case nothing shows that the length is irrelevant, so it is reported as mattering.
  if (!flexureCase) return true;
  switch (*flexureCase) {
    case FlexureCase::F2:
    case FlexureCase::F3:
    case FlexureCase::F4:
    case FlexureCase::F5:
    case FlexureCase::F7:
    case FlexureCase::F9: return true;
    // F11 covers both bar kinds, so the case alone cannot settle this and the shape kind is asked
    // for again.
    case FlexureCase::F11: return ShapeKindOf(section) != ShapeKind::RoundBar && !section.IsSquare;
    case FlexureCase::F6:
    case FlexureCase::F8:
    case FlexureCase::F10:
    case FlexureCase::F12: return false;
  }
  return false;
}

}  // namespace engine::checks
