// The run's identifiers across launches, the first-run events and the stored settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "numeric/UnitDefinitions.h"
#include "services/app/RunInfo.h"
#include "services/app/UserSettings.h"
#include "services/app/UserStateHolder.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "services/store/DocumentStoreService.h"
#include "tests/services/app/AppFakes.h"
#include "tests/support/MessageReporter.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSupport.h"
#include "util/base/GuidText.h"
#include "util/base/StoredJson.h"
#include "util/core/StyledText.h"
#include "util/core/ValueCode.h"

namespace services {
namespace {

namespace fs = std::filesystem;
using apptest::FakeSettingsStore;

// Plays successive launches of the program over one settings store and one folder. Each launch
// makes a new run information, so whatever two launches have in common must have passed through
// the store, the folder or both. The installation id and the settings record live in the settings
// store, while the user id is read from the entry names in the user folder. Failures that are
// reported instead of thrown are collected in soft_, which tests clear between cases.
class RunInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = testsupport::FreshTestFolder("run-info-"); }
  void TearDown() override { fs::remove_all(folder_); }

  // One launch's step: a new run information prepared over the same two stores.
  std::shared_ptr<RunInfo> Launch() {
    auto run = std::make_shared<RunInfo>();
    run->Prepare(settings_, Root());
    return run;
  }
  fs::path Root() const { return folder_ / "store"; }
  // Must match the place under the root where ReadUserId looks, or the entries made here would not
  // be found.
  fs::path UserFolder() const { return Root() / "current/default-space" / std::string(UserStateHolder::kUserFolder); }
  void MakeUserEntry(const std::string& name) {
    fs::create_directories(UserFolder());
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the next launch lists the folder.
    std::ofstream(UserFolder() / name) << "{}";
  }

  fs::path folder_;
  FakeSettingsStore settings_;
  testsupport::CapturedReports soft_{Guard::Soft()};
};

TEST_F(RunInfoTest, TheFirstLaunchMakesAndStoresTheIdsTheSecondReadsThemBack) {
  const auto first = Launch();
  ASSERT_TRUE(first->InstallationId().has_value());
  const auto stored = settings_.ReadText(RunInfo::kInstallationIdKey);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(22U, stored->size());
  EXPECT_EQ(util::GuidText::ToShortId(*first->InstallationId()), *stored);
  EXPECT_TRUE(first->StorageDateMs().has_value());
  // The user id is the name of the user's state record: the next launch finds it there.
  const auto identity = first->Identity();
  EXPECT_EQ(util::GuidText::ToShortId(*first->UserId()), identity.First);
  EXPECT_EQ(first->UserId()->ToString(), identity.Second);
  EXPECT_EQ(std::nullopt, identity.Third);
  // Stands for the saved user state. Without this entry the second launch would find no user id
  // and make a new one.
  MakeUserEntry(*identity.First);

  const auto second = Launch();
  EXPECT_EQ(first->InstallationId(), second->InstallationId());
  EXPECT_EQ(first->UserId(), second->UserId());
  // The run id is made anew at each launch, unlike the two ids above.
  EXPECT_NE(first->RunId(), second->RunId());
  EXPECT_TRUE(soft_->messages.empty());
}

