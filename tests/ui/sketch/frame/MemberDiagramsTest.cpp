// The members' result diagrams in the sketch: a band as long as the member and 88 high, centred on
// it and turned to it, holding the member's chart of the kind (0 axial force, 1 moment, 2 shear),
// read off (baseline and value labels) on the selected member or on all while none is selected,
// over one common range when asked. The moments are closed-form beam results, not the solver's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "tests/ui/sketch/frame/SketchResultBlocks.h"
#include "tests/ui/sketch/frame/SketchTestSupport.h"
#include "ui/sketch/frame/MemberDiagrams.h"
#include "ui/sketch/frame/SketchView.h"

namespace ui::sketch {
namespace {

using numeric::BoundedVector;
using numeric::DoubleVector;
using sketchtest::Member;
using sketchtest::Node;

using sketchtest::ResultAlong;

Deflection WithResult(std::shared_ptr<const results::ResultBlock> result) {
  const DoubleVector flat = DoubleVector::FromSequence(std::vector<double>(sketchtest::kResultSamples + 1, 0.0));
  return Deflection{flat, flat, std::move(result)};
}

// w = 10 kN/m over L = 6 m.
constexpr double kW = 10e3;
constexpr double kL = 6.0;
// Simply supported: M = w x (L - x) / 2, 45 kN·m = wL²/8 at midspan; V = w (L/2 - x).
double SimpleMoment(double x) { return kW * x * (kL - x) / 2.0; }
double SimpleShear(double x) { return kW * (kL / 2.0 - x); }
// Both ends fixed: M = w (6 L x - L² - 6 x²) / 12: -wL²/12 = -30 kN·m at the ends, wL²/24 = 15 at
// midspan.
double FixedMoment(double x) { return kW * (6.0 * kL * x - kL * kL - 6.0 * x * x) / 12.0; }

// Members drawn at 50 view units per metre from the view origin (45, 522), y up, with their
// results and a scene entry each (the diagrams walk the scenes).
struct DiagramSketch {
  SketchState state;
  DeflectionTable deflections;
  MemberPoints points;

  void Add(const std::string& id, double x0, double y0, double x1, double y1,
           std::shared_ptr<const results::ResultBlock> result) {
    const auto at = [](double x, double y) { return DoubleVector::CreateXY(45 + 50 * x, 522 - 50 * y); };
    points.emplace(id, std::make_pair(at(x0, y0), at(x1, y1)));
    if (result) deflections.emplace(id, WithResult(std::move(result)));
    state.MemberScenes.emplace_back(id, std::make_shared<const MemberScene>(nullptr));
  }

  DiagramSketch() { state.Model = sketchtest::Model({Node("a", 0, 0), Node("b", 6, 0)}, {Member("m1", "a", "b")}); }

