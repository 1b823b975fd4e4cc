// Display forms of section designations.
#include <gtest/gtest.h>

#include "engine/codes/catalogue/DesignationText.h"

namespace engine::codes {
namespace {

TEST(DesignationText, SplitsPrefixBodyAndSuffixAndShowsTimesSigns) {
  struct Case {
    const char* text;
    DesignationParts expected;
  };
  const Case cases[] = {
      {"W18X50", {"W 18×50", "W", "18X50", ""}},
      {"HSS6X4X3/8", {"HSS 6×4×3/8", "HSS", "6X4X3/8", ""}},
      {"IPE 300", {"IPE 300", "IPE", "300", ""}},
      {"HE 300 A", {"HE 300 A", "HE", "300", "A"}},
      {"2L4X4X1/2", {"2L 4×4×1/2", "2L", "4X4X1/2", ""}},
      {"Pipe10STD", {"Pipe 10 STD", "Pipe", "10", "STD"}},
      {"HSS5.563X.375", {"HSS 5.563×.375", "HSS", "5.563X.375", ""}},
      {"RHS 100_50", {"RHS 100 50", "RHS", "100_50", ""}},
      // An empty prefix and suffix: no separator at either end.
      {"18X50", {"18×50", "", "18X50", ""}},
      {"300", {"300", "", "300", ""}},
      // Without digits the pattern does not match: shown unchanged.
      {"Custom", {"Custom", "", "Custom", ""}},
      {"", {"", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DesignationText::Split(c.text), c.expected);
    EXPECT_EQ(DesignationText::Format(c.text), c.expected.Display);
  }
}

}  // namespace
}  // namespace engine::codes
