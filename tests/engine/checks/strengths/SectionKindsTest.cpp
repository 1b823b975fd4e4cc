// Shape kinds, element classes, flexure cases and the width-to-thickness limits.
//
// References: AISC 360-16, Table B4.1a and B4.1b (limits), Section F1 (cases); limit values at
// Fy = 50 ksi, E = 29,000 ksi as printed in the AISC Design Examples v16 (two decimals).
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "tests/engine/checks/strengths/Sections.h"
#include "tests/support/TestSupport.h"
#include "engine/checks/strengths/CompressionStrength.h"
#include "engine/checks/strengths/ElementLimits.h"
#include "engine/checks/strengths/FlexureCase.h"
#include "engine/checks/strengths/MissingValueError.h"
#include "engine/checks/strengths/SectionKinds.h"
#include "engine/checks/strengths/ShearStrength.h"
#include "engine/codes/sections/ShapeKinds.h"

namespace {

using engine::checks::CompressionClassification;
using engine::checks::ElementClass;
using engine::checks::ElementInput;
using engine::checks::ElementLimits;
using engine::checks::ElementSlenderness;
using engine::checks::FlexureCase;
using engine::checks::HasLengthEffect;
using engine::checks::SelectFlexureCase;
using engine::checks::ShapeKind;
using engine::checks::ShapeKindOf;
using engine::checks::ShearStrength;
using engine::codes::ShapeKinds;
using strengthtests::SectionProperties;
using strengthtests::SectionSymmetry;

// An I-shape (E 29,000, Fy 50) whose flange and web ratios are exactly the given values (tf = tw
// = 1).
SectionProperties IShapeWithRatios(double flange, double web) {
  // Both thicknesses are 1, so FlangeWidth and WebHeight are themselves the width-to-thickness
  // ratios. FlangeWidth is divided by FlangeThickness as it stands, not halved first: the cases
  // below pass 9.14 and 9.16 straight in around the 9.15 limit. Other properties stay those of the
  // W18x50, so the geometry is not a real section and suits ratio checks rather than strength
  // values.
  SectionProperties s = strengthtests::W18x50Us();
  s.FlangeThickness = 1;
  s.WebThickness = 1;
  s.FlangeWidth = flange;
  s.WebHeight = web;
  return s;
}

// The r of the comments below, √(E/Fy) ≈ 24.083. It has no unit, so a limit written as a multiple
// of it holds in any consistent unit system. E and Fy here must match those of IShapeWithRatios,
// or the cases placed exactly on a limit would miss it.
const double kR = std::sqrt(29000.0 / 50.0);

TEST(ShapeKinds, MapEveryFactoryKindByMeaningAndEverythingElseToGeneralShape) {
  struct Case {
    std::optional<std::string> name;
    ShapeKind expected;
  };
  // LippedAngle and LippedZ are factory kinds, yet they map to GeneralShape just as unknown names
  // do. The lower-case "ibeam" shows that matching is case-sensitive, and the last two rows show
  // that an empty name and an absent one take the same fallback instead of failing.
  const Case cases[] = {
      {std::string(ShapeKinds::IBeam), ShapeKind::IShape},
      {std::string(ShapeKinds::Channel), ShapeKind::Channel},
      {std::string(ShapeKinds::LippedChannel), ShapeKind::LippedChannel},
      {std::string(ShapeKinds::Angle), ShapeKind::SingleAngle},
      {std::string(ShapeKinds::LippedAngle), ShapeKind::GeneralShape},
      {std::string(ShapeKinds::Tee), ShapeKind::Tee},
      {std::string(ShapeKinds::RoundBar), ShapeKind::RoundBar},
      {std::string(ShapeKinds::CircularHollow), ShapeKind::RoundHss},
      {std::string(ShapeKinds::RectangularHollow), ShapeKind::RectangularHss},
      {std::string(ShapeKinds::Rectangle), ShapeKind::RectangularBar},
      {std::string(ShapeKinds::LippedZ), ShapeKind::GeneralShape},
      {std::string(engine::checks::kDoubleAngleKindName), ShapeKind::DoubleAngle},
      {std::string("ibeam"), ShapeKind::GeneralShape},
      {std::string(), ShapeKind::GeneralShape},
      {std::nullopt, ShapeKind::GeneralShape},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.value_or("(none)"));
    EXPECT_EQ(ShapeKindOf(c.name), c.expected);
  }
  // The factory's position 8 is the rectangular hollow section, 9 the rectangle.
  EXPECT_EQ(ShapeKindOf(std::string(ShapeKinds::kAll[8])), ShapeKind::RectangularHss);
  // The table above goes through the named constants and would not notice a reordering of kAll.
  // These two positions are neighbours with similar names, so a swap would turn a hollow section
  // into a solid bar.
  EXPECT_EQ(ShapeKindOf(std::string(ShapeKinds::kAll[9])), ShapeKind::RectangularBar);
}

