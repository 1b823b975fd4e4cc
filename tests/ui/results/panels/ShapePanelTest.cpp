// The shape panel as people use it: the section properties of a calculation shown in the user's
// units, the second moment and area typed on the keypad, the header for a catalogue section and
// for the user's own values, read-only presentation and the muted area.
//
// References: a solid rectangle b x h = 100 x 200 mm (closed form): A = bh = 2.0e4 mm²,
// Ix = bh³/12 = 6.6667e7 mm⁴, Iy = hb³/12 = 1.6667e7 mm⁴, Sx = bh²/6 = 6.6667e5 mm³,
// Zx = bh²/4 = 1.0e6 mm³. The W18X50 (AISC shapes database v16.0): Ix = 800 in⁴
// (3.32985e-4 m⁴), Iy = 40.1 in⁴, Sx = 88.9 in³, Zx = 101 in³, rx = 7.38 in.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/sections/SectionPropertiesBuilder.h"
#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberSummary.h"
#include "engine/records/SectionProperties.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "tests/ui/results/panels/CatalogueSamples.h"
#include "tests/ui/results/panels/PanelFixture.h"
#include "ui/results/panels/ShapePanel.h"
#include "ui/screens/services/DesignServices.h"

namespace ui::results {
namespace {

using engine::records::MemberSummary;
using engine::records::SectionProperties;
using numeric::Quantity;
using numeric::QuantityKindTags;
using numeric::UnitDefinitions;
using Lines = std::vector<std::string>;

constexpr double kInch = 0.0254;

class ShapePanelTest : public paneltest::PanelFixture {
 protected:
  ShapePanelTest() {
    if (!engine::project::SectionCatalog::Current()) engine::project::SectionCatalog::CreateCurrent();
    controller_.SetPageUnits(paneltest::SectionUnits(false));
  }
  void SetSummary(const MemberSummary& summary) {
    controller_.Gate().Run([&] { design_->Summary = std::make_shared<const MemberSummary>(summary); });
  }
  void Open(bool readOnly = false) {
    panel_ = std::make_shared<ShapePanel>();
    panel_->SetReadOnly(readOnly);
    OpenPage(panel_);
  }
  // The catalogue's W18X50 as a member summary names it (Ix = 800 in⁴, A = 14.7 in²).
  static MemberSummary W18x50Summary() {
    const auto w18 = ui::screens::DesignServices::LookupCatalogEntry("W18X50");
    EXPECT_TRUE(w18) << "the shipped catalogue lists the W18X50";
    return paneltest::CatalogueSummary(*w18, "W18X50");
  }
  static void ExpectShown(const sketch::ResultRow& row, double number, const numeric::UnitDefinition& unit) {
    const auto shown = Shown(row);
    ASSERT_TRUE(shown);
    EXPECT_NEAR(shown->DisplayValue(), number, std::abs(number) * 5e-5);
    EXPECT_EQ(shown->EffectiveDisplayUnit(), unit.Key);
  }

