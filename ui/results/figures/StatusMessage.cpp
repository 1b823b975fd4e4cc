/*
 * Turns the calculation's status flags into at most one message by walking a table from its top
 * and stopping at the first row that holds. Compose builds on Select and adds the text in the
 * requested language, so both always agree on the message and its level.
 */
#include "ui/results/figures/StatusMessage.h"

#include <array>

#include "ui/results/entry/TextKeys.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/LocalizedText.h"
#include "util/core/TextRegistry.h"

namespace ui::results {

namespace {

struct StatusRow {
  bool (*Holds)(const CalculationStatus&);
  // A function instead of a stored string, so a key is built only for the row that is chosen.
  std::string (*Key)();
  std::int32_t Level;
};

// The priority table, highest first.
const std::array<StatusRow, 8> kStatusRows{{
    {[](const CalculationStatus& s) { return s.Flag14; }, [] { return to_key(StatusAlertText::Alert0); }, 2},
    {[](const CalculationStatus& s) { return s.Flag8; }, [] { return to_key(StatusText::Text2); }, 1},
    {[](const CalculationStatus& s) { return s.Flag9 && s.Code10 == 1; }, [] { return to_key(StatusText::Text5); }, 2},
    {[](const CalculationStatus& s) { return s.Flag11; }, [] { return to_key(StatusText::Text10); }, 1},
    {[](const CalculationStatus& s) { return s.Flag12; }, [] { return to_key(StatusText::Text11); }, 1},
    {[](const CalculationStatus& s) { return s.Flag13; }, [] { return to_key(StatusText::Text8); }, 2},
    {[](const CalculationStatus& s) { return s.Flag6; }, [] { return to_key(StatusText::Text0); }, 0},
    {[](const CalculationStatus& s) { return s.Flag7; }, [] { return to_key(StatusText::Text1); }, 0},
}};

}  // namespace

std::optional<StatusSelection> StatusMessage::Select(const CalculationStatus& status) {
  for (const StatusRow& row : kStatusRows) {
    // With Flag8 and Flag6 both set, the earlier row wins: Text2 at level 1, not Text0 at level 0.
    if (row.Holds(status)) return StatusSelection{row.Key(), row.Level};
  }
  return std::nullopt;
}

std::optional<StatusNotice> StatusMessage::Compose(const util::LanguageChoice& language,
                                                   const CalculationStatus& status) {
  const auto selected = Select(status);
  // No message leaves here, before the registry is asked for anything.
  if (!selected) return std::nullopt;
  const auto entry = util::TextRegistry::Default().GetOrEmpty(selected->Key);
  return StatusNotice{entry->GetFor(language), selected->Level};
}

}  // namespace ui::results
