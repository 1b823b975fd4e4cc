// The deflection limit panel as people use it: the ratio row tapped, a ratio typed and committed,
// refused, and cleared; the stored design parameters checked. The ratio n of the limit span / n:
// n = 360 gives 6000 mm / 360 = 16.67 mm over 6 m and 240 in / 360 = 0.667 in over 20 ft.
#include <gtest/gtest.h>

#include <memory>

#include "engine/records/DesignParameters.h"
#include "numeric/Decimal.h"
#include "tests/ui/results/panels/PanelFixture.h"
#include "ui/results/panels/SingleValuePanel.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::results {
namespace {

using Lines = std::vector<std::string>;

class SingleValuePanelTest : public paneltest::PanelFixture {
 protected:
  void Open(bool locked = false) {
    panel_ = std::make_shared<SingleValuePanel>();
    // The lock goes in before the page opens, so the panel is already locked, or not, when it
    // first shows.
    panel_->SetFactorsLocked(locked);
    OpenPage(panel_);
  }
  // Gives nullopt both for a design without a parameters record and for a record without a ratio,
  // so an expectation of nullopt does not tell the two apart.
  [[nodiscard]] std::optional<double> StoredRatio() const {
    const auto parameters = design_->GetDesignParameters();
    if (!parameters || !parameters->SegmentRatio) return std::nullopt;
    return parameters->SegmentRatio->ToDouble();
  }

  std::shared_ptr<SingleValuePanel> panel_;
};

TEST_F(SingleValuePanelTest, ATypedRatioIsStoredAndShownAtOnce) {
  Open();
  EXPECT_FALSE(Shown(*panel_->RatioRow()));
  Tap(*panel_->RatioRow());
  Type("360");
  Return();
  EXPECT_EQ(StoredRatio(), 360.0);
  // Three keys were typed, yet there is one write and one update, so storing follows the commit
  // and not each key.
  EXPECT_EQ(Writes(), (Lines{"write parameters"}));
  EXPECT_EQ(updates_, 1);
  ASSERT_TRUE(Shown(*panel_->RatioRow()));
  EXPECT_EQ(Shown(*panel_->RatioRow())->Value(), 360.0);
  // The limit the checks derive from it (span / n), by hand.
  EXPECT_NEAR(6000.0 / *StoredRatio(), 16.67, 0.005);
  EXPECT_NEAR(20 * 12.0 / *StoredRatio(), 0.667, 0.0005);
}

TEST_F(SingleValuePanelTest, RatiosBelowTenAreRefusedTenIsTaken) {
  Open();
  struct Case {
    const char* keys;
    std::optional<double> stored;
  };
  // The cases share one open page and run in order. The accepted 10 comes last, so both refused
  // ratios meet a design that has none stored.
  for (const Case c : {Case{"9", std::nullopt}, Case{"9.99", std::nullopt}, Case{"10", 10.0}}) {
    SCOPED_TRACE(c.keys);
    Tap(*panel_->RatioRow());
    // Emptying the entry makes the case's keys stand alone, whatever the case before left in it.
    Clear();
    Type(c.keys);
    Return();
    EXPECT_EQ(StoredRatio(), c.stored);
  }
}

TEST_F(SingleValuePanelTest, ClearingTheRowClearsTheStoredRatioAndShowsTheEmptyText) {
  // The ratio is seeded before the page opens, so the row starts at 240. The seed is not among the
  // recorded writes, as the single write expected below is that of the clearing.
  controller_.Gate().Run([&] {
    auto parameters = std::make_shared<engine::records::DesignParameters>();
    parameters->SegmentRatio = numeric::Decimal::FromDouble(240);
    design_->SetDesignParameters(parameters);
  });
  Open();
  EXPECT_EQ(Shown(*panel_->RatioRow())->Value(), 240.0);
  Tap(*panel_->RatioRow());
  Clear();
  Return();
  EXPECT_FALSE(StoredRatio());
  EXPECT_EQ(Writes(), (Lines{"write parameters"}));
  EXPECT_FALSE(Shown(*panel_->RatioRow()));
  EXPECT_EQ(panel_->RatioRow()->EmptyText(), sketch::ResultRow::kDefaultEmptyText);
}

TEST_F(SingleValuePanelTest, LockedFactorsShowOnlyTheTitle) {
  Open(true);
  EXPECT_EQ(panel_->RatioCaption()->HiddenOverride(), true);
  EXPECT_EQ(panel_->RatioRow()->HiddenOverride(), true);
  EXPECT_TRUE(panel_->RatioRow()->Hidden());
  EXPECT_FALSE(panel_->Title()->Hidden());
}

TEST_F(SingleValuePanelTest, ReadOnlyTheRowIsRoundedAndOpensNoKeypad) {
  // Open() is not used here because it would open the page before the panel could be made
  // read-only.
  panel_ = std::make_shared<SingleValuePanel>();
  panel_->SetReadOnly(true);
  OpenPage(panel_);
  EXPECT_EQ(panel_->RatioRow()->EnteredStyle(), symbols::AppTheme::CreateRoundedRowStyle());
  Tap(*panel_->RatioRow());
  EXPECT_FALSE(controller_.Keypad().IsOpen());
  EXPECT_TRUE(Writes().empty());
}

TEST_F(SingleValuePanelTest, ADetachedPanelsRowReachesNothing) {
  Open();
  static_cast<framework::Element&>(*panel_).OnDetached();
  // The row keeps its commit handler after the detach, so it is the handler itself that has to
  // turn the value down.
  ASSERT_TRUE(panel_->RatioRow()->ValueCommitted());
  // 500 is well above the lower limit of ten, so the refusal comes from the detached state and not
  // from the range.
  EXPECT_FALSE(panel_->RatioRow()->ValueCommitted()(numeric::Quantity::FromBaseValue(numeric::QuantityKind::Dimensionless, 500)));
  EXPECT_FALSE(StoredRatio());
  EXPECT_FALSE(panel_->RatioRow()->KeypadArgument().has_value());
}

}  // namespace
}  // namespace ui::results
