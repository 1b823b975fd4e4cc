// The pinned font files, the font registry and the text metrics rule.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "GraphicsTestSupport.h"
#include "geometry/drawing/CharacterWidthTable.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextDrawing.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::Font;

class FontTest : public ::testing::Test {
 protected:
  // Runs before each FontTest case, as those tests look fonts up by name. The FontFile test at the
  // end is a plain TEST and gets no such setup, since it passes its own ContentSource.
  void SetUp() override { graphicstest::UseSourceResources(); }
};

// A reader of the few table fields the metrics rule takes, independent of FreeType: the table
// directory, head.unitsPerEm and hhea.ascender / descender (big-endian).
struct FileMetrics {
  // The fields stay 0 when the table that holds them is not in the directory, so the expected
  // values in the test fail to match instead of meeting leftover data.
  int unitsPerEm = 0;
  int ascender = 0;
  int descender = 0;
};

// Walks the table directory once and picks the two tables by tag, in whatever order they come. The
// integer readers go through at(), so an empty vector, which is what a file that could not be
// opened yields, throws std::out_of_range at the table count.
FileMetrics ReadMetrics(const std::vector<unsigned char>& b) {
  const auto u16 = [&](std::size_t at) { return (b.at(at) << 8) | b.at(at + 1); };
  // The narrowing to 16 bits restores the sign: -483 is stored as 65053 (0xFE1D), which u16
  // returns as a positive int.
  const auto s16 = [&](std::size_t at) { return static_cast<int>(static_cast<std::int16_t>(u16(at))); };
  // The upper half is widened before the shift because u16 returns an int, and a half of 0x8000 or
  // more shifted by 16 would not fit in a 32-bit int.
  const auto u32 = [&](std::size_t at) { return (static_cast<std::size_t>(u16(at)) << 16) | u16(at + 2); };
  FileMetrics metrics;
  for (std::size_t i = 0, count = u16(4); i < count; ++i) {
    // Records of 16 bytes follow a 12-byte header, so the third one (i = 2) starts at byte 44. Its
    // tag is in the first four bytes, and the table's offset, counted from the start of the file,
    // is 8 bytes in.
    const std::size_t entry = 12 + 16 * i;
    const std::string tag(b.begin() + static_cast<std::ptrdiff_t>(entry), b.begin() + static_cast<std::ptrdiff_t>(entry) + 4);
    const std::size_t offset = u32(entry + 8);
    if (tag == "head") metrics.unitsPerEm = u16(offset + 18);
    if (tag == "hhea") {
      metrics.ascender = s16(offset + 4);
      metrics.descender = s16(offset + 6);
    }
  }
  return metrics;
}

// Leaves the hashing to the sha256sum command. When the pipe cannot be opened or prints nothing,
// the digest comes back empty and so matches no pinned value.
std::string Sha256Of(const std::filesystem::path& path) {
  std::string digest;
  FILE* pipe = popen(("sha256sum '" + path.string() + "'").c_str(), "r");
  if (pipe == nullptr) return digest;
  // fgets stores at most size - 1 characters, so 65 takes exactly the 64 hex digits and the
  // terminator and leaves out the file name printed after them.
  std::array<char, 65> text{};
  if (std::fgets(text.data(), text.size(), pipe) != nullptr) digest = text.data();
  pclose(pipe);
  return digest;
}

