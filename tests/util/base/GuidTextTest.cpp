// Tests of identifiers, their short text, Base64 and the text-hash identifier.
#include "util/base/GuidText.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "util/base/Base64.h"
#include "util/base/Md5.h"

namespace util {
namespace {

// Checks 16-byte identifiers in their several forms, together with the Base64 text and the MD5
// digest. Two byte orders matter throughout: the in-memory layout holds the first three groups
// reversed, while the canonical text and the short id follow the big-endian order. Fixed vectors
// pin each form down, and round trips show that nothing is lost between them. The helpers at the
// top turn bytes into hex, so that a mismatch is readable, and text into bytes for the encoders.
std::string Hex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (auto b : bytes) {
    // The high half comes first, so 0xd4 is written as "d4".
    text += kDigits[b >> 4];
    text += kDigits[b & 0x0F];
  }
  return text;
}

// The span only refers to the text's characters and copies nothing, so the text must outlive it;
// the literals used here do.
std::span<const std::uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(GuidText, TextHashIsTheMd5DigestOfRfc1321TestSuite) {
  struct Case {
    const char* text;
    const char* digest;
  };
  // RFC 1321, appendix A.5.
  constexpr Case kCases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    // The digest is read in the in-memory layout without reordering.
    EXPECT_EQ(Hex(GuidText::FromTextHash(c.text).ToByteArray()), c.digest);
    // The plain digest equals the identifier's bytes, so an identifier made from text carries no
    // version or variant bits of its own, unlike one from NewGuid.
    EXPECT_EQ(Hex(Md5Digest(BytesOf(c.text))), c.digest);
  }
  // Canonical text swaps the first three groups of the in-memory layout.
  EXPECT_EQ(GuidText::FromTextHash("").ToString(), "d98c1dd4-008f-04b2-e980-0998ecf8427e");
}

TEST(Base64, EncodesAndDecodesRfc4648Vectors) {
  struct Case {
    const char* plain;
    const char* encoded;
  };
  // RFC 4648, section 10.
  constexpr Case kCases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                             {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  // The rows cover every remainder of a division by three: "f" leaves one byte and needs two '=',
  // "fo" leaves two and needs one, "foo" needs none.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(Base64Encode(BytesOf(c.plain)), c.encoded);
    const auto decoded = Base64Decode(c.encoded);
    EXPECT_EQ(std::string(decoded.begin(), decoded.end()), c.plain);
  }
}

