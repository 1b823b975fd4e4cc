// Tests of the path and address text helpers.
#include "util/base/PathText.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace util {
namespace {

TEST(PathText, CutsAtTheLastSeparatorOfEitherKind) {
  struct Case {
    const char* path;
    const char* fileName;
    const char* directory;
  };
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
  constexpr Case kCases[] = {
      {"  W10x26 beam  ", "W10x26 beam"},
      {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
      {"line\none\x01", "line one_"},
      {"\t\n ", ""},
      {"Träger", "Träger"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PathText::Clean(c.name), c.cleaned);
  }
}

TEST(PathText, NormalizeSeparatorsUsesSlashes) {
  EXPECT_EQ(PathText::NormalizeSeparators("a\\b\\c/d"), "a/b/c/d");
}

TEST(PathText, EnsureExistsCreatesMissingDirectoriesOnly) {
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
