// The material panel as people use it: rows tapped, values typed on the keypad and committed with
// return, the stored member model and the shown values checked; its header for a catalogue
// material and for the user's own values; its styles, read-only presentation and height.
//
// References: E = 200 GPa = 2.0e11 Pa; 29000 ksi x 6894757.293168 Pa/ksi = 1.99948e11 Pa.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/records/MemberModel.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "tests/ui/results/panels/CatalogueSamples.h"
#include "tests/ui/results/panels/PanelFixture.h"
#include "ui/results/panels/MaterialPanel.h"

namespace ui::results {
namespace {

using engine::records::MaterialKey;
using engine::records::MemberModel;
using numeric::Quantity;
using numeric::QuantityKindTags;
using numeric::UnitDefinitions;
using Lines = std::vector<std::string>;

Quantity Mpa(double value) { return Quantity::Create(UnitDefinitions::Megapascal(), value); }

// The catalogue's A992 steel as a member model refers to it, with the three allowable stresses.
MemberModel CatalogueModel() {
  MemberModel model;
  MaterialKey key;
  key.MaterialId = "ASTM A992";
  key.Flag = true;
  model.Material = key;
  model.MaterialKind = "Steel";
  model.ElasticModulus = Quantity::Create(UnitDefinitions::Gigapascal(), 200);
  model.ShearModulus = Quantity::Create(UnitDefinitions::Gigapascal(), 77.2);
  model.UnitWeight = Quantity::Create(UnitDefinitions::NewtonPerCubicMetre(), 77000);
  model.YieldStrength = Quantity::Create(UnitDefinitions::KipPerSquareInch(), 50);
  model.TensileStrength = Quantity::Create(UnitDefinitions::KipPerSquareInch(), 65);
  model.MemberStrength1 = Mpa(150);
  model.MemberStrength3 = Mpa(90);
  return model;
}

// Records the order and the overrides of the row styles.
class RecordingMaterialPanel : public MaterialPanel {
 public:
  std::vector<const sketch::ResultRow*> styled;

 protected:
  void StyleMaterialRow(sketch::ResultRow& row, const std::optional<util::VisualStyle>& override) override {
    styled.push_back(&row);
    MaterialPanel::StyleMaterialRow(row, override);
  }
};

class MaterialPanelTest : public paneltest::PanelFixture {
 protected:
  MaterialPanelTest() {
    engine::project::MaterialCatalog::Refilter();
    controller_.SetPageUnits(paneltest::MaterialUnits(false));
    SetModel(CatalogueModel());
  }
  void SetModel(const MemberModel& model) {
    controller_.Gate().Run([&] { design_->Model = std::make_shared<const MemberModel>(model); });
  }
  void Open(bool readOnly = false, double width = 375) {
    panel_ = std::make_shared<RecordingMaterialPanel>();
    panel_->SetReadOnly(readOnly);
    OpenPage(panel_, width);
  }
  // Taps the row, types the keys (empty: clears the entry) and returns.
  void Enter(const sketch::ResultRow& row, const std::string& keys) {
    Tap(row);
    ASSERT_TRUE(controller_.Keypad().IsOpen());
    Clear();
    Type(keys);
    Return();
  }
  [[nodiscard]] const MemberModel& Model() const { return *design_->Model; }