  sketchtest::SketchProbe Draw(std::int32_t kind, bool common, std::optional<std::string> selected = std::nullopt) const {
    sketchtest::SketchProbe probe(800, 800);
    SketchParts::DrawResultDiagrams(probe, state, points, deflections, kind, common, selected,
                                    sketchtest::UnitsOf(state.Model));
    return probe;
  }
};

// The texts drawn, with their page points.
std::vector<sketchtest::Call> Texts(const sketchtest::SketchProbe& probe) { return probe.Of("text"); }

const sketchtest::Call* TextContaining(const std::vector<sketchtest::Call>& texts, const std::string& part) {
  const auto found =
      std::find_if(texts.begin(), texts.end(), [&](const sketchtest::Call& c) { return c.Text.find(part) != std::string::npos; });
  return found == texts.end() ? nullptr : &*found;
}

// How far the filled curves reach from the line y = axisY (page units), over every fill.
double Reach(const sketchtest::SketchProbe& probe, double axisY) {
  double reach = 0.0;
  for (const sketchtest::Call& c : probe.Of("fill-path")) {
    for (const auto& p : c.Points) reach = std::max(reach, std::abs(p.Y - axisY));
  }
  return reach;
}

bool AllFinite(const sketchtest::SketchProbe& probe) {
  return std::all_of(probe.Calls.begin(), probe.Calls.end(), [](const sketchtest::Call& c) {
    return std::all_of(c.Points.begin(), c.Points.end(),
                       [](const auto& p) { return std::isfinite(p.X) && std::isfinite(p.Y); });
  });
}

TEST(MemberDiagrams, SimplySupportedMomentsAreLabelledWithTheirHandCalculatedPeakAtMidspan) {
  const sketchtest::SketchTheme theme;
  struct Case {
    const char* name;
    sketchtest::Along moment;
    const char* label;
  };
  const Case cases[] = {
      // wL²/8 = 10 x 36 / 8 = 45 kN·m.
      {"10 kN/m over 6 m", SimpleMoment, "45 kN·m"},
      // PL/4 = 20 x 6 / 4 = 30 kN·m under 20 kN at midspan: M = P min(x, L - x) / 2.
      {"20 kN at midspan of 6 m", [](double x) { return 20e3 * std::min(x, kL - x) / 2.0; }, "30 kN·m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DiagramSketch sketch;
    sketch.Add("m1", 0, 0, 6, 0, ResultAlong(kL, c.moment, SimpleShear));
    const sketchtest::SketchProbe probe = sketch.Draw(1, false);
    const auto texts = Texts(probe);
    // Written at the middle of the 300 long band (x = 45 + 150).
    const sketchtest::Call* label = TextContaining(texts, "kN·m");
    ASSERT_NE(label, nullptr) << texts.size();
    EXPECT_EQ(label->Text, c.label);
    EXPECT_NEAR(label->Points[0].X, 195.0, 30.0);
    // The largest value reaches the edge of the band, 44 off the member's axis.
    EXPECT_NEAR(Reach(probe, 522.0), 44.0, 1e-9);
    EXPECT_TRUE(AllFinite(probe));
    EXPECT_EQ(probe.Transform(), numeric::TransformMatrix::Identity());
  }
}

TEST(MemberDiagrams, FixedEndedBeamShowsWlSquaredOverTwelveAtTheEndsAndOverTwentyFourAtMidspan) {
  const sketchtest::SketchTheme theme;
  DiagramSketch sketch;
  sketch.Add("m1", 0, 0, 6, 0, ResultAlong(kL, FixedMoment));
  const auto texts = Texts(sketch.Draw(1, false));
  const sketchtest::Call* ends = TextContaining(texts, "30");
  const sketchtest::Call* middle = TextContaining(texts, "15");
  ASSERT_NE(ends, nullptr);
  ASSERT_NE(middle, nullptr);
  EXPECT_NE(ends->Text.find("30 kN·m"), std::string::npos) << ends->Text;
  EXPECT_EQ(middle->Text, "15 kN·m");
  EXPECT_NEAR(middle->Points[0].X, 195.0, 30.0);
  EXPECT_TRUE(ends->Points[0].X < 95.0 || ends->Points[0].X > 295.0) << ends->Points[0].X;
}

TEST(MemberDiagrams, CommonRangeDrawsEveryMemberAtOneScale) {
  const sketchtest::SketchTheme theme;
  // Two beams side by side on one line: the second carries a third of the first's moment.
  DiagramSketch sketch;
  sketch.Add("m1", 0, 0, 6, 0, ResultAlong(kL, SimpleMoment));
  sketch.Add("m2", 0, -4, 6, -4, ResultAlong(kL, [](double x) { return SimpleMoment(x) / 3.0; }));
  const auto reaches = [&](bool common) {
    const sketchtest::SketchProbe probe = sketch.Draw(1, common);
    double first = 0.0;
    double second = 0.0;
    for (const sketchtest::Call& c : probe.Of("fill-path")) {
      for (const auto& p : c.Points) {
        if (p.Y < 622.0) first = std::max(first, std::abs(p.Y - 522.0));
        else second = std::max(second, std::abs(p.Y - 722.0));
      }
    }
    return std::make_pair(first, second);
  };
  const auto [ownFirst, ownSecond] = reaches(false);
  EXPECT_NEAR(ownSecond, ownFirst, 1e-6);
  const auto [commonFirst, commonSecond] = reaches(true);
  EXPECT_NEAR(commonFirst, ownFirst, 1e-6);
  EXPECT_NEAR(commonSecond, commonFirst / 3.0, 1e-6);
}

TEST(MemberDiagrams, AllZeroResultsDrawTheBandsWithoutCurvesOrNonNumbers) {
  const sketchtest::SketchTheme theme;
  DiagramSketch sketch;
  const auto zero = [](double) { return 0.0; };
  sketch.Add("m1", 0, 0, 6, 0, ResultAlong(kL, zero));
  sketch.Add("m2", 6, 0, 6, 4, ResultAlong(4.0, zero));
  for (const bool common : {true, false}) {
    SCOPED_TRACE(common);
    const sketchtest::SketchProbe probe = sketch.Draw(1, common);
    EXPECT_TRUE(AllFinite(probe));
    EXPECT_TRUE(probe.Of("fill-path").empty());
    // Each band keeps its baseline along its member.
    const auto paths = probe.Of("path");
    EXPECT_EQ(std::count_if(paths.begin(), paths.end(), [](const sketchtest::Call& c) { return c.Points.size() == 2; }),
              2);
    EXPECT_EQ(probe.Transform(), numeric::TransformMatrix::Identity());
  }
}

TEST(MemberDiagrams, TheBandIsTurnedOntoItsMember) {
  const sketchtest::SketchTheme theme;
  // A column from (0, 0) up to (0, 4): view x = 45 from y = 522 up to 322; its shear diagram
  // spreads across x, at most 44 either side.
  DiagramSketch sketch;
  sketch.Add("c", 0, 0, 0, 4, ResultAlong(4.0, [](double) { return 0.0; }, [](double x) { return 5e3 * (2.0 - x); }));
  const sketchtest::SketchProbe probe = sketch.Draw(2, false);
  const auto fills = probe.Of("fill-path");
  ASSERT_FALSE(fills.empty());
  double across = 0.0;
  for (const sketchtest::Call& c : fills) {
    for (const auto& p : c.Points) {
      EXPECT_GE(p.Y, 322.0 - 1e-6);
      EXPECT_LE(p.Y, 522.0 + 1e-6);
      across = std::max(across, std::abs(p.X - 45.0));
    }
  }
  EXPECT_GT(across, 10.0);
  EXPECT_LE(across, 44.0 + 1e-6);
}

TEST(MemberDiagrams, WithASelectedMemberOnlyItsDiagramIsReadOff) {
  const sketchtest::SketchTheme theme;
  DiagramSketch sketch;
  sketch.Add("m1", 0, 0, 6, 0, ResultAlong(kL, SimpleMoment));
  sketch.Add("m2", 0, -4, 6, -4, ResultAlong(kL, FixedMoment));
  const auto textsBelow = [](const sketchtest::SketchProbe& probe, bool below) {
    int count = 0;
    for (const sketchtest::Call& c : probe.Of("text")) count += (c.Points[0].Y > 622.0) == below ? 1 : 0;
    return count;
  };
  const sketchtest::SketchProbe none = sketch.Draw(1, false);
  EXPECT_GT(textsBelow(none, false), 0);
  EXPECT_GT(textsBelow(none, true), 0);
  const sketchtest::SketchProbe second = sketch.Draw(1, false, "m2");
  EXPECT_EQ(textsBelow(second, false), 0);
  EXPECT_GT(textsBelow(second, true), 0);
  // Both curves are still drawn.
  EXPECT_EQ(second.Of("fill-path").size(), none.Of("fill-path").size());
}

TEST(MemberDiagrams, OnlyMembersWithAResultGetADiagram) {
  const sketchtest::SketchTheme theme;
  DiagramSketch sketch;
  sketch.Add("m1", 0, 0, 6, 0, ResultAlong(kL, SimpleMoment));
  sketch.Add("bare", 0, -4, 6, -4, nullptr);
  // A deflection of the displaced shape alone carries no result.
  const DoubleVector flat = DoubleVector::FromSequence({0.0, 0.0});
  sketch.deflections.emplace("shape-only", Deflection{flat, flat});
  sketch.Add("shape-only", 0, 4, 6, 4, nullptr);
  sketchtest::SketchProbe unused;
  const DiagramData data{sketch.deflections, sketch.points, sketch.state, unused, {}, 1, std::nullopt, {}};
  EXPECT_TRUE(MemberDiagrams::HasResult(data, "m1"));
  EXPECT_FALSE(MemberDiagrams::HasResult(data, "bare"));
  EXPECT_FALSE(MemberDiagrams::HasResult(data, "shape-only"));
  // Only the band along m1 is drawn (the others lie 200 away).
  const sketchtest::SketchProbe probe = sketch.Draw(1, true);
  EXPECT_FALSE(probe.Calls.empty());
  for (const sketchtest::Call& c : probe.Calls) {
    for (const auto& p : c.Points) EXPECT_LT(std::abs(p.Y - 522.0), 60.0) << c.Op;
  }
  EXPECT_THROW((void)MemberDiagrams::KindSelector1(sketch.deflections.at("shape-only")), services::NullReferenceError);
}

TEST(MemberDiagrams, AKindOutsideZeroToTwoFailsBeforeAnythingIsDrawn) {
  const sketchtest::SketchTheme theme;
  DiagramSketch sketch;
  sketch.Add("m1", 0, 0, 6, 0, ResultAlong(kL, SimpleMoment));
  for (const std::int32_t kind : {3, -1}) {
    sketchtest::SketchProbe probe(800, 800);
    EXPECT_THROW(SketchParts::DrawResultDiagrams(probe, sketch.state, sketch.points, sketch.deflections, kind, true,
                                                 std::nullopt, sketchtest::UnitsOf(sketch.state.Model)),
                 std::out_of_range)
        << kind;
    EXPECT_TRUE(probe.Calls.empty());
    EXPECT_EQ(probe.Transform(), numeric::TransformMatrix::Identity());
  }
}

TEST(MemberDiagrams, TheKindsAreTheAxialForceTheMomentAndTheShear) {
  const auto block = ResultAlong(kL, SimpleMoment, SimpleShear, [](double) { return -7e3; });
  const Deflection d = WithResult(block);
  EXPECT_DOUBLE_EQ(MemberDiagrams::KindSelector0(d).Max().Value(), -7e3);
  EXPECT_DOUBLE_EQ(MemberDiagrams::KindSelector1(d).Max().Value(), 45e3);
  EXPECT_DOUBLE_EQ(MemberDiagrams::KindSelector2(d).Max().Value(), 30e3);
}

}  // namespace
}  // namespace ui::sketch