TEST_F(FontTest, ThePinnedFilesAreDejaVuSans237WithTheMetricsTheRuleUses) {
  struct Case {
    const char* file;
    const char* sha256;  // of fonts-dejavu-core 2.37's files
  };
  constexpr Case cases[] = {
      {"DejaVuSans.ttf", "abdc775b21b1bc470d50c97e790d276f2054b7504e56e5bd3e64f48d68582322"},
      {"DejaVuSans-Bold.ttf", "0d977336a6d5fba34eab8e3199eb218327161b5143749f802982c2bc34df0c96"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto path = graphicstest::SourceRoot() / "resources" / "fonts" / c.file;
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const FileMetrics metrics = ReadMetrics(bytes);
    EXPECT_EQ(2048, metrics.unitsPerEm);
    EXPECT_EQ(1901, metrics.ascender);
    EXPECT_EQ(-483, metrics.descender);
    EXPECT_EQ(c.sha256, Sha256Of(path));
  }
}

TEST_F(FontTest, FamiliesAreFoundByTheirExactNames) {
  const auto regular = Font::Named("DejaVu Sans", 12);
  const auto bold = Font::Named("DejaVu Sans Bold", 12);
  // Stops the test here if either lookup came back empty, because both optionals are dereferenced
  // next.
  ASSERT_TRUE(regular && bold);
  EXPECT_EQ("DejaVu Sans", regular->FamilyName());
  EXPECT_EQ("DejaVu Sans Bold", bold->FamilyName());
  // The match is case-sensitive, and an unknown family gives an empty optional rather than a
  // substitute font.
  EXPECT_FALSE(Font::Named("dejavu sans", 12).has_value());
  EXPECT_FALSE(Font::Named("Helvetica", 12).has_value());

  const Font body = Font::Preferred(platform::TextStyle::Body);
  EXPECT_EQ("DejaVu Sans", body.FamilyName());
  EXPECT_EQ(17, body.PointSize());
  EXPECT_EQ(platform::FontTraits::None, body.Traits());
  const Font boldBody = body.WithTraits(platform::FontTraits::Bold);
  EXPECT_EQ("DejaVu Sans Bold", boldBody.FamilyName());
  EXPECT_EQ(17, boldBody.PointSize());
  // The bold face can be reached in two ways: by its own family name, or by the regular family
  // with the bold flag set. Both must give equal fonts, and an empty optional would compare
  // unequal.
  EXPECT_EQ(boldBody, Font::FromDescriptor({"DejaVu Sans", 17, true, false}));
  EXPECT_EQ(boldBody, Font::FromDescriptor(boldBody.Descriptor()));
  EXPECT_FALSE(Font::FromDescriptor({"DejaVu Sans", 17, false, true}).has_value()) << "no italic face";
  // A size of zero throws, unlike an unknown name, which only gives an empty result.
  testsupport::ExpectFailure<std::invalid_argument>([] { (void)Font::Named("DejaVu Sans", 0); },
                                                    "the font size 0 is not a positive number");
}

// ascender = 1901 / 2048 x size, descender = -483 / 2048 x size.
TEST_F(FontTest, MetricsFollowTheDesignUnits) {
  const Font font = *Font::Named("DejaVu Sans", 14);
  // Exact comparison works because dividing by 2048, a power of two, loses nothing in a double:
  // 1901 x 14 / 2048 is exactly 12.9951171875.
  EXPECT_EQ(12.9951171875, font.Ascender());
  EXPECT_EQ(-3.3017578125, font.Descender());
  // The line height is the ascender minus the signed descender, 12.9951171875 + 3.3017578125, with
  // no extra gap. Descent() below is the same distance as Descender() with a positive sign.
  EXPECT_EQ(16.296875, font.LineHeight());
  EXPECT_EQ(12.9951171875, font.Ascent());
  EXPECT_EQ(3.3017578125, font.Descent());
}

// Advances from the fonts' hmtx tables: H 1540, e 1260, l 569, l 569, o 1253 = 5191 units in the
// regular file, 5914 in the bold one; at 14 points a unit is 14 / 2048, so 5191 x 14 / 2048 =
// 35.4853515625 and 5914 x 14 / 2048 = 40.427734375.
TEST_F(FontTest, TextMeasuresAsTheSumOfItsAdvances) {
  struct Case {
    const char* source;
    const char* family;
    const char* text;
    double width;
  };
  constexpr Case cases[] = {
      {"Hello, regular: 5191 units", "DejaVu Sans", "Hello", 35.4853515625},
      {"Hello, bold: 5914 units", "DejaVu Sans Bold", "Hello", 40.427734375},
      {"empty", "DejaVu Sans", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const Font font = *Font::Named(c.family, 14);
    // The height is the line height at 14 points whatever the text, so the empty string measures 0
    // wide but still 16.296875 high.
    EXPECT_EQ((platform::Size{c.width, 16.296875}), font.SizeOf(c.text));
    const platform::AttributedText text = graphicstest::TextIn(c.text, font.Descriptor());
    EXPECT_EQ((platform::Size{c.width, 16.296875}), platform::TextDrawing::Measure(text));
  }
  // A missing character counts the missing glyph's advance, as does malformed UTF-8 when the
  // font has no U+FFFD; both measure the same as the glyph they draw.
  const Font font = *Font::Named("DejaVu Sans", 14);
  EXPECT_GT(font.WidthOf("\xF0\x9F\x98\x80"), 0);
  // The byte 0xFF never occurs in well-formed UTF-8, so it has to take the malformed-input path.
  EXPECT_EQ(font.WidthOf("\xEF\xBF\xBD"), font.WidthOf("\xFF"));
}

TEST_F(FontTest, TheTextsKerningAddsAfterEveryCharacter) {
  const platform::AttributedText text = graphicstest::TextIn("Hello", {"DejaVu Sans", 14}, 1.5);
  // The last character is followed by kerning too: five characters add 7.5, giving 42.9853515625,
  // where counting only the gaps between them would add 6.
  EXPECT_EQ(35.4853515625 + 5 * 1.5, platform::TextDrawing::Measure(text).width);
}

// The document recorder's built-in width tables were made from the same files: two code paths,
// one font. The tables hold ten significant digits.
TEST_F(FontTest, WidthsAgreeWithTheRecordersBuiltInTables) {
  geometry::CharacterWidthTable::InstallBuiltInTables();
  const auto regularTable = geometry::CharacterWidthTable::ForFace(std::nullopt);
  const auto boldTable = geometry::CharacterWidthTable::ForFace("DejaVu Sans Bold");
  constexpr const char* texts[] = {"Hello", "W 14x22, A992 Grade 50", "Span 12.5 m: 0.93 < 1.00",
                                   "The quick brown fox jumps over the lazy dog", "{[(1/2)]} #%&*+-=?@"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    for (const double size : {9.0, 14.0, 17.0}) {
      const double regular = Font::Named("DejaVu Sans", size)->WidthOf(text);
      const double bold = Font::Named("DejaVu Sans Bold", size)->WidthOf(text);
      // Table widths are for size 1 and scale linearly. The tolerance is relative because rounding
      // to ten significant digits can be off by up to 5 parts in 10^10, which stays within 1e-9 at
      // any size.
      EXPECT_NEAR(regularTable->WidthOfText(text) * size, regular, 1e-9 * regular);
      EXPECT_NEAR(boldTable->WidthOfText(text) * size, bold, 1e-9 * bold);
    }
  }
}

TEST_F(FontTest, FontsAreLookedUpAndMeasuredFromManyThreads) {
  std::vector<double> widths(4);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < widths.size(); ++t) {
    // The index is captured by value because the loop goes on changing t. Each thread writes only
    // its own element and the vector is never resized, so the test itself adds no data race.
    threads.emplace_back([&widths, t] {
      // The font is looked up again on each pass, so lookups as well as measurements overlap
      // between the threads.
      for (int i = 0; i < 200; ++i) widths[t] = Font::Named("DejaVu Sans", 14)->WidthOf("Hello");
    });
  }
  // All threads must be joined before the widths are read, and before the thread objects are
  // destroyed, since destroying a joinable std::thread ends the program.
  for (std::thread& thread : threads) thread.join();
  for (const double width : widths) EXPECT_EQ(35.4853515625, width);
}

TEST(FontFile, AMissingOrMalformedFileFailsNamingIt) {
  // The process id keeps test processes running at the same time from sharing, and deleting, one
  // another's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("graphics-fonts-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "fonts");
  {
    std::ifstream in(graphicstest::SourceRoot() / "resources" / "fonts" / "DejaVuSans.ttf", std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The output stream is a temporary, destroyed at the end of this statement, so the 300 bytes
    // are flushed and the file closed before Load opens it.
    std::ofstream(folder / "fonts" / "Truncated.ttf", std::ios::binary) << bytes.substr(0, 300);
  }
  // Rooted at the temporary folder, so the paths given to Load, and repeated in the expected
  // messages, are relative to it.
  const util::ContentSource source(folder);
  testsupport::ExpectFailures({
      {"missing", [&] { (void)platform::FontFile::Load(source, "fonts/Missing.ttf", "Missing"); },
       testsupport::FailsWith<std::runtime_error>,
       "cannot read the font file fonts/Missing.ttf: there is no such resource"},
      {"truncated", [&] { (void)platform::FontFile::Load(source, "fonts/Truncated.ttf", "Truncated"); },
       testsupport::FailsWith<std::runtime_error>, "cannot read the font file fonts/Truncated.ttf: it is not a font file"},
  });
  std::filesystem::remove_all(folder);
}

}  // namespace
