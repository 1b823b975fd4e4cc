/*
 * Derives a set of numbered flags from a load case and the solve status it holds. For chooses
 * between two rule sets that fill the same flag array: ForCase reads the status alone, while
 * ForLoadCase also reads the load case's own options. Flags that a rule set does not assign keep
 * their defaults.
 */
#include "engine/analysis/results/CheckSelection.h"

#include "engine/analysis/member/LoadCase.h"
#include "engine/records/SolveStatus.h"

namespace engine::analysis {

namespace {

bool IsSet(const std::optional<bool>& flag) { return flag.value_or(false); }

// Keeps both forms in step: absent and false give the same flag, and only Element9 tells them
// apart.
void SetOptional(CheckSelection& s, std::optional<bool> value) {
  s.Element9 = value;
  s.Flags[CheckSelection::kOptional] = value.value_or(false);
}

}  // namespace

CheckSelection CheckSelection::ForCase(const records::CombinationSetStatus* o) {
  CheckSelection s;
  if (o == nullptr) return s;
  const bool a = o->HasSolution && !o->ThirdCondition && !o->FifthCondition;
  auto& f = s.Flags;
  f[0] = f[1] = f[2] = f[3] = a;
  f[4] = a && !o->FourthCondition;
  f[6] = o->ThirdCondition;
  f[7] = o->FourthCondition;
  f[8] = o->FifthCondition;
  SetOptional(s, o->SolutionFlagged);
  f[10] = IsSet(o->HasRejectedLoad);
  f[12] = o->SecondCondition;
  // Unlike the first flags, this one ignores FifthCondition: a solution with only that condition
  // set gives false at 0 to 4 but true here.
  f[14] = o->HasSolution && !o->ThirdCondition;
  return s;
}

CheckSelection CheckSelection::ForLoadCase(const LoadCase* c) {
  CheckSelection s;
  auto& f = s.Flags;
  // A null load case selects this fixed set, whereas a null status in ForCase leaves the defaults.
  if (c == nullptr) {
    f[0] = f[1] = f[3] = f[4] = f[5] = f[15] = true;
    return s;
  }
  const records::CombinationSetStatus* o = c->Selection.get();
  const bool third = o != nullptr && o->ThirdCondition;
  const bool fourth = o != nullptr && o->FourthCondition;
  const bool fifth = o != nullptr && o->FifthCondition;
  const bool b = third || fifth;
  // With only FourthCondition set, b is false and cFlag true: 0, 1 and 3 stay on while 4, 5 and 14
  // go off.
  const bool cFlag = b || fourth;
  const bool axial = IsSet(c->OptionC);
  f[0] = f[1] = f[3] = !b;
  f[2] = axial;
  f[4] = f[5] = !cFlag;
  f[6] = third;
  f[7] = fourth;
  f[8] = fifth;
  // Without solution flags element 9 stays absent; it is not a failure.
  if (o != nullptr) SetOptional(s, o->SolutionFlagged);
  f[10] = o != nullptr && IsSet(o->HasRejectedLoad);
  f[11] = IsSet(c->OptionA);
  f[12] = o != nullptr && o->SecondCondition;
  f[14] = !cFlag && axial;
  f[15] = true;
  return s;
}

CheckSelection CheckSelection::For(const LoadCase* loadCase, bool frameMode) {
  if (frameMode) return ForCase(loadCase == nullptr ? nullptr : loadCase->Selection.get());
  return ForLoadCase(loadCase);
}

}  // namespace engine::analysis
