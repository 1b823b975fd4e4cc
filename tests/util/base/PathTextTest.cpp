// Tests of the path and address text helpers.
#include "util/base/PathText.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace util {
namespace {

// Runs inputs with known results through the PathText helpers, which cut paths, split at a marker,
// clean names and unify separators. Results are compared as whole texts, so the cleaning tables
// also fix how multi-byte and malformed characters come out. The last test works on the real file
// system, in a folder of its own that it removes at the end.
TEST(PathText, CutsAtTheLastSeparatorOfEitherKind) {
  struct Case {
    const char* path;
    const char* fileName;
    const char* directory;
  };
  // Without a separator both functions return the whole text, so "plain.txt" is also its own
  // directory part. In "a/b\c.txt" the backslash is the later separator: the cut leaves "a/b", and
  // the slash inside it stays.
  constexpr Case kCases[] = {
      {"a/b\\c.txt", "c.txt", "a/b"},
      {"a\\b/c.txt", "c.txt", "a\\b"},
      {"plain.txt", "plain.txt", "plain.txt"},
      {"dir/", "", "dir"},
      {"", "", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(PathText::FileName(c.path), c.fileName);
    EXPECT_EQ(PathText::DirectoryPart(c.path), c.directory);
  }
}

TEST(PathText, SplitsAtTheFirstMarker) {
  struct Case {
    const char* text;
    const char* before;
    const char* after;
  };
  // The second marker stays in the tail: "path?a=1?b" gives "path" and "a=1?b". "path" and "path?"
  // give the same two results, so a caller cannot tell a missing marker from an empty tail.
  constexpr Case kCases[] = {
      {"path?a=1?b", "path", "a=1?b"}, {"path", "path", ""}, {"path?", "path", ""}, {"?x", "", "x"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PathText::BeforeMarker(c.text), c.before);
    EXPECT_EQ(PathText::AfterMarker(c.text), c.after);
  }
}

TEST(PathText, CleanMakesAFileNameAndTrims) {
  struct Case {
    const char* name;
    const char* cleaned;
  };
  // A line feed becomes a space, while U+0001, U+007F and U+0085 become one underscore each,
  // although U+0085 takes two bytes in UTF-8. Trimming comes before the check for reserved names:
  // " .. " shrinks to "..", and then each dot is replaced.
  constexpr Case kCases[] = {
      {"  W10x26 beam  ", "W10x26 beam"},
      {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
      {"line\none\x01\x7F\u0085", "line one___"},
      {"Träger", "Träger"},
      {"bad \xC3" "A \xFF", "bad \uFFFDA \uFFFD"},
      // Never a name the file system reserves.
      {"", "_"},
      {"\t\n ", "_"},
      {".", "_"},
      {" .. ", "__"},
      {"...", "..."},
      {"./..", "._.."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PathText::Clean(c.name), c.cleaned);
  }
}

TEST(PathText, CleanCutsLongNamesAtACharacterBoundary) {
  struct Case {
    const char* source;
    std::string name;
    std::string cleaned;
  };
  const std::string a254(254, 'a');
  std::string replaced18;
  for (int i = 0; i < 18; ++i) replaced18 += "\uFFFD";
  // The limit counts bytes after replacement. In the last row each 0xFF grows to the three bytes
  // of U+FFFD; after 200 letters 55 bytes are left, so 18 replacements (54 bytes) fit and the
  // result has 254 bytes. In the row with spaces the cut at 255 leaves five of them at the end, so
  // trimming has to follow the cut.
  const Case kCases[] = {
      {"exactly 255 bytes stay", std::string(255, 'a'), std::string(255, 'a')},
      {"ASCII cut at 255", std::string(300, 'a'), std::string(255, 'a')},
      {"a two-byte character that would end at 256 goes", a254 + "\xC3\xA4" + "b", a254},
      {"a four-byte character across the limit goes", std::string(253, 'a') + "\xF0\x9F\x98\x80",
       std::string(253, 'a')},
      {"spaces left at the cut are trimmed", std::string(250, 'a') + std::string(10, ' ') + "b", std::string(250, 'a')},
      {"the length counts after replacing", std::string(200, 'a') + std::string(30, '\xFF'),
       std::string(200, 'a') + replaced18},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.source);
    const std::string cleaned = PathText::Clean(c.name);
    EXPECT_EQ(cleaned, c.cleaned);
    EXPECT_LE(cleaned.size(), PathText::kMaxNameBytes);
  }
}

TEST(PathText, NormalizeSeparatorsUsesSlashes) {
  EXPECT_EQ(PathText::NormalizeSeparators("a\\b\\c/d"), "a/b/c/d");
}

TEST(PathText, EnsureExistsCreatesMissingDirectoriesOnly) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  // Neither the root nor "x" exists yet, so the call must create the parents as well.
  const auto root = std::filesystem::temp_directory_path() / ("pathtext-" + std::to_string(::getpid()));
  const auto nested = root / "x" / "y";
  PathText::EnsureExists(nested.string());
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  PathText::EnsureExists(nested.string());  // already there: nothing happens
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace util
