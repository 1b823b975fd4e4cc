// The shape factory: catalogue rows made into shapes, with the derived root radius, corner radii
// and inner diameter, and the rows it refuses.
//
// The W18X50 row is that of the AISC Shapes Database v16.0 (American Institute of Steel
// Construction): d 18.0, bf 7.50, tw 0.355, tf 0.570, kdes 0.972 in.
#include "engine/codes/sections/ShapeFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/materials/RegionCode.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "numeric/UnitDefinitions.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "tests/support/MessageReporter.h"
#include "tests/support/TestSupport.h"

namespace engine::codes {
namespace {

using numeric::Quantity;
using numeric::UnitDefinitions;

// One catalogue entry as a test writes it: a key, the value as text, and the column that says how
// the text is to be read. Row turns a list of these into the PropertySet that the factory takes,
// so a test states just the cells it needs and leaves the others absent.
struct Cell {
  std::string Key;
  std::string Text;
  CatalogueColumn Column;
};

// The column helpers differ in two fields: the unit key that comes first, and the third field,
// which is true for text columns alone. The remaining two are empty and false in each helper.
CatalogueColumn Mm() { return CatalogueColumn{UnitDefinitions::Millimetre().Key, std::nullopt, false, false}; }
CatalogueColumn M() { return CatalogueColumn{UnitDefinitions::Metre().Key, std::nullopt, false, false}; }
CatalogueColumn In() { return CatalogueColumn{UnitDefinitions::Inch().Key, std::nullopt, false, false}; }
// A number without a unit. The flange slope uses it, so "0.14" is compared as a bare double and
// not as a Quantity.
CatalogueColumn Plain() { return CatalogueColumn{std::nullopt, std::nullopt, false, false}; }
CatalogueColumn Text() { return CatalogueColumn{std::nullopt, std::nullopt, true, false}; }

// Builds a section row in memory from its cells. The kind is copied into a string of its own, so
// the set does not depend on the storage behind the view. An empty region list or cell list is
// accepted here, which lets the failure cases below hand incomplete rows to the factory.
PropertySet Row(std::string_view kind, std::vector<std::string> regions, const std::vector<Cell>& cells) {
  auto columns = std::make_shared<PropertyColumns>();
  std::vector<std::string> texts;
  for (const Cell& cell : cells) {
    // The column is registered under the index its text is about to take, so this has to run
    // before the push_back. For the first cell the size is 0 and the text lands at 0; with the two
    // lines swapped each key would point one place too far.
    columns->Add(cell.Key, cell.Column, static_cast<int>(texts.size()));
    texts.push_back(cell.Text);
  }
  PropertySet set;
  set.KindName = std::string(kind);
  set.Regions = std::make_shared<const std::vector<std::string>>(std::move(regions));
  // Both containers are moved from here, so the loop that fills them must be finished by now.
  set.Properties = std::make_shared<const PropertyRegistry>(std::move(columns), std::move(texts));
  set.Attributes = std::make_shared<const AttributeMap>();
  return set;
}

// An I-section or tee row in mm: h 300, b 150, tw 7, tf 10, k 22 (so k - tf = 12 mm).
std::vector<Cell> RolledCells() {
  // The order of these cells matters: one test removes the last to drop k, another removes the
  // third to drop the web thickness. New cells put in before those positions would make these
  // tests erase something else.
  return {{"Height", "300", Mm()},          {"Width", "150", Mm()},         {"WebThickness", "7", Mm()},
          {"FlangeThickness", "10", Mm()},  {"FilletDistance", "22", Mm()}};
}

// Each test gets its own capture of the reports made under the soft guard, so it can tell a row
// that was accepted silently from one that was accepted with a message.
class ShapeFactoryTest : public ::testing::Test {
 protected:
  testsupport::CapturedReports reports_{services::Guard::Soft()};
};

TEST_F(ShapeFactoryTest, DerivesTheRootRadiusFromKWithTheFactorOfTheKindAndRegion) {
  struct Case {
    const char* source;
    std::string_view kind;
    std::string region;
    std::vector<Cell> extra;
    std::optional<double> rootRadius;  // metres
  };
  const std::vector<Cell> none;
  // k - tf is 22 - 10 = 12 mm in each of these rows. The expected radii are thus 9 mm for the US
  // I-section and tee, 7.68 mm and 8.4 mm for the same kinds under X1, 12 mm for them elsewhere,
  // and 2.4 mm for the channel whatever the region listed.
  const Case cases[] = {
      {"I, US: 0.75 (k - tf)", ShapeKinds::IBeam, "US", none, 0.75 * 0.012},
      {"I, Extra1: 0.64 (k - tf)", ShapeKinds::IBeam, "X1", none, 0.64 * 0.012},
      {"I, other region: k - tf", ShapeKinds::IBeam, "EU", none, 0.012},
      {"tee, US: 0.75 (k - tf)", ShapeKinds::Tee, "US", none, 0.75 * 0.012},
      {"tee, Extra1: 0.7 (k - tf)", ShapeKinds::Tee, "X1", none, 0.7 * 0.012},
      {"tee, other region: k - tf", ShapeKinds::Tee, "JP", none, 0.012},
      {"channel, US: 0.2 (k - tf)", ShapeKinds::Channel, "US", none, 0.2 * 0.012},
      {"channel, Extra1: 0.2 (k - tf)", ShapeKinds::Channel, "X1", none, 0.2 * 0.012},
      {"channel, other: 0.2 (k - tf)", ShapeKinds::Channel, "EU", none, 0.2 * 0.012},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const auto shape = ShapeFactory::Create(Row(c.kind, {c.region}, RolledCells()));
    ASSERT_EQ(shape->KindName(), c.kind);
    const std::optional<Quantity> radius = shape->GetRootRadius();
    // This has to be an ASSERT: the lines below dereference the optional, which is undefined when
    // it is empty.
    ASSERT_TRUE(radius);
    EXPECT_NEAR_REL(*c.rootRadius, radius->BaseValue(), 1e-14);
    // A derived radius comes out in metres with no display unit, even though the cells it was
    // computed from are in millimetres.
    EXPECT_EQ(radius->Unit(), UnitDefinitions::Metre().Key);
    EXPECT_FALSE(radius->DisplayUnit());
  }
}

// With k 20 mm and a leg of 10 mm the radius is 0.6 (20 - 10) = 6 mm. The row has neither a Width
// nor a second thickness, so it also shows what the factory fills in from the values it does have.
TEST_F(ShapeFactoryTest, AnAngleRootRadiusIsSixTenthsOfKBeyondTheLeg) {
  const auto shape = ShapeFactory::Create(Row(ShapeKinds::Angle, {"EU"},
                                              {{"Height", "100", Mm()},
                                               {"Thickness", "10", Mm()},
                                               {"FilletDistance", "20", Mm()}}));
  const auto& angle = dynamic_cast<const AngleShape&>(*shape);
  EXPECT_NEAR(angle.RootRadius->BaseValue(), 0.006, 1e-17);
  // Only code 15: an equal-legged angle.
  EXPECT_EQ(angle.Width, angle.Height);
  EXPECT_EQ(angle.HorizontalLegThickness, angle.VerticalLegThickness);
  EXPECT_FALSE(angle.ToeRadius);
}

TEST_F(ShapeFactoryTest, AGivenRootRadiusWinsAndAbsentValuesStayAbsent) {
  // The row holds both k and an explicit radius. In the US the k of 22 mm would give 9 mm, so a
  // result of 15 mm can only have come from the RootRadius cell.
  std::vector<Cell> both = RolledCells();
  both.push_back({"RootRadius", "15", Mm()});
  both.push_back({"ToeRadius", "7.5", Mm()});
  both.push_back({"FlangeSlope", "0.14", Plain()});
  const auto given = ShapeFactory::Create(Row(ShapeKinds::IBeam, {"US"}, both));
  EXPECT_EQ(given->GetRootRadius(), Quantity(UnitDefinitions::Millimetre().Key, 15));
  EXPECT_EQ(given->GetToeRadius(), Quantity(UnitDefinitions::Millimetre().Key, 7.5));
  EXPECT_EQ(given->GetFlangeSlope(), 0.14);

  std::vector<Cell> neither = RolledCells();
  // The last of the rolled cells is FilletDistance. Without it and without a RootRadius cell there
  // is nothing to derive from.
  neither.erase(neither.end() - 1);  // no k
  const auto plain = ShapeFactory::Create(Row(ShapeKinds::IBeam, {"US"}, neither));
  EXPECT_FALSE(plain->GetRootRadius());
  EXPECT_FALSE(plain->GetToeRadius());
  EXPECT_FALSE(plain->GetFlangeSlope());
  const auto& beam = dynamic_cast<const IBeamShape&>(*plain);
  EXPECT_EQ(beam.Height, Quantity(UnitDefinitions::Millimetre().Key, 300));
  // The row has a single Width and a single FlangeThickness; an I-section made from it has equal
  // flanges.
  EXPECT_EQ(beam.TopFlangeWidth, beam.BottomFlangeWidth);
  EXPECT_EQ(beam.TopFlangeThickness, Quantity(UnitDefinitions::Millimetre().Key, 10));
  EXPECT_EQ(beam.WebThickness, Quantity(UnitDefinitions::Millimetre().Key, 7));
  // A radius that is simply missing from the row is no reason for a message. That sets it apart
  // from a k that is present but too small, which is reported.
  EXPECT_TRUE(reports_->messages.empty());
}

TEST_F(ShapeFactoryTest, TheW18X50RowGivesItsRootRadiusFromKdes) {
  // All lengths are in inches here, so the case also covers the conversion to base metres: 0.3015
  // in is about 7.658 mm.
  const auto shape = ShapeFactory::Create(Row(ShapeKinds::IBeam, {"US"},
                                              {{"Name", "W18X50", Text()},
                                               {"Height", "18.0", In()},
                                               {"Width", "7.50", In()},
                                               {"WebThickness", "0.355", In()},
                                               {"FlangeThickness", "0.570", In()},
                                               {"FilletDistance", "0.972", In()}}));
  // 0.75 (0.972 - 0.570) = 0.3015 in.
  EXPECT_NEAR_REL(0.3015 * 0.0254, shape->GetRootRadius()->BaseValue(), 1e-12);
}

TEST_F(ShapeFactoryTest, AKThatDoesNotReachBeyondTheFlangeLeavesNoRootRadiusAndIsReported) {
  // The two values sit below the flange thickness and exactly on it. The differences are 0.5 -
  // 0.75 = -0.25 and 0, so a zero radius counts as not positive as well. The values are exact in
  // binary, which keeps the second difference at exactly 0.
  for (const char* k : {"0.5", "0.75"}) {
    SCOPED_TRACE(k);
    // The fixture lives through both passes, so the message of the first would otherwise still be
    // in the list compared below.
    reports_->messages.clear();
    const auto shape = ShapeFactory::Create(Row(ShapeKinds::IBeam, {"EU"},
                                                {{"Name", "HE 1", Text()},
                                                 {"Height", "3", M()},
                                                 {"Width", "2", M()},
                                                 {"WebThickness", "0.5", M()},
                                                 {"FlangeThickness", "0.75", M()},
                                                 {"FilletDistance", k, M()}}));
    EXPECT_FALSE(shape->GetRootRadius());
    // The message identifies the section by its region code followed by its Name cell, here "EU HE
    // 1".
    EXPECT_EQ(reports_->messages,
              (std::vector<std::string>{"the root radius of EU HE 1 derived from k = " + std::string(k) +
                                        " m and a thickness of 0.75 m is not positive; it is left absent"}));
  }
}

TEST_F(ShapeFactoryTest, AHollowRectangleTakesItsWallByPrecedenceAndDerivesItsCornerRadii) {
  struct Case {
    const char* source;
    std::vector<Cell> cells;
    double wall;  // metres
  };
  // The labels number the cells: 30 is Thickness, 31 SecondaryWallThickness and 32 WallThickness.
  // Each row with two walls gives them different values, so the result shows which one was taken.
  const Case cases[] = {
      {"code 30 only", {{"Height", "100", Mm()}, {"Thickness", "10", Mm()}}, 0.010},
      {"31 over 30", {{"Height", "100", Mm()}, {"Thickness", "10", Mm()}, {"SecondaryWallThickness", "8", Mm()}},
       0.008},
      {"32 over 31", {{"Height", "100", Mm()}, {"SecondaryWallThickness", "8", Mm()}, {"WallThickness", "6", Mm()}},
       0.006},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const auto shape = ShapeFactory::Create(Row(ShapeKinds::RectangularHollow, {"EU"}, c.cells));
    const auto& box = dynamic_cast<const RectangularHollowShape&>(*shape);
    EXPECT_NEAR(c.wall, box.FlangeThickness.BaseValue(), 1e-17);
    EXPECT_EQ(box.WebThickness, box.FlangeThickness);
    EXPECT_EQ(box.Width, box.Height);  // only code 15: square
    // The radii follow from the wall that won: for 10 mm they are 15 mm outside and 5 mm inside,
    // for 6 mm they are 9 mm and 3 mm.
    EXPECT_NEAR_REL(1.5 * c.wall, box.OuterCornerRadius->BaseValue(), 1e-15);
    EXPECT_NEAR_REL(0.5 * c.wall, box.InnerCornerRadius->BaseValue(), 1e-15);
    // In metres, shown in the unit of the height.
    EXPECT_EQ(box.OuterCornerRadius->Unit(), UnitDefinitions::Metre().Key);
    EXPECT_EQ(box.OuterCornerRadius->DisplayUnit(), UnitDefinitions::Millimetre().Key);
    EXPECT_EQ(box.InnerCornerRadius->DisplayUnit(), UnitDefinitions::Millimetre().Key);
  }
  // The 10 mm wall would derive radii of 15 and 5 mm and the height would give a square, so 20, 10
  // and the width of 50 show that given cells take precedence.
  const auto given = ShapeFactory::Create(Row(ShapeKinds::RectangularHollow, {"EU"},
                                              {{"Height", "100", Mm()},
                                               {"Width", "50", Mm()},
                                               {"Thickness", "10", Mm()},
                                               {"OuterCornerRadius", "20", Mm()},
                                               {"InnerCornerRadius", "10", Mm()}}));
  const auto& box = dynamic_cast<const RectangularHollowShape&>(*given);
  EXPECT_EQ(box.Width, Quantity(UnitDefinitions::Millimetre().Key, 50));
  EXPECT_EQ(box.OuterCornerRadius, Quantity(UnitDefinitions::Millimetre().Key, 20));
  EXPECT_EQ(box.InnerCornerRadius, Quantity(UnitDefinitions::Millimetre().Key, 10));
}

TEST_F(ShapeFactoryTest, ACircularHollowSectionDerivesItsInnerDiameterFromTheWall) {
  const auto derived = ShapeFactory::Create(
      Row(ShapeKinds::CircularHollow, {"EU"}, {{"Height", "219.1", Mm()}, {"Thickness", "8", Mm()}}));
  const auto& tube = dynamic_cast<const CircularHollowShape&>(*derived);
  // 219.1 - 2 x 8 = 203.1 mm. Unlike the corner radii of the hollow rectangle, this derived length
  // carries no display unit.
  EXPECT_NEAR(tube.InnerDiameter.BaseValue(), 0.2031, 1e-15);
  EXPECT_EQ(tube.InnerDiameter.Unit(), UnitDefinitions::Metre().Key);
  EXPECT_FALSE(tube.InnerDiameter.DisplayUnit());

  // The wall of 8 mm would again lead to 203.1 mm; the InnerDiameter cell of 200 mm overrides it.
  const auto given = ShapeFactory::Create(Row(ShapeKinds::CircularHollow, {"EU"},
                                              {{"Height", "219.1", Mm()},
                                               {"WallThickness", "8", Mm()},
                                               {"InnerDiameter", "200", Mm()}}));
  EXPECT_EQ(dynamic_cast<const CircularHollowShape&>(*given).InnerDiameter,
            Quantity(UnitDefinitions::Millimetre().Key, 200));

  // A round bar takes its diameter from the Height cell.
  const auto bar = ShapeFactory::Create(Row(ShapeKinds::RoundBar, {"EU"}, {{"Height", "40", Mm()}}));
  EXPECT_EQ(dynamic_cast<const RoundBarShape&>(*bar).Diameter, Quantity(UnitDefinitions::Millimetre().Key, 40));
}

TEST_F(ShapeFactoryTest, ARectangleOfOnlyAHeightIsASquareOfTheSameQuantity) {
  const auto shape = ShapeFactory::Create(Row(ShapeKinds::Rectangle, {"EU"}, {{"Height", "60", Mm()}}));
  const auto& rectangle = dynamic_cast<const RectangleShape&>(*shape);
  EXPECT_EQ(rectangle.Width, Quantity(UnitDefinitions::Millimetre().Key, 60));
  EXPECT_EQ(rectangle.Width, rectangle.Height);
}

TEST_F(ShapeFactoryTest, TheLippedKindsReadTheirOwnCodes) {
  // One row serves three kinds. Width and ZFlangeWidth differ on purpose, 75 against 70: the Z
  // takes both of its flanges from ZFlangeWidth, while the channel and the angle read Width.
  const std::vector<Cell> cells{{"Height", "200", Mm()},      {"Width", "75", Mm()},    {"ZFlangeWidth", "70", Mm()},
                                {"LipLength", "20", Mm()},    {"Thickness", "2", Mm()}};
  const auto channel = ShapeFactory::Create(Row(ShapeKinds::LippedChannel, {"EU"}, cells));
  const auto& c = dynamic_cast<const LippedChannelShape&>(*channel);
  EXPECT_EQ(c.Width.Value(), 75);
  EXPECT_EQ(c.LipLength.Value(), 20);
  const auto z = ShapeFactory::Create(Row(ShapeKinds::LippedZ, {"EU"}, cells));
  const auto& zed = dynamic_cast<const LippedZShape&>(*z);
  EXPECT_EQ(zed.BottomFlangeWidth.Value(), 70);
  EXPECT_EQ(zed.TopFlangeWidth.Value(), 70);
  EXPECT_EQ(zed.Thickness.Value(), 2);
  const auto angle = ShapeFactory::Create(Row(ShapeKinds::LippedAngle, {"EU"}, cells));
  const auto& la = dynamic_cast<const LippedAngleShape&>(*angle);
  EXPECT_EQ(la.Width.Value(), 75);
  EXPECT_EQ(la.Height.Value(), 200);
}

TEST_F(ShapeFactoryTest, RowsThatCannotMakeAShapeFail) {
  const std::string missing = "A required value of the catalogue section is missing";
  // The third rolled cell is the web thickness, which an I-section cannot do without.
  std::vector<Cell> noWeb = RolledCells();
  noWeb.erase(noWeb.begin() + 2);
  // These rows throw, even under the soft guard. An inner diameter does not stand in for a missing
  // wall, and a wall of 0.25 m in a tube of 0.25 m gives 0.25 - 0.5 = -0.25 m, which is refused.
  // That differs from a root radius that is not positive, which is just left absent.
  testsupport::ExpectFailures({
      {"unknown kind", [] { (void)ShapeFactory::Create(Row("Box", {"EU"}, {{"Height", "1", M()}})); },
       &testsupport::FailsWith<std::invalid_argument>, "the catalogue section's kind \"Box\" is not a shape kind"},
      {"empty kind", [] { (void)ShapeFactory::Create(Row("", {"EU"}, {})); },
       &testsupport::FailsWith<std::invalid_argument>, "the catalogue section's kind \"\" is not a shape kind"},
      {"I without code 26", [&] { (void)ShapeFactory::Create(Row(ShapeKinds::IBeam, {"US"}, noWeb)); },
       &testsupport::FailsWith<services::StrictGuardFailure>, missing},
      {"tube with code 23 but no wall", [] {
         (void)ShapeFactory::Create(
             Row(ShapeKinds::CircularHollow, {"EU"}, {{"Height", "219.1", Mm()}, {"InnerDiameter", "200", Mm()}}));
       },
       &testsupport::FailsWith<services::StrictGuardFailure>, missing},
      {"tube whose wall exceeds half the diameter", [] {
         (void)ShapeFactory::Create(Row(ShapeKinds::CircularHollow, {"EU"},
                                        {{"Name", "CHS 1", Text()}, {"Height", "0.25", M()}, {"Thickness", "0.25", M()}}));
       },
       &testsupport::FailsWith<services::StrictGuardFailure>,
       "the inner diameter of EU CHS 1 derived from D = 0.25 m and t = 0.25 m is negative: -0.25 m"},
      {"I without a region", [] { (void)ShapeFactory::Create(Row(ShapeKinds::IBeam, {}, RolledCells())); },
       &testsupport::FailsWith<std::out_of_range>, "the catalogue section \"\" has no region code"},
  });
  // None of the failures above also leaves a soft report behind.
  EXPECT_TRUE(reports_->messages.empty());
}

TEST(ShapeFactory, LengthQuantityIsABaseLengthWithoutDisplayUnit) {
  const Quantity length = ShapeFactory::LengthQuantity(0.25);
  EXPECT_EQ(length.Value(), 0.25);
  EXPECT_EQ(length.Unit(), UnitDefinitions::Metre().Key);
  EXPECT_FALSE(length.DisplayUnit());
  EXPECT_EQ(length.BaseValue(), 0.25);
}

// Goes through the free function CreateShape instead of calling the factory directly, with a width
// unlike the height so that the square fallback cannot hide a lost cell.
TEST(ShapeFactory, ThePropertySetCreatesItsShapeThroughTheFactory) {
  const auto shape = CreateShape(Row(ShapeKinds::Rectangle, {"EU"}, {{"Height", "60", Mm()}, {"Width", "30", Mm()}}));
  EXPECT_EQ(shape->KindName(), ShapeKinds::Rectangle);
  EXPECT_EQ(dynamic_cast<const RectangleShape&>(*shape).Width.Value(), 30);
}

}  // namespace
}  // namespace engine::codes
