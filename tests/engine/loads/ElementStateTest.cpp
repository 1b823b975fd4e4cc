// Tests of the element state record: shared matrices compare by identity, end forces by value.
#include "engine/loads/ElementState.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine::loads {
namespace {

using numeric::BoundedDouble;

// Every call makes new matrix and force objects, so two results hold equal numbers but share no
// pointers. EndForces stays unset, which the tests use as the absent case.
ElementState Built() {
  const auto matrix = [] {
    return std::make_shared<records::JaggedMatrix>(6, std::vector<BoundedDouble>(6, BoundedDouble::FromDouble(3e5)));
  };
  ElementState state;
  state.Stiffness = matrix();
  state.SpringStiffness = matrix();
  state.Transform = matrix();
  state.FixedEndForces = std::make_shared<std::vector<BoundedDouble>>(6, BoundedDouble::FromDouble(-1.5e3));
  return state;
}

numeric::BoundedVector Forces(double first) {
  numeric::BoundedVector v(6);
  v[0] = BoundedDouble::FromDouble(first);
  return v;
}

TEST(ElementState, EndForcesCompareByValueNotByVectorObject) {
  const ElementState state = Built();
  // The copy shares its matrix pointers with state, so the end forces set next are the only
  // difference between the two.
  ElementState solved = state;
  solved.EndForces = Forces(12.5);
  EXPECT_FALSE(solved == state) << "present against absent end forces";
  // Each Forces call builds its own vector, so equality here can only come from comparing the
  // numbers.
  EXPECT_TRUE(solved == state.With(&ElementState::EndForces, Forces(12.5)));
  EXPECT_FALSE(solved == state.With(&ElementState::EndForces, Forces(13)));
}

TEST(ElementState, StatesBuiltApartAreUnequal) {
  EXPECT_FALSE(Built() == Built()) << "same numbers, distinct matrix objects";
  EXPECT_NE(Built().ToString().find("Stiffness = array[6]"), std::string::npos);
  // Absent end forces print as nothing, leaving two spaces before the closing brace.
  EXPECT_NE(Built().ToString().find("EndForces =  }"), std::string::npos) << Built().ToString();
}

}  // namespace
}  // namespace engine::loads
