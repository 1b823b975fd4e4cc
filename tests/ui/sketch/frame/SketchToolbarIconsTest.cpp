// The sketch editor's fixity buttons: which node the group paints for, where each symbol part sits
// in its button and in which colour, and a sheet of every button fixed, free and without a
// selection in light and dark style, compared with the reviewed SVG goldens in
// tests/ui/sketch/frame/goldens/ (scripts/update-restraint-icon-goldens.sh rewrites them; look at
// them and review the diff before committing).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/SolidBrush.h"
#include "tests/support/GoldenFiles.h"
#include "tests/ui/sketch/frame/SketchTestSupport.h"
#include "ui/sketch/frame/SketchToolbarIcons.h"

namespace ui::sketch {
namespace {

using geometry::ColorRgba;
using sketchtest::Node;

const ColorRgba kActive{255, 0, 122, 255};
const ColorRgba kInactive{255, 142, 142, 147};
constexpr std::array<ButtonSize, 3> kButtons{ButtonSize{44, 44}, ButtonSize{44, 44}, ButtonSize{44, 44}};

TEST(SketchToolbarIcons, IsSelectedNodeComparesIds) {
  struct Case {
    const char* what;
    std::optional<std::string> selected;
    std::optional<std::string> node;
    bool expected;
  };
  const Case kCases[] = {
      {"no selection, a node with an Id", std::nullopt, "a", false},
      {"the node", "a", "a", true},
      {"another node", "a", "b", false},
      {"no selection, a node without an Id", std::nullopt, std::nullopt, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    engine::records::SketchNode node;
    node.Id = c.node;
    EXPECT_EQ(SketchToolbarIcons(c.selected, std::nullopt, kButtons, kActive, kInactive).IsSelectedNode(node),
              c.expected);
  }
}

TEST(SketchToolbarIcons, EachButtonShowsItsOwnFreedomInItsColour) {
  const sketchtest::SketchTheme theme;
  // A 44 x 44 button: the box (4, 4)-(40, 40), centre (22, 22), width 36. The x bars are 9 wide and
  // 36 high, centred 13.5 either side; the rotation square has half-side 36/4 - 1 = 8.
  const auto paint = [](const engine::records::SketchNode& node, int button) {
    sketchtest::SketchProbe probe(44, 44);
    const SketchToolbarIcons icons(node.Id, node, kButtons, kActive, kInactive);
    if (button == 0) icons.DrawFixX(probe);
    if (button == 1) icons.DrawFixY(probe);
    if (button == 2) icons.DrawFixRotation(probe);
    return probe.Of("fill-box");
  };
  const auto x = paint(Node("n", 0, 0, true), 0);
  ASSERT_EQ(x.size(), 2u);
  EXPECT_NEAR(x[0].Points[0].X, 22 - 13.5 - 4.5, 1e-9);
  EXPECT_NEAR(x[0].Points[1].Y, 40, 1e-9);
  EXPECT_NEAR(x[1].Points[1].X, 22 + 13.5 + 4.5, 1e-9);
  EXPECT_EQ(x[0].Radius, 5.0);
  const auto rotation = paint(Node("n", 0, 0, true), 2);
  ASSERT_EQ(rotation.size(), 1u);
  EXPECT_NEAR(rotation[0].Points[0].X, 14, 1e-9);
  EXPECT_NEAR(rotation[0].Points[1].Y, 30, 1e-9);

  // Toggling one flag changes only its own button's colour.
  struct Case {
    bool fixX, fixY, fixRotation;
  };
  for (const Case c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false},
                       Case{false, false, true}, Case{true, true, true}}) {
    const auto node = Node("n", 0, 0, c.fixX, c.fixY, c.fixRotation);
    const bool flags[] = {c.fixX, c.fixY, c.fixRotation};
    for (int button = 0; button < 3; ++button) {
      SCOPED_TRACE(button);
      for (const auto& call : paint(node, button)) EXPECT_EQ(call.Colour, flags[button] ? kActive : kInactive);
    }
  }
  // Without a selected node every button is inactive; a button of 8 or less draws at size 0.
  sketchtest::SketchProbe probe(8, 8);
  const SketchToolbarIcons none(std::nullopt, std::nullopt, {ButtonSize{8, 8}, ButtonSize{8, 8}, ButtonSize{8, 8}},
                                kActive, kInactive);
  none.DrawFixY(probe);
  none.DrawFixRotation(probe);
  for (const auto& call : probe.Of("fill-box")) {
    EXPECT_EQ(call.Colour, kInactive);
    EXPECT_NEAR(call.Points[0].X, call.Points[1].X, 1e-9);
  }
}

// Rows: all three freedoms fixed, all free, nothing selected; columns: the x, y and rotation
// buttons, in the theme's accent and secondary text colours.
void DrawIconSheet(geometry::IDrawingTarget& target) {
  const auto theme = symbols::AppTheme::Current();
  const geometry::SolidBrush background(theme->DefaultStyle().Background);
  target.FillRectangle(&background, 0, 0, 176, 176);
  const ColorRgba active = theme->AccentColor();
  const ColorRgba inactive = theme->DefaultStyle().TextSecondary.Main;
  const SketchToolbarIcons rows[] = {
      {"n", Node("n", 0, 0, true, true, true), kButtons, active, inactive},
      {"n", Node("n", 0, 0), kButtons, active, inactive},
      {std::nullopt, std::nullopt, kButtons, active, inactive},
  };
  for (int row = 0; row < 3; ++row) {
    for (int button = 0; button < 3; ++button) {
      target.SaveState();
      target.Translate(10 + 56 * button, 10 + 56 * row);
      if (button == 0) rows[row].DrawFixX(target);
      if (button == 1) rows[row].DrawFixY(target);
      if (button == 2) rows[row].DrawFixRotation(target);
      target.RestoreState();
    }
  }
}

TEST(SketchToolbarIcons, TheIconSheetMatchesItsReviewedGoldens) {
  for (const bool dark : {false, true}) {
    const sketchtest::SketchTheme theme(dark, ui::framework::DisplayEnvironment::kPhone);
    geometry::DrawingRecorder recorder(176, 176);
    DrawIconSheet(recorder);
    const std::string file = std::string("restraint-icons") + (dark ? "-dark.svg" : "-light.svg");
    const auto written = testsupport::ScreenshotPath("ui-sketch", file);
    std::ofstream(written, std::ios::binary) << recorder.CreateRoot();
  }
  for (const bool dark : {false, true}) {
    const std::string file = std::string("restraint-icons") + (dark ? "-dark.svg" : "-light.svg");
    SCOPED_TRACE(file);
    const auto golden = testsupport::SourceFolder() / "tests" / "ui" / "sketch" / "frame" / "goldens" / file;
    const auto written = testsupport::ScreenshotPath("ui-sketch", file);
    EXPECT_EQ(testsupport::ReadText(golden), testsupport::ReadText(written))
        << "see " << written << " (scripts/update-restraint-icon-goldens.sh makes the goldens)";
  }
}

}  // namespace
}  // namespace ui::sketch
