// Tests of the formula layout: its initial state and its plain-text form.
#include "geometry/drawing/FormulaLayout.h"

#include <gtest/gtest.h>

#include "geometry/drawing/LabelLayout.h"

namespace geometry {
namespace {

TEST(FormulaLayout, StartsWithoutTermsWithZeroVectorsAndTheDefaultSpacing) {
  const auto a = FormulaLayout::Init();
  const auto b = FormulaLayout::Init();
  EXPECT_TRUE(a->Terms().empty());
  ASSERT_EQ(2, a->Size().Count());
  ASSERT_EQ(2, a->Origin().Count());
  EXPECT_EQ(0.0, a->Size()[0]);
  EXPECT_EQ(0.0, a->Origin()[1]);
  EXPECT_EQ(4.5, a->TermSpacing());
  EXPECT_EQ(10.0, a->SignSize());
  // Every layout has vectors of its own: laying one out leaves the other alone.
  EXPECT_FALSE(a->Size().SameObject(b->Size()));
  EXPECT_FALSE(a->Size().SameObject(a->Origin()));
}

TEST(FormulaLayout, WritesTermsWithTheirSignsAndExponents) {
  auto term = [](const char* text, const char* exponent, bool positive) {
    auto label = LabelLayout::InitWithContent(text);
    label->SetSuperscript(exponent);
    return FormulaTerm{label, numeric::DoubleVector::Zero2(), positive};
  };
  FormulaLayout layout;
  layout.AddTerm(term("1.5", "", false));
  layout.AddTerm(term("2 x", "", true));
  layout.AddTerm(term("3 x", "3", false));
  EXPECT_EQ("-1.5 + 2 x - 3 x^3", layout.ToString());
  EXPECT_EQ("", FormulaLayout().ToString());
}

}  // namespace
}  // namespace geometry
