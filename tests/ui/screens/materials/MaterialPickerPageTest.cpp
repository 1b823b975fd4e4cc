// The material picker as a user works it on a stored worked example: the detail's frames and
// values (checked against the published grades), the newest tap winning over a calculation still
// on its way, a failing calculation, choosing a material (written, one usage event, the page
// closed), a design that is no longer stored, and a material that cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/project/catalogue/MaterialCatalog.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "platform/controllers/AlertBox.h"
#include "tests/ui/screens/materials/PickerFixture.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/ios/host/NativeIosCellView.h"
#include "ui/screens/materials/MaterialDetailScreen.h"
#include "ui/screens/materials/MaterialPropertyPanel.h"

namespace ui::screens {
namespace {

using std::chrono::milliseconds;

std::optional<MaterialListItem> ItemNamed(const MaterialSelectionScreen& screen, std::string_view name) {
  for (const auto& item : screen.List()->AllItems()) {
    if (item.Key() == std::optional<std::string>(name)) return item;
  }
  return std::nullopt;
}

std::optional<std::string> CaptionOf(const MaterialDetailScreen& detail, std::size_t row) {
  return detail.Panel()->ValueRow(row)->Caption();
}

class PickerPageTest : public pickertests::PickerTest {
 protected:
  // The example, its stresses in MPa with six significant digits, stored; its id.
  std::string StoreMetricExample() {
    const std::string id = StoreExample();
    auto design = engine::project::DesignStore::Load(key_, engine::project::DocumentCollections::Designs, id,
                                                     std::nullopt);
    engine::records::DesignSettingsBlock settings = design->Settings.value_or(engine::records::DesignSettingsBlock{});
    settings.Units = std::make_shared<numeric::UnitPreferenceMap>();
    for (const auto tag : {numeric::QuantityKindTags::Stress, numeric::QuantityKindTags::SecondaryStress}) {
      (*settings.Units)[std::string(tag)] = numeric::UnitDefinitions::Megapascal().Key;
    }
    settings.Code = 6;
    auto copy = std::make_shared<engine::records::DesignInput>(*design);
    copy->Settings = settings;
    engine::project::DocumentStamping::Refresh(*copy);
    engine::project::DesignStore::SaveChecked(engine::project::DocumentCollections::Designs, *copy, key_);
    return id;
  }
};

// EN 10025-2 S355 (Table 7): fy 355 MPa up to 16 mm; fu 510 MPa below 3 mm, 470 MPa from 3 to
// 100 mm. ASTM A992: Fy 50 ksi, Fu 65 ksi; with 1 ksi = 6.894757 MPa, 344.738 MPa and 448.159 MPa
// to six digits. The catalogue gives every steel grade of the US list E = 200 GPa.
TEST_F(PickerPageTest, TheDetailShowsAMaterialsOwnValuesThenItsCalculatedOnesAtThePublishedGrades) {
  const std::string id = StoreMetricExample();
  const auto page = Open(ArgumentFor(id));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->Loaded());
  const auto& screen = page->View();
  const auto& detail = screen->Detail();

  const auto s355 = ItemNamed(*screen, "EN 10025-2 S355");
  ASSERT_TRUE(s355.has_value());
  screen->OnRowSelected(*s355);
  // At once, before the calculation: the thinnest band of each strength.
  EXPECT_FALSE(detail->CalculatedKey().has_value());
  EXPECT_EQ(CaptionOf(*detail, 3), std::optional<std::string>("355 MPa"));
  EXPECT_EQ(CaptionOf(*detail, 4), std::optional<std::string>("510 MPa"));
  harness_.Advance(milliseconds(500));
  harness_.RunUntilIdle();
  EXPECT_TRUE(screen->DetailShown());
  ASSERT_EQ(detail->CalculatedKey(), s355->Key());
  // The W18X50's flange is 14.5 mm thick: the bands up to 16 mm and from 3 to 100 mm.
  EXPECT_EQ(CaptionOf(*detail, 3), std::optional<std::string>("355 MPa"));
  EXPECT_EQ(CaptionOf(*detail, 4), std::optional<std::string>("470 MPa"));
  EXPECT_EQ(detail->Header()->Title(), s355->KindText);
  // Steel has no bending stresses of its own: their rows collapse and show nothing.
  for (std::size_t row = 6; row < MaterialPropertyPanel::kValueRows; ++row) {
    EXPECT_TRUE(detail->Panel()->ValueRow(row)->IsHidden()) << row;
    EXPECT_EQ(CaptionOf(*detail, row), std::optional<std::string>(""));
  }

