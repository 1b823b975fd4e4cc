// Tests of whole-file replacement: content, mode, and a write that fails part-way.
#include "util/base/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

#include "tests/support/TestFolder.h"

namespace util {
namespace {

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testsupport::FreshTestFolder("atomic-");
    path_ = (folder_ / "data.txt").string();
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Read() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::size_t FilesInFolder() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder_), {}));
  }

  std::filesystem::path folder_;
  std::string path_;
};

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndKeepsItsMode) {
  AtomicFile::Write(path_, "a longer first content");
  ::chmod(path_.c_str(), 0600);
  AtomicFile::Write(path_, "short");
  EXPECT_EQ("short", Read());
  struct stat info {};
  ASSERT_EQ(0, ::stat(path_.c_str(), &info));
  EXPECT_EQ(0600u, info.st_mode & 07777);
  EXPECT_EQ(1u, FilesInFolder());
}

// The file-size limit makes the write fail after the first bytes, as a full disk would.
TEST_F(AtomicFileTest, AWriteThatFailsPartWayLeavesThePreviousFileIntact) {
  AtomicFile::Write(path_, "previous content");
  rlimit saved{};
  ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &saved));
  auto* const oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &small));
  try {
    AtomicFile::Write(path_, std::string(100000, 'x'));
    ADD_FAILURE() << "no failure";
  } catch (const std::system_error& failure) {
    EXPECT_EQ(EFBIG, failure.code().value());
    EXPECT_NE(std::string::npos, std::string(failure.what()).find("cannot write \"" + path_ + "\""));
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ("previous content", Read());
  EXPECT_EQ(1u, FilesInFolder());
}

TEST_F(AtomicFileTest, AMissingFolderFailsWithoutCreatingAnything) {
  const std::string path = (folder_ / "missing" / "data.txt").string();
  EXPECT_THROW(AtomicFile::Write(path, "x"), std::system_error);
  EXPECT_EQ(0u, FilesInFolder());
}

// A move replaces the file at its target in one step: a second name of the replaced file keeps the
// old content, the source name is gone, and a missing source fails leaving the target as it was.
TEST_F(AtomicFileTest, AMoveReplacesItsTargetWholeAndAMissingSourceChangesNothing) {
  namespace fs = std::filesystem;
  fs::create_directory(folder_ / "archive");
  const std::string target = (folder_ / "archive" / "data.txt").string();
  AtomicFile::Write(target, "archived before");
  fs::create_hard_link(target, folder_ / "second-name");
  AtomicFile::Write(path_, "current");
  AtomicFile::Move(path_, target);
  EXPECT_FALSE(fs::exists(path_));
  std::ifstream moved(target);
  EXPECT_EQ("current", std::string(std::istreambuf_iterator<char>(moved), {}));
  std::ifstream second(folder_ / "second-name");
  EXPECT_EQ("archived before", std::string(std::istreambuf_iterator<char>(second), {}));
  try {
    AtomicFile::Move(path_, target);
    ADD_FAILURE() << "no failure";
  } catch (const std::system_error& failure) {
    EXPECT_EQ(ENOENT, failure.code().value());
    EXPECT_NE(std::string::npos, std::string(failure.what()).find(path_));
  }
  std::ifstream unchanged(target);
  EXPECT_EQ("current", std::string(std::istreambuf_iterator<char>(unchanged), {}));
}

// Copies across two folders, then copies where the third path cannot be written: the files
// before it are replaced, the one after it is untouched, nothing temporary is left.
TEST_F(AtomicFileTest, CopiesReplaceEachFileInTurnAndStopAtTheFirstFailure) {
  std::filesystem::create_directory(folder_ / "other");
  const std::string paths[] = {path_, (folder_ / "second.txt").string(), (folder_ / "other" / "third.txt").string()};
  AtomicFile::WriteCopies(paths, "copy 1");
  for (const std::string& path : paths) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ("copy 1", std::string(std::istreambuf_iterator<char>(in), {})) << path;
  }

  const std::string failing[] = {path_, (folder_ / "missing" / "x.txt").string(), paths[1]};
  EXPECT_THROW(AtomicFile::WriteCopies(failing, "copy 2"), std::system_error);
  EXPECT_EQ("copy 2", Read());
  std::ifstream second(paths[1], std::ios::binary);
  EXPECT_EQ("copy 1", std::string(std::istreambuf_iterator<char>(second), {}));
  EXPECT_EQ(3u, FilesInFolder());  // data.txt, second.txt and the folder "other"
}

