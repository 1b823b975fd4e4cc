// ResultEntryBlock: the result part of a page's result entry, read off the engine's run that a
// presentation's result carries.
//
// A run's check selection is the status record the result screens read: its elements 0 to 8 one
// byte each, the optional element 9 as a presence byte and a value byte, then elements 10 to 15,
// seventeen bytes in all. The block's seventeen show flags are those bytes in their order (so the
// shear, axial, flexure and deflection elements 1 to 4 show the shear, axial, moment and length
// diagrams), and its calculation status takes the bytes at the positions it names (6 to 14).
#pragma once

#include <memory>

#include "ui/navigation/binding/SectionPresentation.h"
#include "ui/results/entry/ResultBlock.h"

namespace engine::analysis {
struct CheckSelection;
}
namespace engine::codes {
struct LoadCombination;
}

namespace ui::navigation {

class ResultEntryBlock {
 public:
  // The block of a presentation's result: the run's checks, demands and stress demands; the
  // series of the selected combination (found by its text among the run's combinations) or else
  // the result's governing series; one series per combination in the run's order (none without a
  // run's result); fading when the selection was found among the result's entries; the show
  // flags and the status of the run's check selection. The zeroed block without a result or run.
  [[nodiscard]] static results::ResultBlock Make(const PresentationResult* result,
                                                 const std::shared_ptr<const engine::codes::LoadCombination>& selected,
                                                 bool combinationFound);

  [[nodiscard]] static results::CalculationStatus StatusOf(const engine::analysis::CheckSelection& selection);
  static void SetShowFlags(results::ResultBlock& block, const engine::analysis::CheckSelection& selection);
};

}  // namespace ui::navigation
