// The report of one calculation: what the engine used, the load combinations, one row per check,
// the run summary, the notes and the files, in that order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/cli/ReportDocument.h"

namespace engine::calculation {
struct CalculationOutcome;
struct CalculationResult;
struct RunSummary;
}  // namespace engine::calculation
namespace engine::records {
struct CalculationInputBlock;
}

namespace app::cli {

struct LoadedDesign;

class ReportBuilder {
 public:
  // The report of the outcome of the loaded design's collected inputs. Numbers are shown in the
  // design's units (the entered unit for an entered value, the design's unit of the kind for a
  // result), with 4 significant digits; ratios with 3 decimals. `files` are the names of the
  // files written beside the report. The document's ExitStatus is the verdict's.
  [[nodiscard]] static ReportDocument Build(const LoadedDesign& loaded,
                                            const engine::records::CalculationInputBlock& inputs,
                                            const engine::calculation::CalculationOutcome& outcome,
                                            const engine::calculation::RunSummary& summary,
                                            const std::vector<std::string>& files);

  // The command's exit status for the summary: 1 when a group fails, else 2 when a group is not
  // checked or a load was left out of every combination, else 0.
  [[nodiscard]] static int ExitStatus(const engine::calculation::RunSummary& summary, bool loadsLeftOut);

  // The name of the first check whose calculation gave no finite value ("flexure"); absent when
  // every check has finite values. Such a result is no report: the command stops on it.
  [[nodiscard]] static std::optional<std::string> NonFiniteCheck(const engine::calculation::CalculationResult& result);
};

}  // namespace app::cli
