// The bundle's information texts and the user's locale.
#include "platform/kit/AppBundle.h"
#include "platform/kit/UserLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/kit/Harness.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSupport.h"
#include "util/core/ContentSource.h"

namespace platform {
namespace {

// Points the content source at a fresh resource folder for one test and back afterwards.
class ResourceFolder {
 public:
  // The member list reads the current source before the body replaces it, so previous_ holds the
  // one to put back.
  ResourceFolder() : folder_(testsupport::FreshTestFolder("bundle-")), previous_(util::ContentSource::Current()) {
    util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(folder_));
  }
  // The old source comes back before the folder is deleted, so the process's current source does
  // not point at a removed folder. As a destructor this also runs when a test leaves early.
  ~ResourceFolder() {
    util::ContentSource::SetCurrent(previous_);
    std::filesystem::remove_all(folder_);
  }
  // Writing a name again replaces its whole text. The stream closes on return, so a bundle that
  // reads afterwards finds the complete file.
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream out(folder_ / name, std::ios::binary);
    out << text;
  }

 private:
  std::filesystem::path folder_;
  // Shared ownership keeps the replaced source alive until the destructor hands it back.
  std::shared_ptr<const util::IContentSource> previous_;
};

TEST(AppBundle, InfoTextsComeFromTheResourceAndAMissingKeyIsAbsent) {
  ResourceFolder resources;
  resources.Write("bundle-info.json", R"({"version": "2.3", "build": 417, "channel": null})");
  AppBundle bundle;
  EXPECT_EQ("2.3", bundle.InfoText(AppBundle::kVersionKey));
  EXPECT_EQ("417", bundle.InfoText(AppBundle::kBuildKey)) << "another value gives its JSON text";
  EXPECT_EQ("null", bundle.InfoText("channel"));
  EXPECT_FALSE(bundle.InfoText("copyright").has_value());

  // This bundle is built while the resource is still a valid object, and the array is written
  // afterwards. The failure expected from InfoText therefore means that the constructor does not
  // settle the content; the lookup reads it.
  AppBundle withoutResource;
  resources.Write("bundle-info.json", "[1, 2]");
  testsupport::ExpectFailure<std::runtime_error>([&] { (void)withoutResource.InfoText("version"); },
                                                 "the resource bundle-info.json is not a JSON object");
}

TEST(AppBundle, TheApplicationsOwnResourceHoldsItsVersionAndBuild) {
  ResourceFolder unused;  // put back whatever the process had
  // Without the variable the path falls back to "resources" under the working directory.
  const char* root = std::getenv("PROJECT_SOURCE_DIR");  // set by the test registration
  util::ContentSource::SetCurrent(
      std::make_shared<util::ContentSource>(std::filesystem::path(root != nullptr ? root : ".") / "resources"));
  AppBundle bundle;
  // Only presence is checked, so a new version or build number does not break the test.
  EXPECT_TRUE(bundle.InfoText(AppBundle::kVersionKey).has_value());
  EXPECT_TRUE(bundle.InfoText(AppBundle::kBuildKey).has_value());
}

TEST(AppBundle, TheHarnessSetsTheTexts) {
  Harness harness;
  // Under a harness the main bundle starts without a version; the text appears once SetBundleTexts
  // supplies it.
  EXPECT_FALSE(AppBundle::Main().InfoText("version").has_value());
  harness.SetBundleTexts({{"version", "9.9"}});
  EXPECT_EQ("9.9", AppBundle::Main().InfoText("version"));
}

TEST(UserLocale, LanguagesAndTheDecimalSeparatorFromTheEnvironment) {
  struct TagCase {
    const char* locale;
    std::optional<std::string> tag;
  };
  // The tag ends at the first "." or "@" and "_" becomes "-", so "en_US.utf8@euro" gives "en-US".
  // C and POSIX name no language, and C stays without a tag when an encoding follows it.
  const TagCase tags[] = {{"de_DE.UTF-8", "de-DE"}, {"fr", "fr"},  {"sr_RS@latin", "sr-RS"},
                          {"en_US.utf8@euro", "en-US"}, {"C", std::nullopt}, {"POSIX", std::nullopt},
                          {"C.UTF-8", std::nullopt},   {"", std::nullopt}};
  for (const auto& c : tags) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(c.tag, UserLocale::LanguageTag(c.locale));
  }
  // The colon-separated list wins over the locale, which is why fr-FR is missing here. An empty
  // list falls through to the locale, and "en" stands in when neither names a language.
  EXPECT_EQ((std::vector<std::string>{"de-DE", "en"}), UserLocale::LanguagesFrom("de_DE:en", "fr_FR.UTF-8"));
  EXPECT_EQ((std::vector<std::string>{"fr-FR"}), UserLocale::LanguagesFrom("", "fr_FR.UTF-8"));
  EXPECT_EQ((std::vector<std::string>{"en"}), UserLocale::LanguagesFrom(std::nullopt, "C"));

  struct SeparatorCase {
    std::optional<std::string_view> lcNumeric;
    std::optional<std::string_view> lang;
    char separator;
  };
  // The first value decides whenever it is set and not empty, even as plain "C" against a German
  // second value. Unset and empty both pass on to the second, and an unknown language such as
  // xx_XX gets the point.
  const SeparatorCase separators[] = {
      {"de_DE.UTF-8", "en_US.UTF-8", ','}, {std::nullopt, "de_DE.UTF-8", ','}, {"en_GB.UTF-8", "de_DE", '.'},
      {"", "pt_BR.UTF-8", ','},           {"zh_CN.UTF-8", std::nullopt, '.'}, {"ja_JP", std::nullopt, '.'},
      {"ko_KR", std::nullopt, '.'},       {"ru_RU.UTF-8", std::nullopt, ','}, {"C", "de_DE", '.'},
      {std::nullopt, std::nullopt, '.'},  {"xx_XX", std::nullopt, '.'},
  };
  for (const auto& c : separators) {
    // Unset is spelled out so that a failing row can be told from one with an empty text.
    SCOPED_TRACE(std::string(c.lcNumeric.value_or("(unset)")) + " / " + std::string(c.lang.value_or("(unset)")));
    EXPECT_EQ(c.separator, UserLocale::DecimalSeparatorFrom(c.lcNumeric, c.lang));
  }

  Harness harness;
  EXPECT_EQ(std::vector<std::string>{"en"}, UserLocale::PreferredLanguages());
  // The list is returned as given, with no "en" added at its end.
  harness.SetPreferredLanguages({"de-CH", "fr"});
  EXPECT_EQ((std::vector<std::string>{"de-CH", "fr"}), UserLocale::PreferredLanguages());
  EXPECT_EQ('.', UserLocale::DecimalSeparator());
  UserLocale::SetDecimalSeparator(',');
  EXPECT_EQ(',', UserLocale::DecimalSeparator());
}

}  // namespace
}  // namespace platform
