// member-calc, the main job: one design document in, every check of the member with its ratio,
// governing combination and limit state out, as a text report (on the output stream and in
// report.txt) and as result.json for programs.
//
// Exit status: 0 when every check passes or is not required, 1 when one fails, 2 when none fails
// but one is not checked (a load left out of every combination counts as not checked), 3 when the
// command line or the document cannot be read, its inputs cannot be calculated or the calculation
// of a check gives no finite value (a message naming the field or the check on the error stream;
// nothing is written), 4
// when the command itself fails (its resources cannot be loaded, a file cannot be written).
#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace app::cli {

class MemberCalc {
 public:
  static constexpr int kPasses = 0;
  static constexpr int kFails = 1;
  static constexpr int kNotChecked = 2;
  static constexpr int kInvalidInput = 3;
  static constexpr int kFailure = 4;

  // The names of the files written into the output folder, in the order written.
  static constexpr const char* kReportFile = "report.txt";
  static constexpr const char* kResultFile = "result.json";

  // Runs the command on its arguments (without the program name): start-up, reading, the
  // calculation, the report. Returns the exit status; never throws.
  [[nodiscard]] static int Run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);
};

}  // namespace app::cli