TEST_F(RunInfoTest, AnAbsentEmptyOrUnreadableInstallationIdIsReplacedAndOnlyTheUnreadableReported) {
  const std::string valid = util::GuidText::NewShortId();
  struct Case {
    const char* name;
    std::optional<std::string> text;
    bool keptStored;
    std::size_t reports;
  };
  const Case cases[] = {
      {"none", std::nullopt, false, 0},
      {"empty", "", false, 0},
      {"too short", "abc", false, 1},
      {"not the alphabet", "!!!!!!!!!!!!!!!!!!!!!!", false, 1},
      {"stored", valid, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new store for each case, so the id written in one round cannot pass for a stored one in
    // the next.
    FakeSettingsStore store;
    if (c.text) store.WriteText(RunInfo::kInstallationIdKey, *c.text);
    soft_->messages.clear();
    const util::Guid id = RunInfo::LoadInstallationId(store);
    // Dereferenced without a check, because loading leaves an id under the key in each case, newly
    // made or kept.
    const std::string now = *store.ReadText(RunInfo::kInstallationIdKey);
    EXPECT_EQ(util::GuidText::ToShortId(id), now);
    // An absent optional equals no string, so "none" compares false here. "abc" is replaced and
    // also gives false; the valid id survives and gives true.
    EXPECT_EQ(c.keptStored, c.text == now);
    ASSERT_EQ(c.reports, soft_->messages.size());
    if (c.reports > 0) {
      EXPECT_EQ(RunInfo::kUnreadableInstallationId, soft_->messages[0]);
    }
  }
}

TEST_F(RunInfoTest, TheUserIdIsTheFirstReadableIdInOrdinalOrder) {
  // Short ids in ordinal order, whatever order they were written in.
  std::vector<std::string> ids{util::GuidText::NewShortId(), util::GuidText::NewShortId()};
  // New ids come in no fixed order. Sorting makes ids[0] the expected winner, even when the case
  // lists ids[1] first.
  std::sort(ids.begin(), ids.end());
  const std::string notAnId = "abc.def.ghi.jkl.mno.pq";  // 22 characters, not the alphabet
  // A name of another length would be ignored without a report, and the cases with notAnId would
  // then check nothing.
  ASSERT_EQ(22U, notAnId.size());
  struct Case {
    const char* name;
    std::vector<std::string> names;
    std::optional<std::string> expected;  // absent: a new id
    std::size_t reports;
  };
  // Names that are not 22 characters long are skipped: ids[1] + "x" has 23, so that case has one
  // candidate and no report. Two candidates, or one that cannot be read, give a single report. In
  // the last case ids[1] is chosen wherever notAnId sorts, since an unreadable name is passed
  // over.
  const Case cases[] = {
      {"empty folder", {}, std::nullopt, 0},
      {"one id", {ids[0]}, ids[0], 0},
      {"other lengths ignored", {"short", ids[1] + "x", ids[1], "users.json"}, ids[1], 0},
      {"two ids: the first in order", {ids[1], ids[0]}, ids[0], 1},
      {"a name of an id's length that is none", {notAnId}, std::nullopt, 1},
      {"such a name before an id", {ids[1], notAnId}, ids[1], 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    soft_->messages.clear();
    const util::Guid id = RunInfo::UserIdOf(c.names);
    if (c.expected) {
      EXPECT_EQ(*c.expected, util::GuidText::ToShortId(id));
    } else {
      // A new id cannot be known beforehand, so this checks only that it is none of the given
      // names. For the empty folder there is nothing to compare.
      for (const auto& name : c.names) EXPECT_NE(name, util::GuidText::ToShortId(id));
    }
    ASSERT_EQ(c.reports, soft_->messages.size());
    if (c.reports > 0) {
      EXPECT_EQ(RunInfo::kSeveralUserIds, soft_->messages[0]);
    }
  }
  // The folder is read with its sub folders.
  fs::create_directories(UserFolder() / ids[1]);
  // A file beside the directory made above: both names are 22 characters long, so there are two
  // candidates. The readable ids[1] wins, with one report.
  MakeUserEntry(notAnId);
  soft_->messages.clear();
  EXPECT_EQ(ids[1], util::GuidText::ToShortId(RunInfo::ReadUserId(Root())));
  EXPECT_EQ(1U, soft_->messages.size());
}

TEST_F(RunInfoTest, TheStoredKeysChooseTheFirstRunEvent) {
  // The key under which the settings record is stored now, as the later tests show by writing and
  // reading it.
  const std::string current = util::StyledText::WrapDefault();
  const auto knownA = util::ValueCode::FromStaticA();
  const auto knownB = util::ValueCode::FromStaticB();
  ASSERT_FALSE(knownA.empty());
  ASSERT_FALSE(knownB.empty());
  std::optional<std::string> olderKey;
  std::optional<std::string> olderKeyB;
  // Any key but the current one will do, and the loop keeps the last it meets. The current key
  // must be left out, because it would give Current instead of OtherKeys.
  for (const auto& key : knownA) {
    if (key != current) olderKey = key;
  }
  for (const auto& key : knownB) {
    if (key != current) olderKeyB = key;
  }
  ASSERT_TRUE(olderKey.has_value());
  ASSERT_TRUE(olderKeyB.has_value());
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    RunInfo::InstallState expected;
  };
  // The current key outranks an older one stored beside it, as the last case shows. Unknown keys
  // count for nothing, so a store holding "installation-id" and "other" is still a first run.
  const Case cases[] = {
      {"nothing stored", {}, RunInfo::InstallState::FirstRun},
      {"only unknown keys", {"installation-id", "other"}, RunInfo::InstallState::FirstRun},
      {"a known older key", {"other", *olderKey}, RunInfo::InstallState::OtherKeys},
      {"a key of the second list", {*olderKeyB}, RunInfo::InstallState::OtherKeys},
      {"the current key", {*olderKey, current}, RunInfo::InstallState::Current},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, RunInfo::InstallStateOf(c.keys));
  }
  testsupport::ExpectFailure<NullReferenceError>([&] { RunInfo::TrackInstallState(settings_, nullptr); },
                                                 "no usage-event tracker is set");
}