  std::shared_ptr<ShapePanel> panel_;
};

TEST_F(ShapePanelTest, ARectanglesPropertiesShowInMillimetres) {
  MemberSummary summary = W18x50Summary();
  summary.Area = Quantity::Create(UnitDefinitions::SquareMetre(), 0.02);
  SetSummary(summary);
  Open();
  engine::codes::RectangleShape bar;
  bar.Width = Quantity::Create(UnitDefinitions::Millimetre(), 100);
  bar.Height = Quantity::Create(UnitDefinitions::Millimetre(), 200);
  engine::records::MemberModel steel;
  steel.ElasticModulus = Quantity::Create(UnitDefinitions::Gigapascal(), 200);
  steel.UnitWeight = Quantity::Create(UnitDefinitions::NewtonPerCubicMetre(), 77000);
  const SectionProperties properties = engine::analysis::SectionPropertiesBuilder::Build(
      steel, nullptr, std::make_shared<const engine::codes::RectangleShape>(bar), 0);
  panel_->ShowSectionProperties(properties);

  const double b = 100;
  const double h = 200;
  ExpectShown(*panel_->AreaRow(), b * h, UnitDefinitions::SquareMillimetre());
  ExpectShown(*panel_->AxisRowA1(), b * h * h * h / 12, UnitDefinitions::QuarticMillimetre());
  ExpectShown(*panel_->AxisRowB1(), h * b * b * b / 12, UnitDefinitions::QuarticMillimetre());
  // The elastic modulus S under the plastic one Z: the rows' symbols say which.
  ExpectShown(*panel_->AxisRowA2(), b * h * h / 6, UnitDefinitions::CubicMillimetre());
  ExpectShown(*panel_->AxisRowA3(), b * h * h / 4, UnitDefinitions::CubicMillimetre());
  ExpectShown(*panel_->AxisRowB2(), h * b * b / 6, UnitDefinitions::CubicMillimetre());
  ExpectShown(*panel_->AxisRowB3(), h * b * b / 4, UnitDefinitions::CubicMillimetre());
  ExpectShown(*panel_->AxisRowA4(), h / std::sqrt(12.0), UnitDefinitions::Millimetre());
  EXPECT_EQ(ShapePanel::kElasticModulusSymbol, std::string("S"));
  EXPECT_EQ(ShapePanel::kPlasticModulusSymbol, std::string("Z"));

  // No properties: all eight rows empty.
  panel_->ShowSectionProperties(std::nullopt);
  for (const auto& row : {panel_->AxisRowA1(), panel_->AxisRowA2(), panel_->AxisRowA3(), panel_->AxisRowA4(),
                          panel_->AxisRowB1(), panel_->AxisRowB2(), panel_->AxisRowB3(), panel_->AxisRowB4()}) {
    EXPECT_FALSE(Shown(*row));
  }
}

TEST_F(ShapePanelTest, TheW18x50ShowsItsCataloguePropertiesInInches) {
  controller_.SetPageUnits(paneltest::SectionUnits(true));
  SetSummary(W18x50Summary());
  Open();
  const auto w18 = ui::screens::DesignServices::LookupCatalogEntry("W18X50");
  ASSERT_TRUE(w18);
  const SectionProperties properties = paneltest::CatalogueProperties(*w18);
  panel_->ShowSectionProperties(properties);

  ExpectShown(*panel_->AxisRowA1(), 800, UnitDefinitions::QuarticInch());
  EXPECT_NEAR(Shown(*panel_->AxisRowA1())->BaseValue(), 3.32985e-4, 1e-9);
  ExpectShown(*panel_->AxisRowB1(), 40.1, UnitDefinitions::QuarticInch());
  ExpectShown(*panel_->AxisRowA2(), 88.9, UnitDefinitions::CubicInch());
  ExpectShown(*panel_->AxisRowA3(), 101, UnitDefinitions::CubicInch());
  ExpectShown(*panel_->AxisRowA4(), 7.38, UnitDefinitions::Inch());
  EXPECT_EQ(panel_->Header()->Caption(), std::optional<std::string>("W18X50"));
  EXPECT_EQ(panel_->Header()->Subtitle(), std::optional<std::string>("United States, W460X74"));
}

TEST_F(ShapePanelTest, AnEnteredSecondMomentIsStoredInTheSummaryAndShown) {
  controller_.SetPageUnits(paneltest::SectionUnits(true));
  SetSummary(W18x50Summary());
  Open();
  Tap(*panel_->SecondMomentRow());
  ASSERT_TRUE(controller_.Keypad().IsOpen());
  Clear();
  Type("900");
  Return();
  EXPECT_NEAR(design_->Summary->SecondMoment.BaseValue(), 900 * std::pow(kInch, 4), 1e-15);
  EXPECT_EQ(Writes(), (Lines{"write summary"}));
  ExpectShown(*panel_->SecondMomentRow(), 900, UnitDefinitions::QuarticInch());

  // An emptied entry of a required row changes nothing.
  Tap(*panel_->AreaRow());
  Clear();
  Return();
  EXPECT_EQ(Writes(), (Lines{"write summary"}));
  EXPECT_NEAR(design_->Summary->Area.BaseValue(), 14.7 * kInch * kInch, 1e-15);
}

TEST_F(ShapePanelTest, TheHeaderNamesTheCatalogueSectionOrTheUsersOwnValues) {
  SetSummary(W18x50Summary());
  Open();
  // Metric section units: the metric designation first.
  EXPECT_EQ(panel_->Header()->Caption(), std::optional<std::string>("W460X74"));
  EXPECT_EQ(panel_->Header()->Subtitle(), std::optional<std::string>("United States, W18X50"));
  EXPECT_FALSE(panel_->Header()->ValueText()) << "a section listed for one region has no detail";

  for (const std::optional<std::string>& name : {std::optional<std::string>(), std::optional<std::string>("W99X1")}) {
    SCOPED_TRACE(name.value_or("(no section)"));
    MemberSummary summary = W18x50Summary();
    summary.Section->Reference1 = name;
    SetSummary(summary);
    panel_->Refresh();
    EXPECT_EQ(panel_->Header()->Caption(), std::optional<std::string>("Own section values"));
    EXPECT_FALSE(panel_->Header()->Subtitle());
    EXPECT_FALSE(panel_->Header()->ValueText());
  }
}

TEST_F(ShapePanelTest, DisplayRowsHideWithoutASectionAndInReadOnlyAndTheAreaIsMutedWithoutOwnWeight) {
  SetSummary(W18x50Summary());
  Open();
  EXPECT_FALSE(panel_->AxisRowA1()->Hidden());
  EXPECT_TRUE(panel_->SelfWeightMuted());
  const util::VisualStyle muted =
      util::VisualStyle::Blend(InputPanel::BorderedRowStyle(), InputPanel::GetDefaultStyle().Muted, std::nullopt);
  EXPECT_EQ(panel_->AreaRow()->EnteredStyle(), muted);
  EXPECT_EQ(panel_->SecondMomentRow()->EnteredStyle(), InputPanel::BorderedRowStyle());
  controller_.Gate().Run([&] { design_->IncludeSelfWeight = true; });
  panel_->Refresh();
  EXPECT_EQ(panel_->AreaRow()->EnteredStyle(), InputPanel::BorderedRowStyle());

  // A summary of values entered by hand names no section.
  MemberSummary own;
  own.SecondMoment = Quantity::Create(UnitDefinitions::QuarticInch(), 500);
  own.Area = Quantity::Create(UnitDefinitions::SquareInch(), 10);
  SetSummary(own);
  panel_->Refresh();
  page_->content->InvalidateLayout();
  harness_.RunUntilIdle();
  EXPECT_TRUE(panel_->AxisRowB4()->Hidden());
  EXPECT_FALSE(panel_->SecondMomentRow()->Hidden());

  // Read-only: the display rows always hidden; the editable rows only when a section is named.
  Open(true);
  EXPECT_TRUE(panel_->AxisRowA1()->Hidden());
  EXPECT_FALSE(panel_->SecondMomentRow()->Hidden());
  EXPECT_TRUE(panel_->HeaderButton()->Hidden());
  SetSummary(W18x50Summary());
  panel_->Refresh();
  page_->content->InvalidateLayout();
  harness_.RunUntilIdle();
  EXPECT_TRUE(panel_->SecondMomentRow()->Hidden());
  EXPECT_TRUE(panel_->AxisRowA1()->Hidden());
}

TEST_F(ShapePanelTest, AnAngleShowsItsPrincipalRadii) {
  SetSummary(W18x50Summary());
  Open();
  SectionProperties angle;
  angle.IsAngleSection = true;
  angle.RadiusOfGyrationX = 0.03;
  angle.RadiusOfGyrationY = 0.03;
  angle.PrincipalRadiusZ = 0.02;  // the smaller principal radius
  angle.PrincipalRadiusW = std::nullopt;
  panel_->ShowSectionProperties(angle);
  ExpectShown(*panel_->AxisRowA4(), 20, UnitDefinitions::Millimetre());
  EXPECT_FALSE(Shown(*panel_->AxisRowB4())) << "an unset principal radius leaves its row empty";
}

}  // namespace
}  // namespace ui::results