  std::shared_ptr<RecordingMaterialPanel> panel_;
};

TEST_F(MaterialPanelTest, ATypedModulusIsStoredInPascals) {
  struct Case {
    bool us;
    const char* keys;
    double pascals;
  };
  for (const Case c : {Case{false, "200", 2.0e11}, Case{true, "29000", 29000 * 6894757.293168361}}) {
    SCOPED_TRACE(c.keys);
    SetModel(CatalogueModel());
    controller_.SetPageUnits(paneltest::MaterialUnits(c.us));
    Open();
    Enter(*panel_->ModulusRow(), c.keys);
    EXPECT_NEAR(Model().ElasticModulus.BaseValue(), c.pascals, c.pascals * 1e-12);
    EXPECT_FALSE(Model().Material) << "an edited model is no catalogue material";
    EXPECT_EQ(Writes(), (Lines{"write model"}));
    ASSERT_TRUE(Shown(*panel_->ModulusRow()));
    EXPECT_NEAR(Shown(*panel_->ModulusRow())->BaseValue(), c.pascals, c.pascals * 1e-5);
  }
}

TEST_F(MaterialPanelTest, AnEmptiedModulusOrUnitWeightChangesNothing) {
  Open();
  for (const auto& row : {panel_->ModulusRow(), panel_->UnitWeightRow()}) {
    Enter(*row, "");
    EXPECT_TRUE(Writes().empty());
    EXPECT_TRUE(Model().Material) << "the catalogue material is kept";
  }
}

TEST_F(MaterialPanelTest, ClearingAStressClearsItAndTheRowShowsItsDefault) {
  MemberModel model = CatalogueModel();
  model.MemberStrength2 = Mpa(120);
  SetModel(model);
  Open();
  EXPECT_FALSE(panel_->SecondStressDefaulted());
  EXPECT_DOUBLE_EQ(Shown(*panel_->StressRow2())->BaseValue(), 120e6);

  Enter(*panel_->StressRow2(), "");
  EXPECT_FALSE(Model().MemberStrength2) << "the stored value is cleared";
  EXPECT_EQ(Writes(), (Lines{"write model"}));
  // The row shows its default, the tension value, muted.
  EXPECT_TRUE(panel_->SecondStressDefaulted());
  ASSERT_TRUE(Shown(*panel_->StressRow2()));
  EXPECT_DOUBLE_EQ(Shown(*panel_->StressRow2())->BaseValue(), 150e6);
  const util::VisualStyle muted =
      util::VisualStyle::Blend(InputPanel::BorderedRowStyle(), InputPanel::GetDefaultStyle().Muted, std::nullopt);
  EXPECT_EQ(panel_->StressRow2()->EnteredStyle(), muted);

  // A typed value is the row's own again.
  Enter(*panel_->StressRow2(), "110");
  EXPECT_EQ(Model().MemberStrength2->BaseValue(), 110e6);
  EXPECT_FALSE(panel_->SecondStressDefaulted());
  EXPECT_EQ(panel_->StressRow2()->EnteredStyle(), InputPanel::BorderedRowStyle());
}

TEST_F(MaterialPanelTest, ClearingAnInputThatIsAlreadyEmptyKeepsTheCatalogueMaterial) {
  // The compression stress was never set (its row shows the tension value): clearing it, or
  // clearing it twice, stores nothing and the model stays the catalogue's A992.
  Open();
  for (int time = 0; time < 2; ++time) {
    Enter(*panel_->StressRow2(), "");
    EXPECT_TRUE(Writes().empty());
    ASSERT_TRUE(Model().Material);
    EXPECT_EQ(Model().Material->MaterialId, "ASTM A992");
    EXPECT_EQ(*panel_->Header()->Caption(), "A992");
  }
  // A set optional input is cleared, and with it the material goes.
  Enter(*panel_->ShearModulusRow(), "");
  EXPECT_FALSE(Model().ShearModulus);
  EXPECT_FALSE(Model().Material);
  EXPECT_FALSE(Shown(*panel_->ShearModulusRow()));
  EXPECT_EQ(*panel_->Header()->Caption(), "Own material values");
}

TEST_F(MaterialPanelTest, EnteringTheUnitWeightTurnsTheOwnWeightOnAndUnmutesItsRow) {
  Open();
  ASSERT_FALSE(design_->GetOption());
  const util::VisualStyle muted =
      util::VisualStyle::Blend(InputPanel::BorderedRowStyle(), InputPanel::GetDefaultStyle().Muted, std::nullopt);
  EXPECT_EQ(panel_->UnitWeightRow()->EnteredStyle(), muted);

  Enter(*panel_->UnitWeightRow(), "78500");
  EXPECT_DOUBLE_EQ(Model().UnitWeight.BaseValue(), 78500);
  EXPECT_TRUE(design_->GetOption());
  EXPECT_EQ(Writes(), (Lines{"write model", "write option"}));
  EXPECT_TRUE(panel_->SelfWeightIncluded());
  EXPECT_EQ(panel_->UnitWeightRow()->EnteredStyle(), InputPanel::BorderedRowStyle());
}

TEST_F(MaterialPanelTest, RowsAreStyledInTheirOrder) {
  Open();
  panel_->styled.clear();
  panel_->Refresh();
  const std::vector<const sketch::ResultRow*> order{
      panel_->ModulusRow().get(), panel_->ShearModulusRow().get(), panel_->UnitWeightRow().get(),
      panel_->StressRow4().get(), panel_->StressRow5().get(),      panel_->StressRow3().get(),
      panel_->StressRow1().get(), panel_->StressRow2().get()};
  EXPECT_EQ(panel_->styled, order);
}

TEST_F(MaterialPanelTest, TheHeaderNamesTheCatalogueMaterialOrTheUsersOwnValues) {
  Open();
  EXPECT_EQ(panel_->Header()->Caption(), std::optional<std::string>("A992"));
  EXPECT_EQ(panel_->Header()->Subtitle(), std::optional<std::string>("Carbon and low-alloy structural steel"));
  EXPECT_EQ(panel_->Header()->ValueText(), std::optional<std::string>("US"));
  EXPECT_TRUE(panel_->MaterialFound());

  for (const std::optional<std::string>& key : {std::optional<std::string>(), std::optional<std::string>("NoSuchMaterial")}) {
    SCOPED_TRACE(key.value_or("(no material)"));
    MemberModel model = CatalogueModel();
    model.Material.reset();
    if (key) model.Material = MaterialKey{{}, key, std::nullopt, std::nullopt};
    SetModel(model);
    panel_->Refresh();
    EXPECT_FALSE(panel_->MaterialFound());
    EXPECT_EQ(panel_->Header()->Caption(), std::optional<std::string>("Own material values"));
    EXPECT_FALSE(panel_->Header()->Subtitle());
    EXPECT_FALSE(panel_->Header()->ValueText());
    // The rows still show the model's values.
    EXPECT_DOUBLE_EQ(Shown(*panel_->ModulusRow())->BaseValue(), 2.0e11);
  }
}

TEST_F(MaterialPanelTest, EveryRefreshReadsTheControllersDesign) {
  Open();
  // A calculation page may pass what it presents: the rows still show the page's own design.
  auto other = std::make_shared<navigation::BoundDesign>();
  MemberModel otherModel = CatalogueModel();
  otherModel.ElasticModulus = Quantity::Create(UnitDefinitions::Gigapascal(), 70);
  otherModel.MemberStrength1 = Mpa(10);
  other->Model = std::make_shared<const MemberModel>(otherModel);
  panel_->Refresh(std::shared_ptr<ui::screens::DesignSource>(other));
  EXPECT_DOUBLE_EQ(Shown(*panel_->ModulusRow())->BaseValue(), 2.0e11);
  EXPECT_DOUBLE_EQ(Shown(*panel_->StressRow1())->BaseValue(), 150e6);
}

TEST_F(MaterialPanelTest, TheHeaderButtonRunsChosenAndReadOnlyShowsWhatIsNotTheCatalogues) {
  int chosen = 0;
  panel_ = std::make_shared<RecordingMaterialPanel>();
  panel_->SetChosen([&chosen] { ++chosen; });
  OpenPage(panel_);
  Tap(*panel_->HeaderButton());
  EXPECT_EQ(chosen, 1);

  // Read-only with a catalogue material: the header alone.
  Open(true);
  EXPECT_TRUE(panel_->HeaderButton()->Hidden());
  for (const auto& row : {panel_->ModulusRow(), panel_->UnitWeightRow(), panel_->StressRow3()}) {
    EXPECT_TRUE(row->Hidden());
  }
  EXPECT_TRUE(panel_->HeadingA()->Hidden());
  EXPECT_FALSE(panel_->Header()->Hidden());

  // Read-only with the user's own values: the values, the unit weight only with the own weight on.
  MemberModel own = CatalogueModel();
  own.Material.reset();
  SetModel(own);
  for (const bool included : {false, true}) {
    controller_.Gate().Run([&] { design_->IncludeSelfWeight = included; });
    Open(true);
    EXPECT_FALSE(panel_->ModulusRow()->Hidden());
    EXPECT_FALSE(panel_->StressRow3()->Hidden());
    EXPECT_FALSE(panel_->HeadingB()->Hidden());
    EXPECT_EQ(panel_->UnitWeightRow()->Hidden(), !included);
    EXPECT_TRUE(panel_->HeaderButton()->Hidden());
    EXPECT_EQ(panel_->ModulusRow()->EnteredStyle(), InputPanel::RoundedRowStyle());
    Tap(*panel_->ModulusRow());
    EXPECT_FALSE(controller_.Keypad().IsOpen()) << "a read-only row opens no keypad";
  }
}

TEST_F(MaterialPanelTest, TheMeasuredHeightIsTheArrangedBottomWhenTheFirstColumnIsTaller) {
  Open();
  // Leave the second column one row, so the first column (22 lower, three rows) is the taller.
  for (const auto& element : {std::shared_ptr<framework::Element>(panel_->HeadingA()), 
                              std::shared_ptr<framework::Element>(panel_->HeadingB()),
                              std::shared_ptr<framework::Element>(panel_->HeadingC()),
                              std::shared_ptr<framework::Element>(panel_->StressRow1()),
                              std::shared_ptr<framework::Element>(panel_->StressRow2()),
                              std::shared_ptr<framework::Element>(panel_->StressRow3()),
                              std::shared_ptr<framework::Element>(panel_->StressRow4())}) {
    element->SetHiddenOverride(true);
  }
  panel_->DetailRows()->InvalidateLayout();
  panel_->InvalidateLayout();
  page_->content->InvalidateLayout();
  harness_.RunUntilIdle();
  const double bottom = panel_->MainRows()->Frame().Bottom();
  EXPECT_GT(panel_->MainRows()->Frame().Bottom(), panel_->DetailRows()->Frame().Bottom());
  EXPECT_DOUBLE_EQ(panel_->MeasureHeight(375), bottom);
  // 15 + 44 header + 15, 22 lower, three rows of 44.
  EXPECT_DOUBLE_EQ(bottom, 15 + 44 + 15 + 22 + 3 * 44);
}

}  // namespace
}  // namespace ui::results
