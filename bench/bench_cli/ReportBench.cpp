// Benchmarks of member-calc's output for the design of `make run` (examples/w18x50-braced-lrfd.json,
// fine resolution): the report made from a finished calculation and written as text and JSON, in
// memory and with both files written to a temporary folder. The goal is below 5 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "app/cli/CommandStartUp.h"
#include "app/cli/DesignFile.h"
#include "app/cli/ReportBuilder.h"
#include "bench/support/SourceRoot.h"
#include "engine/calculation/driver/Calculation.h"
#include "engine/records/CalculationInputs.h"
#include "engine/records/CalculationRequest.h"
#include "engine/records/DesignInput.h"
#include "numeric/UnitPreferences.h"
#include "util/base/AtomicFile.h"

namespace {

namespace fs = std::filesystem;

// One calculation of the example, made once and shared by the benchmarks.
struct Calculated {
  app::cli::LoadedDesign Loaded;
  engine::records::CalculationInputBlock Inputs;
  // Optional because both values are filled in after the struct is default-constructed. Example()
  // sets them before it returns, which is why the benchmarks dereference them without a check.
  std::optional<engine::calculation::CalculationOutcome> Outcome;
  std::optional<engine::calculation::RunSummary> Summary;
};

// The function-local static runs the calculation on the first call and hands out the same object
// afterwards. Both benchmarks call this before their loop, so the calculation is not timed, and
// both construct CommandStartUp first, so the resources are set up when it runs.
const Calculated& Example() {
  static const Calculated calculated = [] {
    Calculated c;
    c.Loaded = app::cli::DesignFile::Read(benchsupport::SourceRoot() / "examples" / "w18x50-braced-lrfd.json");
    // The design is dereferenced unchecked, so the example file must read successfully.
    c.Inputs = engine::records::CalculationInputs::Collect(*c.Loaded.Design, std::nullopt, std::nullopt);
    const auto& design = *c.Loaded.Design;
    c.Outcome = engine::calculation::Calculation::RunSingle(design.DesignCodeKey, c.Inputs, c.Loaded.Shape, false,
                                                            numeric::UnitPreferences::FromMap(design.Settings->Units));
    // The summary is taken from the outcome's result, so it has to follow RunSingle.
    c.Summary = engine::calculation::RunSummary::FromResult(c.Outcome->Result);
    return c;
  }();
  return calculated;
}

void ReportInMemory(benchmark::State& state) {
  const app::cli::CommandStartUp startUp(benchsupport::SourceRoot() / "resources");
  const Calculated& c = Example();
  for (auto _ : state) {
    // The two file names are only passed to the report here; this benchmark writes no file.
    const auto report = app::cli::ReportBuilder::Build(c.Loaded, c.Inputs, *c.Outcome, *c.Summary,
                                                       {"report.txt", "result.json"});
    std::string text = report.Text();
    std::string json = report.Json();
    benchmark::DoNotOptimize(text);
    benchmark::DoNotOptimize(json);
  }
}
BENCHMARK(ReportInMemory)->Unit(benchmark::kMicrosecond);

void ReportWritten(benchmark::State& state) {
  const app::cli::CommandStartUp startUp(benchsupport::SourceRoot() / "resources");
  const Calculated& c = Example();
  // The process id keeps two benchmark runs at the same time from sharing, and then deleting, one
  // folder.
  const fs::path folder = fs::temp_directory_path() / ("bench-member-calc-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // Creating and removing the folder stay outside the timing. Both paths are the same in every
  // iteration, so from the second one on the writes replace existing files.
  for (auto _ : state) {
    const auto report = app::cli::ReportBuilder::Build(c.Loaded, c.Inputs, *c.Outcome, *c.Summary,
                                                       {"report.txt", "result.json"});
    util::AtomicFile::Write((folder / "report.txt").string(), report.Text());
    util::AtomicFile::Write((folder / "result.json").string(), report.Json());
  }
  fs::remove_all(folder);
}
BENCHMARK(ReportWritten)->Unit(benchmark::kMicrosecond);

}  // namespace
