// Tests of text files: round trips, the gzip form, damaged and oversized data, failed writes.
#include "services/core/TextFiles.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "services/core/Gzip.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSupport.h"

namespace services {
namespace {

// Gives each test a fresh folder with one file path in it and removes the folder afterwards, so no
// test sees another's files.
class TextFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testsupport::FreshTestFolder("textfiles-");
    path_ = (folder_ / "text").string();
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  // Bypasses TextFiles to plant exact bytes, damaged ones included. The temporary stream closes at
  // the end of the statement, so the data is in the file before the test reads it.
  void WriteRaw(std::string_view bytes) const { std::ofstream(path_, std::ios::binary) << bytes; }

  std::filesystem::path folder_;
  std::string path_;
};

TEST_F(TextFilesTest, TextsRoundTripWithAndWithoutGzip) {
  struct Case {
    const char* name;
    std::string text;
  };
  // All cases reuse one path. The gzip round therefore begins by writing the empty text over the
  // long plain one, and leftover bytes would show. The "end" after 200000 equal letters reveals a
  // lost tail.
  const Case cases[] = {
      {"empty", ""},
      {"UTF-8", "Stütze HEB 200 – σ ≤ 235 N/mm²\nzweite Zeile"},
      {"long", std::string(200000, 'w') + "end"},
  };
  for (const auto compression : {TextCompression::None, TextCompression::Gzip}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (compression == TextCompression::Gzip ? " gzip" : " plain"));
      TextFiles::WriteText(path_, c.text, compression);
      EXPECT_EQ(c.text, TextFiles::ReadText(path_, compression));
    }
  }
}

TEST_F(TextFilesTest, CopiesHoldTheSameTextWithAndWithoutGzip) {
  const std::string text = "Stütze HEB 200\n" + std::string(5000, 'w');
  const std::string paths[] = {path_, (folder_ / "copy").string()};
  for (const auto compression : {TextCompression::None, TextCompression::Gzip}) {
    SCOPED_TRACE(compression == TextCompression::Gzip ? "gzip" : "plain");
    TextFiles::WriteCopies(paths, text, compression);
    for (const std::string& path : paths) EXPECT_EQ(text, TextFiles::ReadText(path, compression)) << path;
  }
}

TEST_F(TextFilesTest, ACompressedFileIsAGzipStream) {
  TextFiles::WriteText(path_, "abc", TextCompression::Gzip);
  std::ifstream in(path_, std::ios::binary);
  // Unsigned, because 0x8b in a signed char would be negative and compare unequal. The zeros make
  // a file that is too short fail the comparison.
  unsigned char magic[2] = {};
  in.read(reinterpret_cast<char*>(magic), 2);
  EXPECT_EQ(0x1f, magic[0]);
  EXPECT_EQ(0x8b, magic[1]);
}

TEST_F(TextFilesTest, AByteOrderMarkIsDropped) {
  WriteRaw("\xEF\xBB\xBFtext");
  EXPECT_EQ("text", TextFiles::ReadText(path_, TextCompression::None));
}

TEST_F(TextFilesTest, BadInputFailsWithItsOwnFailure) {
  EXPECT_THROW(TextFiles::ReadText((folder_ / "missing").string(), TextCompression::None), std::system_error);
  WriteRaw("not gzip at all");
  try {
    TextFiles::ReadText(path_, TextCompression::Gzip);
    FAIL() << "no failure";
  } catch (const std::runtime_error& failure) {
    EXPECT_EQ("damaged gzip data in \"" + path_ + "\"", failure.what());
  }
  // 5000 equal letters compress to far less than 4096 bytes, so this failure shows that the limit
  // applies to the expanded text and not to the file's size.
  TextFiles::WriteText(path_, std::string(5000, 'z'), TextCompression::Gzip);
  try {
    TextFiles::ReadText(path_, TextCompression::Gzip, 4096);
    FAIL() << "no failure";
  } catch (const std::length_error& failure) {
    EXPECT_EQ("the text of \"" + path_ + "\" exceeds 4096 bytes", failure.what());
  }
}

// Bytes this process has read through system calls so far (the kernel's count); absent where
// the system does not keep it.
std::optional<long long> BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string name;
  long long value = 0;
  // Each entry is a name ending in a colon, followed by a number, so the two extractions stay in
  // step. A file that cannot be opened ends the loop at once and gives no value.
  while (io >> name >> value) {
    if (name == "rchar:") return value;
  }
  return std::nullopt;
}

