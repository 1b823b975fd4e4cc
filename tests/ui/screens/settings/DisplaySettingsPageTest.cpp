// The display settings page as a user works it: opened for a stored design, a stored project and
// the application's own settings; every tap stores exactly one field of the subject's record at
// once and reports one usage event; a missing document and a refusing store show a message and
// keep the last stored values; a stored length unit reaches the unit context of the pages.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/project/documents/DesignDocuments.h"
#include "numeric/QuantityKindTags.h"
#include "tests/ui/screens/settings/SettingsFixture.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/screens/services/DesignServices.h"
#include "ui/screens/settings/ApplicationSettings.h"
#include "ui/screens/settings/DisplaySettingsPage.h"
#include "util/core/StyledText.h"

namespace ui::screens {
namespace {

using engine::project::DocumentCollections;
using engine::records::DesignSettingsBlock;

// The stored settings as plain values: the unit map's content, text, count and flag.
struct StoredFields {
  // The map is held by value, so a snapshot stays as it was when the stored record changes later.
  numeric::UnitPreferenceMap Units;
  std::optional<std::string> Text;
  std::optional<std::int32_t> Code;
  std::optional<std::uint8_t> Flag;

  friend bool operator==(const StoredFields&, const StoredFields&) = default;
};

StoredFields FieldsOf(const DesignSettingsBlock& block) {
  // A block without a unit map gives an empty map, so a missing and an empty table count as equal.
  return {block.Units ? *block.Units : numeric::UnitPreferenceMap{}, block.Text, block.Code, block.Flag};
}

// How many of the four fields differ.
int Changed(const StoredFields& a, const StoredFields& b) {
  // The whole unit map counts as one field: a tap that changed two units would still give 1.
  return (a.Units != b.Units ? 1 : 0) + (a.Text != b.Text ? 1 : 0) + (a.Code != b.Code ? 1 : 0) +
         (a.Flag != b.Flag ? 1 : 0);
}

class DisplaySettingsPageTest : public settingstests::SettingsTest {
 protected:
  // Opening by argument needs this registration. The destructor puts an empty one in its place, so
  // the page does not stay registered after the test.
  DisplaySettingsPageTest() { DisplaySettingsPage::Register(); }
  ~DisplaySettingsPageTest() override { framework::PageNavigation::Register<DisplaySettingsArgument>({}); }

  // No kind and no name open the application's own page. The cast gives null when another type of
  // page, or none, comes back, so a null result means that this page did not open.
  std::shared_ptr<DisplaySettingsPage> Open(std::optional<std::string> kind, std::optional<std::string> name) {
    auto page = std::dynamic_pointer_cast<DisplaySettingsPage>(
        framework::PageNavigation::Open(DisplaySettingsArgument{key_, std::move(kind), std::move(name)}));
    harness_.Advance(std::chrono::milliseconds(1000));
    return page;
  }

  // Each call loads the design anew, so the tests see what was written rather than what the page
  // holds. A missing design and one without settings both give empty fields, so this helper cannot
  // tell them apart.
  StoredFields StoredDesign(const std::string& id) {
    const auto design = engine::project::DesignStore::Load(key_, DocumentCollections::Designs, id, std::nullopt);
    return design && design->Settings ? FieldsOf(*design->Settings) : StoredFields{};
  }
  StoredFields StoredProject(const std::string& id) {
    const auto project = engine::project::ProjectStore::Load(DocumentCollections::Projects, id, std::nullopt, key_);
    return project ? FieldsOf(project->Settings) : StoredFields{};
  }

  // The unit button of the tag whose caption is the text.
  static std::shared_ptr<framework::LabeledControl> UnitButton(const DisplaySettingsPanel& panel, std::string_view tag,
                                                               std::string_view caption) {
    // The captions are compared within the group of one tag only; null means that this group has
    // no such button.
    for (const auto& button : panel.Units()->GroupOf(tag)->Buttons) {
      if (button->Caption() == caption) return button;
    }
    return nullptr;
  }
};

TEST_F(DisplaySettingsPageTest, EachTapOnADesignsPageStoresExactlyOneFieldAndReportsOneEvent) {
  const std::string id = StoreDesign();
  const auto page = Open("DesignDocument", id);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Subject(), DisplaySettingsPage::SubjectKind::Design);
  const auto& panel = page->View()->Panel();
  EXPECT_EQ(page->View()->Title(), "Display settings");
  EXPECT_TRUE(panel->About()->Hidden());
  // No stored count: 3 is shown.
  EXPECT_EQ(panel->NumberFormat()->Digits(), 3);
  // Each call returns the events since the previous one. This call discards whatever was reported
  // so far, so that the loop can expect exactly one event per tap.
  UsageSent();

