// KeypadEntry: the number being typed on the keypad, held as a sign and decimal digits so that
// what the user sees is exactly what was typed (no binary rounding), and turned back into an
// exact decimal and a double after every key.
//
// Keys keep at most 12 digits in all. Loading a value keeps its whole part and as many fraction
// digits as fit in 12 (cut, not rounded, trailing zeros dropped). A value whose whole part needs
// more than 15 digits, or that is not finite or not a decimal at all, is not loaded: the entry is
// left empty and says so (HoldsRefusedValue), so that the stored value is shown as it is instead
// of as digits the entry cannot hold.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "numeric/Decimal.h"

namespace ui::sketch {

// Which part of the number the keys type into.
enum class EntryPart : std::int32_t { Integer = 0, Fraction = 1 };

using DigitList = std::vector<std::int32_t>;

// The typed digits and sign. Every item is a digit 0 to 9.
struct EntryDigits {
  // Most significant first; may hold leading zeros.
  DigitList IntegerDigits;
  // The digit after the point first.
  DigitList FractionDigits;
  bool IsPositive = true;
};

// The signed number of an entry: exactly, and as the double the engines take.
struct EntryNumber {
  numeric::Decimal Exact;
  double Value = 0.0;
};

struct EntryValue {
  // Absent when nothing is entered.
  std::optional<EntryNumber> Number;
  // The entry's sign, also when there is no number.
  bool IsPositive = true;
};

class KeypadEntry {
 public:
  // The most digits keys can make the entry hold.
  static constexpr int MaxTypedDigits = 12;
  // The most integer digits a loaded value may have.
  static constexpr int MaxLoadedIntegerDigits = 15;

  // Positive, no digits, typing the integer part.
  KeypadEntry() = default;

  [[nodiscard]] const EntryDigits& Digits() const { return digits_; }
  [[nodiscard]] EntryPart Part() const { return part_; }
  // A code other than Integer or Fraction makes the digit keys and Backspace do nothing.
  void SetPart(EntryPart part) { part_ = part; }

  // Replaces the whole entry by a number: `exact` when present, else `approximate` rounded to 15
  // significant digits; the sign is taken from `approximate` when present (so -0.0 loads as a
  // negative entry), else from `exact`. `exact` is replaced by the magnitude loaded (absent when
  // nothing was). A value that cannot be held (see the file comment) leaves the entry empty and
  // positive, `exact` absent, and HoldsRefusedValue true.
  void Load(std::optional<numeric::Decimal>& exact, std::optional<double> approximate);
  // True after Load refused its value, until the next Load or key.
  [[nodiscard]] bool HoldsRefusedValue() const { return refused_; }

  void ToggleSign();
  // Appends the digit (0 to 9, else a guard failure) to the part being typed; nothing once 12
  // digits are held.
  void AppendDigit(std::int32_t digit);
  // Starts the fraction; a second point changes nothing.
  void BeginFraction();
  // Removes the last digit of the part being typed; on a fraction without digits it removes the
  // point instead.
  void Backspace();

  [[nodiscard]] int FractionDigitCount() const { return static_cast<int>(digits_.FractionDigits.size()); }
  [[nodiscard]] int DigitCount() const {
    return static_cast<int>(digits_.IntegerDigits.size() + digits_.FractionDigits.size());
  }
  // The point was typed and no fraction digit yet.
  [[nodiscard]] bool IsPointPending() const {
    return part_ == EntryPart::Fraction && digits_.FractionDigits.empty();
  }
  // Only a minus sign: no digits and negative.
  [[nodiscard]] bool IsBareMinus() const { return DigitCount() == 0 && !digits_.IsPositive; }

  // The entry's number: absent while the integer part is typed and has no digit; otherwise the
  // digits as an exact decimal with the sign, and the double of sign times magnitude (so a bare
  // minus with a point is -0.0).
  [[nodiscard]] EntryValue ToValue() const;

  // The digits of the whole part of a non-negative decimal, most significant first; 0 gives (0).
  // A negative value is a guard failure.
  [[nodiscard]] static DigitList DigitsOf(const numeric::Decimal& value);
  // The value itself for 0 to 9; any other value is a guard failure.
  [[nodiscard]] static std::int32_t DigitOf(std::int64_t value);
  // Puts zeros in front until the list holds at least `count` items; returns the list.
  static DigitList& PadLeft(DigitList& list, int count);
  // Drops zeros from the end.
  static void TrimTrailingZeros(DigitList& list);
  // Removes the last item; false for an empty list.
  static bool RemoveLast(DigitList& list);
  // The digits read as a whole number. std::overflow_error beyond the 64-bit range.
  [[nodiscard]] static std::int64_t DigitsToInteger(const DigitList& list);

 private:
  void Clear();

  EntryDigits digits_;
  EntryPart part_ = EntryPart::Integer;
  bool refused_ = false;
};

}  // namespace ui::sketch
