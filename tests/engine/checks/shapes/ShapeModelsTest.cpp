// Shape models made from the eleven parametric shapes and rebuilt, and the adapters' lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/checks/shapes/ShapeModels.h"
#include "engine/codes/sections/ParametricShape.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "engine/codes/sections/ShapeModel.h"
#include "engine/records/DocumentKinds.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "services/guard/Exceptions.h"

namespace engine::checks {
namespace {

using codes::ParametricShape;
using codes::ShapeKinds;
using codes::ShapeOption;
using numeric::Quantity;
using numeric::UnitDefinitions;

Quantity Millimetres(double value) { return Quantity(UnitDefinitions::Millimetre().Key, value); }

// Everything a rebuilt shape must give back: kind, named parameters and the three options.
void ExpectSameShape(const ParametricShape& expected, const ParametricShape& actual) {
  // The kind has to match first, because the adapter of one kind throws when it is given a shape
  // of another. A failure here leaves only this helper; the calling test goes on.
  ASSERT_EQ(expected.KindName(), actual.KindName());
  const auto& adapter = ShapeModels::AdapterFor(expected.KindName());
  EXPECT_EQ(adapter.GetParameters(expected), adapter.GetParameters(actual));
  EXPECT_EQ(expected.GetRootRadius(), actual.GetRootRadius());
  EXPECT_EQ(expected.GetToeRadius(), actual.GetToeRadius());
  EXPECT_EQ(expected.GetFlangeSlope(), actual.GetFlangeSlope());
}

// Every dimension of the shape set to a distinct value in millimetres.
void SetOtherDimensions(ParametricShape& shape) {
  const auto& adapter = ShapeModels::AdapterFor(shape.KindName());
  // The shape's own parameter list is copied, so names and order are already those the adapter
  // expects and only the values are replaced.
  auto list = std::make_shared<std::vector<records::ShapeParameter>>(adapter.GetParameters(shape));
  double value = 211.5;
  for (auto& entry : *list) {
    entry.Value = Millimetres(value);
    // Steps of 17.25 keep the values distinct, so two swapped dimensions cannot go unnoticed. A
    // shape with six parameters runs from 211.5 down to 125.25 and stays positive.
    value -= 17.25;
  }
  adapter.SetParameters(shape, {nullptr, list}, true);
}

// Not every kind has all three options, so each setter is called only where the shape offers that
// option.
void SetEveryOption(ParametricShape& shape) {
  if (shape.Offers(ShapeOption::RootRadius)) shape.SetRootRadius(Millimetres(12.5));
  if (shape.Offers(ShapeOption::ToeRadius)) shape.SetToeRadius(Millimetres(6.25));
  if (shape.Offers(ShapeOption::FlangeSlope)) shape.SetFlangeSlope(0.1405);
}

// Each kind is stored and rebuilt four times, with default or other dimensions and with or without
// options. Options are combined with both sets of dimensions because they are stored apart from
// the named parameters.
TEST(ShapeModels, EveryKindRoundTripsWithDefaultAndOtherDimensionsAndWithAndWithoutOptions) {
  for (const auto kind : ShapeKinds::kAll) {
    for (const bool other : {false, true}) {
      for (const bool options : {false, true}) {
        SCOPED_TRACE(std::string(kind) + (other ? ", other dimensions" : ", defaults") +
                     (options ? ", every option" : ", no options"));
        // A new shape is made for every combination, so dimensions or options set in one pass
        // cannot carry over into the next.
        auto shape = codes::ShapeModel::CreateForItem(kind);
        if (other) SetOtherDimensions(*shape);
        if (options) SetEveryOption(*shape);
        const auto model = ShapeModels::Create(*shape);
        EXPECT_EQ(std::string(records::DocumentKinds::Shape), model->Kind());
        EXPECT_EQ(std::string(kind), model->ShapeKind());
        // The root radius is stored in ItemQuantity1 and the flange slope in ItemValue. Each must
        // be absent both when the kind does not offer the option and when it was offered but not
        // set, so that a rebuild does not turn a missing option into a zero.
        EXPECT_EQ(shape->Offers(ShapeOption::RootRadius) && options, model->ItemQuantity1().has_value());
        EXPECT_EQ(shape->Offers(ShapeOption::FlangeSlope) && options, model->ItemValue().has_value());
        ExpectSameShape(*shape, *ShapeModels::CreateForContext(*model));

        // Either half of the stored model rebuilds the shape on its own.
        records::ShapeModel valuesOnly = *model;
        // The list is emptied here, not set to null; the values must then be enough to restore
        // every dimension.
        valuesOnly.SetDescriptorData(std::make_shared<const std::vector<records::ShapeParameter>>());
        ExpectSameShape(*shape, *ShapeModels::CreateForContext(valuesOnly));
        records::ShapeModel listOnly = *model;
        // Without the values the rebuild has to take the dimensions from the list by name.
        listOnly.SetParameterEntries(nullptr);
        ExpectSameShape(*shape, *ShapeModels::CreateForContext(listOnly));
      }
    }
  }
}

TEST(ShapeModels, AdaptersListTheirParametersInTheirOwnOrder) {
  const auto names = [](std::string_view kind) {
    std::vector<std::string> list;
    for (const auto& p : ShapeModels::AdapterFor(kind).Parameters()) list.emplace_back(p.Name);
    return list;
  };
  EXPECT_EQ(1u, names(ShapeKinds::RoundBar).size());
  EXPECT_EQ(2u, names(ShapeKinds::Rectangle).size());
  EXPECT_EQ(2u, names(ShapeKinds::CircularHollow).size());
  // Channel and I-section: the same names on the same fields, shown in different orders.
  const auto fields = [](std::string_view kind) {
    // A map is ordered by name, so comparing two of them ignores the order in which the adapters
    // list their parameters. The plain name list above keeps that order, and the pair of checks
    // below needs both views.
    std::map<std::string, int> byName;
    for (const auto& p : ShapeModels::AdapterFor(kind).Parameters()) byName[std::string(p.Name)] = p.Field;
    return byName;
  };
  EXPECT_EQ(fields(ShapeKinds::Channel), fields(ShapeKinds::IBeam));
  EXPECT_NE(names(ShapeKinds::Channel), names(ShapeKinds::IBeam));
  // The extra parentheses keep the commas of the braced list from being read as separators of
  // macro arguments.
  EXPECT_EQ((std::vector<std::string>{"Height", "WebThickness", "FlangeThickness", "FlangeWidth", "TopFlangeThickness",
                                      "TopFlangeWidth"}),
            names(ShapeKinds::Channel));
  // A shape of another kind is refused.
  const auto tee = codes::ShapeModel::CreateForItem(ShapeKinds::Tee);
  EXPECT_THROW((void)ShapeModels::AdapterFor(ShapeKinds::Channel).GetParameters(*tee), services::InvalidCastError);
}

TEST(ShapeModels, ModelsThatCannotBeRebuiltFailNamingTheFault) {
  // Every case starts from this rectangle. It has two dimensions, which is why dropping one entry
  // below leaves exactly one.
  const auto valid = ShapeModels::Create(*codes::ShapeModel::CreateForItem(ShapeKinds::Rectangle));
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*change)(records::ShapeModel&);
    const char* message;
  };
  const Case cases[] = {
      {"a kind that is none of the eleven", [](records::ShapeModel& m) { m.SetShapeKind("Box"); },
       "\"Box\" is not a parametric shape kind"},
      {"no kind", [](records::ShapeModel& m) { m.SetShapeKind(std::nullopt); }, "the stored shape has no kind"},
      {"a value missing",
       [](records::ShapeModel& m) {
         // Only the first of the two values is kept, so the count in the message reads 1 against
         // 2. A short value list is an error and is not completed from the named list.
         m.SetParameterEntries(std::make_shared<const std::vector<records::ShapeParameter>>(
             std::vector<records::ShapeParameter>{m.ParameterEntries()->front()}));
       },
       "the stored Rectangle shape holds 1 values; the kind has 2 dimensions"},
      {"no values and a parameter missing from the list",
       [](records::ShapeModel& m) {
         // The values have to go as well: while they are present the rectangle could still be
         // rebuilt, and the missing name would not come to light.
         m.SetParameterEntries(nullptr);
         m.SetDescriptorData(std::make_shared<const std::vector<records::ShapeParameter>>(
             std::vector<records::ShapeParameter>{m.DescriptorData()->front()}));
       },
       "the stored Rectangle shape has no parameter \"OverallWidth\""},
      {"a value that is not a length",
       [](records::ShapeModel& m) {
         // The stored values are left in place, so this case also requires a filled list to be
         // examined when values exist. The wrong unit is reported although the list lacks the
         // second dimension too.
         m.SetDescriptorData(std::make_shared<const std::vector<records::ShapeParameter>>(
             std::vector<records::ShapeParameter>{{"Height", Quantity(UnitDefinitions::Newton().Key, 1.0)}}));
       },
       "the stored shape's parameter \"Height\" is not a length (unit \"N\")"},
      {"a value that is not finite",
       [](records::ShapeModel& m) {
         // The unit is a proper length here, so the entry passes the unit check and fails on the
         // NaN alone.
         m.SetDescriptorData(std::make_shared<const std::vector<records::ShapeParameter>>(
             std::vector<records::ShapeParameter>{{"Height", Millimetres(std::nan(""))}}));
       },
       "the stored shape's parameter \"Height\" is not a finite number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case changes its own copy, so the faults do not add up from one case to the next.
    records::ShapeModel model = *valid;
    c.change(model);
    try {
      (void)ShapeModels::CreateForContext(model);
      // Without this line a rebuild that wrongly succeeded would pass unnoticed, since the message
      // is compared only in the handler.
      ADD_FAILURE() << "no failure";
    } catch (const std::invalid_argument& e) {
      // The whole text is compared, so the message must name the kind or parameter at fault
      // exactly as written in the case.
      EXPECT_STREQ(c.message, e.what());
    }
  }
  // AdapterFor hands back a reference and has no empty result to return, so an unknown name has to
  // throw.
  EXPECT_THROW((void)ShapeModels::AdapterFor("ibeam"), std::invalid_argument);
}

}  // namespace
}  // namespace engine::checks
