// The check selection from the solution flags and from a load case's layout flags.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/analysis/member/LoadCase.h"
#include "engine/analysis/results/CheckSelection.h"
#include "engine/records/SolveStatus.h"

namespace {

using engine::analysis::CheckSelection;
using engine::analysis::LoadCase;
using engine::records::CombinationSetStatus;

// Collects the selected indices in ascending order, so a test compares the whole selection with
// one literal list: an extra flag fails it as surely as a missing one.
std::vector<int> SetElements(const CheckSelection& s) {
  std::vector<int> set;
  // Indices 0 to 15 are scanned; 15 is the highest the tests below expect, and a flag beyond it
  // would go unseen.
  for (int i = 0; i < 16; ++i)
    if (s.Has(i)) set.push_back(i);
  return set;
}

TEST(CheckSelectionTest, SolvedCaseSelectsTheChecksAndElementNinePresent) {
  CombinationSetStatus options;
  options.HasSolution = true;
  const CheckSelection s = CheckSelection::ForCase(&options);
  EXPECT_EQ(SetElements(s), (std::vector<int>{0, 1, 2, 3, 4, 14}));
  ASSERT_TRUE(s.Element9.has_value());
  // Present but false differs from absent: here 9 is also missing from the list, while a null
  // status leaves Element9 without a value.
  EXPECT_FALSE(*s.Element9);

  const CheckSelection none = CheckSelection::ForCase(nullptr);
  EXPECT_TRUE(SetElements(none).empty());
  EXPECT_FALSE(none.Element9.has_value());
}

TEST(CheckSelectionTest, UnsupportedCaseDropsOnlyTheDeflection) {
  CombinationSetStatus options;
  options.HasSolution = true;
  options.FourthCondition = true;
  options.HasRejectedLoad = true;
  // Against the list of a case with HasSolution alone, 4 is gone and 7 and 10 are new.
  EXPECT_EQ(SetElements(CheckSelection::ForCase(&options)), (std::vector<int>{0, 1, 2, 3, 7, 10, 14}));
}

TEST(CheckSelectionTest, LoadCaseAxialChecksFollowTheAxialLoadFlag) {
  LoadCase clear;
  clear.Selection = std::make_shared<CombinationSetStatus>();
  EXPECT_EQ(SetElements(CheckSelection::ForLoadCase(&clear)), (std::vector<int>{0, 1, 3, 4, 5, 15}));

  // The axial flag is the layout's third flag; a dropped support (the second) must not switch
  // the axial checks on.
  LoadCase droppedSupport = clear;
  droppedSupport.OptionB = true;
  EXPECT_FALSE(CheckSelection::ForLoadCase(&droppedSupport).Has(CheckSelection::kAxial));

  LoadCase axial = clear;
  axial.OptionC = true;
  axial.OptionA = true;
  // The two options together add 2, 11 and 14 to the clear case's list.
  EXPECT_EQ(SetElements(CheckSelection::ForLoadCase(&axial)), (std::vector<int>{0, 1, 2, 3, 4, 5, 11, 14, 15}));
}

TEST(CheckSelectionTest, LoadCaseWithoutSolutionFlagsLeavesElementNineAbsent) {
  const LoadCase noOptions;
  const CheckSelection s = CheckSelection::ForLoadCase(&noOptions);
  // Same list as with a default status object; only the absent Element9 shows that there was none.
  EXPECT_EQ(SetElements(s), (std::vector<int>{0, 1, 3, 4, 5, 15}));
  EXPECT_FALSE(s.Element9.has_value());

  EXPECT_EQ(SetElements(CheckSelection::ForLoadCase(nullptr)), (std::vector<int>{0, 1, 3, 4, 5, 15}));
  // The frame road reads the solution flags only.
  EXPECT_TRUE(SetElements(CheckSelection::For(&noOptions, true)).empty());
}

TEST(CheckSelectionTest, UnloadedCaseClearsTheChecks) {
  LoadCase unloaded;
  auto options = std::make_shared<CombinationSetStatus>();
  options->ThirdCondition = true;
  options->SolutionFlagged = true;
  unloaded.Selection = options;
  unloaded.OptionC = true;
  const CheckSelection s = CheckSelection::ForLoadCase(&unloaded);
  // Of the clear case's 0, 1, 3, 4, 5 and 15 only 15 stays; Element9 is true and 9 is listed with
  // it.
  EXPECT_EQ(SetElements(s), (std::vector<int>{2, 6, 9, 15}));
  EXPECT_EQ(s.Element9, std::optional<bool>(true));
}

}  // namespace
