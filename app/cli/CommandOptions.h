// The command line of member-calc: the design document, the output folder and the resolution.
#pragma once

#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>

namespace app::cli {

// A command line the command cannot use; the message names the argument and what is allowed.
class UsageError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

struct CommandOptions {
  // The design document or design bundle (JSON).
  std::filesystem::path Design;
  // Where report.txt and result.json go: --out, else out/<design file stem>/ under the working
  // folder.
  std::filesystem::path Out;
  // The interactive resolution (--coarse) instead of the fine one.
  bool Coarse = false;

  // The one-line usage text.
  static constexpr const char* kUsage = "usage: member-calc <design.json> [--out DIR] [--coarse]";

  // The options of the arguments (without the program name). UsageError for no design, a second
  // design, --out without a folder and an unknown option.
  [[nodiscard]] static CommandOptions Parse(std::span<const std::string> arguments);
};

}  // namespace app::cli