  const auto feet = UnitButton(*panel, numeric::QuantityKindTags::Length, "ft");
  ASSERT_NE(feet, nullptr);
  // The order matters: picking a format while no digit count is stored also stores 3, which would
  // change two fields in one tap, so the count is chosen before the format. In the digit choices
  // used by these tests the count is the index plus 3, so index 2 gives the 5 expected below.
  std::vector<std::pair<std::string, std::shared_ptr<framework::Element>>> taps{
      {"item-paired", feet},
      {"count-chosen", panel->NumberFormat()->DigitChoices()[2].second},
      {"item-shown", panel->NumberFormat()->RightFormatChoice()},
      {"option-switched", panel->Flag()->Toggle()}};
  for (const auto& [event, control] : taps) {
    SCOPED_TRACE(event);
    // The snapshot is taken anew for each tap, since the earlier taps remain stored; against the
    // state before the loop, the third tap would count three changes.
    const StoredFields before = StoredDesign(id);
    Tap(*control);
    const StoredFields after = StoredDesign(id);
    EXPECT_EQ(Changed(before, after), 1);
    EXPECT_EQ(UsageSent(), (std::vector<std::string>{event}));
  }
  const StoredFields stored = StoredDesign(id);
  EXPECT_EQ(stored.Units.at(std::string(numeric::QuantityKindTags::Length)).Text(), "ft");
  EXPECT_EQ(stored.Code, 5);
  EXPECT_EQ(stored.Text, "Engineering");
  EXPECT_EQ(stored.Flag, 1);
  EXPECT_FALSE(panel->Message().has_value());

  // The pages format with a unit context made from the stored settings: lengths in feet.
  const auto design = engine::project::DesignStore::Load(key_, DocumentCollections::Designs, id, std::nullopt);
  const UnitContext context = DesignServices::MakeUnitContext(*design->Settings);
  EXPECT_EQ(context.Preferences.GetUnit(numeric::QuantityKindTags::Length).Text(), "ft");
  EXPECT_EQ(context.Code, 5);
}

TEST_F(DisplaySettingsPageTest, EveryDigitCountIsStoredAsPickedAndAFormatPickWithoutStoredDigitsStores3) {
  const std::string id = StoreDesign();
  const auto page = Open("Design", id);
  const auto& section = page->View()->Panel()->NumberFormat();
  Tap(*section->LeftFormatChoice());
  // No count was stored before this tap, so the one tap writes both the text and the shown default
  // of 3.
  EXPECT_EQ(StoredDesign(id).Code, 3);
  EXPECT_EQ(StoredDesign(id).Text, "Text");
  for (const auto& [n, choice] : section->DigitChoices()) {
    Tap(*choice);
    EXPECT_EQ(StoredDesign(id).Code, n);
  }
}

TEST_F(DisplaySettingsPageTest, AProjectsPageStoresIntoTheProjectsSettings) {
  const std::string id = StoreProject();
  const auto page = Open("ProjectDocument", id);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Subject(), DisplaySettingsPage::SubjectKind::Project);
  const auto& panel = page->View()->Panel();
  const StoredFields before = StoredProject(id);
  Tap(*panel->NumberFormat()->DigitChoices()[4].second);
  const StoredFields after = StoredProject(id);
  EXPECT_EQ(Changed(before, after), 1);
  EXPECT_EQ(after.Code, 7);
  Tap(*panel->Flag()->Toggle());
  EXPECT_EQ(StoredProject(id).Flag, 1);
}

TEST_F(DisplaySettingsPageTest, TheApplicationsPageShowsTheAboutBlockAndReplacesTheRecordByACopyDifferingInOneField) {
  const auto page = Open(std::nullopt, std::nullopt);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Subject(), DisplaySettingsPage::SubjectKind::Application);
  EXPECT_EQ(page->View()->Title(), "Settings");
  const auto& panel = page->View()->Panel();
  EXPECT_FALSE(panel->About()->Hidden());
  const auto before = settings_->Record();
  Tap(*panel->NumberFormat()->DigitChoices()[3].second);
  const auto after = settings_->Record();
  // The record pointers are compared: a change installs a new record, and holders of the old one
  // keep unchanged values. That is why the expected record can still be cloned from the old one
  // after the tap.
  EXPECT_NE(after, before);
  util::TextOption expected = before->Clone();
  expected.Count = 6;
  EXPECT_EQ(*after, expected);
  // Parsing the stored object again shows that the count reached the store and not only the record
  // in memory.
  EXPECT_EQ(services::UserSettings::FromJson(*store_->ReadObject(util::StyledText::WrapDefault())).Count, 6);
  Tap(*panel->Flag()->Toggle());
  EXPECT_EQ(settings_->Record()->Item6, 1);
  EXPECT_EQ(UsageSent(), (std::vector<std::string>{"count-chosen", "option-switched"}));
}

