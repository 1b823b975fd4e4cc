// URLs against RFC 3986 (its section 5.4 base URI and the grammar), file URLs against RFC 8089,
// and the capped reading of a file URL's contents.
#include "platform/kit/Url.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/TestFolder.h"
#include "tests/support/TestSupport.h"

namespace platform {
namespace {

// Takes URLs apart, builds them from file paths and reads a file through one. The first tests
// parse literal texts with Url::Parse and compare the accessors, the decoded query items, or the
// missing result for malformed texts. The path test goes both ways, from FromFilePath to the text
// and back through FilePath. The last test writes a real file and calls ReadUrlContents with a cap
// at its size and one byte below.
TEST(Url, ThePartsOfWellFormedUrls) {
  struct Case {
    const char* text;
    const char* scheme;
    std::optional<std::string> host;
    // Holds only a port that the text states; the http rows without one expect nullopt, not a
    // default for the scheme.
    std::optional<int> port;
    // The path is split before it is decoded: a%2Fb/c gives "a/b" and "c", not three segments.
    std::vector<std::string> segments;
    std::optional<std::string> query;
    std::optional<std::string> fragment;
  };
  const Case cases[] = {
      // RFC 3986, section 5.4: the base URI of the reference resolution examples.
      {"http://a/b/c/d;p?q", "http", "a", std::nullopt, {"b", "c", "d;p"}, "q", std::nullopt},
      {"HTTPS://user:pw@Example.com:8443/a%2Fb/c?x=1#top", "https", "Example.com", 8443, {"a/b", "c"}, "x=1", "top"},
      // RFC 3986, section 1.1.2's examples.
      {"mailto:John.Doe@example.com", "mailto", std::nullopt, std::nullopt, {"John.Doe@example.com"}, std::nullopt,
       std::nullopt},
      // A URN without an authority (RFC 8141's book number example).
      {"urn:isbn:0451450523", "urn", std::nullopt, std::nullopt, {"isbn:0451450523"}, std::nullopt, std::nullopt},
      {"ldap://[2001:db8::7]/c=GB?objectClass?one", "ldap", "[2001:db8::7]", std::nullopt, {"c=GB"}, "objectClass?one",
       std::nullopt},
      {"file:///docs/a%20b.json", "file", "", std::nullopt, {"docs", "a b.json"}, std::nullopt, std::nullopt},
      {"http://example.com", "http", "example.com", std::nullopt, {}, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto url = Url::Parse(c.text);
    // Must be an ASSERT: it leaves the test here, before the lines below dereference an empty
    // optional.
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(c.text, url->Text());
    // The scheme is lowercased (HTTPS gives https), yet the host keeps its capitals and Text()
    // returns the input unchanged.
    EXPECT_EQ(c.scheme, url->Scheme());
    EXPECT_EQ(c.host, url->Host());
    EXPECT_EQ(c.port, url->Port());
    EXPECT_EQ(c.segments, url->PathSegments());
    EXPECT_EQ(c.query, url->Query());
    EXPECT_EQ(c.fragment, url->Fragment());
  }
}

TEST(Url, QueryItemsAreDecoded) {
  // Items split at raw & and = before decoding, so x%3Dy+z becomes x=y+z with its plus kept. A
  // name without = has no value, and the trailing & adds no item.
  const auto url = Url::Parse("https://example.com/x?a=1&b=%20&flag&c=x%3Dy+z&");
  ASSERT_TRUE(url.has_value());
  const std::vector<QueryItem> expected = {
      {"a", "1"}, {"b", " "}, {"flag", std::nullopt}, {"c", "x=y+z"}};
  EXPECT_EQ(expected, url->QueryItems());
}

TEST(Url, TextsThatAreNoUrlGiveNone) {
  for (const char* text : {"not a url", "http://exa mple.com", "", "relative/path", "/docs/a.json", "1http://a",
                           "http://a/%zz", "http://a/%2", "http://a:99999/", "http://a:8x/", "ht tp://a",
                           "http://a/b#c#d", "http://[::1/"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Url::Parse(text).has_value());
  }
}

TEST(Url, FileUrlsEscapeEverySegment) {
  struct Case {
    const char* path;
    const char* url;
  };
  // A bare ? or # would start a query or fragment and a bare % an escape, so they become %3F, %23
  // and %25. The umlaut is escaped as its two UTF-8 bytes, C3 and BC.
  const Case cases[] = {
      {"/docs/a b.json", "file:///docs/a%20b.json"},
      {"/tmp/100%/x?y#z", "file:///tmp/100%25/x%3Fy%23z"},
      {"/data/Stütze.json", "file:///data/St%C3%BCtze.json"},
      {"/", "file:///"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto url = Url::FromFilePath(c.path);
    EXPECT_EQ(c.url, url.Text());
    EXPECT_EQ(c.path, url.FilePath()) << "the path comes back decoded";
  }
  const auto relative = Url::FromFilePath("some file.txt");
  EXPECT_EQ((std::filesystem::current_path() / "some file.txt").generic_string(), relative.FilePath());
  EXPECT_FALSE(Url::Parse("file://server/share/a.txt")->FilePath().has_value()) << "a file of another host";
  EXPECT_FALSE(Url::Parse("https://example.com/a.txt")->FilePath().has_value());
}

TEST(Url, ReadingContentsTakesFileUrlsOnlyAndRefusesAFileAboveTheCap) {
  const auto folder = testsupport::FreshTestFolder("url-");
  const auto path = folder / "picked file.json";
  {
    // Binary mode keeps the size at exactly 2048 bytes, and the inner scope closes the stream so
    // that all of them are on disk before the read.
    std::ofstream out(path, std::ios::binary);
    out << std::string(2048, 'x');
  }
  const auto url = Url::FromFilePath(path.string());
  EXPECT_EQ(2048u, ReadUrlContents(url, 2048).size()) << "a file exactly at the cap is read";
  testsupport::ExpectFailures({
      {"above the cap", [&] { (void)ReadUrlContents(url, 2047); }, testsupport::FailsWith<std::out_of_range>,
       "the file " + path.string() + " is larger than the cap of 2047 bytes"},
      {"not a file URL", [&] { (void)ReadUrlContents(*Url::Parse("https://example.com/a.json"), 100); },
       testsupport::FailsWith<std::invalid_argument>, "only file URLs can be read, not https URLs (https://example.com/a.json)"},
  });
  EXPECT_THROW((void)ReadUrlContents(Url::FromFilePath((folder / "missing.json").string()), 100),
               std::filesystem::filesystem_error);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform
