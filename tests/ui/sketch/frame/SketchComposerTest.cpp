// The deflection magnification against closed-form beam deflections, the status banner's table
// and band, the members' emphasis by the selection, the member lines and the turn along a member.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "tests/support/GoldenFiles.h"
#include "ui/ios/canvas/PlatformFonts.h"
#include "util/core/ContentSource.h"
#include "tests/ui/sketch/frame/SketchResultBlocks.h"
#include "tests/ui/sketch/frame/SketchTestSupport.h"
#include "ui/sketch/frame/SketchComposer.h"
#include "ui/sketch/frame/SketchEmphasis.h"
#include "ui/sketch/frame/SketchPalette.h"
#include "ui/sketch/frame/SketchView.h"
#include "util/core/LocalizedText.h"
#include "util/core/TextRegistry.h"

namespace ui::sketch {
namespace {

using engine::records::EditorSelection;
using geometry::ColorRgba;
using numeric::DoubleVector;
using sketchtest::Member;
using sketchtest::Node;

// Values({}) gives a vector that is present but empty, unlike the vectors of a default Deflection.
// The magnification test below treats the two as separate cases.
DoubleVector Values(std::initializer_list<double> values) {
  const std::vector<double> v(values);
  return DoubleVector::FromSequence(v);
}

// A one-member state whose member has these displacements.
SketchState BeamState(double length, std::optional<Deflection> deflection) {
  // The result carries the member's own id "m". Passing no deflection still leaves a result entry
  // for the member, which differs from a state that has no results at all.
  SketchState state;
  state.Model = sketchtest::Model({Node("a", 0, 0), Node("b", length, 0)}, {Member("m", "a", "b")});
  state.Results = SketchResults{};
  state.Results->MemberResults.push_back(MemberResult{"m", std::move(deflection)});
  return state;
}

// The view length of the model displacement d drawn at magnification m.
double DrawnLength(double d, double viewPerMetre, double m) { return std::abs(d) * viewPerMetre * m; }

// The magnification is 22 divided by the largest deflection in view units, so that the largest one
// is drawn 22 long whatever the load, the stiffness or the zoom. The deflections are worked out in
// SI units and first checked against their exact decimal values, which keeps an error in the
// formulas apart from one in the composer.
TEST(SketchComposer, MagnificationDrawsTheLargestClosedFormDeflectionHalfARowLong) {
  const sketchtest::SketchTheme theme;
  // Simply supported, L = 6 m, w = 10 kN/m, E = 200 GPa, I = 8.0e-5 m^4: 5wL^4/(384EI).
  const double E = 200e9, I = 8.0e-5;
  // With EI = 1.6e7 N·m² this is 5 x 10000 x 1296 / (384 x 1.6e7) = 0.010546875 m.
  const double simple = 5.0 * 10e3 * std::pow(6.0, 4) / (384.0 * E * I);
  ASSERT_DOUBLE_EQ(simple, 0.010546875);
  // Cantilever, L = 3 m, tip load 12 kN: PL^3/(3EI).
  const double cantilever = 12e3 * 27.0 / (3.0 * E * I);
  ASSERT_DOUBLE_EQ(cantilever, 0.00675);

  // The scale is 50 view units per metre, so the beam's midspan moves 0.52734375 units. The shift
  // (20, 300) must not enter: a displacement is a difference of two points, and adding the shift
  // would swamp it.
  const numeric::TransformMatrix fifty = sketchtest::ScaleAt(50.0, 20.0, 300.0);
  // Five points of the elastic line; the quarter points deflect 57/80 of the midspan.
  const Deflection line{Values({0, 0, 0, 0, 0}), Values({0, -0.7125 * simple, -simple, -0.7125 * simple, 0})};
  const double m = SketchComposer::DeflectionMagnification(fifty, BeamState(6.0, line));
  EXPECT_NEAR(m, 22.0 / 0.52734375, 1e-9);  // 41.7185...
  EXPECT_NEAR(DrawnLength(simple, 50.0, m), 22.0, 1e-9);

  // The cantilever moves 0.00675 x 50 = 0.3375 units, which gives a factor of about 65.2. The
  // factor differs from the beam's, yet the drawn length is the same 22.
  const double mc = SketchComposer::DeflectionMagnification(
      fifty, BeamState(3.0, Deflection{Values({0, 0}), Values({0, -cantilever})}));
  EXPECT_NEAR(DrawnLength(cantilever, 50.0, mc), 22.0, 1e-9);

  // 0.01 m at 100 view units per metre is one view unit long: magnification 22.
  EXPECT_NEAR(SketchComposer::DeflectionMagnification(sketchtest::ScaleAt(100.0, 0, 0),
                                                      BeamState(6.0, Deflection{Values({0, 0}), Values({0, 0.01})})),
              22.0, 1e-12);
}

// A factor of 1 is the answer whenever there is nothing to enlarge. The noise case shows why
// comparing with zero is not enough: 2e-17 m is 2e-15 view units, and 22 divided by that would
// magnify rounding error about 1e16 times.
TEST(SketchComposer, MagnificationTakesMagnitudesAndSkipsNaNAndIsOneWithoutARealDeflection) {
  const sketchtest::SketchTheme theme;
  const numeric::TransformMatrix t = sketchtest::ScaleAt(100.0, 0, 0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::optional<Deflection> deflection;
    double expected;
  } const cases[] = {
      {"no deflection", std::nullopt, 1.0},
      {"empty vectors", Deflection{Values({}), Values({})}, 1.0},
      {"absent vectors", Deflection{}, 1.0},
      {"all zero", Deflection{Values({0, 0, 0}), Values({0, 0, 0})}, 1.0},
      {"1e-17 m of noise in a rigid member", Deflection{Values({1e-17, -1e-17}), Values({0, 2e-17})}, 1.0},
      {"the negative largest by magnitude", Deflection{Values({0, 0}), Values({0.005, -0.01})}, 22.0},
      {"NaN skipped", Deflection{Values({nan, 0}), Values({0.01, nan})}, 22.0},
      {"axial largest", Deflection{Values({0.0, 0.02}), Values({0.01, 0})}, 11.0},
  };
  // At 100 units per metre 0.01 m is one unit and gives 22, while 0.02 m is two units and gives
  // 11. The last case has its largest value in the first vector, so both vectors have to be
  // searched.
  for (const Case& c : cases) {
    const double m = SketchComposer::DeflectionMagnification(t, BeamState(6.0, c.deflection));
    EXPECT_NEAR(m, c.expected, 1e-12) << c.name;
  }
  // A state without any results is a separate path from a member without a deflection, and it
  // gives exactly 1.
  SketchState noResults = BeamState(6.0, std::nullopt);
  noResults.Results.reset();
  EXPECT_EQ(SketchComposer::DeflectionMagnification(t, noResults), 1.0);
}

// The flags are tried in the order 5, 2, 6, 7, 3, 4, and flag 7 counts only with kind 1. Rows that
// set several flags set lower ranked ones beside the expected winner. In a StatusBanner the first
// number selects the text through StatusKey and the second is the level: 0 normal, 1 warning, 2
// error.
TEST(SketchComposer, StatusMessageTakesTheFirstSetFlagOfItsTable) {
  struct Case {
    const char* name;
    void (*set)(SketchStatus&);
    std::optional<StatusBanner> expected;
  } const cases[] = {
      {"none", [](SketchStatus&) {}, std::nullopt},
      {"first flag is not read", [](SketchStatus& s) { s.StatusFlag1 = true; }, std::nullopt},
      {"5", [](SketchStatus& s) { s.StatusFlag5 = true; }, StatusBanner{4, 1}},
      {"5 before 2", [](SketchStatus& s) { s.StatusFlag5 = s.StatusFlag2 = true; }, StatusBanner{4, 1}},
      {"2", [](SketchStatus& s) { s.StatusFlag2 = s.StatusFlag6 = s.StatusFlag3 = true; }, StatusBanner{8, 2}},
      {"6", [](SketchStatus& s) { s.StatusFlag6 = s.StatusFlag4 = true; }, StatusBanner{9, 2}},
      {"7 without kind 1", [](SketchStatus& s) { s.StatusFlag7 = true; }, std::nullopt},
      {"7 of kind 2", [](SketchStatus& s) { s.StatusFlag7 = true, s.StatusKind = 2; }, std::nullopt},
      {"7 of kind 1", [](SketchStatus& s) { s.StatusFlag7 = s.StatusFlag3 = true, s.StatusKind = 1; },
       StatusBanner{10, 1}},
      {"3", [](SketchStatus& s) { s.StatusFlag3 = s.StatusFlag4 = s.StatusFlag7 = true; }, StatusBanner{0, 0}},
      {"4", [](SketchStatus& s) { s.StatusFlag4 = true; }, StatusBanner{3, 0}},
  };
  // A new status for each case keeps flags set by one row from reaching the next.
  for (const Case& c : cases) {
    SketchStatus status;
    c.set(status);
    EXPECT_EQ(SketchComposer::StatusMessage(status), c.expected) << c.name;
  }
}

// The platform's fonts, which measure the banner's text, for the life of the object.
class InstalledFonts {
 public:
  // The order counts: the content source is in place before the fonts initialise, and the fonts
  // are initialised before they become the current platform.
  InstalledFonts() {
    util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(testsupport::SourceFolder() / "resources"));
    auto fonts = std::make_shared<ui::ios::PlatformFonts>();
    fonts->Initialize();
    geometry::GraphicsPlatform::SetCurrent(fonts);
  }
  // Copying is ruled out because the destructor clears process-wide settings: the end of one copy
  // would take the fonts away from the other.
  InstalledFonts(const InstalledFonts&) = delete;
  InstalledFonts& operator=(const InstalledFonts&) = delete;
  // Both settings go back to null and not to what they were before, so two of these objects must
  // not overlap in time.
  ~InstalledFonts() {
    geometry::GraphicsPlatform::SetCurrent(nullptr);
    util::ContentSource::SetCurrent(nullptr);
  }
};

// The band keeps 44 clear on the left and right and is 44 high. It starts 4 x 44 = 176 above the
// bottom of the view and ends 132 above it: 600 - 176 = 424 and 600 - 132 = 468.
TEST(SketchComposer, BannerIsCentredInItsBandInTheLevelsColour) {
  const sketchtest::SketchTheme theme;
  const InstalledFonts fonts;
  const geometry::Box2D view = geometry::Box2D::Init(0, 0, 300, 600);
  const geometry::Box2D band = SketchComposer::StatusBand(view);
  EXPECT_DOUBLE_EQ(band.Start().X(), 44.0);
  EXPECT_DOUBLE_EQ(band.End().X(), 256.0);
  EXPECT_DOUBLE_EQ(band.Start().Y(), 424.0);
  EXPECT_DOUBLE_EQ(band.End().Y(), 468.0);

  // Key 9 is the text number that StatusMessage gives for flag 6. The text is stored under
  // language 0, the same number the LanguageChoice passes below.
  util::TextRegistry::Default().Define(SketchComposer::StatusKey(9), {{0, "Check failed"}});
  // Read after the theme is installed, so that the expected colours and the drawn ones come from
  // the same style.
  const framework::ControlStyle style = SketchComposer::CurrentControlStyle();
  struct Case {
    void (*set)(SketchStatus&);
    ColorRgba colour;
  } const cases[] = {
      {[](SketchStatus& s) { s.StatusFlag6 = true; }, style.Error.Main},
      {[](SketchStatus& s) { s.StatusFlag5 = true; }, style.Warning.Main},
      {[](SketchStatus& s) { s.StatusFlag4 = true; }, style.Normal.Main},
  };
  // Flags 6, 5 and 4 stand for the levels 2, 1 and 0 and so reach the error, warning and normal
  // colours. The wording is left to the separate check below.
  for (const Case& c : cases) {
    SketchStatus status;
    c.set(status);
    sketchtest::SketchProbe probe(300, 600);
    SketchComposer::DrawStatusBanner(probe, view, status, util::LanguageChoice{0});
    const auto texts = probe.Of("text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Colour, c.colour);
  }
  SketchStatus failed;
  failed.StatusFlag6 = true;
  sketchtest::SketchProbe probe(300, 600);
  SketchComposer::DrawStatusBanner(probe, view, failed, util::LanguageChoice{0});
  ASSERT_EQ(probe.Of("text").size(), 1u);
  EXPECT_EQ(probe.Of("text")[0].Text, "Check failed");
  // Centred: the text starts left of the band's centre and its baseline lies below it.
  EXPECT_LT(probe.Of("text")[0].Points[0].X, 150.0);
  // The limits are loose because the width of the text depends on the font: the start must lie
  // between the band's left edge 44 and its centre 150, and the baseline below the middle (424 +
  // 468) / 2 = 446.
  EXPECT_GT(probe.Of("text")[0].Points[0].X, 44.0);
  EXPECT_GT(probe.Of("text")[0].Points[0].Y, 446.0);

  // With no flag set there is no message, and nothing at all is drawn, not even a background.
  sketchtest::SketchProbe quiet(300, 600);
  SketchComposer::DrawStatusBanner(quiet, view, SketchStatus{}, util::LanguageChoice{0});
  EXPECT_TRUE(quiet.Calls.empty());
}

// Three members in a row a-b-c-d (m1, m2, m3) and a loose member e-f (m4).
SketchModel ChainModel() {
  // The ends decide who is a neighbour: m1 and m2 share "b", m2 and m3 share "c", and m4 shares no
  // node with the others. One model therefore covers selected, adjacent and unrelated members.
  return sketchtest::Model({Node("a", 0, 0), Node("b", 2, 0), Node("c", 4, 0), Node("d", 6, 0), Node("e", 0, 3),
                            Node("f", 2, 3)},
                           {Member("m1", "a", "b"), Member("m2", "b", "c"), Member("m3", "c", "d"),
                            Member("m4", "e", "f")});
}

TEST(SketchEmphasis, FigureFactorsBySelection) {
  const SketchModel model = ChainModel();
  // A reference into the model's project, so the model has to outlive it.
  const auto& members = *model.Project->Members;
  EditorSelection none;
  EditorSelection nodeB;
  nodeB.SubjectId = "b";
  EditorSelection endC;
  endC.RelatedId = "c";
  endC.SelectedId = "m2";
  struct Case {
    const char* name;
    std::optional<std::string> selected;
    const EditorSelection* selection;
    double m1, m2, m3, m4;
  } const cases[] = {
      {"nothing", std::nullopt, &none, 0.8, 0.8, 0.8, 0.8},
      {"nothing, no record", std::nullopt, nullptr, 0.8, 0.8, 0.8, 0.8},
      {"member m2", "m2", &none, 0.1, 1.0, 0.1, 0.0},
      {"member m2 without a record", "m2", nullptr, 0.1, 1.0, 0.1, 0.0},
      {"member m2 and node b", "m2", &nodeB, 0.1, 0.5, 0.1, 0.0},
      {"node b alone", std::nullopt, &nodeB, 0.1, 0.1, 0.0, 0.0},
      {"member end c of m2", std::nullopt, &endC, 0.0, 0.1, 0.1, 0.0},
  };
  // Selecting the end "c" of m2 dims m2 to 0.1 like its neighbour m3: the SelectedId of the record
  // does not make it the selected member, which comes from the separate argument. The factors are
  // fixed constants, so exact comparison holds.
  for (const Case& c : cases) {
    const SketchEmphasis emphasis(*model.Project, c.selected, c.selection);
    EXPECT_EQ(emphasis.FigureFactor(members[0]), c.m1) << c.name;
    EXPECT_EQ(emphasis.FigureFactor(members[1]), c.m2) << c.name;
    EXPECT_EQ(emphasis.FigureFactor(members[2]), c.m3) << c.name;
    EXPECT_EQ(emphasis.FigureFactor(members[3]), c.m4) << c.name;
  }
}

// Adjacent members are amber and dashed, the selected one is amber and solid, and unrelated ones
// stay grey. The rows with and without a record expect the same lines, so a null record is allowed
// here, unlike in DrawNodeSymbols.
TEST(SketchParts, MemberLinesAreGreyAmberOrDashedAmberAtWidthTwoAndAlpha204) {
  const sketchtest::SketchTheme theme;
  const SketchModel model = ChainModel();
  const numeric::TransformMatrix t = sketchtest::ScaleAt(50.0, 50.0, 400.0);
  // Alpha 204 is 0.8 x 255. The same width and alpha are what the Compose tests look for when they
  // pick member lines out of the recorded calls.
  const ColorRgba grey = ColorRgba{255, 128, 128, 128}.WithAlpha(204);
  const ColorRgba amber = SketchPalette::Amber.WithAlpha(204);
  struct Case {
    const char* name;
    std::optional<std::string> selected;
    bool record;
    ColorRgba colours[4];
    bool dashed[4];
  } const cases[] = {
      {"nothing selected", std::nullopt, true, {grey, grey, grey, grey}, {false, false, false, false}},
      {"m2 selected", "m2", true, {amber, amber, amber, grey}, {true, false, true, false}},
      {"m2 selected, no selection record", "m2", false, {amber, amber, amber, grey}, {true, false, true, false}},
  };
  for (const Case& c : cases) {
    const EditorSelection selection;
    sketchtest::SketchProbe probe;
    SketchParts::DrawMemberLines(probe, model, t, c.record ? &selection : nullptr, c.selected);
    const auto lines = probe.Of("line");
    ASSERT_EQ(lines.size(), 4u) << c.name;
    // Lines are recorded in the order of the model's members, so index 3 is the loose member m4.
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(lines[i].Colour, c.colours[i]) << c.name << " member " << i;
      EXPECT_EQ(lines[i].Width, 2.0) << c.name;
      EXPECT_EQ(lines[i].Dashed, c.dashed[i]) << c.name << " member " << i;
    }
    // m1 from a (50, 400) to b (150, 400).
    EXPECT_NEAR(lines[0].Points[0].X, 50.0, 1e-9);
    EXPECT_NEAR(lines[0].Points[1].X, 150.0, 1e-9);
    EXPECT_NEAR(lines[0].Points[1].Y, 400.0, 1e-9);
  }
}

// A member that names an unknown node is an error and is not passed over, so the model's
// references have to be complete before drawing.
TEST(SketchParts, MemberLinesNeedEveryEndNode) {
  const sketchtest::SketchTheme theme;
  const SketchModel model = sketchtest::Model({Node("a", 0, 0)}, {Member("m", "a", "missing")});
  sketchtest::SketchProbe probe;
  const EditorSelection selection;
  EXPECT_THROW(SketchParts::DrawMemberLines(probe, model, sketchtest::ScaleAt(50, 0, 0), &selection, std::nullopt),
               std::out_of_range);
}

TEST(SketchParts, RotateAboutLaysThePivotOnTheAnchorAlongTheAngle) {
  sketchtest::SketchProbe probe;
  // A band 100 x 88 whose centre (50, 44) goes to the midpoint (200, 300) of a member that runs
  // down the screen from (200, 250) to (200, 350): view angle phi = pi/2, passed as -phi.
  const double phi = DoubleVector::CreateXY(0, 100).Angle();
  // The call changes the probe's transform, and the line drawn afterwards is recorded where that
  // transform puts it. The point (0, 44) is 50 to the left of the pivot and lands 50 above the
  // anchor, at (200, 250); (100, 44) lands at (200, 350). Passing +phi would exchange the two
  // ends.
  SketchParts::RotateAbout(probe, DoubleVector::CreateXY(200, 300), DoubleVector::CreateXY(50, 44), -phi);
  probe.DrawLine(nullptr, 0, 44, 100, 44);
  const auto line = probe.Of("line").at(0);
  EXPECT_NEAR(line.Points[0].X, 200.0, 1e-9);
  EXPECT_NEAR(line.Points[0].Y, 250.0, 1e-9);
  EXPECT_NEAR(line.Points[1].X, 200.0, 1e-9);
  EXPECT_NEAR(line.Points[1].Y, 350.0, 1e-9);
  // The pivot needs both coordinates; a vector with one component is refused.
  EXPECT_THROW(SketchParts::RotateAbout(probe, DoubleVector::Zero2(), DoubleVector::Create(1), 0.0),
               std::invalid_argument);
}

}  // namespace
}  // namespace ui::sketch

namespace ui::sketch {
namespace {

// A portal frame: two fixed columns 4 m high, a 6 m beam, with a deflection on the beam.
SketchState PortalState() {
  // The state supplies something for each layer that the Compose test looks for: fixed supports,
  // sections with faces, one deflected member and a status message.
  SketchState state;
  state.Model = sketchtest::WithIBeams(sketchtest::Model(
      {Node("a", 0, 0, true, true, true), Node("b", 0, 4), Node("c", 6, 4), Node("d", 6, 0, true, true, true)},
      {Member("left", "a", "b"), Member("beam", "b", "c"), Member("right", "d", "c")}));
  state.Results = SketchResults{};
  // Only the beam has a result. The columns have none, and their bands must still be returned.
  state.Results->MemberResults.push_back(
      MemberResult{"beam", Deflection{Values({0, 0, 0}), Values({0, -0.01, 0})}});
  // Flag 2 leads to a message of the error level, which fixes the banner's colour in the test
  // below.
  state.Status = SketchStatus{};
  state.Status->StatusFlag2 = true;
  return state;
}

// The records are empty but not null, because the node symbols refuse a null selection.
SketchEditContext EmptyContext() {
  return {std::make_shared<Measure>(), std::make_shared<EditorSelection>(),
          std::make_shared<engine::records::EditorTouchState>()};
}

// Returns -1 when nothing matches. That is less than any real index, so a caller has to rule it
// out before using the result as a lower bound or an offset. The plain function pointer means that
// a predicate cannot capture anything.
std::ptrdiff_t FirstIndex(const std::vector<sketchtest::Call>& calls, bool (*match)(const sketchtest::Call&)) {
  const auto found = std::find_if(calls.begin(), calls.end(), match);
  return found == calls.end() ? -1 : found - calls.begin();
}

// Searches from the back and converts the reverse position to a forward index: with five calls and
// a match in the last, rend - found is 5 and the index is 4.
std::ptrdiff_t LastIndex(const std::vector<sketchtest::Call>& calls, bool (*match)(const sketchtest::Call&)) {
  const auto found = std::find_if(calls.rbegin(), calls.rend(), match);
  return found == calls.rend() ? -1 : calls.rend() - found - 1;
}

// The layers are recognised by what was recorded for them, operation, width, alpha and corner
// radius, since a call does not say which layer it belongs to. Changing a pen width or an alpha in
// the composer can therefore break this test even though the order is still right.
TEST(SketchComposer, ComposeDrawsItsLayersInOrderAndReturnsEveryMembersBand) {
  const sketchtest::SketchTheme theme;
  const sketchtest::GraphicsScope graphics;
  const SketchState state = PortalState();
  const geometry::Box2D view = geometry::Box2D::Init(0, 0, 390, 844);
  const numeric::TransformMatrix t = sketchtest::ScaleAt(50.0, 45.0, 522.0);
  sketchtest::SketchProbe probe(390, 844);
  double minor = 0.0;
  // At 50 per metre the frame is 300 by 200 view units, with node "a" at (45, 522), and fits the
  // view. The variable minor is an output: it starts at 0 and must be positive afterwards. No
  // result kind is passed, so no diagrams are asked for.
  const MemberBands bands = SketchComposer::Compose(probe, util::LanguageChoice{0}, view, t, EmptyContext(), state,
                                                    std::nullopt, {47, 34}, minor, std::nullopt, false,
                                                    sketchtest::UnitsOf(state.Model));
  // The bands follow the order of the model's members. The beam's box is 6.0 wide, its length in
  // metres and not the 300 units it takes up in the view.
  ASSERT_EQ(bands.size(), 3u);
  EXPECT_EQ(bands[0].first, "left");
  EXPECT_EQ(bands[1].first, "beam");
  EXPECT_EQ(bands[2].first, "right");
  EXPECT_DOUBLE_EQ(bands[1].second.Box.Width(), 6.0);
  EXPECT_GT(minor, 0.0);

  const auto& calls = probe.Calls;
  // Supports: the fixed nodes' squares at alpha x 0.5 first, at alpha x 0.3 after the grid.
  const int faint = SketchPalette::SlateFill().A;
  // Rounded filled boxes belong to the fully fixed nodes "a" and "d"; the free nodes draw discs,
  // and the corner radius keeps out plain rectangles.
  const auto isFirstPass = [](const sketchtest::Call& c) { return c.Op == "fill-box" && c.Radius > 0.0; };
  const auto firstSupport = FirstIndex(calls, isFirstPass);
  ASSERT_GE(firstSupport, 0);
  // The light style's SlateFill has alpha 76, so the first pass has 38 and the second 76 x 0.3 =
  // 22.8, truncated to 22. The two passes can be told apart by this alone.
  EXPECT_EQ(calls[firstSupport].Colour.A, static_cast<int>(faint * 0.5));
  // The deflected axes are the paths of the palette's 2.5 wide pens; the section figures' faces
  // come before them.
  const auto isAxis = [](const sketchtest::Call& c) { return c.Op == "path" && c.Width == 2.5; };
  const auto firstPath = FirstIndex(calls, isAxis);
  const auto lastPath = LastIndex(calls, isAxis);
  const auto firstFace = FirstIndex(calls, [](const sketchtest::Call& c) { return c.Op == "fill-path"; });
  const auto lastFace = LastIndex(calls, [](const sketchtest::Call& c) { return c.Op == "fill-path"; });
  // Member lines: width 2 at alpha 204 (the grid's axes are width 2 too, opaque).
  const auto firstMemberLine = FirstIndex(
      calls, [](const sketchtest::Call& c) { return c.Op == "line" && c.Width == 2.0 && c.Colour.A == 204; });
  const auto gridLine = FirstIndex(calls, [](const sketchtest::Call& c) { return c.Op == "line"; });
  // Asserted and not just expected, because lastPath is used below as an offset from the start of
  // the calls, and -1 would point before it.
  ASSERT_GE(firstPath, 0);
  // The full order is supports, grid, section faces, deflected axes, supports again, member lines.
  // Because the chain starts from an index known to be at least 0, a later layer that was not
  // found gives -1 and fails its comparison.
  EXPECT_LT(firstSupport, gridLine);
  EXPECT_LT(gridLine, firstFace);
  EXPECT_LT(lastFace, firstPath);
  EXPECT_LT(lastPath, firstMemberLine);
  // The search starts at the last axis, so it cannot find the first pass of the supports again.
  const auto secondSupport = std::find_if(calls.begin() + lastPath, calls.end(), isFirstPass);
  ASSERT_NE(secondSupport, calls.end());
  EXPECT_EQ(secondSupport->Colour.A, static_cast<int>(faint * 0.3));
  EXPECT_LT(secondSupport - calls.begin(), firstMemberLine);
  // The banner is the last thing drawn, in the error colour.
  ASSERT_EQ(calls.back().Op, "text");
  // The text lies below y = 844 - 176 = 668, the top of the status band for this view.
  EXPECT_EQ(calls.back().Colour, SketchComposer::CurrentControlStyle().Error.Main);
  EXPECT_GT(calls.back().Points[0].Y, 844.0 - 176.0);
}

TEST(SketchComposer, ComposeDrawsTheResultDiagramsOverTheMemberLinesAndHonoursTheCommonRange) {
  const sketchtest::SketchTheme theme;
  const sketchtest::GraphicsScope graphics;
  // The state is copied without const because the results and scenes that the diagrams need are
  // added to it here.
  SketchState state = PortalState();
  // The beam under 10 kN/m simply supported (wL²/8 = 45 kN·m at midspan), the left column with a
  // third of that moment; a scene entry per member (the diagrams follow the scenes).
  state.Results->MemberResults[0].Deflection->Result =
      sketchtest::ResultAlong(6.0, [](double x) { return 10e3 * x * (6.0 - x) / 2.0; });
  state.Results->MemberResults.push_back(MemberResult{
      "left", Deflection{Values({0, 0, 0}), Values({0, 0, 0}),
                         sketchtest::ResultAlong(4.0, [](double x) { return 15e3 * x * (4.0 - x) / 4.0; })}});
  // The right column gets a scene but has no result, so the composer also meets a member with
  // nothing to plot.
  for (const char* id : {"left", "beam", "right"}) {
    state.MemberScenes.emplace_back(id, std::make_shared<const MemberScene>(nullptr));
  }
  // How far the column's diagram (the filled curve along view x = 45) reaches across it.
  const auto compose = [&](bool common, double& columnReach) {
    // Each run has a probe of its own, so the two pictures do not mix. Result kind 1 asks for the
    // moment diagrams, and the flag chooses between a range for each member and one range for all.
    sketchtest::SketchProbe probe(390, 844);
    double minor = 0.0;
    (void)SketchComposer::Compose(probe, util::LanguageChoice{0}, geometry::Box2D::Init(0, 0, 390, 844),
                                  sketchtest::ScaleAt(50.0, 45.0, 522.0), EmptyContext(), state, std::nullopt, {},
                                  minor, 1, common, sketchtest::UnitsOf(state.Model));
    columnReach = 0.0;
    for (const sketchtest::Call& c : probe.Of("fill-path")) {
      // Alpha 153 picks out the fills of the diagrams. The height test then keeps the column's: it
      // runs along 4 m x 50 = 200 units, while the beam's lies flat and is far less than 150 high.
      if (c.Colour.A != 153 || c.Points.empty()) continue;
      const auto [low, high] = std::minmax_element(c.Points.begin(), c.Points.end(),
                                                   [](const auto& a, const auto& b) { return a.Y < b.Y; });
      if (high->Y - low->Y < 150.0) continue;
      for (const auto& p : c.Points) columnReach = std::max(columnReach, std::abs(p.X - 45.0));
    }
    return probe.Calls;
  };
  // With its own range the column's largest moment takes the full 44 units, although it is only 15
  // kN·m.
  double ownReach = 0.0;
  const auto calls = compose(false, ownReach);
  const auto label = FirstIndex(calls, [](const sketchtest::Call& c) { return c.Text == "45 kN·m"; });
  const auto lastMemberLine = LastIndex(
      calls, [](const sketchtest::Call& c) { return c.Op == "line" && c.Width == 2.0 && c.Colour.A == 204; });
  ASSERT_GE(label, 0);
  EXPECT_LT(lastMemberLine, label);
  EXPECT_NEAR(ownReach, 44.0, 1e-6);
  // With the common range the beam's 45 kN·m takes the full 44, and the column is left with 44 x
  // 15/45 = 14.67.
  double commonReach = 0.0;
  (void)compose(true, commonReach);
  EXPECT_NEAR(commonReach, 44.0 / 3.0, 1e-6);
}

// The values 3 and -1 lie just outside the two ends of the range. The state has no member scenes,
// so there would be no diagram to draw, and the kind must be refused all the same.
TEST(SketchComposer, ComposeRefusesAResultKindOutsideZeroToTwo) {
  const sketchtest::SketchTheme theme;
  const sketchtest::GraphicsScope graphics;
  const SketchState state = PortalState();
  for (const std::int32_t kind : {3, -1}) {
    sketchtest::SketchProbe probe(390, 844);
    double minor = 0.0;
    EXPECT_THROW((void)SketchComposer::Compose(probe, util::LanguageChoice{0}, geometry::Box2D::Init(0, 0, 390, 844),
                                               sketchtest::ScaleAt(50.0, 45.0, 522.0), EmptyContext(), state,
                                               std::nullopt, {}, minor, kind, false, sketchtest::UnitsOf(state.Model)),
                 std::out_of_range)
        << kind;
  }
}

}  // namespace
}  // namespace ui::sketch
