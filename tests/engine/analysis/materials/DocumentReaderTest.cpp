// Typed document reading: the direct and the file way, paths held inside the data directory,
// and the stream released whatever happens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/analysis/materials/DocumentReader.h"
#include "engine/codes/materials/StoredMaterialDocument.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSupport.h"
#include "util/base/StoredJson.h"

namespace engine::analysis {
namespace {

namespace fs = std::filesystem;
using testsupport::ExpectFailure;

// Creates missing parent folders and replaces an existing file. Binary mode keeps the bytes as
// given, on platforms that would otherwise translate line ends too.
void WriteFile(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A reader for the file way only: its direct conversion throws, so a wrong choice of way shows up
// as a failure. The text is copied into a string because the view only borrows it. With null files
// the reader falls back on the installed file access.
DocumentReader<std::string> TextReader(std::shared_ptr<const IDocumentFiles> files) {
  return DocumentReader<std::string>(
      false, [](std::string_view) -> std::string { throw std::logic_error("the direct way was taken"); },
      [](std::string_view text) { return std::string(text); }, std::move(files));
}

// File access that hands out streams which say when they are gone.
class WatchedFiles : public IDocumentFiles {
 public:
  // The destructor sets the flag through a pointer into the WatchedFiles that opened the stream,
  // so that object must outlive its streams.
  struct Stream : std::istringstream {
    Stream(std::string text, bool* released) : std::istringstream(std::move(text)), released_(released) {}
    ~Stream() override { *released_ = true; }
    bool* released_;
  };

  // Mutable because Open is const, yet has to count its calls and hand out a pointer to the flag.
  mutable int opened = 0;
  mutable bool released = false;

  std::unique_ptr<std::istream> Open(std::string_view path) const override {
    ++opened;
    return std::make_unique<Stream>("text of " + std::string(path), &released);
  }
};

TEST(DocumentReader, TheDirectWayConvertsTheReferenceWithoutFileAccess) {
  const auto files = std::make_shared<WatchedFiles>();
  const DocumentReader<int> reader(
      true, [](std::string_view reference) { return static_cast<int>(reference.size()); },
      [](std::string_view) -> int { throw std::logic_error("the file way was taken"); }, files);
  EXPECT_TRUE(reader.Direct());
  // Surrounding blanks and the line end are removed before the conversion sees the reference,
  // which leaves the five characters of "12345".
  EXPECT_EQ(reader.Read("  12345 \n"), 5);  // normalised: trimmed
  EXPECT_EQ(files->opened, 0);
}

TEST(DocumentReader, TheFileWayReadsADocumentUnderTheDataDirectory) {
  const fs::path root = testsupport::FreshTestFolder("document-reader-");
  // The file starts with the three bytes of the UTF-8 byte order mark, which must not reach the
  // conversion.
  WriteFile(root / "materials" / "glulam.json", "\xEF\xBB\xBF{\"Name\": \"Glulam\"}");
  const auto files = std::make_shared<RootedDocumentFiles>(root);
  const auto reader = TextReader(files);
  EXPECT_FALSE(reader.Direct());
  EXPECT_EQ(reader.Read(" materials/glulam.json "), "{\"Name\": \"Glulam\"}");  // the mark skipped
  // A "." segment stays inside the data directory, so it is accepted, unlike the ".." segments
  // refused in the next test.
  EXPECT_EQ(reader.Read("materials/./glulam.json"), "{\"Name\": \"Glulam\"}");

  // A stored material through the reader.
  WriteFile(root / "s355.json", R"({"Name": "Plate", "ElasticModulus": {"Value": "210", "UnitSymbol": "gigapascal"},
      "UnitWeight": {"Value": "7850", "UnitSymbol": "kilogram-force/metre^3"}})");
  const DocumentReader<codes::StoredMaterialReading> materials(
      false, [](std::string_view text) { return codes::StoredMaterialDocument::Read(text); },
      [](std::string_view text) { return codes::StoredMaterialDocument::Read(text); }, files);
  const auto reading = materials.Read("s355.json");
  ASSERT_TRUE(reading.Record);
  // 210 gigapascal read back in the base unit, pascal.
  EXPECT_EQ(reading.Record->ElasticModulus.BaseValue(), 210e9);

  // The installed file access serves readers made without one.
  IDocumentFiles::SetCurrent(files);
  EXPECT_EQ(TextReader(nullptr).Read("materials/glulam.json"), "{\"Name\": \"Glulam\"}");
  // The installed access is shared by the whole process. Clearing it sets up the failure below and
  // also keeps later tests from reading through this test's folder.
  IDocumentFiles::SetCurrent(nullptr);
  ExpectFailure<services::InvalidOperationError>([] { (void)TextReader(nullptr).Read("materials/glulam.json"); },
                                                 "no document file access is installed");
  fs::remove_all(root);
}

TEST(DocumentReader, RefusesEveryPathThatLeavesTheDataDirectory) {
  const fs::path root = testsupport::FreshTestFolder("document-paths-");
  const fs::path outside = testsupport::FreshTestFolder("document-outside-");
  WriteFile(outside / "secret.json", "{}");
  WriteFile(root / "inside.json", "{}");
  // Both links lie inside the root but point out of it, so the path text alone looks harmless and
  // only resolving the links reveals where it leads.
  fs::create_directory_symlink(outside, root / "link");
  fs::create_symlink(outside / "secret.json", root / "alias.json");
  const auto reader = TextReader(std::make_shared<RootedDocumentFiles>(root));

  struct Case {
    std::string path;
    std::string message;
  };
  // "link/../inside.json" would shrink to the existing inside.json if ".." were cancelled as text,
  // but on disk ".." after a link leads to the parent of the link's target. The NUL case gives its
  // length, 16, explicitly (11 + 1 + 4), because the string would otherwise end at the NUL and
  // name the existing inside.json.
  const Case refused[] = {
      {(outside / "secret.json").string(), "the document path \"" + (outside / "secret.json").string() +
                                               "\" is absolute; documents are named relative to the data directory"},
      {"../document-outside-RefusesEveryPathThatLeavesTheDataDirectory/secret.json",
       "the document path \"../document-outside-RefusesEveryPathThatLeavesTheDataDirectory/secret.json\" climbs out "
       "of the data directory"},
      {"link/../inside.json", "the document path \"link/../inside.json\" climbs out of the data directory"},
      {"link/secret.json", "the document path \"link/secret.json\" leads outside the data directory"},
      {"alias.json", "the document path \"alias.json\" leads outside the data directory"},
      {std::string("inside.json\0.txt", 16), "the document path \"inside.json\" holds a NUL byte"},
      {"", "an empty document path names no document"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.message);
    ExpectFailure<std::invalid_argument>([&] { (void)reader.Read(c.path); }, c.message);
  }
  // A path that is allowed but has no file behind it raises runtime_error, which keeps it apart
  // from the invalid_argument of a refused path.
  ExpectFailure<std::runtime_error>([&] { (void)reader.Read("missing.json"); },
                                    "no document \"missing.json\" in the data directory");
  // The data directory itself lies within bounds but is no document, so it is reported like a
  // missing file.
  ExpectFailure<std::runtime_error>([&] { (void)reader.Read("."); }, "no document \".\" in the data directory");

  // A file over 16 MiB is refused before it is read (a sparse file: nothing is written).
  WriteFile(root / "huge.json", "");
  // One byte over the limit, the smallest size that must fail. The message states the size, which
  // the file system supplies without any reading.
  fs::resize_file(root / "huge.json", util::StoredJson::kMaxDocumentBytes + 1);
  ExpectFailure<std::length_error>([&] { (void)reader.Read("huge.json"); },
                                   "the document \"huge.json\" of 16777217 bytes is over the limit of 16777216 bytes");
  // Removing the root deletes the links themselves and doesn't follow them, so the outside folder
  // needs its own removal.
  fs::remove_all(root);
  fs::remove_all(outside);
}

TEST(DocumentReader, CapsWhatItReadsFromAStreamThatKeepsGrowing) {
  // A bare stream doesn't announce its length, so the limit has to act during reading, and the
  // message can't name a total size. One byte past the limit is enough to trigger it.
  std::istringstream endless(std::string(util::StoredJson::kMaxDocumentBytes + 1, 'x'));
  ExpectFailure<std::length_error>([&] { (void)DocumentText::ReadAll(endless, "stream"); },
                                   "the document \"stream\" is over the limit of 16777216 bytes");
}

// The order matters: the text is read in full, the stream is destroyed, and only then does the
// conversion run. A conversion that throws therefore can't keep a file open, and its exception
// reaches the caller unchanged.
TEST(DocumentReader, ReleasesTheStreamAlsoWhenTheConversionFails) {
  const auto files = std::make_shared<WatchedFiles>();
  const DocumentReader<int> reader(
      false, [](std::string_view) { return 0; },
      [&](std::string_view text) -> int {
        // WatchedFiles answers with "text of " and the path, so this also shows that the path
        // "doc" arrived unaltered.
        EXPECT_EQ(text, "text of doc");
        EXPECT_TRUE(files->released);  // already closed when the conversion runs
        throw std::invalid_argument("unreadable document");
      },
      files);
  ExpectFailure<std::invalid_argument>([&] { (void)reader.Read("doc"); }, "unreadable document");
  // The failure doesn't lead to a second attempt at opening the document.
  EXPECT_EQ(files->opened, 1);
  EXPECT_TRUE(files->released);
}

}  // namespace
}  // namespace engine::analysis