TEST_F(TextFilesTest, AFolderIsNotAText) {
  for (const auto compression : {TextCompression::None, TextCompression::Gzip}) {
    try {
      (void)TextFiles::ReadText(folder_.string(), compression);
      // Unlike FAIL, this does not leave the test, so the other compression is still tried.
      ADD_FAILURE() << "no failure";
    } catch (const std::system_error& failure) {
      EXPECT_EQ(failure.code(), std::errc::is_a_directory);
      // A prefix check: rfind with position 0 matches only at the start. The rest of the message
      // is the system's own error text, which is not compared.
      EXPECT_EQ(std::string(failure.what()).rfind("cannot read \"" + folder_.string() + "\"", 0), 0u) << failure.what();
    }
  }
}

TEST_F(TextFilesTest, AnEndlessDeviceFailsAtTheCap) {
  // Zero bytes are acceptable as plain text, so only the cap ends this read.
  testsupport::ExpectFailure<std::length_error>(
      [] { (void)TextFiles::ReadText("/dev/zero", TextCompression::None, 4096); },
      "the text of \"/dev/zero\" exceeds 4096 bytes");
  // With gzip the same zeros fail as a bad header, before any text could reach the cap.
  testsupport::ExpectFailure<std::runtime_error>(
      [] { (void)TextFiles::ReadText("/dev/zero", TextCompression::Gzip, 4096); },
      "damaged gzip data in \"/dev/zero\"");
}

// A file far beyond the cap fails after reading little more than the cap: plain text, gzip text
// that expands past the cap, and a gzip file of nothing but empty members.
TEST_F(TextFilesTest, ReadsNoMoreThanTheCapNeeds) {
  constexpr std::size_t kFileBytes = std::size_t{8} << 20;
  constexpr std::size_t kCap = 1000;
  // An empty member expands to no text, so a file full of them never passes the cap by its output.
  // The read is still expected to end with the same failure.
  const std::string emptyMember = Gzip::Compress("");
  std::string emptyMembers;
  while (emptyMembers.size() < kFileBytes) emptyMembers += emptyMember;
  struct Case {
    const char* source;
    TextCompression compression;
    std::string bytes;
  };
  // The second case expands to 2000 bytes, twice the cap, and is followed by 8 MiB of padding that
  // must stay unread.
  const Case kCases[] = {
      {"plain", TextCompression::None, std::string(kFileBytes, 'p')},
      {"gzip past the cap, then padding", TextCompression::Gzip,
       Gzip::Compress(std::string(2 * kCap, 'g')) + std::string(kFileBytes, '\0')},
      {"gzip of empty members only", TextCompression::Gzip, emptyMembers},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.source);
    WriteRaw(c.bytes);
    // Taken after the file is written and just before the read, so the difference covers little
    // besides ReadText.
    const auto before = BytesReadSoFar();
    if (!before) GTEST_SKIP() << "the system keeps no count of bytes read";
    testsupport::ExpectFailure<std::length_error>([&] { (void)TextFiles::ReadText(path_, c.compression, kCap); },
                                                  "the text of \"" + path_ + "\" exceeds 1000 bytes");
    // 512 KiB leaves room for buffering and for reading the counter itself, yet is a sixteenth of
    // the 8 MiB file, so reading the whole file cannot pass.
    EXPECT_LT(*BytesReadSoFar() - *before, 512 * 1024);
  }
}

// The file-size limit makes the write fail after its first bytes, as a full disk would.
TEST_F(TextFilesTest, AWriteThatFailsPartWayLeavesThePreviousFileIntact) {
  TextFiles::WriteText(path_, "previous", TextCompression::Gzip);
  rlimit saved{};
  ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &saved));
  // By default this signal ends the process when a write passes the limit. Ignored, it lets the
  // write return an error instead.
  auto* const oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered; the hard limit stays, so the process may raise it back
  // afterwards.
  small.rlim_cur = 1024;
  ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &small));
  // Written as plain text so that 50000 bytes really reach the 1024-byte limit; compressed, this
  // text would fit below it.
  EXPECT_THROW(TextFiles::WriteText(path_, std::string(50000, 'q'), TextCompression::None), std::system_error);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  // The old file is gzip and the failed write was plain, so this read succeeds only if the old
  // bytes are still in place.
  EXPECT_EQ("previous", TextFiles::ReadText(path_, TextCompression::Gzip));
}

}  // namespace
}  // namespace services