// Copies in one folder may share one file: replacing one of them later must leave the other as
// it was, a copy over a file of another mode keeps that mode, and the same path twice is one
// file; no temporary name is left behind.
TEST_F(AtomicFileTest, CopiesInOneFolderStayApartAndKeepTheirModes) {
  const std::string second = (folder_ / "second.txt").string();
  const std::string third = (folder_ / "third.txt").string();
  AtomicFile::Write(third, "old");
  ASSERT_EQ(0, ::chmod(third.c_str(), 0600));
  const std::string paths[] = {path_, second, third, third};
  AtomicFile::WriteCopies(paths, "copy 1");
  AtomicFile::Write(path_, "changed");
  EXPECT_EQ("changed", Read());
  for (const std::string& path : {second, third}) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ("copy 1", std::string(std::istreambuf_iterator<char>(in), {})) << path;
  }
  struct stat info {};
  ASSERT_EQ(0, ::stat(third.c_str(), &info));
  EXPECT_EQ(0600u, info.st_mode & 07777);
  ASSERT_EQ(0, ::stat(second.c_str(), &info));
  EXPECT_EQ(0644u, info.st_mode & 07777);
  EXPECT_EQ(3u, FilesInFolder());
}

// A writer killed while it writes (the file-size limit's signal ends the child process in the
// middle of its write, as a kill would) leaves its temporary file beside the target, under a name
// that TemporaryTarget maps back to the target.
TEST_F(AtomicFileTest, AKilledWriterLeavesATemporaryNamedAfterItsTarget) {
  AtomicFile::Write(path_, "previous content");
  const pid_t child = ::fork();
  ASSERT_NE(-1, child);
  if (child == 0) {
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    const rlimit small{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &small);
    std::signal(SIGXFSZ, SIG_DFL);
    const std::string paths[] = {path_, (folder_ / "copy.txt").string()};
    AtomicFile::WriteCopies(paths, std::string(100000, 'x'));
    ::_exit(0);  // not reached: the signal ends the write
  }
  int status = 0;
  ASSERT_EQ(child, ::waitpid(child, &status, 0));
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was not killed";
  EXPECT_EQ("previous content", Read());
  int leftovers = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    const std::string name = entry.path().filename().string();
    if (name == "data.txt") continue;
    ++leftovers;
    EXPECT_EQ(std::optional<std::string_view>("data.txt"), AtomicFile::TemporaryTarget(name)) << name;
  }
  EXPECT_EQ(1, leftovers);
}

TEST(AtomicFileNames, TheTemporaryNamesOfAWriteLeadBackToTheirTarget) {
  struct Case {
    const char* name;
    std::optional<std::string_view> target;
  };
  const Case cases[] = {
      {"data.txt.a1B2c3", "data.txt"},
      {"id.rev1.XXXXXX", "id.rev1"},
      {"id.latest.link-4242-0", "id.latest"},
      {"id.link-1-17", "id"},
      // Not temporaries: other lengths and letters, a link name without its two numbers, folders.
      {"data.txt", std::nullopt},
      {"id.a1B2c", std::nullopt},
      {"id.a1B2c3d", std::nullopt},
      {"id.a1-2c3", std::nullopt},
      {".a1B2c3", std::nullopt},
      {"a1B2c3", std::nullopt},
      {"id.link-42", std::nullopt},
      {"id.link--1", std::nullopt},
      {"id.link-4x-1", std::nullopt},
      {"id.link-4-", std::nullopt},
      {".link-1-2", std::nullopt},
      {"folder/id.a1B2c3", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.target, AtomicFile::TemporaryTarget(c.name));
  }
}

}  // namespace
}  // namespace util
