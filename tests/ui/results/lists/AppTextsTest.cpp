// The start-up text step as the service root runs it: installed as the text hook, run by UseTexts
// before anything else, it readies the local store's folder and fills the default registry; a second
// run changes nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/app/ServiceRoot.h"
#include "services/app/StartupHooks.h"
#include "services/store/DocumentStoreService.h"
#include "tests/services/app/AppFakes.h"
#include "tests/support/TestFolder.h"
#include "ui/results/entry/TextKeys.h"
#include "ui/results/lists/AppTexts.h"
#include "util/core/ContentSource.h"
#include "util/core/LocalizedText.h"
#include "util/core/Platform.h"
#include "util/core/TextRegistry.h"
#include "util/launch/LaunchOptions.h"

namespace ui::results {
namespace {

namespace fs = std::filesystem;

// Every file and folder under the folder, relative to it, sorted.
std::vector<std::string> Tree(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // The generic form uses forward slashes on every platform, so the expected lists can be
    // written literally.
    names.push_back(fs::relative(entry.path(), folder).generic_string());
  }
  // Directory iteration has no specified order, so comparing whole lists needs the sort.
  std::sort(names.begin(), names.end());
  return names;
}

// Installs a fake platform and a content source as the process-wide current ones for each test,
// and takes them out again afterwards.
class AppTextsTest : public ::testing::Test {
 protected:
  AppTextsTest() {
    util::Platform::SetCurrent(platform_);
    // Without the variable the resources are looked up under the working directory, so the test
    // must then be started from the source root.
    const char* root = std::getenv("PROJECT_SOURCE_DIR");
    util::ContentSource::SetCurrent(
        std::make_shared<util::ContentSource>(fs::path(root != nullptr ? root : ".") / "resources"));
  }
  ~AppTextsTest() override {
    util::ContentSource::SetCurrent(nullptr);
    util::Platform::SetCurrent(nullptr);
    // The language preferences are shared by the whole process, so they go back to the single
    // language 0 for the next test.
    util::LocalizedText::SetPreferences({0});
    fs::remove_all(folder_);
  }

  // Must stay declared before storeRoot_: members are initialised in declaration order, and the
  // root is derived from this folder.
  fs::path folder_ = testsupport::FreshTestFolder("app-texts-");
  fs::path storeRoot_ = services::DocumentStoreService::RootIn(folder_);
  std::shared_ptr<apptest::FakePlatform> platform_ = std::make_shared<apptest::FakePlatform>();
};

TEST_F(AppTextsTest, RunsAsTheTextHookOfUseTextsReadiesTheStoreAndLoadsTheTextsOnce) {
  std::vector<std::string> log;
  services::StartupHooks hooks;
  hooks.LoadTexts = [&] {
    // Exactly one preferred language means the list set below is still in place when the hook
    // runs; any other size is logged as too late.
    log.push_back(util::LocalizedText::Preferences()->size() == 1 ? "LoadTexts before the languages" : "too late");
    AppTexts::Load(storeRoot_);
  };
  auto root = std::make_shared<services::ServiceRoot>(util::LaunchOptions::Build(), hooks, storeRoot_);
  // Sets the one-entry list that the hook looks for, so it has to come before the first UseTexts.
  util::LocalizedText::SetPreferences({0});
  // Building the service root alone must not create the store's folder.
  ASSERT_FALSE(fs::exists(storeRoot_));

  (void)root->UseTexts();
  EXPECT_EQ(log, std::vector<std::string>{"LoadTexts before the languages"});
  // The store's folder is ready and empty: nothing written, nothing else made.
  EXPECT_EQ(Tree(folder_), (std::vector<std::string>{"steel-member-design", "steel-member-design/documents"}));
  EXPECT_TRUE(fs::is_empty(storeRoot_));
  const auto& registry = util::TextRegistry::Default();
  EXPECT_EQ(registry.GetTextFor(to_key(SymbolKindText::Roller), util::LanguageChoice{0}), "Roller support");
  EXPECT_EQ(registry.GetTextFor(to_key(SectionText::LoadListTitle), util::LanguageChoice{0}), "Loads");
  // The registry is shared by the process, so the second run is compared with this count and not
  // with a fixed number.
  const std::size_t count = registry.Count();
  const std::string caption = registry.GetTextFor(to_key(CommonText::Remove), util::LanguageChoice{0});

  (void)root->UseTexts();
  // The hook does run again on the second call, so it is AppTexts::Load itself that must be
  // repeatable.
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(registry.Count(), count) << "a second run adds no entry";
  EXPECT_EQ(registry.GetTextFor(to_key(CommonText::Remove), util::LanguageChoice{0}), caption);
  EXPECT_EQ(Tree(folder_), (std::vector<std::string>{"steel-member-design", "steel-member-design/documents"}));
}

TEST_F(AppTextsTest, AStoreRootOutsideTheApplicationFolderIsRefusedBeforeAnythingIsMade) {
  // Ends in "documents" like the accepted root; only the parent folder's name differs from
  // "steel-member-design".
  const fs::path elsewhere = folder_ / "other-application" / "documents";
  EXPECT_THROW(AppTexts::Load(elsewhere), std::invalid_argument);
  // Looking at the parent covers both levels: neither it nor the documents folder may exist after
  // the refusal.
  EXPECT_FALSE(fs::exists(elsewhere.parent_path()));
}

}  // namespace
}  // namespace ui::results
