// The parametric shapes: defaults, plates, product kinds, the kind list, the shape model table
// and the optional capabilities.
#include "engine/codes/sections/ParametricShapes.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "engine/codes/sections/ShapeKinds.h"
#include "engine/codes/sections/ShapeModel.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "services/guard/Exceptions.h"
#include "tests/support/Quantities.h"
#include "tests/support/TestSupport.h"

namespace engine::codes {
namespace {

using numeric::Quantity;
using numeric::UnitDefinitions;

using testsupport::Metres;
using testsupport::Mm;

numeric::UnitPreferences MillimetrePreferences() {
  numeric::UnitPreferences preferences;
  // Only the unit for section lengths is set, as this is the preference the default dimensions
  // follow.
  preferences.SetUnit(numeric::QuantityKindTags::SectionLength, UnitDefinitions::Millimetre().Key);
  return preferences;
}

// The dimension fields of each kind in declaration order.
std::vector<Quantity*> FieldsOf(ParametricShape& shape) {
  // The I-section and the channel share this branch. The order of the returned pointers matters:
  // the tables of the tests below list their values by position. The pointers lead into the shape
  // itself, so they can be written through and are valid only as long as the shape lives.
  if (auto* s = dynamic_cast<TwoFlangeShape*>(&shape)) {
    return {&s->Height, &s->WebThickness, &s->BottomFlangeWidth, &s->BottomFlangeThickness, &s->TopFlangeWidth,
            &s->TopFlangeThickness};
  }
  if (auto* s = dynamic_cast<AngleShape*>(&shape)) {
    return {&s->Width, &s->HorizontalLegThickness, &s->Height, &s->VerticalLegThickness};
  }
  if (auto* s = dynamic_cast<LippedAngleShape*>(&shape)) return {&s->Width, &s->LipLength, &s->Height, &s->Thickness};
  if (auto* s = dynamic_cast<LippedChannelShape*>(&shape)) {
    return {&s->Height, &s->Thickness, &s->Width, &s->LipLength};
  }
  if (auto* s = dynamic_cast<LippedZShape*>(&shape)) {
    return {&s->Height, &s->Thickness, &s->BottomFlangeWidth, &s->TopFlangeWidth, &s->LipLength};
  }
  if (auto* s = dynamic_cast<RectangularHollowShape*>(&shape)) {
    return {&s->Height, &s->Width, &s->FlangeThickness, &s->WebThickness};
  }
  if (auto* s = dynamic_cast<RectangleShape*>(&shape)) return {&s->Height, &s->Width};
  if (auto* s = dynamic_cast<CircularHollowShape*>(&shape)) return {&s->Diameter, &s->InnerDiameter};
  if (auto* s = dynamic_cast<RoundBarShape*>(&shape)) return {&s->Diameter};
  if (auto* s = dynamic_cast<TeeShape*>(&shape)) return {&s->Height, &s->WebThickness, &s->FlangeWidth, &s->FlangeThickness};
  // Reports the failure without ending the test; the empty list then lets the callers carry on
  // without a null pointer.
  ADD_FAILURE() << "unknown kind " << shape.KindName();
  return {};
}

std::vector<Quantity> ValuesOf(ParametricShape& shape) {
  std::vector<Quantity> values;
  // The values are copied, so the result may outlive the shape, which the test of the defaults
  // relies on when it passes a temporary.
  for (const Quantity* field : FieldsOf(shape)) values.push_back(*field);
  return values;
}

TEST(ParametricShapes, DefaultsAreInThePreferredSectionUnitOrInMetres) {
  struct Case {
    std::string_view kind;
    std::vector<double> defaults;
  };
  const Case cases[] = {
      {ShapeKinds::Angle, {0.65, 0.15, 1.0, 0.15}},
      {ShapeKinds::Channel, {1.0, 0.15, 1.0, 0.15, 1.0, 0.15}},
      {ShapeKinds::IBeam, {1.0, 0.15, 1.0, 0.15, 1.0, 0.15}},
      {ShapeKinds::LippedAngle, {0.65, 0.3, 1.0, 0.15}},
      {ShapeKinds::LippedChannel, {1.0, 0.15, 1.0, 0.3}},
      {ShapeKinds::LippedZ, {1.0, 0.15, 0.5, 0.5, 0.3}},
      {ShapeKinds::RectangularHollow, {1.0, 1.0, 0.15, 0.15}},
      {ShapeKinds::Rectangle, {1.0, 1.0}},
      {ShapeKinds::CircularHollow, {1.0, 0.7}},
      {ShapeKinds::RoundBar, {1.0}},
      {ShapeKinds::Tee, {1.0, 0.15, 1.0, 0.15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind));
    std::vector<Quantity> millimetres;
    std::vector<Quantity> metres;
    // The same number is used in both units and is not converted: a default of 0.15 means 0.15 mm
    // with the millimetre preference and 0.15 m without one.
    for (const double value : c.defaults) {
      millimetres.push_back(Mm(value));
      metres.push_back(Metres(value));
    }
    // The created shape lives until the end of the full expression, long enough for its values to
    // be copied out and compared.
    EXPECT_EQ(ValuesOf(*ShapeModel::CreateForItem(c.kind, MillimetrePreferences())), millimetres);
    EXPECT_EQ(ValuesOf(*ShapeModel::CreateForItem(c.kind)), metres);
  }
}

TEST(ParametricShapes, DefaultsLeaveTheOptionalFieldsAlone) {
  IBeamShape beam;
  // Two optional fields are set and the toe radius is left empty. Applying the defaults must
  // neither reset the first two nor fill in the third.
  beam.RootRadius = Mm(12);
  beam.FlangeSlope = 0.14;
  beam.ApplyDefaults(numeric::UnitPreferences());
  EXPECT_EQ(beam.RootRadius, Mm(12));
  EXPECT_FALSE(beam.ToeRadius);
  EXPECT_EQ(beam.FlangeSlope, 0.14);

  RectangularHollowShape box;
  // The same rule for a hollow section: the radius that was set stays, and the inner one isn't
  // derived from it.
  box.OuterCornerRadius = Mm(15);
  box.ApplyDefaults(numeric::UnitPreferences());
  EXPECT_EQ(box.OuterCornerRadius, Mm(15));
  EXPECT_FALSE(box.InnerCornerRadius);
}

TEST(ParametricShapes, PlatesAndProductKindsFollowEachKind) {
  struct Case {
    std::string_view kind;
    std::vector<PlateRectangle> rectangles;
    std::vector<double> thicknesses;
    int productKind;
  };
  const Case cases[] = {
      {ShapeKinds::Angle, {{0.01, 0.02}, {0.04, 0.03}}, {0.02, 0.04}, 1},
      {ShapeKinds::Channel, {{0.02, 0.01}, {0.03, 0.04}, {0.05, 0.06}}, {0.02, 0.04, 0.06}, 1},
      {ShapeKinds::IBeam, {{0.02, 0.01}, {0.03, 0.04}, {0.05, 0.06}}, {0.02, 0.04, 0.06}, 1},
      {ShapeKinds::LippedAngle, {{0.01, 0.04}, {0.04, 0.02}, {0.04, 0.03}, {0.02, 0.04}}, {0.04}, 1},
      {ShapeKinds::LippedChannel, {{0.02, 0.01}, {0.03, 0.02}, {0.02, 0.04}}, {0.02}, 1},
      {ShapeKinds::LippedZ, {{0.02, 0.01}, {0.03, 0.02}, {0.04, 0.02}, {0.02, 0.05}}, {0.02}, 1},
      {ShapeKinds::RectangularHollow, {{0.04, 0.01}, {0.02, 0.03}}, {0.03, 0.04}, 1},
      {ShapeKinds::Rectangle, {{0.02, 0.01}}, {0.01, 0.02}, 2},
      {ShapeKinds::CircularHollow, {{0.01, 0.01}}, {0.005}, 1},
      {ShapeKinds::RoundBar, {{0.01, 0.01}}, {0.01}, 2},
      {ShapeKinds::Tee, {{0.02, 0.01}, {0.03, 0.04}}, {0.02, 0.04}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind));
    auto shape = ShapeModel::ResolveItem(c.kind);
    // An unknown name yields a null pointer, so the test must stop here before the shape is used.
    ASSERT_TRUE(shape);
    // Field i is (i + 1) x 10 mm. (The circular hollow section's inner diameter is then above
    // the outer, and its wall is still |10 - 20| / 2 mm.)
    const std::vector<Quantity*> fields = FieldsOf(*shape);
    // Distinct values show in the result which field was used. For the I-section the fields become
    // 10 to 60 mm, so its first rectangle, 0.02 by 0.01 m, is the web thickness by the full
    // height, and the other two are the bottom and the top flange.
    for (std::size_t i = 0; i < fields.size(); ++i) *fields[i] = Mm(10.0 * static_cast<double>(i + 1));
    const std::vector<PlateRectangle> rectangles = shape->PlateRectangles();
    ASSERT_EQ(rectangles.size(), c.rectangles.size());
    for (std::size_t i = 0; i < rectangles.size(); ++i) {
      // Widths and heights are plain numbers in metres. Rectangles are compared in order, and the
      // width comes first, so swapped sides would fail.
      EXPECT_NEAR(c.rectangles[i].Width, rectangles[i].Width, 1e-15) << i;
      EXPECT_NEAR(c.rectangles[i].Height, rectangles[i].Height, 1e-15) << i;
    }
    // Thicknesses are listed apart from the rectangles and need not match them in number: the
    // lipped angle has four rectangles but one thickness, and the rectangle has one rectangle but
    // gives both of its sides as thicknesses.
    const std::vector<double> thicknesses = shape->PlateThicknesses();
    ASSERT_EQ(thicknesses.size(), c.thicknesses.size());
    for (std::size_t i = 0; i < thicknesses.size(); ++i) EXPECT_NEAR(c.thicknesses[i], thicknesses[i], 1e-15) << i;
    // The rectangle and the round bar are kind 2 and the other kinds are 1, the same codes that
    // stored strength bands use for solid bars and sections.
    EXPECT_EQ(shape->ProductKind(), c.productKind);
  }
}

TEST(ParametricShapes, TheKindListHoldsElevenDistinctNamesInItsFixedOrder) {
  const std::vector<std::string> kinds = ParametricShapes::CreateAll();
  ASSERT_EQ(kinds.size(), 11u);
  // A set drops duplicates, so the same size as the list means that no name occurs twice.
  EXPECT_EQ(std::set<std::string>(kinds.begin(), kinds.end()).size(), 11u);
  EXPECT_EQ(kinds[0], ShapeKinds::IBeam);
  EXPECT_EQ(kinds[8], ShapeKinds::RectangularHollow);
  EXPECT_EQ(kinds[9], ShapeKinds::Rectangle);
  EXPECT_EQ(kinds[10], ShapeKinds::LippedZ);
  for (const std::string& kind : kinds) {
    SCOPED_TRACE(kind);
    const auto shape = ShapeModel::ResolveItem(kind);
    ASSERT_TRUE(shape);
    // Each listed name has to lead to a shape that reports that very name, and its clone has to
    // keep it. A name added to the list without an entry in the model table fails at the assertion
    // above.
    EXPECT_EQ(shape->KindName(), kind);
    EXPECT_EQ(shape->Clone()->KindName(), kind);
  }
}

TEST(ParametricShapes, TheModelTableMakesAFreshShapeForEachCallAndNoneForAnUnknownName) {
  auto first = ShapeModel::ResolveItem(ShapeKinds::Rectangle);
  auto second = ShapeModel::ResolveItem(ShapeKinds::Rectangle);
  ASSERT_TRUE(first && second);
  // Both shapes are alive at this point, so different addresses mean two objects and a change to
  // one can't reach the other.
  EXPECT_NE(first.get(), second.get());
  EXPECT_FALSE(ShapeModel::ResolveItem("rectangle"));  // ordinal: case matters
  EXPECT_FALSE(ShapeModel::ResolveItem(""));
  // The same lookup in its strict form: where ResolveItem returns null, CreateForItem throws and
  // names the unknown kind.
  testsupport::ExpectFailure<std::invalid_argument>([] { (void)ShapeModel::CreateForItem("Box"); },
                                                    "no shape kind is named \"Box\"");
}

TEST(ParametricShapes, ACloneCopiesEveryFieldAndIsIndependent) {
  TeeShape tee;
  tee.ApplyDefaults(MillimetrePreferences());
  tee.RootRadius = Mm(8);
  tee.FlangeSlope = 0.02;
  const std::unique_ptr<ParametricShape> copy = tee.Clone();
  // The original is changed only after the clone was made. A clone that shared its fields would
  // now show 5 mm instead of 1 mm and would have lost its root radius.
  tee.Height = Mm(5);
  tee.RootRadius.reset();
  // The cast to a reference throws if the clone isn't a tee, so a copy reduced to the base type
  // fails here.
  auto& teeCopy = dynamic_cast<TeeShape&>(*copy);
  EXPECT_EQ(ValuesOf(teeCopy), (std::vector<Quantity>{Mm(1.0), Mm(0.15), Mm(1.0), Mm(0.15)}));
  EXPECT_EQ(teeCopy.RootRadius, Mm(8));
  EXPECT_EQ(teeCopy.FlangeSlope, 0.02);
}

TEST(ParametricShapes, OnlyTheRolledKindsOfferRadiiAndSlope) {
  struct Case {
    std::string_view kind;
    bool root, toe, slope;
  };
  const Case cases[] = {
      {ShapeKinds::IBeam, true, true, true},   {ShapeKinds::Channel, true, true, true},
      {ShapeKinds::Angle, true, true, false},  {ShapeKinds::Tee, true, false, true},
      {ShapeKinds::RoundBar, false, false, false}, {ShapeKinds::RectangularHollow, false, false, false},
      {ShapeKinds::LippedZ, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind));
    auto shape = ShapeModel::ResolveItem(c.kind);
    // Each option is asked for on its own, because the rolled kinds differ: the angle has no
    // flange slope and the tee no toe radius.
    EXPECT_EQ(shape->Offers(ShapeOption::RootRadius), c.root);
    EXPECT_EQ(shape->Offers(ShapeOption::ToeRadius), c.toe);
    EXPECT_EQ(shape->Offers(ShapeOption::FlangeSlope), c.slope);
    if (c.root) {
      shape->SetRootRadius(Mm(9));
      EXPECT_EQ(shape->GetRootRadius(), Mm(9));
    } else {
      // Without the option, reading is harmless and returns nothing, while writing throws. Code
      // that sets a radius on an arbitrary shape should therefore ask Offers first.
      EXPECT_FALSE(shape->GetRootRadius());
      testsupport::ExpectFailure<services::InvalidOperationError>(
          [&] { shape->SetRootRadius(Mm(9)); }, "a shape of kind " + std::string(c.kind) + " has no root radius");
    }
    if (c.toe) {
      shape->SetToeRadius(Mm(4));
      EXPECT_EQ(shape->GetToeRadius(), Mm(4));
    } else {
      EXPECT_FALSE(shape->GetToeRadius());
      // Even clearing the value is refused: the setter looks at whether the kind has the option,
      // not at what is passed.
      EXPECT_THROW(shape->SetToeRadius(std::nullopt), services::InvalidOperationError);
    }
    if (c.slope) {
      shape->SetFlangeSlope(0.1);
      EXPECT_EQ(shape->GetFlangeSlope(), 0.1);
    } else {
      EXPECT_FALSE(shape->GetFlangeSlope());
      EXPECT_THROW(shape->SetFlangeSlope(0.1), services::InvalidOperationError);
    }
  }
}

}  // namespace
}  // namespace engine::codes
