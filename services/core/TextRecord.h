// TextRecord: a number-format setting, the notation's name and a count of significant digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace services {

class TextRecord {
 public:
  // The notation name that turns engineering notation on.
  static constexpr std::string_view kEngineeringName = "Engineering";

  TextRecord() = default;
  TextRecord(std::string text, std::int32_t digits) : text_(std::move(text)), digits_(digits) {}

  [[nodiscard]] const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  [[nodiscard]] std::int32_t Digits() const { return digits_; }
  void SetDigits(std::int32_t digits) { digits_ = digits; }

  // True when the record names engineering notation (ordinal comparison).
  [[nodiscard]] static bool CompareToDefault(const TextRecord& record) { return record.text_ == kEngineeringName; }

  friend bool operator==(const TextRecord&, const TextRecord&) = default;

 private:
  std::string text_;
  std::int32_t digits_ = 0;
};

}  // namespace services