// The arguments are ratio, λp and λr. An element is compact while ratio < λp and noncompact while
// λp ≤ ratio < λr; from λr upwards it is slender. With limits 1 and 2, a ratio of 1 is already
// noncompact and 2 already slender. These values are exact in binary, so rounding cannot blur the
// equality.
TEST(ElementSlenderness, ALimitItselfTakesTheClassAboveIt) {
  EXPECT_EQ(ElementSlenderness(0.99, 1, 2).Class(), ElementClass::Compact);
  EXPECT_EQ(ElementSlenderness(1, 1, 2).Class(), ElementClass::Noncompact);
  EXPECT_EQ(ElementSlenderness(1.99, 1, 2).Class(), ElementClass::Noncompact);
  EXPECT_EQ(ElementSlenderness(2, 1, 2).Class(), ElementClass::Slender);
}

// Table B4.1b cases 10 and 15 at Fy 50 ksi: 0.38 r = 9.15, 1.0 r = 24.08, 3.76 r = 90.55,
// 5.70 r = 137.27 (printed to two decimals, so each side is tried 0.01 away).
TEST(SelectFlexureCase, IShapeClassBoundariesMatchThePublishedLimits) {
  struct Case {
    const char* source;
    double flange;
    double web;
    std::optional<FlexureCase> expected;
  };
  // Each row moves one element and keeps the other well inside compact: web 40 against 90.55, or
  // flange 6 against 9.15. The flange only separates F2 from F3, while the web moves the case on
  // to F4 and then F5. The two "exactly" rows need the product computed here to be no smaller than
  // the limit the engine computes, so the order of the arithmetic matters in the last bit.
  const Case cases[] = {
      {"flange 9.14 < 9.15, compact web: F2", 9.14, 40, FlexureCase::F2},
      {"flange 9.16 > 9.15: F3", 9.16, 40, FlexureCase::F3},
      {"flange exactly 0.38 r is noncompact: F3", 0.38 * kR, 40, FlexureCase::F3},
      {"flange 24.09 > 24.08, slender: still F3", 24.09, 40, FlexureCase::F3},
      {"web 90.54 < 90.55: F2", 6, 90.54, FlexureCase::F2},
      {"web 90.56 > 90.55, noncompact: F4", 6, 90.56, FlexureCase::F4},
      {"web 137.26 < 137.27: F4", 6, 137.26, FlexureCase::F4},
      {"web 137.28 > 137.27, slender: F5", 6, 137.28, FlexureCase::F5},
      {"web exactly 5.70 r is slender: F5", 6, 5.70 * kR, FlexureCase::F5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(SelectFlexureCase(IShapeWithRatios(c.flange, c.web)), c.expected);
  }
}

// The variants are copies of one another, so the order of statements matters: a copy takes over
// what was set on its source up to that point. The channel, for instance, gets its kind and
// symmetry before the noncompact, double-symmetric, lipped and angle variants are copied from it.
TEST(SelectFlexureCase, FollowsKindSymmetryAndAxis) {
  SectionProperties singly = IShapeWithRatios(6, 40);
  singly.Symmetry = SectionSymmetry::Single;
  // 140 lies above 5.70 r = 137.27, so the web is slender.
  SectionProperties singlySlender = IShapeWithRatios(6, 140);
  singlySlender.Symmetry = SectionSymmetry::Single;
  SectionProperties unsymmetric = IShapeWithRatios(6, 40);
  unsymmetric.Symmetry = SectionSymmetry::None;
  // Flange 30 is above 24.08 and web 150 above 137.27, so both elements are slender. F6 must still
  // result, which shows that the minor axis is decided without regard to these classes.
  SectionProperties minor = IShapeWithRatios(30, 150);
  minor.IsMajorAxisBending = false;
  SectionProperties minorNoFy = minor;
  minorNoFy.YieldStrength.reset();
  SectionProperties channel = IShapeWithRatios(6, 40);
  channel.ShapeKind = "Channel";
  channel.Symmetry = SectionSymmetry::Single;
  SectionProperties channelNoncompactFlange = channel;
  // 10 lies between 9.15 and 24.08, so the flange is noncompact while the web stays compact.
  channelNoncompactFlange.FlangeWidth = 10;
  SectionProperties channelDouble = channel;
  channelDouble.Symmetry = SectionSymmetry::Double;
  SectionProperties tee = IShapeWithRatios(6, 40);
  tee.ShapeKind = "Tee";
  SectionProperties teeMinor = tee;
  teeMinor.IsMajorAxisBending = false;
  SectionProperties lippedChannel = channel;
  lippedChannel.ShapeKind = "LippedChannel";
  SectionProperties lippedAngle = channel;
  lippedAngle.ShapeKind = "LippedAngle";
  // The flag is set to show that it does not steer the selection: the kind name maps to a general
  // shape, and the result stays empty.
  lippedAngle.IsAngleSection = true;
  SectionProperties lippedZ = channel;
  lippedZ.ShapeKind = "LippedZ";
  SectionProperties doubleAngle = channel;
  doubleAngle.ShapeKind = std::string(engine::checks::kDoubleAngleKindName);
  SectionProperties angle = channel;
  angle.ShapeKind = "Angle";
  struct Case {
    const char* source;
    SectionProperties section;
    std::optional<FlexureCase> expected;
  };
  // An empty result means that no flexure case covers the section, which is an ordinary answer and
  // not an error. A missing Fy about the minor axis gives this empty result too, whereas a missing
  // web thickness on a major-axis I-shape throws, as tested further down.
  const Case cases[] = {
      {"singly symmetric I, compact web: F4", singly, FlexureCase::F4},
      {"singly symmetric I, slender web: F5", singlySlender, FlexureCase::F5},
      {"I without an axis of symmetry: none", unsymmetric, std::nullopt},
      {"I about its minor axis, whatever its classes: F6", minor, FlexureCase::F6},
      {"I about its minor axis without Fy: none", minorNoFy, std::nullopt},
      {"compact channel: F2", channel, FlexureCase::F2},
      {"channel with a noncompact flange: none", channelNoncompactFlange, std::nullopt},
      {"channel with two axes of symmetry: none", channelDouble, std::nullopt},
      {"tee about its major axis: F9", tee, FlexureCase::F9},
      {"tee about its minor axis: F12", teeMinor, FlexureCase::F12},
      {"lipped channel: F12", lippedChannel, FlexureCase::F12},
      {"single angle: F10", angle, FlexureCase::F10},
      {"double angle: none", doubleAngle, std::nullopt},
      {"lipped angle (a general shape): none, not F12", lippedAngle, std::nullopt},
      {"lipped Z (a general shape): none, not F12", lippedZ, std::nullopt},
      {"rectangular HSS: F7", strengthtests::RectangularHss(0.2, 0.3, 0.01, 345e6), FlexureCase::F7},
      {"round HSS: F8", strengthtests::RoundHss(0.2, 0.01, 345e6), FlexureCase::F8},
      {"round bar: F11", strengthtests::RoundBar(0.05, 250e6), FlexureCase::F11},
      {"rectangular bar: F11", strengthtests::RectangularBar(0.02, 0.1, 250e6), FlexureCase::F11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(SelectFlexureCase(c.section), c.expected);
  }
}

TEST(HasLengthEffect, HoldsForBeamCasesAndNonSquareRectanglesOnly) {
  SectionProperties general = strengthtests::W18x50Us();
  // The kind LippedZ has no flexure case, so this section exercises the empty result. The length
  // effect is then still reported as present.
  general.ShapeKind = "LippedZ";
  struct Case {
    const char* source;
    SectionProperties section;
    bool expected;
  };
  // The flexure case alone does not settle the answer. All three bars are F11, but the 20 x 100
  // rectangle has a length effect while the round and the square do not.
  const Case cases[] = {
      {"F2", strengthtests::W18x50Us(), true},
      {"no case", general, true},
      {"F7", strengthtests::RectangularHss(0.2, 0.3, 0.01, 345e6), true},
      {"F8", strengthtests::RoundHss(0.2, 0.01, 345e6), false},
      {"F11 round", strengthtests::RoundBar(0.05, 250e6), false},
      {"F11 rectangle 20 x 100", strengthtests::RectangularBar(0.02, 0.1, 250e6), true},
      {"F11 square", strengthtests::RectangularBar(0.05, 0.05, 250e6), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(HasLengthEffect(c.section), c.expected);
  }
}

TEST(SelectFlexureCase, AnIShapeWithoutAWebThicknessFailsNamingIt) {
  SectionProperties s = strengthtests::W18x50Us();
  // The exception must name the missing field, so a caller can tell which input to supply.
  s.WebThickness.reset();
  testsupport::ExpectFailure<engine::checks::MissingValueError>([&] { (void)SelectFlexureCase(s); },
                                                                "the section's WebThickness (tw) has no value");
}

// Table B4.1a at Fy 50 ksi: 0.56 r = 13.49 (flanges), 1.49 r = 35.88 (webs); Table B4.1b case 17:
// 1.12 r = 26.97, 1.40 r = 33.72; G2.1(a): 2.24 r = 53.95.
TEST(ElementLimits, PublishedLimitsAtFifty) {
  // HssFlange works from these four values; the web and section modulus inputs stay unset. The
  // tolerance of 0.005 is half a unit in the second decimal, matching the rounding of the printed
  // limits.
  ElementInput in;
  in.E = 29000;
  in.Fy = 50;
  in.B = 30;
  in.T = 1;
  const ElementSlenderness hss = ElementLimits::HssFlange(in);
  EXPECT_NEAR(hss.LambdaP, 26.97, 0.005);
  EXPECT_NEAR(hss.LambdaR, 33.72, 0.005);
  EXPECT_DOUBLE_EQ(hss.Ratio, 30);
  // True means that an element is slender. The first call keeps both ratios 0.01 below their
  // limits; the next two push just the flange, then just the web, over its limit, so either one
  // alone is enough. The result is dereferenced, so it must hold a value for these sections.
  EXPECT_FALSE(*CompressionClassification(IShapeWithRatios(13.48, 35.87)));
  EXPECT_TRUE(*CompressionClassification(IShapeWithRatios(13.50, 35.87)));
  EXPECT_TRUE(*CompressionClassification(IShapeWithRatios(13.48, 35.89)));
  // ResistanceFactors takes a pointer, so the sections need to be named variables. Crossing 2.24 r
  // raises Omega from 1.50 to 1.67.
  const SectionProperties below = IShapeWithRatios(6, 53.94);
  const SectionProperties above = IShapeWithRatios(6, 53.96);
  EXPECT_EQ(ShearStrength::ResistanceFactors(&below).Omega, 1.50);
  EXPECT_EQ(ShearStrength::ResistanceFactors(&above).Omega, 1.67);
}

TEST(ElementLimits, KcIsHeldBetweenItsBoundsAndBuiltUpFlangesUseIt) {
  EXPECT_DOUBLE_EQ(ElementLimits::Kc(400, 1), 0.35);  // 4/20 = 0.2 is raised
  EXPECT_DOUBLE_EQ(ElementLimits::Kc(16, 1), 0.76);   // 4/4 = 1 is lowered
  // 4/√64 = 0.5 lies between the bounds 0.35 and 0.76 and passes through unchanged.
  EXPECT_DOUBLE_EQ(ElementLimits::Kc(64, 1), 0.5);
  ElementInput in;
  in.E = 200e9;
  in.Fy = 345e6;
  in.B = 0.15;
  in.T = 0.01;
  // H/Tw = 0.64/0.01 = 64 gives kc = 0.5, and Sxt/Sxc = 1 is at least 0.7, so FL = 0.7 Fy. That
  // makes λr about 19.3, against a ratio of 0.15/0.01 = 15.
  in.H = 0.64;
  in.Tw = 0.01;
  in.Sxc = 1;
  in.Sxt = 1;
  // Hand: kc = 0.5, FL = 0.7 Fy, λr = 0.95 √(0.5 E / (0.7 Fy)).
  const ElementSlenderness flange = ElementLimits::BuiltUpFlange(in);
  EXPECT_NEAR_REL(0.95 * std::sqrt(0.5 * 200e9 / (0.7 * 345e6)), flange.LambdaR, 1e-12);
  EXPECT_NEAR_REL(15, flange.Ratio, 1e-12);
  in.Sxt = 0.6;  // Sxt/Sxc < 0.7: FL = max(0.6 Fy, 0.5 Fy)
  EXPECT_NEAR_REL(0.6 * 345e6, ElementLimits::FlangeStress(in), 1e-12);
  // 0.3 Fy would fall below the floor, so FL stays at 0.5 Fy = 172.5 MPa; the ratio 0.6 before it
  // gave 207 MPa.
  in.Sxt = 0.3;
  EXPECT_NEAR_REL(0.5 * 345e6, ElementLimits::FlangeStress(in), 1e-12);
  // The other inputs remain set, so the failure can be put down to T alone.
  in.T.reset();
  testsupport::ExpectFailure<engine::checks::MissingValueError>([&] { (void)ElementLimits::AngleLeg(in); },
                                                                "the element input's T has no value");
}

}  // namespace
