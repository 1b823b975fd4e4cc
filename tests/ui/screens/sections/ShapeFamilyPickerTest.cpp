// The shape family picker and the family figures: 88-point tiles that draw their family's outline
// with the dashed pen over the light fill, a tap that picks the family and closes, the family
// button's badge and dimming, and the details panel's helpers.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/records/DesignSettingsBlock.h"
#include "geometry/drawing/Pen.h"
#include "geometry/figures/SectionFigureData.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "tests/ui/screens/sections/SectionsFixture.h"
#include "ui/ios/host/NativeIosCellView.h"
#include "ui/screens/catalogue/ShapeFamilyCatalog.h"
#include "ui/screens/sections/DetailsContent.h"
#include "ui/screens/sections/FamilyFigure.h"
#include "ui/screens/sections/ShapeFamilyPicker.h"

namespace ui::screens {
namespace {

// Shows the picker and the family button over the harness, drives the picker by touch, and reads
// back the figure, selection and opacity they end up with. Expected families and colours come from
// the current catalogue and the tile's own style, so they are not written out here. The details
// panel's helpers are tested without a screen: a recording panel keeps the item and units it was
// handed, and its parts append their names to one shared log, so a chained measure is checked for
// both its sum and its order.
class ShapeFamilyPickerTest : public sectiontests::SectionScreenTest {};

TEST_F(ShapeFamilyPickerTest, TilesAre88PointsAndATapPicksTheFamilyAndCloses) {
  auto picker = std::make_shared<ShapeFamilyPickerScreen>();
  int closed = 0;
  picker->SetHeaderAction([&closed](ShapeFamilyPickerScreen&) { ++closed; });
  // The frame expected below follows from this size: the list starts at 47 + 52 = 99 and takes the
  // remaining 844 - 99 = 745 points.
  ASSERT_NE(Show<platform::View>(picker, {0, 0, 390, 844}), nullptr);
  picker->List()->ShowAll();
  harness_.RunUntilIdle();
  // The list is as wide as the screen: nothing overhangs its right edge.
  EXPECT_EQ(picker->List()->Frame(), geometry::Box2D::Init(0, 47 + 52, 390, 844 - 99));
  const auto view = std::dynamic_pointer_cast<ui::ios::NativeIosListView>(picker->List()->NativePeer());
  ASSERT_NE(view, nullptr);
  const auto families = ShapeFamilyCatalog::Current()->Families;
  ASSERT_EQ(view->TableSource()->Items()->Count(), static_cast<std::int32_t>(families.size()));
  // Row 2 has to show families[2], so the table must keep the catalogue's order with nothing
  // placed ahead of it.
  const auto cell = std::dynamic_pointer_cast<ui::ios::NativeIosCellView>(view->CellAt(platform::RowPath(2, 0)));
  ASSERT_NE(cell, nullptr);
  const auto tile = std::dynamic_pointer_cast<ShapeFamilyTile>(cell->CellOwner());
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->Family(), families[2]);
  EXPECT_DOUBLE_EQ(tile->Frame().Height(), ShapeFamilyTile::kSize);
  EXPECT_FALSE(tile->IsSelected());

  // The outline's pen: width 2, dashes of 8 and 8, at 0.3 of the foreground's alpha; fill 0.1.
  const auto figure = tile->FamilyFigure();
  ASSERT_NE(figure, nullptr);
  ASSERT_TRUE(figure->Outline.has_value());
  const auto& pen = *figure->Scheme.MainPen;
  EXPECT_DOUBLE_EQ(pen.Width(), 2.0);
  EXPECT_EQ(pen.DashStyle(), geometry::Pen::kDashed);
  EXPECT_EQ(*pen.DashPattern(), (std::vector<float>{8.0F, 8.0F}));
  // The factors scale the foreground's own alpha rather than replace it: with an alpha of 0.5 the
  // pen would come out at 0.15.
  const auto foreground = tile->Style().Text.Main;
  EXPECT_EQ(pen.Color(), foreground.MultiplyAlpha(0.3));
  EXPECT_EQ(figure->Scheme.ColorA, foreground.MultiplyAlpha(0.1));

