// Reading a page's result entry block off the engine's run.
#include "ui/navigation/binding/ResultEntryBlock.h"

#include <array>
#include <string>

#include "engine/analysis/assembly/PageCalculation.h"
#include "engine/analysis/results/CheckSelection.h"
#include "engine/analysis/results/ResultEvaluation.h"
#include "engine/checks/runners/CheckRunners.h"
#include "engine/codes/combinations/LoadCombination.h"

namespace ui::navigation {

namespace {

// The seventeen bytes of the selection as the status record lays them out.
std::array<bool, 17> StatusBytes(const engine::analysis::CheckSelection& selection) {
  std::array<bool, 17> bytes{};
  // Elements 0 to 8 keep their own numbers as byte positions.
  for (int i = 0; i < 9; ++i) bytes[static_cast<std::size_t>(i)] = selection.Has(i);
  bytes[9] = selection.Element9.has_value();
  // An absent element 9 and a false one both give 0 here; byte 9 tells them apart.
  bytes[10] = selection.Element9.value_or(false);
  // Element 9 has taken two bytes, so the later elements sit one place further on: element 10 goes
  // to byte 11 and element 15 to byte 16, the last.
  for (int i = 10; i < 16; ++i) bytes[static_cast<std::size_t>(i + 1)] = selection.Has(i);
  return bytes;
}

}  // namespace

results::CalculationStatus ResultEntryBlock::StatusOf(const engine::analysis::CheckSelection& selection) {
  const auto b = StatusBytes(selection);
  results::CalculationStatus status;
  // The numbers in the status names are byte positions, not element numbers: Flag11 is byte 11,
  // which holds element 10.
  status.Flag6 = b[6];
  status.Flag7 = b[7];
  status.Flag8 = b[8];
  status.Flag9 = b[9];
  status.Code10 = b[10] ? 1 : 0;
  status.Flag11 = b[11];
  status.Flag12 = b[12];
  status.Flag13 = b[13];
  status.Flag14 = b[14];
  return status;
}

void ResultEntryBlock::SetShowFlags(results::ResultBlock& block, const engine::analysis::CheckSelection& selection) {
  const auto b = StatusBytes(selection);
  block.SetShowStress(b[0]);
  block.SetShowShear(b[1]);
  block.SetShowAxial(b[2]);
  block.SetShowMoment(b[3]);
  block.SetShowLength(b[4]);
  block.SetShowAngle(b[5]);
  // The numbered setters count from one, the bytes from zero, so SetShowFlag7 takes byte 6, the
  // byte that StatusOf stores as Flag6.
  block.SetShowFlag7(b[6]);
  block.SetShowFlag8(b[7]);
  block.SetShowFlag9(b[8]);
  block.SetShowFlag10(b[9]);
  block.SetShowFlag11(b[10]);
  block.SetShowFlag12(b[11]);
  block.SetShowFlag13(b[12]);
  block.SetShowFlag14(b[13]);
  block.SetShowFlag15(b[14]);
  block.SetShowLengthA(b[15]);
  block.SetShowFlag17(b[16]);
}

results::ResultBlock ResultEntryBlock::Make(const PresentationResult* result,
                                            const std::shared_ptr<const engine::codes::LoadCombination>& selected,
                                            bool combinationFound) {
  results::ResultBlock block;
  // Set ahead of the early returns, so a block without a result or run carries it too.
  block.SetFadeCurves(combinationFound);
  if (result == nullptr || !result->Run) return block;
  const engine::analysis::PageRun& run = *result->Run;
  SetShowFlags(block, run.Status);
  block.SetStatus(StatusOf(run.Status));
  // A run without a calculation result still gives its show flags and status, set above.
  if (!run.Result) return block;
  const engine::calculation::CalculationResult& r = *run.Result;
  if (r.CheckResults) block.SetChecks(*r.CheckResults);
  if (r.Evaluation) block.SetDemands(*r.Evaluation);
  if (r.Summary) block.SetStressDemands(*r.Summary);

  // The governing series stands unless the loop below finds the selected combination and replaces
  // it.
  block.SetSeries(r.Vectors);
  results::ResultBlock::SeriesList cases;
  if (r.Combinations) {
    // The match is by text, so the selected combination need not be the same object as the run's.
    const std::string wanted = selected ? selected->Describe() : std::string();
    bool taken = false;
    cases.reserve(r.Combinations->size());
    for (const auto& entry : *r.Combinations) {
      // An entry without a set-up adds no series and cannot match, so a place in the case list may
      // differ from the place in the run.
      if (!entry.Setup) continue;
      cases.push_back(entry.Setup->Series);
      // The first match wins; a later combination with the same text still joins the case list.
      if (selected && !taken && entry.Combination.Describe() == wanted) {
        block.SetSeries(entry.Setup->Series);
        taken = true;
      }
    }
  }
  block.SetCaseSeries(std::move(cases));
  return block;
}

}  // namespace ui::navigation
