// Tests of the link parameter map and its query text.
#include "util/base/TextMap.h"

#include <gtest/gtest.h>

namespace util {
namespace {

// Checks that a map written as query text and read again is the same map, whatever its names and
// values hold. Entries keep the place of their first insertion, and setting a name again changes
// just the value. ReadPairs is tested with texts the writer would not produce, to fix what happens
// to incomplete entries.
TEST(TextMap, WritesEntriesInInsertionOrderWithEscapedValues) {
  TextMap map;
  EXPECT_EQ(map.ToText(), "");
  map.Set("z", "1");
  // The ü is written as its two UTF-8 bytes, %C3%BC, and the space as %20 rather than a plus sign.
  map.Set("a", "b c&d=e/ü");
  map.Set("z", "2");  // keeps its place
  EXPECT_EQ(map.ToText(), "z=2&a=b%20c%26d%3De%2F%C3%BC");
  EXPECT_EQ(map.TryGet("a"), "b c&d=e/ü");
  EXPECT_EQ(map.TryGet("absent"), std::nullopt);
  EXPECT_EQ(TextMap::FromSource(map.ToText()), map);
}

TEST(TextMap, AWrittenMapReadsBackWhole) {
  struct Case {
    const char* source;
    std::vector<std::pair<std::string, std::string>> entries;
  };
  // A value such as "100%25" survives only if the writer escapes the percent sign itself;
  // otherwise reading would turn it into "100%". In the same way "?q" as the first name would lose
  // its marker.
  const Case kCases[] = {
      {"empty map", {}},
      {"a name holding the separators", {{"a&b", "1"}, {"c=d", "2"}}},
      {"percent signs, plus signs and spaces", {{"50%", "100%25"}, {"a+b", "c d+e"}, {" ", "  "}}},
      {"empty values", {{"x", ""}, {"y", ""}}},
      {"non-ASCII and a leading marker", {{"Träger", "σ ≤ 235"}, {"?q", "#f"}}},
      {"escapes that are not", {{"%zz", "%4"}, {"%", "%%"}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.source);
    TextMap map;
    for (const auto& [name, value] : c.entries) map.Set(name, value);
    const TextMap back = TextMap::FromSource(map.ToText());
    EXPECT_EQ(back, map) << map.ToText();
    EXPECT_EQ(TextMap::FromSource(back.ToText()), map);
  }
  // A name read with an escaped separator is written with it escaped again.
  EXPECT_EQ(TextMap::FromSource("a%26b=1").ToText(), "a%26b=1");
}

TEST(TextMap, ReadPairsDropsNamelessEntries) {
  struct Case {
    const char* text;
    std::vector<std::pair<std::string, std::string>> pairs;
  };
  // "=x" has no name and "novalue" no equals sign, so both are dropped, while "b=" stays with an
  // empty value. A repeated name keeps the last value. A plus sign reads as a space, and the
  // unfinished escape "%2" stays as text.
  const Case kCases[] = {
      {"", {}},
      {"?shape=W10x26&n=3", {{"shape", "W10x26"}, {"n", "3"}}},
      {"=x&a=1&novalue&b=", {{"a", "1"}, {"b", ""}}},
      {"a=1&&a=2", {{"a", "2"}}},
      {"k%20y=a+b%2", {{"k y", "a b%2"}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const auto pairs = TextMap::ReadPairs(c.text);
    EXPECT_EQ(std::vector(pairs.begin(), pairs.end()), c.pairs);
  }
}

}  // namespace
}  // namespace util