  harness_.Tap(CentreOf(*tile));
  harness_.RunUntilIdle();
  EXPECT_EQ(picker->List()->SelectedFamily(), families[2]);
  EXPECT_EQ(closed, 1);
  // Bound again, the picked family's tile shows selected.
  EXPECT_TRUE(picker->List()->BindTile(std::make_shared<ShapeFamilyTile>(), families[2]));
  // With families[2] picked, a different family must bind as unselected; otherwise a tile that
  // showed selected whenever anything was picked would pass.
  EXPECT_FALSE(picker->List()->BindTile(std::make_shared<ShapeFamilyTile>(), families[1]));
}

TEST_F(ShapeFamilyPickerTest, AFamilyButtonShowsItsOutlineWithTheBadgeAndDimsWhenTold) {
  const auto family = ShapeFamilyCatalog::Current()->Families.front();
  auto button = std::make_shared<FamilyFigureButton>(family, framework::Theme::Current()->DefaultStyle());
  ASSERT_NE(Show<platform::View>(button, {10, 200, 66, 44}), nullptr);
  ASSERT_NE(button->Figure(), nullptr);
  EXPECT_TRUE(button->Figure()->Outline.has_value());
  button->SetBadgeText("12");
  EXPECT_EQ(button->BadgeText(), "12");
  EXPECT_DOUBLE_EQ(button->Alpha(), 1.0);
  button->SetDimmed(true);
  EXPECT_DOUBLE_EQ(button->Alpha(), FamilyFigureButton::kDimmedOpacity);
  button->SetDimmed(false);
  EXPECT_DOUBLE_EQ(button->Alpha(), 1.0);
  EXPECT_THROW((void)FamilyOutlineFigure("NoSuchShape", std::make_shared<geometry::Pen>(), {}), std::invalid_argument);
}

// A details panel that records what it was shown and how its parts measured.
class RecordingDetails final : public DetailsContent {
 public:
  class Part final : public IDetailsPart {
   public:
    // The log is held by reference, so it must outlive the part; several parts write to the same
    // one, which is what records their order.
    Part(std::vector<std::string>& log, std::string name, double add) : log_(log), name_(std::move(name)), add_(add) {}
    double Measure(double value) override {
      log_.push_back(name_);
      return value + add_;
    }

   private:
    std::vector<std::string>& log_;
    std::string name_;
    double add_;
  };

  void ShowItem(const std::any& item, const UnitContext& units) override {
    // The cast throws unless the item holds exactly a std::string, which is why the test passes
    // one instead of a bare literal.
    shown = std::any_cast<std::string>(item);
    context = units;
  }
  std::array<IDetailsPart*, kMaxParts> Parts() override { return parts; }

  std::string shown;
  UnitContext context;
  // The slots start as null and are not owned; a test points them at parts on its own stack.
  std::array<IDetailsPart*, kMaxParts> parts{};
};

TEST(DetailsContent, ShowsTheItemInTheSettingsUnitsAndMeasuresThroughItsPartsInOrder) {
  // Two different units are tried because a single one could match a default and pass without the
  // settings being read.
  for (const bool metric : {true, false}) {
    RecordingDetails details;
    engine::records::DesignSettingsBlock settings;
    settings.Units = std::make_shared<numeric::UnitPreferenceMap>();
    const auto unit = metric ? numeric::UnitDefinitions::Millimetre() : numeric::UnitDefinitions::Inch();
    (*settings.Units)[std::string(numeric::QuantityKindTags::SectionLength)] = unit.Key;
    DetailsContent::Show(details, std::string("HEB 300"), settings);
    EXPECT_EQ(details.shown, "HEB 300");
    EXPECT_EQ(details.context.Preferences.GetUnit(numeric::QuantityKindTags::SectionLength), unit.Key) << metric;
  }
  std::vector<std::string> log;
  RecordingDetails::Part a(log, "a", 1), b(log, "b", 10), c(log, "c", 100), d(log, "d", 1000);
  RecordingDetails four;
  four.parts = {&a, &b, &c, &d};
  // 0.5 + 1 + 10 + 100 + 1000 = 1111.5. The sum is the same in any order, so the log has to show
  // the sequence.
  EXPECT_DOUBLE_EQ(ChainedMeasure::Apply(four, 0.5), 1111.5);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
  log.clear();
  RecordingDetails two;
  // A null slot is skipped and does not end the chain: 2 + 100 + 1 = 103, with the part behind the
  // gap still called.
  two.parts = {&c, nullptr, &a, nullptr};
  EXPECT_DOUBLE_EQ(ChainedMeasure::Apply(two, 2), 103);
  EXPECT_EQ(log, (std::vector<std::string>{"c", "a"}));
  RecordingDetails none;
  EXPECT_DOUBLE_EQ(ChainedMeasure::Apply(none, 7), 7);
}

}  // namespace
}  // namespace ui::screens