TEST_F(RunInfoTest, TheWholeSettingsRecordIsStoredAndABadRecordLeavesTheSettingsEmpty) {
  auto run = Launch();
  // The record is shared with the run's settings, so the changes made through it below are what
  // SaveSettings writes.
  auto record = run->Settings()->Record();
  run->Settings()->UnitPreferences().SetUnit("Length", numeric::UnitDefinitions::Foot().Key);
  record->Count = 5;
  record->Text = "Label";
  record->Item6 = -7;
  run->SaveSettings(settings_);

  const auto again = Launch();
  const auto loaded = again->Settings()->Record();
  // A different object, so the values checked next came through the store and not through a shared
  // pointer.
  EXPECT_NE(record, loaded);
  EXPECT_EQ(numeric::UnitDefinitions::Foot().Key, loaded->Item1->at("Length"));
  EXPECT_EQ(5, loaded->Count);
  EXPECT_EQ("Label", loaded->Text);
  // A field that was never set comes back absent, not as zero.
  EXPECT_EQ(std::nullopt, loaded->Item2);
  EXPECT_EQ(-7, loaded->Item6);

  // An unknown unit, a text where a number belongs, and an array where an object belongs. All
  // three are valid JSON, so the fake store accepts them and the failure arises only when the
  // settings are read.
  for (const char* text : {R"({"Units": {"Length": "no such unit"}})", R"({"Count": "five"})", "[1]"}) {
    SCOPED_TRACE(text);
    settings_.WriteObject(util::StyledText::WrapDefault(), text);
    const auto run = Launch();  // the failure is reported, not thrown
    // After a failed load the map is present but empty, so callers can still reach through Item1.
    EXPECT_TRUE(run->Settings()->Record()->Item1->empty());
    EXPECT_FALSE(run->Settings()->Record()->Count.has_value());
    // The parser itself throws on the same text; it is the launch that turns the failure into a
    // report.
    EXPECT_THROW((void)UserSettings::FromJson(text), util::StoredDocumentError);
  }
}

TEST_F(RunInfoTest, TheGuardedSaveReportsAFailureAndRefusesNoRunInformation) {
  // A null run information is thrown back at the caller, although a failed write is only reported.
  testsupport::ExpectFailure<std::invalid_argument>([] { RunInfo::SaveSettingsGuarded(nullptr); },
                                                    "the settings cannot be saved without a run information");
  auto store = std::make_shared<FakeSettingsStore>();
  const auto previous = util::SettingsStore::Current();
  // The guarded save takes no store as an argument, so the fake has to be the current one to
  // receive the write.
  util::SettingsStore::SetCurrent(store);
  const auto run = std::make_shared<RunInfo>();
  store->failWrites = true;
  EXPECT_NO_THROW(RunInfo::SaveSettingsGuarded(run));
  // The refused write left no entry behind, so the entry found after the second save must come
  // from that save.
  EXPECT_EQ(std::nullopt, store->ReadObject(util::StyledText::WrapDefault()));
  store->failWrites = false;
  RunInfo::SaveSettingsGuarded(run);
  EXPECT_TRUE(store->ReadObject(util::StyledText::WrapDefault()).has_value());
  // Puts the process-wide store back for later tests. The checks above are EXPECTs, which do not
  // leave the test early and skip this line.
  util::SettingsStore::SetCurrent(previous);
}

}  // namespace
}  // namespace services