TEST_F(DisplaySettingsPageTest, APageForADesignThatIsNotStoredShowsOnlyAMessageAndWritesNothing) {
  const auto page = Open("DesignDocument", "NoSuchDesign0000000000");
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->Loaded());
  const auto& panel = page->View()->Panel();
  EXPECT_EQ(panel->Message(), "This document is no longer stored; nothing can be changed here.");
  EXPECT_FALSE(panel->MessageText()->Hidden());
  EXPECT_TRUE(panel->NumberFormat()->Hidden());
  EXPECT_TRUE(panel->Units()->Hidden());
  // The controls are hidden, so the handler is called directly. It must return false, and the
  // empty query afterwards shows that it did not create the missing design.
  EXPECT_FALSE(page->OnFlagChanged(true));
  EXPECT_TRUE(engine::project::DesignStore::Query(key_).empty());
}

TEST_F(DisplaySettingsPageTest, AChangeThatCannotBeStoredShowsAMessageAndReturnsTheControlToItsStoredValue) {
  const std::string id = StoreDesign();
  const auto page = Open("DesignDocument", id);
  const auto& panel = page->View()->Panel();
  // A count of 4 is stored first because it differs from the default 3: after the failed change
  // the control must return to the last stored value, not to the default.
  Tap(*panel->NumberFormat()->DigitChoices()[1].second);
  ASSERT_EQ(StoredDesign(id).Code, 4);
  // The design is removed while its page is open.
  engine::project::DesignStore::Remove(DocumentCollections::Designs, id, key_);
  Tap(*panel->NumberFormat()->DigitChoices()[4].second);
  EXPECT_EQ(panel->NumberFormat()->Digits(), 4);
  EXPECT_EQ(panel->Message(), "The change could not be stored; the previous setting is kept.");
  const auto feet = UnitButton(*panel, numeric::QuantityKindTags::Length, "ft");
  const auto lengthBefore = panel->Units()->Preferences()->TryGetUnit(numeric::QuantityKindTags::Length);
  Tap(*feet);
  // A failed unit change has two things to undo, the mark on the button and the entry in the
  // panel's preferences.
  EXPECT_FALSE(feet->IsMarked());
  EXPECT_EQ(panel->Units()->Preferences()->TryGetUnit(numeric::QuantityKindTags::Length), lengthBefore);

  // The application's settings store refuses: the flag stays off, the record as it was.
  const auto app = Open(std::nullopt, std::nullopt);
  const auto before = settings_->Record();
  // Writes are refused only after the page is open. Comparing the record pointers afterwards shows
  // that the same record is still in place, not an equal new one.
  store_->failWrites = true;
  Tap(*app->View()->Panel()->Flag()->Toggle());
  EXPECT_FALSE(app->View()->Panel()->Flag()->Flag());
  EXPECT_EQ(settings_->Record(), before);
  EXPECT_EQ(app->View()->Panel()->Message(), "The change could not be stored; the previous setting is kept.");
  // The next change that is stored clears the message.
  store_->failWrites = false;
  Tap(*app->View()->Panel()->Flag()->Toggle());
  EXPECT_TRUE(app->View()->Panel()->Flag()->Flag());
  EXPECT_FALSE(app->View()->Panel()->Message().has_value());
}

TEST_F(DisplaySettingsPageTest, KindTextsInTheirSubjectFormNameTheSameSubjects) {
  using Kind = DisplaySettingsPage::SubjectKind;
  EXPECT_EQ(DisplaySettingsPage::SubjectOf("DesignDocument"), Kind::Design);
  EXPECT_EQ(DisplaySettingsPage::SubjectOf("Design"), Kind::Design);
  EXPECT_EQ(DisplaySettingsPage::SubjectOf("ProjectDocument"), Kind::Project);
  // Unknown texts such as Shape, and a missing one, fall back to the application's settings
  // instead of failing; the match is case-sensitive, so a lower-case design is unknown too.
  EXPECT_EQ(DisplaySettingsPage::SubjectOf("design"), Kind::Application);
  EXPECT_EQ(DisplaySettingsPage::SubjectOf("Shape"), Kind::Application);
  EXPECT_EQ(DisplaySettingsPage::SubjectOf(std::nullopt), Kind::Application);
}

}  // namespace
}  // namespace ui::screens
