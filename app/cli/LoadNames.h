// The words the report uses for loads: what each category stands for, a load named as an
// engineer reads it (its category in the design code's words and its place in the report's list
// of loads: "dead load 1"), a combination written with those names, and the loads that the design
// code leaves out of every combination.
//
// Identifiers stay out of the text; result.json carries them beside the names.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codes/combinations/LoadCombination.h"

namespace engine::records {
struct CalculationInputBlock;
}
namespace engine::calculation {
struct CombinationSetup;
}

namespace app::cli {

class LoadNames {
 public:
  // The loads of the inputs in the report's order (point loads, then distributed loads, numbered
  // from 1) under the design code (a normalised key).
  LoadNames(const engine::records::CalculationInputBlock& inputs, std::string_view designCode);

  // The category the calculation gives an entered category text: the code when it lies within 0
  // to 21, else the default category (a live load). Reports nothing: the calculation has.
  [[nodiscard]] static engine::codes::LoadCategory CategoryOfText(const std::optional<std::string>& text);
  // What the category stands for: "1: permanent (dead)".
  [[nodiscard]] static std::string CategoryText(engine::codes::LoadCategory category);
  // The category in the design code's words: "dead load", "imposed load", "own weight" (0).
  [[nodiscard]] static std::string CategoryName(std::string_view designCode, engine::codes::LoadCategory category);

  // "dead load 1" for the first load of the list if it is a dead load; "own weight" for the
  // member's own weight; the key itself for a key that is no load of the inputs.
  [[nodiscard]] std::string Of(const engine::codes::CategorizedLoad& load) const;
  // The combination as the report shows it: its label, its parameter, then each term's load by
  // name with its factors, a factor written only when it has a value ("dead load 1 × 1.2",
  // "permanent load 1 γ=1.35", "imposed load 2 γ=1.5 ψ=0.7", "permanent load 1").
  [[nodiscard]] std::string Describe(const engine::codes::LoadCombination& combination) const;

  // The names of the loads that the design code takes into no combination (temperature,
  // accidental and seismic loads under allowable-stress and strength design) and that none of
  // the combinations holds, in the list's order; none when there are no combinations (the
  // member's own loads are then checked as they are).
  [[nodiscard]] std::vector<std::string> LeftOut(std::span<const engine::calculation::CombinationSetup> combinations) const;
  // Whether a load of a snow category is among the loads.
  [[nodiscard]] bool HasSnowLoad() const;

 private:
  struct Load {
    std::string Key;
    engine::codes::LoadCategory Category = 0;
    int Number = 0;
  };
  std::vector<Load> loads_;
  std::optional<std::string> ownWeightKey_;
  std::string designCode_;
};

}  // namespace app::cli
