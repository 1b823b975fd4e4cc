#include "app/cli/DesignFile.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdint>
#include <string>

#include "app/cli/CommandStartUp.h"
#include "engine/checks/shapes/ShapeModels.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "engine/project/documents/DocumentJson.h"
#include "engine/records/DesignInput.h"
#include "tests/app/cli/CommandTestSupport.h"
#include "tests/support/TestFolder.h"

namespace {

using app::cli::DesignFile;
using app::cli::LoadedDesign;
using appclitest::CommandRun;
using appclitest::ExamplePath;
using appclitest::ReadAll;
using appclitest::RunCommand;
using appclitest::WriteAll;

// The examples are hand-written: each must be read without an ignored member, and writing what
// was read and reading that again must give the same document.
TEST(DesignFile, ReadsEveryExampleAsTheDocumentItWritesAgain) {
  const app::cli::CommandStartUp startUp((appclitest::SourceRoot() / "resources"));
  for (const char* stem : {"w18x50-braced-lrfd", "w18x50-unbraced-asd", "w14x132-column-lrfd", "rect-bar-cantilever-asd",
                           "ipe300-partial-factor", "lipped-z-not-checked"}) {
    SCOPED_TRACE(stem);
    const LoadedDesign loaded = DesignFile::Read(ExamplePath(stem));
    EXPECT_TRUE(loaded.Reports.empty()) << loaded.Reports.front();
    EXPECT_NO_THROW(DesignFile::CheckCalculable(loaded));
    const std::string written = engine::project::DocumentJson::Write(*loaded.Design);
    const LoadedDesign again = DesignFile::ReadText(written);
    EXPECT_EQ(engine::project::DocumentJson::Write(*again.Design), written);
  }
}

TEST(DesignFile, TakesTheCustomShapeOfABundle) {
  const app::cli::CommandStartUp startUp((appclitest::SourceRoot() / "resources"));
  const LoadedDesign loaded = DesignFile::Read(ExamplePath("rect-bar-cantilever-asd"));
  ASSERT_TRUE(loaded.FromBundle);
  ASSERT_TRUE(loaded.Shape);
  const auto shape = engine::checks::ShapeModels::CreateForContext(*loaded.Shape);
  const auto* bar = dynamic_cast<const engine::codes::RectangleShape*>(shape.get());
  ASSERT_NE(bar, nullptr);
  EXPECT_DOUBLE_EQ(bar->Height.BaseValue(), 0.1);
  EXPECT_DOUBLE_EQ(bar->Width.BaseValue(), 0.02);
}

// The command refuses a document it cannot calculate before it writes anything: status 3, the
// member named on the error stream, no output folder.
TEST(MemberCalcInput, RefusesADocumentItCannotCalculateNamingTheMemberAndWritesNothing) {
  const auto folder = testsupport::FreshTestFolder("member-calc-");
  const std::string valid = ReadAll(ExamplePath("w18x50-braced-lrfd"));
  const auto replaced = [&valid](const std::string& from, const std::string& to) {
    std::string text = valid;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  struct Case {
    const char* source;
    std::string document;
    const char* named;
  };
  const Case cases[] = {
      {"not JSON", valid.substr(0, valid.size() / 2), "the document is not JSON"},
      {"no section name", replaced("\"Section\": {\"Reference1\": \"W18X50\", \"RotationAngle\": 0}",
                                   "\"Section\": {\"RotationAngle\": 0}"),
       "Summary.Section.Reference1"},
      {"no section at all", replaced("\"Section\": {\"Reference1\": \"W18X50\", \"RotationAngle\": 0}",
                                     "\"ShapeKind\": \"IBeam\""),
       "Summary.Section.Reference1"},
      {"section not in the catalogue", replaced("\"W18X50\"", "\"W18X51\""), "Summary.Section.Reference1"},
      {"zero length", replaced("\"Length\": {\"Value\": 35, \"Unit\": \"ft\"}", "\"Length\": {\"Value\": 0, \"Unit\": \"ft\"}"),
       "Length.Value"},
      {"no length", replaced("\"Length\": {\"Value\": 35, \"Unit\": \"ft\"},", ""), "Length"},
      {"unknown unit symbol", replaced("\"Value\": 29000, \"Unit\": \"ksi\"", "\"Value\": 29000, \"Unit\": \"kips\""),
       "Model.ElasticModulus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const auto design = folder / "design.json";
    const auto out = folder / "out";
    WriteAll(design, c.document);
    const CommandRun run = RunCommand({design.string(), "--out", out.string()});
    EXPECT_EQ(run.Status, app::cli::MemberCalc::kInvalidInput);
    EXPECT_NE(run.Err.find(c.named), std::string::npos) << run.Err;
    EXPECT_TRUE(run.Out.empty()) << run.Out;
    EXPECT_FALSE(std::filesystem::exists(out));
  }
  std::filesystem::remove_all(folder);
}

// A quantity finite as written but not in SI units is refused while reading: 1e308 kip/ft is
// 1.46e312 N/m. One finite in SI whose calculation overflows (5e303 kip/ft, 7.3e307 N/m, on a
// 35 ft span: w L^2 / 8 is beyond the largest double) is no report either: the check is named.
TEST(MemberCalcInput, RefusesLoadsThatAreNotFiniteInSiUnitsOrInTheCalculation) {
  const auto folder = testsupport::FreshTestFolder("member-calc-");
  const auto withDeadLoad = [](const std::string& value) {
    const std::string from = "{\"Value\": -0.45, \"Unit\": \"kip/ft\"}";
    const std::string to = "{\"Value\": " + value + ", \"Unit\": \"kip/ft\"}";
    return appclitest::ChangedExample("w18x50-braced-lrfd", {{from, to}, {from, to}});  // both ends
  };
  struct Case {
    const char* source;
    std::string document;
    const char* named;
  };
  const Case cases[] = {
      {"1e308 kip/ft", withDeadLoad("-1e308"),
       "member DistributedLoads[0].StartValue.Value: -1e+308 kip/ft is not a finite number in SI units"},
      {"5e303 kip/ft", withDeadLoad("-5e303"), "gave no finite value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    WriteAll(folder / "design.json", c.document);
    const CommandRun run = RunCommand({(folder / "design.json").string(), "--out", (folder / "out").string()});
    EXPECT_EQ(run.Status, app::cli::MemberCalc::kInvalidInput);
    EXPECT_NE(run.Err.find(c.named), std::string::npos) << run.Err;
    EXPECT_TRUE(run.Out.empty()) << run.Out;
    EXPECT_FALSE(std::filesystem::exists(folder / "out"));
  }
  std::filesystem::remove_all(folder);
}

// The size limit is known before reading where the file has a size (a sparse file of 400 MiB is
// refused without reading it), and an endless device is read no further than the limit. A
// folder is named as one.
TEST(MemberCalcInput, RefusesFoldersAndDocumentsOverTheLimitWithoutReadingThemWhole) {
  const auto folder = testsupport::FreshTestFolder("member-calc-");
  const auto sparse = folder / "huge.json";
  WriteAll(sparse, "{");
  std::filesystem::resize_file(sparse, std::uintmax_t{400} << 20);
  rusage before{};
  ::getrusage(RUSAGE_SELF, &before);
  struct Case {
    const char* source;
    std::filesystem::path design;
    const char* named;
  };
  const Case cases[] = {
      {"a folder", folder, "is a folder, not a file"},
      {"a sparse file of 400 MiB", sparse, "a stored document of 419430400 bytes is over the limit of 16777216 bytes"},
      {"an endless device", "/dev/zero", "the document is over the limit of 16777216 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const CommandRun run = RunCommand({c.design.string(), "--out", (folder / "out").string()});
    EXPECT_EQ(run.Status, app::cli::MemberCalc::kInvalidInput);
    EXPECT_NE(run.Err.find(c.design.string() + ": " + c.named), std::string::npos) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(folder / "out"));
  }
  // The peak resident size grew by a small multiple of the 16 MiB limit, well below the 400 MiB
  // of the sparse file read whole: the read's buffer as it grows, what a sanitizer keeps of the
  // buffers it freed, and under ThreadSanitizer the shadow memory of every byte the read touched
  // (about 10 times the limit there).
  rusage after{};
  ::getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 16 * 16 * 1024) << "kilobytes";
  std::filesystem::remove_all(folder);
}

TEST(MemberCalcInput, RefusesAFileItCannotOpenAndABadCommandLine) {
  const auto folder = testsupport::FreshTestFolder("member-calc-");
  const CommandRun missing = RunCommand({(folder / "none.json").string(), "--out", (folder / "out").string()});
  EXPECT_EQ(missing.Status, app::cli::MemberCalc::kInvalidInput);
  EXPECT_NE(missing.Err.find("none.json: the file cannot be read"), std::string::npos) << missing.Err;
  const CommandRun usage = RunCommand({"--fine"});
  EXPECT_EQ(usage.Status, app::cli::MemberCalc::kInvalidInput);
  EXPECT_NE(usage.Err.find("usage: member-calc"), std::string::npos) << usage.Err;
  EXPECT_FALSE(std::filesystem::exists(folder / "out"));
  std::filesystem::remove_all(folder);
}

}  // namespace
