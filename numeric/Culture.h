// Culture: the number-writing conventions of a language (decimal separator, negative sign and
// the symbols of NaN and the infinities), with composite formatting and custom numeric formats.
//
// Built over std::to_chars so that no text depends on the C locale. The invariant culture is
// the default everywhere; an application sets the user's culture as the process default at
// start-up, and a thread may set its own.
//
// Custom numeric formats hold '0' and '#' placeholders and at most one '.':
//   integer part:  '0' is a digit that is always written, '#' one written only when significant
//                  ("#.##" writes 0.5 as ".5", "00" writes 7 as "07"); more integer digits than
//                  placeholders are all written.
//   decimal part:  the value is rounded to as many decimals as there are placeholders (the exact
//                  binary value, ties to even); a decimal at or before the last '0' is always
//                  written, later ones only when they are not trailing zeros. A '.' without
//                  decimal digits written is left out.
// A value that rounds to zero is written without a sign. Any other character in a custom format
// is an error (literal text belongs outside the braces of a composite format).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "numeric/Decimal.h"

namespace numeric {

// One argument of a composite format.
using FormatArg = std::variant<double, std::int64_t, Decimal>;

class Culture {
 public:
  Culture(std::string name, std::string decimalSeparator, std::string negativeSign, std::string nanSymbol,
          std::string positiveInfinitySymbol, std::string negativeInfinitySymbol);

  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] const std::string& DecimalSeparator() const { return decimalSeparator_; }
  [[nodiscard]] const std::string& NegativeSign() const { return negativeSign_; }
  [[nodiscard]] const std::string& NaNSymbol() const { return nanSymbol_; }
  [[nodiscard]] const std::string& PositiveInfinitySymbol() const { return positiveInfinitySymbol_; }
  [[nodiscard]] const std::string& NegativeInfinitySymbol() const { return negativeInfinitySymbol_; }

  // '.', '-' and the texts of NaN and the infinities of the one double text
  // (services/guard/DoubleText.h): "NaN", "Infinity", "-Infinity".
  [[nodiscard]] static const Culture& Invariant();
  [[nodiscard]] static std::shared_ptr<const Culture> InvariantShared();

  // The calling thread's culture when it set one, else the process default, else invariant.
  [[nodiscard]] static std::shared_ptr<const Culture> Current();
  // The calling thread's own culture; an empty pointer returns the thread to the default.
  static void SetCurrent(std::shared_ptr<const Culture> culture);
  // The culture of every thread without its own; an empty pointer restores the invariant one.
  static void SetDefault(std::shared_ptr<const Culture> culture);

  // The shortest text that reads back as the same double (scientific with 'E' where shorter),
  // or the culture's symbol of NaN or an infinity; −0 gives "0" as every double text does.
  [[nodiscard]] std::string FormatDouble(double value) const;
  [[nodiscard]] std::string FormatInteger(std::int64_t value) const;
  // Every decimal of the value's scale.
  [[nodiscard]] std::string FormatDecimal(const Decimal& value) const;

  // The value in a custom numeric format (see the file comment); std::invalid_argument for a
  // malformed format. NaN and the infinities give the culture's symbols.
  [[nodiscard]] std::string FormatNumber(double value, std::string_view format) const;
  [[nodiscard]] std::string FormatNumber(std::int64_t value, std::string_view format) const;
  [[nodiscard]] std::string FormatNumber(const Decimal& value, std::string_view format) const;

  // Composite formatting (the parser of services/guard/CompositeFormat.h): "{index}" and
  // "{index:custom format}" items are replaced by the argument's text, "{{" and "}}" stand for
  // single braces, everything else is copied. std::invalid_argument for an unclosed or
  // malformed item, a lone '}' or an index without an argument.
  [[nodiscard]] std::string Format(std::string_view composite, std::span<const FormatArg> args) const;
  void AppendFormat(std::string& out, std::string_view composite, std::span<const FormatArg> args) const;

 private:
  void AppendArg(std::string& out, const FormatArg& arg, std::string_view format) const;
  void AppendNumber(std::string& out, double value, std::string_view format) const;
  void AppendNumber(std::string& out, std::int64_t value, std::string_view format) const;
  void AppendNumber(std::string& out, const Decimal& value, std::string_view format) const;

  std::string name_;
  std::string decimalSeparator_;
  std::string negativeSign_;
  std::string nanSymbol_;
  std::string positiveInfinitySymbol_;
  std::string negativeInfinitySymbol_;
};

}  // namespace numeric
