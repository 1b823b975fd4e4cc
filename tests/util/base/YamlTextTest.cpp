// Tests of the YAML text: record mapping, the two readers, files and failed reads.
#include "util/base/YamlText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "services/guard/LogSeam.h"
#include "tests/support/TestFolder.h"
#include "tests/util/base/LogLines.h"

namespace util {
namespace {

// Drives the YAML helpers with a small record that a YAML::convert specialization maps to and from
// a node. Before each test the fixture empties the line list, routes the log into it and makes a
// fresh folder; afterwards it takes the recorder out and deletes the folder. The tests cover the
// lenient and the exact reader, missing files, overwriting, and what a failed read may put in the
// log.
struct Sizes {
  std::string unit;
  int count = 0;
  bool operator==(const Sizes&) const = default;
};

}  // namespace
}  // namespace util

// A specialization has to stand in a namespace that encloses the template, so util is closed above
// and opened again below. The name util::Sizes still reaches the record, because members of an
// unnamed namespace are visible in the one around it.
template <>
struct YAML::convert<util::Sizes> {
  static Node encode(const util::Sizes& value) {
    Node node(NodeType::Map);
    node["unit"] = value.unit;
    node["count"] = value.count;
    return node;
  }
  static bool decode(const Node& node, util::Sizes& value) {
    // Returning false makes yaml-cpp's as<T>() throw a conversion error. A missing member also
    // ends in an exception, from the as call on its node; it does not fall back to a default.
    if (!node.IsMap()) return false;
    value.unit = node["unit"].as<std::string>();
    value.count = node["count"].as<int>();
    return true;
  }
};

namespace util {
namespace {

using testlog::g_lines;
using testlog::RecordLine;

class YamlTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list is one global for the whole process, so lines from an earlier test would otherwise
    // be counted in this one.
    g_lines.clear();
    services::LogSeam::Install(nullptr, &RecordLine);
    folder_ = testsupport::FreshTestFolder("yaml-");
  }
  void TearDown() override {
    services::LogSeam::Install(nullptr, nullptr);
    std::filesystem::remove_all(folder_);
  }
  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
  std::filesystem::path folder_;
};

// A file that cannot be opened gives an empty text, so a comparison with the expected content
// still fails.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(YamlTextTest, RoundTripsARecordAndSkipsUnknownMembers) {
  const Sizes sizes{"mm", 3};
  // The written text has no line end after the last member.
  EXPECT_EQ("unit: mm\ncount: 3", YamlText::Serialize(sizes));
  EXPECT_EQ(sizes, YamlText::Deserialize<Sizes>("unit: mm\ncount: 3\ncolour: red\n"));
}

TEST_F(YamlTextTest, TheExactReaderRejectsUnknownMembers) {
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the next line reads it.
  std::ofstream(PathOf("s.yaml")) << "unit: mm\ncount: 3\ncolour: red\n";
  EXPECT_EQ((Sizes{"mm", 3}), YamlText::LoadFile<Sizes>(PathOf("s.yaml")));
  try {
    YamlText::LoadFileExact<Sizes>(PathOf("s.yaml"));
    FAIL() << "no failure";
  } catch (const std::invalid_argument& failure) {
    EXPECT_STREQ("unknown member \"colour\"", failure.what());
  }
}

TEST_F(YamlTextTest, MissingFilesFailOrGiveTheDefault) {
  EXPECT_EQ(Sizes{}, YamlText::TryLoadFile<Sizes>(PathOf("none.yaml")));
  EXPECT_THROW(YamlText::LoadFile<Sizes>(PathOf("none.yaml")), std::system_error);
}

TEST_F(YamlTextTest, SaveFileReplacesALongerFileAndCanCreateItsFolder) {
  const std::string path = PathOf("deeper/s.yaml");
  // "deeper" does not exist yet, and without Folder::Create saving does not make it. The last save
  // works without the option because the one before it created the folder. That save also left a
  // longer text, whose tail would show up in the comparison if the file were not truncated.
  EXPECT_THROW(YamlText::SaveFile(path, Sizes{"m", 1}), std::system_error);
  YamlText::SaveFile(path, Sizes{"millimetres-and-more", 12345}, YamlText::Folder::Create);
  YamlText::SaveFile(path, Sizes{"m", 1});
  EXPECT_EQ("unit: m\ncount: 1", ReadAll(path));
}

TEST_F(YamlTextTest, AFailedReadLogsTypeLengthAndAShortExcerptOnly) {
  // The bracket is never closed, so parsing fails before any conversion to the record starts.
  const std::string text = "unit: [secret-token-0123456789-abcdefghijklmnop\ncount: 3";
  EXPECT_THROW(YamlText::Deserialize<Sizes>(text), YAML::Exception);
  ASSERT_EQ(1u, g_lines.size());
  EXPECT_EQ(3, g_lines[0].first);
  // The logged type name is the full one, so moving Sizes to another namespace changes this
  // expectation.
  EXPECT_NE(std::string::npos, g_lines[0].second.find("util::(anonymous namespace)::Sizes")) << g_lines[0].second;
  EXPECT_NE(std::string::npos, g_lines[0].second.find(std::to_string(text.size()) + " characters"));
  // These are the last letters of the token; finding them would mean that the excerpt had taken in
  // the whole of it.
  EXPECT_EQ(std::string::npos, g_lines[0].second.find("klmnop"));
}

}  // namespace
}  // namespace util
