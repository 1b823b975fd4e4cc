/*
 * Exercises a panel of three design code choices by tapping its rows and comparing three views of
 * the result: the key the panel reports, the row styled apart, and the code written into a design
 * record. The fixture plays the owning screen, with a change callback that copies each choice into
 * the design. Tests that use the fixture must call ShowPanel first, since the panel pointer is
 * null until then. The fallback rule for the stored code and the row width formula are static
 * functions, so they are also checked directly, with no panel on show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/checks/strengths/DesignCode.h"
#include "engine/records/DesignInput.h"
#include "tests/ui/calculation/pages/PagesFixture.h"
#include "ui/calculation/pages/DesignCodeChoicePanel.h"

namespace pagestests {
namespace {

using engine::checks::DesignCodeKey;
using ui::calculation::DesignCodeChoice;
using ui::calculation::DesignCodeChoicePanel;

class DesignCodeChoicePanelTest : public PagesFixture {
 protected:
  // The panel shown at the width, its owner writing each choice into the design as a screen does.
  void ShowPanel(double width) {
    panel_ = std::make_shared<DesignCodeChoicePanel>();
    panel_->SetChanged([this] {
      ++changes_;
      // The design's current code goes in as the fallback, so a cleared selection writes back the
      // same value instead of emptying the field.
      design_.DesignCodeKey = DesignCodeChoicePanel::StoredCode(panel_->SelectedKey(), design_.DesignCodeKey);
    });
    Show<platform::View>(panel_, {0, 20, width, 200});
    panel_->SetFrame(geometry::Box2D::Init(0, 20, width, 200));
    panel_->InvalidateLayout();
    // Tests tap rows and read frames as soon as this returns, so pending work has to be run here.
    harness_.RunUntilIdle();
  }
  // Which choices look selected: a selected row is styled apart from the other two.
  [[nodiscard]] std::string Highlighted() const {
    // Both arrays must keep the same order, because an index found in the row styles picks the
    // name.
    const DesignCodeChoice* rows[] = {panel_->AllowableStressChoice().get(), panel_->StrengthDesignChoice().get(),
                                      panel_->PartialFactorChoice().get()};
    const char* names[] = {"allowable", "strength", "partial"};
    std::string shown;
    for (int i = 0; i < 3; ++i) {
      const auto& mine = rows[i]->NormalStyle();
      const auto& next = rows[(i + 1) % 3]->NormalStyle();
      const auto& other = rows[(i + 2) % 3]->NormalStyle();
      // A row counts when it differs from both others and those two match. With nothing selected
      // all three styles are equal, so the result stays empty.
      if (!(mine == next) && !(mine == other) && next == other) shown += names[i];
    }
    return shown;
  }

  std::shared_ptr<DesignCodeChoicePanel> panel_;
  engine::records::DesignInput design_;
  int changes_ = 0;
};

TEST_F(DesignCodeChoicePanelTest, TapsSelectSwitchAndClearWithoutClearingTheDesignsCode) {
  ShowPanel(375);
  EXPECT_EQ(Highlighted(), "");
  Tap(*panel_->StrengthDesignChoice());
  harness_.RunUntilIdle();
  EXPECT_EQ(panel_->SelectedKey(), std::optional<std::string>(DesignCodeKey::StrengthDesign));
  EXPECT_EQ(Highlighted(), "strength");
  EXPECT_EQ(design_.DesignCodeKey, std::optional<std::string>(DesignCodeKey::StrengthDesign));

  Tap(*panel_->PartialFactorChoice());
  harness_.RunUntilIdle();
  EXPECT_EQ(Highlighted(), "partial");
  EXPECT_EQ(design_.DesignCodeKey, std::optional<std::string>(DesignCodeKey::PartialFactor));

  // The second tap clears the panel's selection; the design keeps the code it has.
  Tap(*panel_->PartialFactorChoice());
  harness_.RunUntilIdle();
  EXPECT_FALSE(panel_->SelectedKey());
  EXPECT_EQ(Highlighted(), "");
  EXPECT_EQ(design_.DesignCodeKey, std::optional<std::string>(DesignCodeKey::PartialFactor));
  // The clearing tap notifies the owner too, which makes three calls for three taps.
  EXPECT_EQ(changes_, 3);
}

TEST_F(DesignCodeChoicePanelTest, ADetachedPanelIgnoresTaps) {
  ShowPanel(375);
  ui::framework::NodeTree::VisitAndNotifyB(*panel_);
  // Reads TapAction() on the row directly instead of sending a tap through the harness.
  EXPECT_FALSE(panel_->AllowableStressChoice()->TapAction());
}

TEST(DesignCodeChoiceStoredCode, ANewDesignWithoutASelectionTakesAllowableStress) {
  // The order of preference is the selection, then the code already stored, then allowable stress.
  EXPECT_EQ(DesignCodeChoicePanel::StoredCode(std::nullopt, std::nullopt), DesignCodeKey::AllowableStress);
  EXPECT_EQ(DesignCodeChoicePanel::StoredCode(std::nullopt, std::string("LRFD")), "LRFD");
  EXPECT_EQ(DesignCodeChoicePanel::StoredCode(std::string("ASD"), std::string("LRFD")), "ASD");
}

struct WidthCase {
  double width;
  double rowWidth;
};

// The first base supplies ShowPanel and the panel, the second GetParam().
class DesignCodeChoiceWidthTest : public DesignCodeChoicePanelTest, public ::testing::WithParamInterface<WidthCase> {};

// s = 44/3 on the display's grid = 15; a row is W - 30 wide, at most 264, left at 15.
TEST_P(DesignCodeChoiceWidthTest, RowsAreStackedAtTheSideMarginAndAtMost264Wide) {
  const WidthCase c = GetParam();
  ShowPanel(c.width);
  EXPECT_DOUBLE_EQ(DesignCodeChoicePanel::SideMargin(), 15.0);
  // Row positions are relative to the panel, so the title starts at 0 although the panel sits at
  // 20. The choices then follow at 34, 79 and 124.
  double y = 0.0;
  // The casts give the braced list a single element type, which the loop needs to deduce it.
  for (const ui::framework::Element* row :
       {static_cast<const ui::framework::Element*>(panel_->Title().get()),
        static_cast<const ui::framework::Element*>(panel_->AllowableStressChoice().get()),
        static_cast<const ui::framework::Element*>(panel_->StrengthDesignChoice().get()),
        static_cast<const ui::framework::Element*>(panel_->PartialFactorChoice().get())}) {
    const geometry::Box2D frame = row->Frame();
    EXPECT_DOUBLE_EQ(frame.X(), 15.0);
    EXPECT_DOUBLE_EQ(frame.Width(), c.rowWidth);
    EXPECT_DOUBLE_EQ(frame.Y(), y);
    y += frame.Height() + 1.0;
  }
  EXPECT_DOUBLE_EQ(panel_->Title()->Frame().Height(), 33.0);
  EXPECT_DOUBLE_EQ(panel_->AllowableStressChoice()->Frame().Height(), 44.0);
  // The panel asks for room for every row: title 33, three rows of 44, three gaps of 1.
  EXPECT_GE(panel_->MeasureHeight(c.width), 33 + 3 * 44 + 3);
}

// 240 gives 240 - 30 = 210, below the cap; 300 would give 270 and is held at 264, as are the wider
// two.
INSTANTIATE_TEST_SUITE_P(Widths, DesignCodeChoiceWidthTest,
                         ::testing::Values(WidthCase{240, 210}, WidthCase{300, 264}, WidthCase{375, 264},
                                           WidthCase{768, 264}));

TEST(DesignCodeChoiceRowWidth, ANaNWidthStaysNaN) {
  // NaN compares false with everything, so a cap written as std::min(264.0, width) would turn it
  // into 264; the order of the operands matters.
  EXPECT_TRUE(std::isnan(DesignCodeChoicePanel::RowWidthFor(std::numeric_limits<double>::quiet_NaN())));
  // 294 is the width at which the row just reaches its cap, 294 - 30 = 264; one less gives 263.
  EXPECT_DOUBLE_EQ(DesignCodeChoicePanel::RowWidthFor(294), 264);
  EXPECT_DOUBLE_EQ(DesignCodeChoicePanel::RowWidthFor(293), 263);
}

}  // namespace
}  // namespace pagestests
