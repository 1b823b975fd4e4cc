/*
 * Runs the whole command and turns each outcome into an exit status. The arguments give the
 * options, the file gives a checked design, the design gives the inputs, and the calculation's
 * outcome becomes a report that is written to the folder and then printed. Nested try blocks
 * separate input the user can correct from failures of the command itself.
 */
#include "app/cli/MemberCalc.h"

#include <filesystem>
#include <ostream>

#include "app/cli/CommandOptions.h"
#include "app/cli/CommandStartUp.h"
#include "app/cli/DesignFile.h"
#include "app/cli/ReportBuilder.h"
#include "engine/calculation/driver/Calculation.h"
#include "engine/records/CalculationInputs.h"
#include "engine/records/CalculationRequest.h"
#include "engine/records/DesignInput.h"
#include "numeric/UnitPreferences.h"
#include "util/base/AtomicFile.h"

namespace app::cli {

namespace {

constexpr const char* kProgram = "member-calc: ";

// Both files, or nothing when the folder cannot be made; each file is replaced whole.
void WriteFiles(const std::filesystem::path& folder, const ReportDocument& report) {
  // A folder that already exists is no error, so a second run into it replaces the two files.
  std::filesystem::create_directories(folder);
  util::AtomicFile::Write((folder / MemberCalc::kReportFile).string(), report.Text());
  util::AtomicFile::Write((folder / MemberCalc::kResultFile).string(), report.Json());
}

numeric::UnitPreferences DesignUnits(const engine::records::DesignInput& design) {
  // A design without unit settings of its own is shown in the default preferences.
  if (design.Settings && design.Settings->Units) return numeric::UnitPreferences::FromMap(design.Settings->Units);
  return numeric::UnitPreferences();
}

}  // namespace

int MemberCalc::Run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  CommandOptions options;
  try {
    // Parsing comes before start-up, so a mistyped option is answered without loading any
    // resources.
    options = CommandOptions::Parse(arguments);
  } catch (const UsageError& e) {
    err << kProgram << e.what() << '\n' << CommandOptions::kUsage << '\n';
    return kInvalidInput;
  }
  try {
    // The object must live to the end of this block, since its destructor removes the runtime and
    // ends the pool. An exception from its constructor goes to the outer handler and gives
    // kFailure.
    const CommandStartUp startUp(CommandStartUp::ResourceRootFromEnvironment());
    LoadedDesign loaded;
    engine::records::CalculationInputBlock inputs;
    // Only InputError means invalid input here; another exception from these steps passes to the
    // outer handler and gives kFailure.
    try {
      loaded = DesignFile::Read(options.Design);
      DesignFile::CheckCalculable(loaded);
      inputs = engine::records::CalculationInputs::Collect(*loaded.Design, std::nullopt, std::nullopt);
      DesignFile::CheckInputs(inputs);
    } catch (const InputError& e) {
      err << kProgram << e.what() << '\n';
      return kInvalidInput;
    }
    const auto outcome = engine::calculation::Calculation::RunSingle(
        loaded.Design->DesignCodeKey, inputs, loaded.Shape, options.Coarse, DesignUnits(*loaded.Design));
    // Values the calculation could not keep finite (loads that overflow in SI units): no report.
    if (const auto check = ReportBuilder::NonFiniteCheck(outcome.Result)) {
      err << kProgram << "the calculation of " << *check << " gave no finite value; check the loads and the "
          << "member's values\n";
      return kInvalidInput;
    }
    const auto summary = engine::calculation::RunSummary::FromResult(outcome.Result);
    const ReportDocument report =
        ReportBuilder::Build(loaded, inputs, outcome, summary, {kReportFile, kResultFile});
    WriteFiles(options.Out, report);
    // The report is printed only after both files are written, so a failed write leaves the output
    // stream empty.
    out << report.Text();
    out.flush();
    return report.ExitStatus;
  } catch (const std::exception& e) {
    err << kProgram << e.what() << '\n';
    return kFailure;
  }
}

}  // namespace app::cli
