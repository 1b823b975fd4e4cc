/*
 * Saves the section browser's settings through the current settings store, loads them back, and
 * checks what a load gives when the stored value is missing or unreadable. The settings are a
 * plain value held by a state object, whose Save and Load work on whichever store is current under
 * one fixed key. The fixture puts a preference file in a fresh folder behind that store and can
 * reopen it, so loaded values have to come from the file. The current store is shared by the whole
 * program, which is why teardown clears it and the test without a store clears it first.
 */
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/kit/PreferenceStore.h"
#include "tests/support/TestFolder.h"
#include "ui/ios/host/PreferenceSettings.h"
#include "ui/screens/catalogue/SectionBrowserSettings.h"
#include "util/core/SettingsStore.h"

namespace ui::screens {
namespace {

// The platform's preference file behind the settings store, published as the current store; a
// restart is a new store over the same file.
class BrowserSettingsStore : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testsupport::FreshTestFolder("browser-settings-");
    Restart();
  }
  // The current store and the fixture's own pointer are let go before the folder is deleted, so
  // the fixture no longer holds the file's store at that point.
  void TearDown() override {
    util::SettingsStore::SetCurrent(nullptr);
    preferences_.reset();
    std::filesystem::remove_all(folder_);
  }
  void Restart() {
    preferences_ = platform::PreferenceStore::AtPath(folder_ / "preferences.json");
    util::SettingsStore::SetCurrent(std::make_shared<ios::PreferenceSettings>(preferences_));
  }

  std::filesystem::path folder_;
  // Kept beside the published store so that a test can write raw values under the key, past the
  // checks of the settings classes.
  std::shared_ptr<platform::PreferenceStore> preferences_;
};

TEST(SectionBrowserSettings, TheStorageKeyIsPinned) {
  // Stored settings of earlier versions must still load: this text never changes.
  EXPECT_EQ(SectionBrowserState::StorageKey(), "settings.3?7.SectionBrowser");
}

TEST(SectionBrowserSettings, WithReplacesOnlyWhatItIsGiven) {
  SectionBrowserSettings settings;
  settings.SetSearchText("IPE");
  settings.SetDescending(true);
  settings.SetSortKey(14);
  settings.SetChosenProperty(41);
  const auto extra = std::make_shared<const std::any>(7);

  // An absent text and a null extra both mean "keep", so With cannot be used to clear either of
  // them.
  EXPECT_EQ(settings.With(std::nullopt, nullptr), settings);
  const auto kept = settings.With(std::nullopt, extra);
  EXPECT_EQ(kept.SearchText(), "IPE");
  // Shared pointers compare by address, so the very same extra object has to be carried over.
  EXPECT_EQ(kept.Extra(), extra);
  // Starting from the copy that has an extra shows that replacing the text does not drop it.
  const auto replaced = kept.With(std::string("HEA"), nullptr);
  EXPECT_EQ(replaced.SearchText(), "HEA");
  EXPECT_EQ(replaced.Extra(), extra);
  EXPECT_TRUE(replaced.Descending());
  EXPECT_EQ(replaced.SortKey(), 14);
  EXPECT_EQ(replaced.ChosenProperty(), 41);
}

TEST_F(BrowserSettingsStore, SavedSettingsLoadAfterARestart) {
  SectionBrowserSettings settings;
  settings.SetSearchText("HE 2");
  settings.SetDescending(true);
  settings.SetSortKey(41);
  settings.SetChosenProperty(41);
  SectionBrowserState state;
  state.SetSettings(settings);
  state.Save();

  Restart();
  // A new state object, so nothing can be left from the one that saved.
  SectionBrowserState loaded;
  loaded.Load();
  EXPECT_EQ(loaded.Settings(), settings);

  // No chosen property stored: the default one is shown; the rest loads as stored.
  settings.SetChosenProperty(std::nullopt);
  settings.SetSearchText(std::nullopt);
  state.SetSettings(settings);
  state.Save();
  Restart();
  // This state still holds the first settings, so the load also has to clear the old search text
  // "HE 2".
  loaded.Load();
  EXPECT_EQ(loaded.Settings().ChosenProperty(), SectionBrowserState::kDefaultChosenProperty);
  EXPECT_EQ(loaded.Settings().SearchText(), std::nullopt);
  EXPECT_TRUE(loaded.Settings().Descending());
  EXPECT_EQ(loaded.Settings().SortKey(), 41);
}

TEST_F(BrowserSettingsStore, AnythingUnreadableLoadsAsTheDefaults) {
  SectionBrowserSettings defaults;
  // A load fills in the default chosen property, so freshly made settings alone would not equal
  // the result.
  defaults.SetChosenProperty(SectionBrowserState::kDefaultChosenProperty);
  const auto key = SectionBrowserState::StorageKey();
  // Well-formed JSON that only its length can rule out: the text alone reaches the limit, and the
  // name, quotes and braces add 17 characters.
  const std::string oversized = "{\"SearchText\":\"" + std::string(SectionBrowserState::kMaxStoredLength, 'x') + "\"}";
  // One bad field discards the whole stored value. The numbers are picked to catch silent
  // conversion: 14.5 would be cut to 14, and 4294967297, which is 2^32 + 1, would wrap to 1 in 32
  // bits.
  const struct {
    const char* what;
    std::optional<std::string> stored;  // as JSON; absent: nothing stored
    bool asText;                        // stored as a plain text value instead of an object
  } cases[] = {
      {"empty store", std::nullopt, false},
      {"a number", "42", false},
      {"an array", "[1,2]", false},
      {"a text value", "not json at all {", true},
      {"search text of the wrong type", R"({"SearchText":5})", false},
      {"direction of the wrong type", R"({"Descending":"yes"})", false},
      {"sort key that is no integer", R"({"SortKey":14.5})", false},
      {"sort key beyond 32 bits", R"({"SortKey":4294967297})", false},
      {"chosen property as text", R"({"ChosenProperty":"41"})", false},
      {"oversized", oversized, false},
  };
  for (const auto& c : cases) {
    // The cases share one key, so the previous case's value is removed first.
    preferences_->Remove(key);
    if (c.stored) {
      if (c.asText) {
        preferences_->WriteText(key, *c.stored);
      } else {
        preferences_->WriteObject(key, *c.stored);
      }
    }
    SectionBrowserState state;
    SectionBrowserSettings changed;
    // Without this text, a load that did nothing at all could pass for one that restored the
    // defaults.
    changed.SetSearchText("left over");
    state.SetSettings(changed);
    EXPECT_NO_THROW(state.Load()) << c.what;
    EXPECT_EQ(state.Settings(), defaults) << c.what;
  }
}

// Loading without a store is harmless, but saving throws, so a store has to be current before Save
// is called.
TEST(SectionBrowserSettings, WithoutAStoreLoadGivesTheDefaultsAndSaveFails) {
  util::SettingsStore::SetCurrent(nullptr);
  SectionBrowserState state;
  state.Load();
  EXPECT_EQ(state.Settings().ChosenProperty(), SectionBrowserState::kDefaultChosenProperty);
  EXPECT_THROW(state.Save(), std::logic_error);
}

}  // namespace
}  // namespace ui::screens