  const auto a992 = std::find_if(screen->List()->AllItems().begin(), screen->List()->AllItems().end(),
                                 [](const MaterialListItem& item) {
                                   return item.Material.Designation == std::optional<std::string>("A992");
                                 });
  ASSERT_NE(a992, screen->List()->AllItems().end());
  screen->OnRowSelected(*a992);
  harness_.RunUntilIdle();
  ASSERT_EQ(detail->CalculatedKey(), a992->Key());
  EXPECT_EQ(CaptionOf(*detail, 0), std::optional<std::string>("200000 MPa"));
  EXPECT_EQ(CaptionOf(*detail, 3), std::optional<std::string>("344.738 MPa"));
  EXPECT_EQ(CaptionOf(*detail, 4), std::optional<std::string>("448.159 MPa"));
  // After the S355 nothing of it is left.
  EXPECT_NE(detail->Panel()->NameRow()->Caption(), std::optional<std::string>());
  EXPECT_EQ(detail->Panel()->NameRow()->ValueText(), std::optional<std::string>("US"));
}

// A calculation that is held until the test lets it go, one per material, and that fails for one.
class HeldCalculation {
 public:
  std::vector<std::string> calculated;
  std::optional<std::string> failing;

  [[nodiscard]] engine::analysis::ScreenRun operator()(const RowCalculation& item) {
    const std::string name = item.Material.Name.value_or("");
    calculated.push_back(name);
    if (failing == name) throw std::runtime_error("no strength band for this thickness");
    auto run = MaterialDetailScreen::OwnValues(item.Material);
    auto model = std::make_shared<engine::records::MemberModel>(*run.Model);
    // A value no catalogue material has, so that a shown calculation is told apart.
    model->ElasticModulus = numeric::Quantity(numeric::UnitDefinitions::Megapascal().Key, 123456.0);
    run.Model = model;
    return run;
  }
};

class DetailTest : public pickertests::PickerTest {
 protected:
  std::shared_ptr<MaterialDetailScreen> ShowDetail(bool embedded, double width, double height) {
    auto detail = std::make_shared<MaterialDetailScreen>(
        [calculation = calculation_](const RowCalculation& item) { return (*calculation)(item); });
    detail->SetEmbeddedMode(embedded);
    CalculationSource source;
    source.Subject = std::make_shared<engine::records::DesignInput>();
    // A metric user: stresses in MPa, six significant digits.
    engine::records::DesignSettingsBlock settings;
    settings.Code = 6;
    settings.Units = std::make_shared<numeric::UnitPreferenceMap>();
    (*settings.Units)[std::string(numeric::QuantityKindTags::Stress)] = numeric::UnitDefinitions::Megapascal().Key;
    source.Settings = settings;
    detail->SetSource(source);
    view_ = Show<platform::View>(detail, {0, 0, width, height});
    return detail;
  }
  static MaterialListItem Item(std::size_t index) {
    return MakeMaterialItem(engine::project::MaterialCatalog::Visible().at(index));
  }

