// Tests of localized texts, the keyed registry and its loading from text documents.
#include "util/core/LocalizedText.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "services/guard/Exceptions.h"
#include "util/core/KeyedRegistry.h"
#include "util/base/Language.h"

namespace util {
namespace {

// The preferences are static, so the fixture resets them after each test to a list holding just
// code 0, the neutral text.
class LocalizedTextTest : public ::testing::Test {
 protected:
  void TearDown() override { LocalizedText::SetPreferences({0}); }
};

// Adds the texts in the order given. That order matters, because the last fallback is the first
// stored text, and adding a code twice replaces its text without moving it.
LocalizedText Entry(std::initializer_list<std::pair<int, const char*>> texts) {
  LocalizedText entry;
  for (const auto& [code, text] : texts) entry.Add(code, text);
  return entry;
}

// The search goes through the preferences in their order, then to the neutral text under code 0,
// then to the first stored text, and gives an empty text for an empty entry.
TEST_F(LocalizedTextTest, FallsBackThroughPreferencesNeutralAndFirstText) {
  struct Case {
    const char* source;
    std::vector<int> preferences;
    LocalizedText entry;
    const char* expected;
  };
  // With preferences {3} and the texts 7 then 0, code 3 is not held, so neutral wins although
  // "seven" was stored first. With 5, 6, 5 the second text for 5 takes the first place, so the
  // fallback is "FIVE" and not "six".
  const Case kCases[] = {
      {"preferred code held", {7}, Entry({{0, "neutral"}, {7, "seven"}}), "seven"},
      {"first preference held wins", {3, 7}, Entry({{7, "seven"}, {3, "three"}}), "three"},
      {"later preference held", {3, 7}, Entry({{0, "neutral"}, {7, "seven"}}), "seven"},
      {"neutral in the list", {3, 0}, Entry({{0, "neutral"}, {7, "seven"}}), "neutral"},
      {"neutral as fallback", {3}, Entry({{7, "seven"}, {0, "neutral"}}), "neutral"},
      {"first stored text", {3}, Entry({{5, "five"}, {6, "six"}}), "five"},
      {"empty entry", {3}, Entry({}), ""},
      {"replaced text keeps its place", {3}, Entry({{5, "five"}, {6, "six"}, {5, "FIVE"}}), "FIVE"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.source);
    LocalizedText::SetPreferences(c.preferences);
    EXPECT_EQ(c.entry.Get(), c.expected);
    // A default LanguageChoice names no language and so follows the preferences, giving the same
    // text as Get.
    EXPECT_EQ(c.entry.GetFor(LanguageChoice{}), c.expected);
  }
}

// Code 7 is preferred throughout, so an answer of "neutral" for the missing code 4 shows that the
// preferences were skipped. Without a neutral text the first stored one is still used.
TEST_F(LocalizedTextTest, AnExplicitLanguageIgnoresThePreferences) {
  LocalizedText::SetPreferences({7});
  const auto entry = Entry({{7, "seven"}, {0, "neutral"}, {3, "three"}});
  EXPECT_EQ(entry.GetFor(LanguageChoice{3}), "three");
  EXPECT_EQ(entry.GetFor(LanguageChoice{4}), "neutral");
  EXPECT_EQ(Entry({{7, "seven"}}).GetFor(LanguageChoice{4}), "seven");
  try {
    (void)LocalizedText::GetText(nullptr);
    ADD_FAILURE() << "no failure";
  } catch (const services::NullReferenceError& e) {
    EXPECT_STREQ(e.what(), "localized text: no entry");
  }
}

enum class Check { Flexure, Shear };
// The text given here is the registry key, so Check::Flexure finds the entry defined as "Flexure".
std::string ToString(Check check) { return check == Check::Flexure ? "Flexure" : "Shear"; }

TEST_F(LocalizedTextTest, RegistryAnswersTheKeyForAMissingEntryAndMergesRedefinitions) {
  KeyedRegistry registry;
  registry.Define("Flexure", {{1, "Flexure"}});
  // A second definition under the same key adds its texts to the entry. The count is therefore 2
  // with "Blank", and both language codes can still be read.
  registry.Define("Flexure", {{2, "Biegung"}});
  registry.Define("Blank", {});
  EXPECT_EQ(registry.Count(), 2u);
  LocalizedText::SetPreferences({2, 1});
  EXPECT_EQ(GetLocalizedText(registry, Check::Flexure), "Biegung");
  EXPECT_EQ(registry.GetTextFor("Flexure", LanguageChoice{1}), "Flexure");
  // A key that was never defined comes back as its own text, whereas "Blank", defined without
  // texts, gives an empty one.
  EXPECT_EQ(registry.GetText("Absent"), "Absent");
  EXPECT_EQ(registry.GetTextFor("Absent", LanguageChoice{1}), "Absent");
  EXPECT_EQ(registry.GetText("Blank"), "");
  // GetForObject answers a missing key with an empty entry and not with null. The look-up stores
  // nothing, as TryGet still finds no "Shear" afterwards.
  EXPECT_TRUE(registry.GetForObject(Check::Shear)->Empty());
  EXPECT_EQ(registry.TryGet("Shear"), nullptr);
}

TEST_F(LocalizedTextTest, LoadReadsLanguageNamesAndDropsUnknownOnes) {
  KeyedRegistry registry;
  // "xx" is no known language and is dropped, which leaves two texts for "Beam". "EN" is accepted,
  // so case does not matter in language names.
  KeyedRegistry::Load(registry, R"({"Beam": {"xx": "?", "de": "Träger", "EN": "Beam"}, "Ok": {"neutral": "OK"}})");
  const auto beam = registry.TryGet("Beam");
  ASSERT_NE(beam, nullptr);
  ASSERT_EQ(beam->Entries().size(), 2u);
  // Document member order decides the first stored text.
  EXPECT_EQ(beam->Entries().begin()->first, static_cast<int>(Language::De));
  // "Beam" has neither a French nor a neutral text, so its first stored one, the German, is given.
  // "Ok" answers with its neutral text.
  LocalizedText::SetPreferences({static_cast<int>(Language::Fr)});
  EXPECT_EQ(registry.GetText("Beam"), "Träger");
  EXPECT_EQ(registry.GetText("Ok"), "OK");
}

TEST_F(LocalizedTextTest, LoadRejectsMalformedDocumentsWhole) {
  struct Case {
    const char* document;
    const char* message;
  };
  // In the last two documents a valid key "A" comes before the faulty "B", so a loader that stored
  // entries as it read them would leave "A" behind.
  constexpr Case kCases[] = {
      {R"(["a"])", "text document is not a JSON object"},
      {R"({"A": {"en": "a"}, "B": "b"})", "text document key 'B' does not hold an object"},
      {R"({"A": {"en": "a"}, "B": {"en": 2}})", "text document key 'B', language 'en' is not a text"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.document);
    KeyedRegistry registry;
    try {
      KeyedRegistry::Load(registry, c.document);
      ADD_FAILURE() << "no failure";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    // The registry must still be empty after the failure: a document is taken whole or not at all.
    EXPECT_EQ(registry.Count(), 0u);
  }
  KeyedRegistry registry;
  // Text that is not JSON at all fails with the same exception type; its message is not checked.
  EXPECT_THROW(KeyedRegistry::Load(registry, "{"), std::invalid_argument);
}

}  // namespace
}  // namespace util
