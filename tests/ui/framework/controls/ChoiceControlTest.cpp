// The choice control: captions of the selected value, the offered choices, the tap action and
// the pick.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/ui/framework/controls/ControlFakes.h"
#include "ui/framework/controls/ChoiceControl.h"

namespace controltests {
namespace {

using Lines = std::vector<std::string>;
using Choice = ui::framework::ChoiceControl<int>;

class ChoiceControlTest : public ControlTest {
 protected:
  std::shared_ptr<Counting<Choice>> MakeChoice() {
    auto choice = std::make_shared<Counting<Choice>>();
    choice->SetItems({{1, "One", "one", true},
                      {2, "Two", "two (fixed)", false},
                      {1, "Uno", "uno", true},
                      {3, "Three", "three", true}});
    return choice;
  }
  // The host's log lines about choice dialogs.
  Lines Dialogs() {
    Lines dialogs;
    for (auto& line : log_->Take()) {
      if (line.rfind("host.choices", 0) == 0) dialogs.push_back(line);
    }
    return dialogs;
  }
};

TEST_F(ChoiceControlTest, TheCaptionIsTheFirstMatchingEntrysTextElseThePlaceholder) {
  struct Case {
    int value;
    const char* caption;
  };
  const Case cases[] = {
      {1, "one"},          // two entries hold 1: the first one's text
      {2, "two (fixed)"},  // not selectable, still captions its value
      {9, "?"},            // no entry: the placeholder of missing values
  };
  const auto choice = MakeChoice();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const int before = choice->refreshes;
    choice->SetSelectedValue(c.value);
    EXPECT_EQ(choice->Caption(), c.caption);
    EXPECT_EQ(choice->SelectedValue(), c.value);
    EXPECT_EQ(choice->refreshes, before + 1);
  }
}

TEST_F(ChoiceControlTest, ResetCaptionShowsTheDefaultTextKeepsTheValueAndDropsTheReleaseDelay) {
  const auto choice = MakeChoice();
  choice->SetSelectedValue(3);
  choice->ResetCaption();
  EXPECT_EQ(choice->Caption(), "");
  EXPECT_EQ(choice->SelectedValue(), 3);
  EXPECT_FALSE(choice->DelayRelease());
}

TEST_F(ChoiceControlTest, ATapOffersTheSelectableTitlesWithCancelAnchoredToThePeer) {
  const auto choice = Placed(MakeChoice(), 120.0, 44.0);
  choice->EnableTap();
  log_->Take();
  choice->Activate();
  clock_.RunUntilIdle();
  EXPECT_EQ(Dialogs(), (Lines{"host.choices cancel One Uno Three anchored"}));
}

TEST_F(ChoiceControlTest, ReadOnlyStopsOnlyALaterEnableTapAndDisableTapRemovesTheAction) {
  const auto choice = MakeChoice();
  choice->SetReadOnly(true);
  choice->EnableTap();
  EXPECT_FALSE(choice->TapAction());

  choice->SetReadOnly(false);
  choice->EnableTap();
  choice->SetReadOnly(true);
  EXPECT_TRUE(choice->TapAction());
  choice->DisableTap();
  EXPECT_FALSE(choice->TapAction());
}

TEST_F(ChoiceControlTest, APickCaptionsTheValueBeforeSelectionChangedHearsOfIt) {
  const auto choice = MakeChoice();
  choice->SetSelectedValue(1);
  Lines heard;
  choice->SetSelectionChanged([&heard, control = choice.get()](const int& value) {
    heard.push_back(std::to_string(value) + " " + control->Caption() + " " + std::to_string(control->SelectedValue()));
  });
  choice->ShowChoices();
  ASSERT_TRUE(host_->lastChoice);
  EXPECT_EQ(choice->SelectedValue(), 1);  // nothing changes until the answer; a dismissal never answers
  EXPECT_TRUE(heard.empty());

  const int before = choice->refreshes;
  host_->lastChoice(2);  // the third offered title, "Three"
  EXPECT_EQ(heard, (Lines{"3 three 3"}));
  EXPECT_GE(choice->refreshes, before + 2);  // the caption's and the pick's own

  host_->lastChoice(1);  // "Uno" stands for 1, captioned by the first entry holding 1
  EXPECT_EQ(choice->Caption(), "one");
}

}  // namespace
}  // namespace controltests