  std::shared_ptr<HeldCalculation> calculation_ = std::make_shared<HeldCalculation>();
  std::shared_ptr<platform::View> view_;
};

// The button: (0, H - 53 - (b + 15), W, 53) less 15 on each side; the panel keeps b + 15 + 53
// free below its last row.
TEST_F(DetailTest, TheChooseButtonSitsAboveTheBottomInsetWithItsHandComputedFrame) {
  struct Case {
    const char* name;
    bool embedded;
    double width, height;
    geometry::Box2D button;
    double panelBottom;
  };
  const Case cases[] = {
      {"embedded 400 x 800", true, 400, 800, geometry::Box2D::Init(15, 732, 370, 53), 68},
      {"phone, bottom inset 34", false, 390, 844, geometry::Box2D::Init(15, 844 - 53 - 49, 360, 53), 102},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto detail = ShowDetail(c.embedded, c.width, c.height);
    EXPECT_EQ(detail->ChooseButton()->Frame(), c.button);
    EXPECT_DOUBLE_EQ(detail->Panel()->Padding().Bottom, c.panelBottom);
    EXPECT_DOUBLE_EQ(detail->Panel()->Padding().Top, 44);
    view_->RemoveFromSuperview();
  }
}

TEST_F(DetailTest, TheNewestSelectionWinsOverACalculationStillOnItsWay) {
  const auto detail = ShowDetail(true, 400, 800);
  const MaterialListItem first = Item(0);
  const MaterialListItem second = Item(1);
  detail->Select(first);
  detail->Select(second);
  harness_.RunUntilIdle();
  EXPECT_EQ(detail->CalculatedKey(), second.Key());
  EXPECT_EQ(CaptionOf(*detail, 0), std::optional<std::string>("123456 MPa"));
  EXPECT_EQ(detail->Header()->Title(), second.KindText);
  // The first was never calculated: its row had moved on before it started.
  EXPECT_EQ(calculation_->calculated, std::vector<std::string>{second.Key().value_or("")});

  // Recalculating after a design change calculates the last selection again.
  detail->Recalculate();
  harness_.RunUntilIdle();
  EXPECT_EQ(calculation_->calculated.size(), 2U);
  EXPECT_EQ(calculation_->calculated.back(), second.Key().value_or(""));
}

TEST_F(DetailTest, AFailingCalculationKeepsThePanelAndTellsTheUser) {
  const auto detail = ShowDetail(true, 400, 800);
  const MaterialListItem item = Item(0);
  calculation_->failing = item.Key();
  detail->Select(item);
  const auto own = CaptionOf(*detail, 0);
  ASSERT_TRUE(own.has_value());
  harness_.RunUntilIdle();
  EXPECT_FALSE(detail->CalculatedKey().has_value());
  EXPECT_EQ(CaptionOf(*detail, 0), own);
  const auto alert = ShownAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_NE(alert->Message().find("no strength band for this thickness"), std::string::npos);
  harness_.ClickAlertButton(0);
  harness_.RunUntilIdle();
}

TEST_F(PickerPageTest, ChoosingAMaterialStoresItReportsOneEventAndClosesThePage) {
  const std::string id = StoreExample();
  const std::size_t pagesBefore = stack_->Controllers().size();
  const auto page = Open(ArgumentFor(id));
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(stack_->Controllers().size(), pagesBefore + 1);
  EXPECT_EQ(page->View()->List()->HeaderAppearance(),
            MaterialPickerPage::GroupHeaderColourOf(symbols::AppTheme::Current()->SecondaryBackground()));
  UsageSent();

  // A row the user sees, tapped; the detail shown; its choose button tapped.
  const auto list = std::dynamic_pointer_cast<ui::ios::NativeIosListView>(page->View()->List()->NativePeer());
  ASSERT_NE(list, nullptr);
  const auto rows = list->VisibleRows();
  ASSERT_GE(rows.size(), 3U);
  const auto cell = std::dynamic_pointer_cast<ui::ios::NativeIosCellView>(list->CellAt(rows[2]));
  ASSERT_NE(cell, nullptr);
  const auto row = std::dynamic_pointer_cast<MaterialRowControl>(cell->CellOwner());
  ASSERT_NE(row, nullptr);
  const std::optional<std::string> chosen = row->Key();
  harness_.Tap(cell->ConvertPointTo({100, 20}, nullptr));
  harness_.Advance(milliseconds(500));
  harness_.RunUntilIdle();
  ASSERT_TRUE(page->View()->DetailShown());
  Tap(*page->View()->Detail()->ChooseButton());
  harness_.Advance(milliseconds(1000));
  harness_.RunUntilIdle();

  const auto model = StoredModel(id);
  ASSERT_NE(model, nullptr);
  ASSERT_TRUE(model->Material.has_value());
  EXPECT_EQ(model->Material->MaterialId, chosen);
  EXPECT_EQ(UsageSent(), std::vector<std::string>{"item-opened"});
  EXPECT_EQ(stack_->Controllers().size(), pagesBefore);
}

TEST_F(PickerPageTest, ADesignThatIsNotStoredShowsAMessageAndAnEmptyList) {
  const auto page = Open(ArgumentFor("NoSuchDesign0000000000"));
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->Loaded());
  EXPECT_TRUE(Listed(*page->View()->List()).empty());
  EXPECT_EQ(page->View()->Source().Subject, nullptr);
  const auto alert = ShownAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_NE(alert->Message().find("no longer stored"), std::string::npos);
}

