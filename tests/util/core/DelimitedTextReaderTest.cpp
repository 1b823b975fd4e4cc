// Tests of the comma-separated table reader and the record parser over it.
#include "util/core/DelimitedTextReader.h"

#include <gtest/gtest.h>

#include <sstream>

#include "services/guard/Exceptions.h"
#include "util/core/DelimitedText.h"

namespace util {
namespace {

// Reads the text and writes what the callbacks saw: "H:a|b|c" for a header, "0:1|2|3" for row
// 0, "~" for an absent field; a failure ends the log with "!" and its message.
std::string ReadAll(std::string_view text, bool strict, std::optional<int> fixedColumns = std::nullopt) {
  // A new reader is built on each call, so settings and reading state from one case cannot reach
  // the next.
  DelimitedTextReader reader;
  reader.SetStrict(strict);
  if (fixedColumns) {
    // With a fixed count the first line has to arrive as row 0, so these logs hold no "H:" part.
    reader.SetFirstLineIsData(true);
    reader.SetFixedColumnCount(fixedColumns);
  }
  std::string log;
  std::istringstream stream{std::string(text)};
  try {
    reader.Read(
        stream,
        [&](const DelimitedTextReader::Header& header) {
          log += "H:";
          for (const auto& [name, position] : header) {
            // The bar hangs on the stored position and not on a loop count, so "a|b|c" also shows
            // that the header is walked in column order, starting at position 0.
            log += (position == 0 ? "" : "|") + name;
          }
          log += " ";
        },
        [&](const DelimitedTextReader::Row& row, int index) {
          log += std::to_string(index) + ":";
          for (std::size_t i = 0; i < row.size(); ++i) {
            // An absent field logs "~" while a present but empty one logs nothing after its bar:
            // "1,2" under three columns gives "1|2|~", "1," under two gives "1|".
            log += (i == 0 ? "" : "|") + row[i].value_or("~");
          }
          log += " ";
        });
  } catch (const DelimitedTextError& e) {
    log += std::string("!") + e.what();
  }
  return log;
}

// Runs each text through a strict and a lenient reader and compares the complete logs, so an
// extra, missing or reordered callback fails as well as a wrong field.
TEST(DelimitedTextReader, ReadsTablesInBothModes) {
  struct Case {
    const char* source;
    const char* text;
    // Expected logs for the two modes. Each header or row ends with a blank, which is why the
    // texts end in one unless a failure closes the log.
    const char* strict;
    const char* lenient;
  };
  // For "a,b,c", "1,2", "4,5,6", strict mode stops at the second line because it has 2 fields and
  // 3 are expected. Lenient mode fills the row to "1|2|~" and goes on to row 1; for a long row it
  // drops the fourth field. Messages count lines from 1 with the header included, while row
  // indexes count from 0 and skip blank lines.
  const Case kCases[] = {
      {"header and one row", "a,b,c\n1,2,3\n", "H:a|b|c 0:1|2|3 ", "H:a|b|c 0:1|2|3 "},
      {"quoted field keeps its comma", "a,b,c\n1,\"x,y\",3", "H:a|b|c 0:1|x,y|3 ", "H:a|b|c 0:1|x,y|3 "},
      {"quotes stay unless they enclose the field", "a,b\n\"a\"b,\"\"\"q\"\"\"", "H:a|b 0:\"a\"b|\"q\" ",
       "H:a|b 0:\"a\"b|\"q\" "},
      {"a lone quote mark is a quote left open", "a,b\n1,\"",
       "H:a|b !delimited text line 2 has a quote that is not closed", "H:a|b 0:1|\" "},
      {"an unclosed quote runs to the end of the line", "a,b\n\",x\n1,2",
       "H:a|b !delimited text line 2 has a quote that is not closed", "H:a|b 0:\",x|~ 1:1|2 "},
      {"quoted header names lose their quotes", "\"Name\",\"Size\"\nW8,10", "H:Name|Size 0:W8|10 ",
       "H:Name|Size 0:W8|10 "},
      {"a header name keeps its quoted comma", "\"a,b\",c\n1,2", "H:a,b|c 0:1|2 ", "H:a,b|c 0:1|2 "},
      {"a header with a quote left open", "\"a,b\n1", "!delimited text line 1 has a quote that is not closed",
       "H:\"a,b 0:1 "},
      {"short row", "a,b,c\n1,2\n4,5,6", "H:a|b|c !delimited text line 2 has 2 fields, expected 3",
       "H:a|b|c 0:1|2|~ 1:4|5|6 "},
      {"long row", "a,b,c\n1,2,3,4", "H:a|b|c !delimited text line 2 has 4 fields, expected 3",
       "H:a|b|c 0:1|2|3 "},
      {"trailing comma gives an empty last field", "a,b\n1,", "H:a|b 0:1| ", "H:a|b 0:1| "},
      {"one column keeps every row", "name\nW10x26\nW12x40\n", "H:name 0:W10x26 1:W12x40 ",
       "H:name 0:W10x26 1:W12x40 "},
      {"byte-order mark, CRLF and blank trailing lines", "\xEF\xBB\xBFshape,d\r\nW8x10,7.89\r\n\r\n  \r\n",
       "H:shape|d 0:W8x10|7.89 ", "H:shape|d 0:W8x10|7.89 "},
      {"blank lines inside do not count as rows", "a\n\nx\n\ny", "H:a 0:x 1:y ", "H:a 0:x 1:y "},
      {"empty text", "", "", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(ReadAll(c.text, true), c.strict);
    EXPECT_EQ(ReadAll(c.text, false), c.lenient);
  }
}

// Inside quotes a quote mark is written twice (RFC 4180, 2.7); header and rows read it back once.
TEST(DelimitedTextReader, DoubledQuotesInsideQuotedFieldsAreOneQuote) {
  // There is one expected log per case, because well-formed quoting must read the same in strict
  // and lenient mode.
  struct Case {
    const char* source;
    const char* text;
    const char* read;
  };
  // In a field of four quote marks the outer two enclose it and the inner pair is one quote. Six
  // marks leave two pairs, hence two quotes, and two marks leave an empty field, which gives
  // "\"||\"\"" for the row.
  const Case kCases[] = {
      // The first columns of the published shapes database as a writer that quotes every field
      // gives them, with a detailing column in inches.
      {"quoted shapes-database header",
       "\xEF\xBB\xBF\"Type\",\"AISC_Manual_Label\",\"bf/2tf\",\"tan(\xCE\xB1)\",\"kdet\"\n"
       "\"W\",\"W44X408\",\"3.71\",\"\xE2\x80\x93\",\"3  3/8\"\"\"",
       "H:Type|AISC_Manual_Label|bf/2tf|tan(\xCE\xB1)|kdet 0:W|W44X408|3.71|\xE2\x80\x93|3  3/8\" "},
      {"a doubled quote in a header name and a row", "\"a\"\"b\",c\n\"x\"\"y\",z", "H:a\"b|c 0:x\"y|z "},
      {"four quotes are one quote, two are empty", "a,b,c\n\"\"\"\",\"\",\"\"\"\"\"\"", "H:a|b|c 0:\"||\"\" "},
      {"a doubled quote next to a quoted comma", "a,b\n\"5\"\", plate\",x", "H:a|b 0:5\", plate|x "},
      {"a doubled quote at either end", "a\n\"\"\"edge\"\"\"", "H:a 0:\"edge\" "},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(ReadAll(c.text, true), c.read);
    EXPECT_EQ(ReadAll(c.text, false), c.read);
  }
}

TEST(DelimitedTextReader, FirstLineIsDataWithAFixedColumnCount) {
  // Without a header the first line is row 0 and the second is row 1.
  EXPECT_EQ(ReadAll("1,2\n3,4", true, 2), "0:1|2 1:3|4 ");
  EXPECT_EQ(ReadAll("1,2\n3", true, 2), "0:1|2 !delimited text line 2 has 1 fields, expected 2");
}

// The header callback is left empty while the row callback is given, so the message must name the
// header one.
TEST(DelimitedTextReader, MissingCallbacksFailWhenTheirLineArrives) {
  DelimitedTextReader reader;
  std::istringstream stream("a,b\n1,2");
  try {
    reader.Read(stream, {}, [](const DelimitedTextReader::Row&, int) {});
    // Reached only when Read returns normally; without it a reader that accepts the missing
    // callback would pass unnoticed.
    ADD_FAILURE() << "no failure";
  } catch (const services::NullReferenceError& e) {
    EXPECT_STREQ(e.what(), "delimited text: no header callback");
  }
}

struct Shape {
  std::string name;
  double depth;
  // Index handed to the record function, kept so that the test can check the numbering.
  int row;
};

TEST(DelimitedText, ParseRecordsConvertsEveryRowInOrder) {
  const std::function<std::string(const std::string&)> identity = [](const std::string& s) { return s; };
  // The header is checked inside the record function, so the check is repeated for each row that
  // is converted.
  const std::function<Shape(const std::vector<std::string>&, const std::vector<std::string>&, int)> make =
      [](const std::vector<std::string>& fields, const std::vector<std::string>& header, int row) {
        EXPECT_EQ(header, (std::vector<std::string>{"name", "d"}));
        return Shape{fields[0], std::stod(fields[1]), row};
      };
  // The lines end in CRLF. A carriage return left on the header line would make its second name
  // "d\r" and fail the comparison in the record function.
  const auto shapes = DelimitedText::ParseRecords("name,d\r\nW8x10,7.89\r\nW10x26,10.3\r\n", identity, make);
  // Stops the test on a wrong size, since the next lines index element 1.
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[1].name, "W10x26");
  // Exact equality works because the text "10.3" and the literal 10.3 convert to the same double.
  EXPECT_EQ(shapes[1].depth, 10.3);
  EXPECT_EQ(shapes[1].row, 1);
  // A header without rows and a wholly empty text both give an empty list and not a failure.
  EXPECT_TRUE(DelimitedText::ParseRecords("name,d\n", identity, make).empty());
  EXPECT_TRUE(DelimitedText::ParseRecords("", identity, make).empty());
}

}  // namespace
}  // namespace util
