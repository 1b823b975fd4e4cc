/*
 * Checks how a CalculationStatus becomes at most one message: Select picks a text key and level
 * from the flags and Code10, and Compose turns that choice into text for a language. The order of
 * kRows is the expected priority, so the table drives the first test. The Compose test adds an
 * entry to the default text registry and leaves it there, so tests run later in the same process
 * see it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ui/results/entry/TextKeys.h"
#include "ui/results/figures/StatusMessage.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/LocalizedText.h"
#include "util/core/TextRegistry.h"

namespace {

using ui::results::CalculationStatus;
using ui::results::StatusMessage;
using ui::results::StatusSelection;

// Each row of the priority table with its flag alone, highest first.
struct StatusRowCase {
  // A pointer to member, so the loops can set the row's flag on whichever status they build.
  bool CalculationStatus::*Flag;
  std::string Key;
  std::int32_t Level;
};

// Order matters: a new row belongs at its rank, or the cumulative loop expects the wrong winner.
const StatusRowCase kRows[] = {
    {&CalculationStatus::Flag14, "StatusAlertText.Alert0", 2}, {&CalculationStatus::Flag8, "StatusText.Text2", 1},
    {&CalculationStatus::Flag9, "StatusText.Text5", 2},        {&CalculationStatus::Flag11, "StatusText.Text10", 1},
    {&CalculationStatus::Flag12, "StatusText.Text11", 1},      {&CalculationStatus::Flag13, "StatusText.Text8", 2},
    {&CalculationStatus::Flag6, "StatusText.Text0", 0},        {&CalculationStatus::Flag7, "StatusText.Text1", 0},
};

TEST(StatusMessage, TheHighestPrioritySetFlagPicksTheMessageAndNoFlagPicksNone) {
  EXPECT_FALSE(StatusMessage::Select(CalculationStatus{}).has_value());
  const std::size_t count = std::size(kRows);
  for (std::size_t i = 0; i < count; ++i) {
    // Row i and every row below it set: row i wins, whatever the number of flags.
    CalculationStatus status;
    // The Flag9 row counts only with this code; with 0, the round for i = 2 would pick Text10 from
    // Flag11 instead.
    status.Code10 = 1;
    for (std::size_t j = i; j < count; ++j) status.*(kRows[j].Flag) = true;
    EXPECT_EQ(StatusMessage::Select(status), (StatusSelection{kRows[i].Key, kRows[i].Level})) << kRows[i].Key;
    // Row i alone.
    CalculationStatus alone;
    alone.Code10 = 1;
    alone.*(kRows[i].Flag) = true;
    EXPECT_EQ(StatusMessage::Select(alone), (StatusSelection{kRows[i].Key, kRows[i].Level})) << kRows[i].Key;
  }
}

TEST(StatusMessage, Flag9CountsOnlyWithCode1) {
  for (const std::uint8_t code : {0, 2, 255}) {
    CalculationStatus status;
    status.Flag9 = true;
    status.Code10 = code;
    EXPECT_FALSE(StatusMessage::Select(status).has_value()) << int{code};
    // Flag13 ranks below Flag9 but has the same level 2, so the key alone shows that the ignored
    // Flag9 does not block lower rows.
    status.Flag13 = true;
    EXPECT_EQ(StatusMessage::Select(status), (StatusSelection{"StatusText.Text8", 2})) << int{code};
  }
}

TEST(StatusMessage, ComposeTakesTheTextInTheResultsLanguageAndAMissingEntryIsEmpty) {
  auto entry = std::make_shared<util::LocalizedText>();
  entry->Add(0, "Not checked");
  entry->Add(3, "Nicht geprüft");
  util::TextRegistry::Default().AddFor(ui::results::StatusText::Text0, entry);
  CalculationStatus status;
  status.Flag6 = true;
  const auto german = StatusMessage::Compose(util::LanguageChoice{3}, status);
  ASSERT_TRUE(german.has_value());
  EXPECT_EQ(german->Text, "Nicht geprüft");
  EXPECT_EQ(german->Level, 0);
  EXPECT_EQ(StatusMessage::Compose(util::LanguageChoice{0}, status)->Text, "Not checked");

  // Flag6 stays set but ranks lower, so an empty text here also shows that Compose does not fall
  // back to Text0.
  status.Flag12 = true;  // StatusText 11 has no entry
  const auto missing = StatusMessage::Compose(util::LanguageChoice{}, status);
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(missing->Text, "");
  EXPECT_EQ(missing->Level, 1);
  EXPECT_FALSE(StatusMessage::Compose(util::LanguageChoice{}, CalculationStatus{}).has_value());
}

TEST(StatusMessage, PickValueReadsBForKind2CForKind1AndAOtherwise) {
  const std::string a = "A", b = "B", c = "C";
  EXPECT_EQ(StatusMessage::PickValue(2, a, b, c), "B");
  EXPECT_EQ(StatusMessage::PickValue(1, a, b, c), "C");
  for (const std::int32_t kind : {0, 3, -1}) EXPECT_EQ(StatusMessage::PickValue(kind, a, b, c), "A") << kind;
}

}  // namespace