TEST_F(PickerPageTest, AMaterialThatCannotBeWrittenKeepsThePageAndReportsNothing) {
  const std::string id = StoreExample();
  const auto page = Open(ArgumentFor(id));
  ASSERT_NE(page, nullptr);
  const std::size_t pages = stack_->Controllers().size();
  UsageSent();
  engine::project::DesignStore::Remove(engine::project::DocumentCollections::Designs, id, key_);
  EXPECT_FALSE(page->OnItemChosen(page->View()->List()->AllItems().at(3)));
  harness_.RunUntilIdle();
  EXPECT_EQ(stack_->Controllers().size(), pages);
  EXPECT_TRUE(UsageSent().empty());
  const auto alert = ShownAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_NE(alert->Message().find("could not be written"), std::string::npos);
}

// Where a choice goes and what the header offers, by the argument: a design of a project document
// hides the trailing button and is written through the project (which is not stored here, so the
// write fails and the page stays); with ModelOnly it is written into the design alone and its rows
// carry no utilisation; a design on its own offers the trailing button once a page is registered
// for its pair.
TEST_F(PickerPageTest, TheArgumentDecidesTheTrailingButtonTheRowsRatiosAndWhereAChoiceIsWritten) {
  framework::PageNavigation::Register<MaterialDesignPair>(
      [](const std::any&) { return std::make_shared<navigation::ArgumentPage>(); });
  struct Case {
    const char* name;
    bool project;
    bool modelOnly;
    bool trailing;
    bool written;
  };
  const Case cases[] = {
      {"design alone", false, false, true, true},
      {"project member", true, false, false, false},
      {"project member, model only", true, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string id = StoreExample();
    MaterialPageArgument argument = ArgumentFor(id);
    if (c.project) {
      argument.ProjectEntryKey =
          engine::project::DocumentReference{std::string(engine::project::DocumentCollections::Projects),
                                             std::string("NoSuchProject000000000"), std::nullopt};
    }
    argument.ModelOnly = c.modelOnly;
    const std::size_t pages = stack_->Controllers().size();
    const auto page = Open(argument);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->Loaded());
    EXPECT_EQ(page->View()->Header()->ShowRightButton(), c.trailing);
    const auto list = std::dynamic_pointer_cast<ui::ios::NativeIosListView>(page->View()->List()->NativePeer());
    const auto cell = std::dynamic_pointer_cast<ui::ios::NativeIosCellView>(list->CellAt(list->VisibleRows().at(1)));
    const auto row = std::dynamic_pointer_cast<MaterialRowControl>(cell->CellOwner());
    ASSERT_TRUE(row->Outcome().has_value());
    EXPECT_EQ(row->Outcome()->has_value(), !c.modelOnly);

    const MaterialListItem item = page->View()->List()->AllItems().at(5);
    EXPECT_EQ(page->OnItemChosen(item), c.written);
    harness_.RunUntilIdle();
    const auto model = StoredModel(id);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Material && model->Material->MaterialId == item.Key(), c.written);
    if (!c.written) {
      EXPECT_NE(ShownAlert(), nullptr);
      harness_.ClickAlertButton(0);
      page->Finish();
      harness_.Advance(milliseconds(1000));
    }
    EXPECT_EQ(stack_->Controllers().size(), pages);
  }
  framework::PageNavigation::Register<MaterialDesignPair>({});
}

TEST(PickerColours, TheGroupHeadersTakeNineTenthsOfTheBackgroundsAlphaTruncated) {
  // 255 x 0.9 = 229.5, truncated to 229; 100 x 0.9 = 90.
  EXPECT_EQ(MaterialPickerPage::GroupHeaderColourOf({255, 10, 20, 30}).A, 229);
  EXPECT_EQ(MaterialPickerPage::GroupHeaderColourOf({100, 10, 20, 30}).A, 90);
  EXPECT_EQ(MaterialPickerPage::GroupHeaderColourOf({255, 10, 20, 30}).R, 10);
}

}  // namespace
}  // namespace ui::screens
