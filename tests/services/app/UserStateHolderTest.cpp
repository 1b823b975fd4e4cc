// The user state across start-ups: loaded from the document store, changed on a copy, stored,
// then made current.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "services/app/UserStateHolder.h"
#include "services/guard/Exceptions.h"
#include "services/store/DocumentStoreService.h"
#include "tests/support/TestFolder.h"
#include "util/base/GuidText.h"

namespace services {
namespace {

namespace fs = std::filesystem;

// Works on a copy, so the state that was passed in stays as it was. The filled optional tells
// Update to store the copy and make it current; an empty optional, used further down, means there
// is nothing to change.
std::optional<UserState> CountLaunch(const UserState& state) {
  UserState changed = state;
  ++changed.LaunchCount;
  return changed;
}

class UserStateHolderTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = testsupport::FreshTestFolder("user-state-"); }
  void TearDown() override { fs::remove_all(folder_); }

  // One start-up's part: a new holder over the same store loads, then counts the launch.
  std::shared_ptr<UserStateHolder> StartUp() {
    // The store object is as new as the holder. Two start-ups of one test share just the folder
    // and the identity, so a count seen by the second must have come back through the stored
    // document.
    auto holder = std::make_shared<UserStateHolder>(std::make_shared<DocumentStoreService>(folder_ / "store"));
    holder->Load(identity_);
    return holder;
  }

  // Writes the text as it is, past the user state's own writer, into the place from which StartUp
  // loads. This lets a test plant a record that the writer would not produce. The identity's First
  // must be set, since it is dereferenced here.
  void StoreText(const std::string& text) {
    DocumentStoreService store(folder_ / "store");
    store.Put(DocumentKey{}, UserStateHolder::kUserFolder, *identity_.First, std::nullopt, text, false, false);
  }

  fs::path folder_;
  // Must stay above identity_: members are initialised in the order of their declaration, and the
  // short id is made from this guid.
  const util::Guid user_ = util::GuidText::NewGuid();
  const util::FiveFieldRecord identity_{util::GuidText::ToShortId(user_), "user guid text", std::nullopt,
                                        std::nullopt, 0};
};

TEST_F(UserStateHolderTest, ANewUserStartsAtZeroAndEachStartUpCountsOne) {
  auto first = StartUp();
  UserState expected;
  expected.Tag = std::string(UserState::kTag);
  EXPECT_EQ(expected, first->State());
  first->Update(identity_, CountLaunch);
  EXPECT_EQ(1, first->State()->LaunchCount);

  // The second holder loads the 1 stored by the first and raises it to 2. The third start-up below
  // loads without an update and must find that 2.
  auto second = StartUp();
  EXPECT_EQ(1, second->State()->LaunchCount);
  second->Update(identity_, CountLaunch);
  EXPECT_EQ(2, second->State()->LaunchCount);
  EXPECT_EQ(2, StartUp()->State()->LaunchCount);
}

TEST_F(UserStateHolderTest, ARecordOfAnotherKindOrAFailedLoadGivesANewTaggedState) {
  UserState tagged;
  tagged.Tag = std::string(UserState::kTag);
  // Three ways to miss: a record of another kind whose 9 must not leak through, the right kind
  // with a text as its count, and JSON cut off in the middle. Each must give a state with the tag
  // and a count of zero.
  for (const char* text : {R"({"Kind": "user-settings", "LaunchCount": 9})",
                           R"({"Kind": "user-state", "LaunchCount": "nine"})", R"({"Kind": "user-st)"}) {
    SCOPED_TRACE(text);
    StoreText(text);
    EXPECT_EQ(tagged, StartUp()->State());
  }
  // An identity without a short id fails the load step; the state is still the tagged new one.
  UserStateHolder holder(std::make_shared<DocumentStoreService>(folder_ / "store"));
  holder.Load(util::FiveFieldRecord{});
  EXPECT_EQ(tagged, holder.State());
}

TEST_F(UserStateHolderTest, AFailedChangeOrStoreLeavesThePreviousStateCurrent) {
  auto holder = StartUp();
  holder->Update(identity_, CountLaunch);
  const auto before = holder->State();

  // Update is called without a try block here: an exception from the change must end inside Update
  // and not reach the caller.
  holder->Update(identity_, [](const UserState&) -> std::optional<UserState> { throw std::runtime_error("change"); });
  EXPECT_EQ(before, holder->State());
  holder->Update(identity_, [](const UserState&) { return std::optional<UserState>(); });
  EXPECT_EQ(before, holder->State());

  // The store's folder becomes a file: the next store fails.
  fs::remove_all(folder_ / "store");
  // The temporary stream is closed at the end of this statement, so the file is in place before
  // Update tries to store.
  std::ofstream(folder_ / "store") << "not a folder";
  holder->Update(identity_, CountLaunch);
  // The change itself worked and made a copy with the count 2. Because that copy could not be
  // stored, the count 1 stays current.
  EXPECT_EQ(before, holder->State());
}

TEST_F(UserStateHolderTest, NothingIsChangedBeforeTheLoadAndTheSlotMustBeSet) {
  UserStateHolder holder(std::make_shared<DocumentStoreService>(folder_ / "store"));
  bool ran = false;
  holder.Update(identity_, [&](const UserState& state) {
    ran = true;
    return std::optional<UserState>(state);
  });
  EXPECT_FALSE(ran);
  EXPECT_EQ(std::nullopt, holder.State());

  // The slot is shared by the whole process, so its content is kept here and put back at the end;
  // otherwise later tests in the same run would find it empty.
  const auto previous = UserStateHolder::CurrentSlot().Load();
  UserStateHolder::CurrentSlot().Store(nullptr);
  EXPECT_THROW((void)UserStateHolder::Current(), NullReferenceError);
  UserStateHolder::CurrentSlot().Store(previous);
}

}  // namespace
}  // namespace services
