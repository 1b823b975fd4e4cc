/*
 * Reads the arguments in one pass from left to right and throws at the first one it cannot use; a
 * missing design is noticed only after the last argument.
 */
#include "app/cli/CommandOptions.h"

namespace app::cli {

CommandOptions CommandOptions::Parse(std::span<const std::string> arguments) {
  CommandOptions options;
  bool haveDesign = false;
  bool haveOut = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--out") {
      if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
        throw UsageError("--out needs a folder");
      }
      // Stepping past the folder here keeps the loop from taking it for a design; a later --out
      // replaces it.
      options.Out = arguments[++i];
      haveOut = true;
    } else if (argument == "--coarse") {
      options.Coarse = true;
    } else if (argument.starts_with("-")) {
      throw UsageError("unknown option \"" + argument + "\"; the options are --out DIR and --coarse");
    } else if (haveDesign) {
      throw UsageError("one design document at a time, not also \"" + argument + "\"");
    } else {
      options.Design = argument;
      haveDesign = true;
    }
  }
  if (!haveDesign) throw UsageError("no design document given");
  // This waits until the design is known: plans/beam.json gives out/beam.
  if (!haveOut) options.Out = std::filesystem::path("out") / options.Design.stem();
  return options;
}

}  // namespace app::cli
