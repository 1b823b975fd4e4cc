// StatusMessage: the one status message the main calculation screen shows about its last
// calculation, picked from the calculation's status flags by a fixed priority, and its text in the
// result's language.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "ui/results/entry/CalculationStatus.h"

namespace util {
struct LanguageChoice;
}

namespace ui::results {

// A selected message: the registry key of its text and its level (0, 1 or 2; how a level shows
// belongs to the screen's message element).
struct StatusSelection {
  std::string Key;
  std::int32_t Level = 0;

  friend bool operator==(const StatusSelection&, const StatusSelection&) = default;
};

// A composed message: its text and its level.
struct StatusNotice {
  std::string Text;
  std::int32_t Level = 0;

  friend bool operator==(const StatusNotice&, const StatusNotice&) = default;
};

class StatusMessage {
 public:
  // The message of the first row of the priority table whose flag is set (flag 9 counts only with
  // the code 1); none when no row holds. The order of the table decides, never the number of
  // flags set.
  [[nodiscard]] static std::optional<StatusSelection> Select(const CalculationStatus& status);
  // The selected message's text from the application's text registry in the given language, with
  // its level. A key without an entry still gives a message, with the text of an empty entry.
  [[nodiscard]] static std::optional<StatusNotice> Compose(const util::LanguageChoice& language,
                                                           const CalculationStatus& status);
  // Which of a result's three values (in their order A, B, C) a result kind reads: kind 2 reads
  // B (index 1), kind 1 reads C (index 2), every other kind A (index 0).
  [[nodiscard]] static constexpr std::int32_t PickIndex(std::int32_t kind) {
    if (kind == 2) return 1;
    if (kind == 1) return 2;
    return 0;
  }
  template <class T>
  [[nodiscard]] static const T& PickValue(std::int32_t kind, const T& a, const T& b, const T& c) {
    switch (PickIndex(kind)) {
      case 1:
        return b;
      case 2:
        return c;
      default:
        return a;
    }
  }
};

}  // namespace ui::results
