/*
 * Pins how a command line becomes options: the word without dashes is the design, --out takes the
 * next word as its folder, and --coarse is a switch. The first two tests compare the parsed
 * fields, and the last one expects a UsageError with its exact wording for each line that cannot
 * be used.
 */
#include "app/cli/CommandOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

using app::cli::CommandOptions;
using app::cli::UsageError;

TEST(CommandOptions, TakesTheDesignTheFolderAndTheResolution) {
  const std::vector<std::string> arguments{"examples/beam.json", "--coarse", "--out", "results/beam"};
  const CommandOptions options = CommandOptions::Parse(arguments);
  EXPECT_EQ(options.Design, "examples/beam.json");
  EXPECT_EQ(options.Out, "results/beam");
  EXPECT_TRUE(options.Coarse);
}

TEST(CommandOptions, WritesIntoAFolderNamedAfterTheDesignWhenNoneIsGiven) {
  const std::vector<std::string> arguments{"examples/w18x50-braced-lrfd.json"};
  const CommandOptions options = CommandOptions::Parse(arguments);
  EXPECT_EQ(options.Out, std::filesystem::path("out") / "w18x50-braced-lrfd");
  EXPECT_FALSE(options.Coarse);
}

TEST(CommandOptions, RefusesACommandLineItCannotUse) {
  using V = std::vector<std::string>;
  // Parse throws, so each row holds a callable with its own copy of the arguments: nothing is
  // parsed while the table is being built, and the failure comes only when the row is called.
  const auto parse = [](V arguments) { return [arguments] { (void)CommandOptions::Parse(arguments); }; };
  testsupport::ExpectFailures({
      {"nothing", parse(V{}), testsupport::FailsWith<UsageError>, "no design document given"},
      {"--out last", parse(V{"a.json", "--out"}), testsupport::FailsWith<UsageError>, "--out needs a folder"},
      {"--out empty", parse(V{"a.json", "--out", ""}), testsupport::FailsWith<UsageError>, "--out needs a folder"},
      {"unknown option", parse(V{"a.json", "--fine"}), testsupport::FailsWith<UsageError>,
       "unknown option \"--fine\"; the options are --out DIR and --coarse"},
      {"two designs", parse(V{"a.json", "b.json"}), testsupport::FailsWith<UsageError>,
       "one design document at a time, not also \"b.json\""},
  });
}

}  // namespace