TEST(Base64, RejectsMalformedText) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Positions count from 0. A '=' is refused before the end of the text, and '-' is refused
  // because it belongs to the URL-safe alphabet of the short ids, not to standard Base64.
  constexpr Case kCases[] = {
      {"Zm9", "Base64 text length 3 is not a multiple of 4"},
      {"Zm 9", "Base64 text has an invalid character at position 2"},
      {"Z=9v", "Base64 text has an invalid character at position 1"},
      {"Zm-v", "Base64 text has an invalid character at position 2"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    try {
      (void)Base64Decode(c.text);
      ADD_FAILURE() << "no failure";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(GuidText, ShortIdOfZeroIsTwentyTwoAsAndRoundTrips) {
  // 16 bytes are 128 bits, and at 6 bits a character they need 22 characters, with the two '=' of
  // padded Base64 left out.
  EXPECT_EQ(GuidText::ToShortId(Guid()), std::string(22, 'A'));
  EXPECT_EQ(GuidText::FromShortId(std::string(22, 'A')), Guid());
}

TEST(GuidText, ShortIdWritesRfc4122OrderInTheUrlSafeAlphabet) {
  // Canonical text fb ff ... : the '+' and '/' of standard Base64 must come out as '-' and '_'.
  const auto guid = Guid::Parse("fbffbfff-0000-0000-0000-000000000001");
  ASSERT_TRUE(guid.has_value());
  // The first bytes fb ff bf split into the 6-bit values 62, 63, 62, 63, which are "-_-_". Taken
  // in the in-memory order, ff bf ff, the text would begin with "_7__".
  EXPECT_EQ(GuidText::ToShortId(*guid), "-_-__wAAAAAAAAAAAAAAAQ");
  EXPECT_EQ(GuidText::FromShortId("-_-__wAAAAAAAAAAAAAAAQ"), *guid);
}

TEST(GuidText, NewIdsRoundTripThroughTheirShortIdAndDiffer) {
  std::unordered_set<Guid> seen;
  for (int i = 0; i < 200; ++i) {
    const Guid guid = GuidText::NewGuid();
    const std::string shortId = GuidText::ToShortId(guid);
    ASSERT_EQ(shortId.size(), 22u);
    ASSERT_EQ(GuidText::FromShortId(shortId), guid);
    ASSERT_EQ(Guid::Parse(guid.ToString()), guid);
    // Version 4, RFC 4122 variant.
    ASSERT_EQ(guid.ToString()[14], '4');
    // With the hyphens counted, index 14 holds the version digit and index 19 the variant digit,
    // whose top two bits are 10, hence 8, 9, a or b.
    ASSERT_NE(std::string("89ab").find(guid.ToString()[19]), std::string::npos);
    seen.insert(guid);
  }
  EXPECT_EQ(seen.size(), 200u);
}

// New identifiers come from random bytes read ahead per thread; a forked child must not hand out
// the bytes its parent had read and will use next (the two would make the same identifiers).
TEST(GuidText, AForkedChildMakesOtherIdentifiersThanItsParent) {
  (void)GuidText::NewGuid();  // the parent has bytes read ahead
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child sends its raw bytes through the pipe and leaves by _exit, so it neither runs the
    // remaining tests nor flushes output buffers copied from the parent.
    const auto bytes = GuidText::NewGuid().ToByteArray();
    const bool written = ::write(pipe[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::_exit(written ? 0 : 1);
  }
  ::close(pipe[1]);
  std::array<std::uint8_t, 16> fromChild{};
  // The parent has closed its own writing end first; otherwise this read would wait forever if the
  // child ended without writing.
  const ssize_t got = ::read(pipe[0], fromChild.data(), fromChild.size());
  ::close(pipe[0]);
  int status = 0;
  // The child is reaped before the byte count is asserted, so a short read does not leave it
  // behind as a zombie.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(got, 16);
  // Made after the fork, this identifier uses the parent's next bytes, the very ones the child
  // would repeat if it kept the inherited buffer.
  const auto ownBytes = GuidText::NewGuid().ToByteArray();
  EXPECT_NE(std::vector<std::uint8_t>(fromChild.begin(), fromChild.end()),
            std::vector<std::uint8_t>(ownBytes.begin(), ownBytes.end()));
}

TEST(GuidText, ShortIdParsingRejectsWrongLengthAndAlphabet) {
  struct Case {
    std::string text;
    const char* message;
  };
  // Length is reported before content, and positions count from 0. The last row has a byte above
  // 127, which is negative where char is signed and must still be refused.
  const Case kCases[] = {
      {"", "a short id has 22 characters, this one has 0"},
      {std::string(21, 'A'), "a short id has 22 characters, this one has 21"},
      {std::string(24, 'A'), "a short id has 22 characters, this one has 24"},
      {"AAAAAAAAAA+AAAAAAAAAAA", "a short id has an invalid character at position 10"},
      {"AAAAAAAAAAAAAAAAAAAA=A", "a short id has an invalid character at position 20"},
      {"AAAAAAAAAAAAAAAAAAAAA\xC3", "a short id has an invalid character at position 21"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    // Both readers must refuse the same texts: this one by an empty result, the other by an
    // exception that names the reason.
    EXPECT_FALSE(GuidText::TryFromShortId(c.text).has_value());
    try {
      (void)GuidText::FromShortId(c.text);
      ADD_FAILURE() << "no failure";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(GuidText, ToBigEndianIsItsOwnInverseAndNeedsSixteenBytes) {
  // One byte more than an identifier needs, to show that only the first 16 are used.
  std::array<std::uint8_t, 17> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
  const auto once = GuidText::ToBigEndian(bytes);
  // The first group of four bytes and the next two groups of two are each reversed; the last eight
  // bytes stay in place. Reversing again restores the input.
  EXPECT_EQ(Hex(once), "03020100050407060809" "0a0b0c0d0e0f");
  const auto twice = GuidText::ToBigEndian(once);
  EXPECT_TRUE(std::equal(twice.begin(), twice.end(), bytes.begin()));
  try {
    (void)GuidText::ToBigEndian(std::span(bytes).first(15));
    ADD_FAILURE() << "no failure";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "an identifier needs 16 bytes, got 15");
  }
}

TEST(Guid, ParseRejectsMalformedText) {
  // In turn: no text, a last group one digit short, an 'x' where the first hyphen belongs, and a
  // letter that is no hex digit.
  for (const char* text : {"", "d98c1dd4-008f-04b2-e980-0998ecf8427", "d98c1dd4x04b2-008f-e980-0998ecf8427e",
                           "g98c1dd4-04b2-008f-e980-0998ecf8427e"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Guid::Parse(text).has_value());
  }
  // Braces around the text and upper-case digits are accepted.
  EXPECT_EQ(Guid::Parse("{D98C1DD4-008F-04B2-E980-0998ECF8427E}"), GuidText::FromTextHash(""));
}

}  // namespace
}  // namespace util
