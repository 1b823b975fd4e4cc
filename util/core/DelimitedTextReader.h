// Reader of comma-separated tables: catalogue tables of sections and materials and other
// tabular text.
//
// Lines come from a line source; the first is a header unless told otherwise. Every line, the
// header too, is split at commas outside double quotes. The fields actually found are counted:
// under the strict check a row with more or fewer fields than the header fails; otherwise a short
// row is padded with absent fields and a long one cut. A line that ends inside quotes fails under
// the strict check; otherwise the open quote runs to the end of the line. A line without a comma
// is a row of one field; a line that is empty after trimming (blank trailing lines) is skipped. A
// UTF-8 byte-order mark before the first line is dropped. Inside a quoted field a quote mark is
// written twice.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace util {

// A line the strict check refuses: a field count that does not match the table's, or a quote
// that is not closed. The message names the line.
class DelimitedTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DelimitedTextReader {
 public:
  // The fields of one row; a field the line did not supply is absent.
  using Row = std::vector<std::optional<std::string>>;
  // Header names with their 0-based column positions, in column order.
  using Header = std::vector<std::pair<std::string, int>>;
  // The next line, or absent at the end of the input.
  using LineSource = std::function<std::optional<std::string>()>;
  using HeaderCallback = std::function<void(const Header&)>;
  using RowCallback = std::function<void(const Row&, int index)>;

  static constexpr char kSeparator = ',';
  static constexpr char kQuote = '"';

  DelimitedTextReader() = default;
  virtual ~DelimitedTextReader() = default;
  DelimitedTextReader(const DelimitedTextReader&) = default;
  DelimitedTextReader& operator=(const DelimitedTextReader&) = default;

  [[nodiscard]] bool Strict() const { return strict_; }
  void SetStrict(bool strict) { strict_ = strict; }
  [[nodiscard]] bool FirstLineIsData() const { return firstLineIsData_; }
  void SetFirstLineIsData(bool value) { firstLineIsData_ = value; }
  [[nodiscard]] std::optional<int> FixedColumnCount() const { return fixedColumnCount_; }
  void SetFixedColumnCount(std::optional<int> count) { fixedColumnCount_ = count; }
  // The field count rows must have: set at the start of each read and by the header line.
  [[nodiscard]] int ExpectedColumns() const { return expectedColumns_; }

  // The read loop. Rows are numbered from 0 in the order they are delivered. Under the strict
  // check a row whose field count differs from the expected one, or a line (the header too) that
  // ends inside quotes, throws DelimitedTextError (rows delivered before stay delivered). With no header line and no fixed column count the
  // first row sets the count. An empty callback throws services::NullReferenceError when a
  // header or row arrives for it. Failures of the source and the callbacks pass through.
  void ReadRows(const LineSource& lines, const HeaderCallback& onHeader, const RowCallback& onRow);
  // ReadRows over the lines of a UTF-8 stream.
  void Read(std::istream& stream, const HeaderCallback& onHeader, const RowCallback& onRow);

  // Splits one trimmed line into every field it holds; absent for an empty line. The header line
  // is split by it too. A derived reader may split otherwise; the read loop checks and fits the
  // count.
  [[nodiscard]] virtual std::optional<Row> ParseRow(std::string_view line) const;
  // One field of a line: a field of two or more characters that begins and ends with a double
  // quote loses those two, and each doubled quote inside it becomes one ("a""b" is a"b); the
  // quotes of a field that is not enclosed in them stay as they are.
  [[nodiscard]] static std::string Field(std::string_view line, std::size_t start, std::size_t length);
  // True when the line's double quotes leave it inside a quoted part (an odd number of them).
  [[nodiscard]] static bool EndsInsideQuotes(std::string_view line);

 private:
  bool strict_ = true;
  int expectedColumns_ = -1;
  bool firstLineIsData_ = false;
  std::optional<int> fixedColumnCount_;
};

}  // namespace util
