// Tests of the resource folder, the built-in text documents and language-bound texts.
#include "util/core/TextRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <unordered_set>

#include "util/core/ContentSource.h"
#include "util/core/ResourceJson.h"
#include "util/base/JsonText.h"
#include "tests/util/core/SourceResources.h"

namespace util {
namespace {

using testresources::SourceResources;

// Names are resolved below the resource root. An absolute name, or one that climbs out of the
// root, gives null just as a missing file does, even when the climb starts inside an existing
// folder.
TEST(ContentSource, OpensResourcesByRelativeNameOnly) {
  const ContentSource source(SourceResources());
  const auto names = source.ResourceNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "texts/documents.txt"), names.end());
  EXPECT_NE(source.OpenResource("texts/common.json"), nullptr);
  EXPECT_EQ(source.OpenResource("texts/none.json"), nullptr);
  EXPECT_EQ(source.OpenResource("../CMakeLists.txt"), nullptr);
  EXPECT_EQ(source.OpenResource("texts/../../CMakeLists.txt"), nullptr);
  EXPECT_EQ(source.OpenResource("/etc/hostname"), nullptr);
}

TEST(ContentSource, MissingFilesAndDirectories) {
  const ContentSource source(SourceResources());
  EXPECT_TRUE(source.ListFiles(SourceResources() / "no-such-folder").empty());
  const auto names = source.ResourceNames();
  // rfind with start 0 can match only at the beginning, so this counts the names prefixed
  // "texts/". The folder listing and the list of all resource names must agree on that number.
  EXPECT_EQ(source.ListFiles(SourceResources() / "texts").size(),
            static_cast<std::size_t>(std::count_if(names.begin(), names.end(),
                                                   [](const std::string& name) { return name.rfind("texts/", 0) == 0; })));
  EXPECT_EQ(source.TryOpenFile(SourceResources() / "missing.txt"), nullptr);
  // OpenFile reports the same missing file by throwing, where TryOpenFile returns null. The
  // exception carries the path that was asked for.
  try {
    (void)source.OpenFile(SourceResources() / "missing.txt");
    ADD_FAILURE() << "no failure";
  } catch (const std::filesystem::filesystem_error& e) {
    EXPECT_EQ(e.path1(), SourceResources() / "missing.txt");
  }
}

// Resetting the current source to null makes the next Current() follow the root setting, so each
// change of the setting is followed by a reset. The second pair also clears the setting and the
// source for the tests that run afterwards.
TEST(ContentSource, CurrentFollowsTheResourceRootSetting) {
  ContentSource::SetResourceRootSetting(SourceResources());
  ContentSource::SetCurrent(nullptr);
  EXPECT_TRUE(ContentSource::Current()->ReadResourceText("texts/documents.txt").has_value());
  ContentSource::SetResourceRootSetting({});
  ContentSource::SetCurrent(nullptr);
  EXPECT_EQ(ContentSource::DefaultResourceRoot().filename(), "resources");
}

TEST(TextRegistry, LoadsEveryBuiltInDocument) {
  KeyedRegistry registry;
  const ContentSource source(SourceResources());
  EXPECT_EQ(TextRegistry::LoadDocuments(registry, source), 15);
  EXPECT_EQ(registry.GetText("CommonCaptionKey.NotApplicable"), "Does not apply");
  EXPECT_EQ(registry.GetText("SymbolKind.Support3"), "Fixed support");
  EXPECT_EQ(registry.GetText("Cancel"), "Cancel");
  EXPECT_EQ(registry.GetText("SectionModulus"), "Section modulus");
  EXPECT_EQ(registry.GetText("SettingsTitle.3"), "Number format");

  // A source over a folder that does not exist can still be built; the failure comes only when the
  // document list is read from it.
  const ContentSource empty(SourceResources() / "no-such-folder");
  try {
    TextRegistry::LoadDocuments(registry, empty);
    ADD_FAILURE() << "no failure";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "text document list 'texts/documents.txt' not found");
  }
}

// Equality takes both the registry and the language: the same registry with language 1 differs,
// and so does another registry with language 2.
TEST(LanguageBoundTexts, EqualOverTheSameRegistryAndLanguage) {
  KeyedRegistry other;
  other.Define("Beam", {{1, "Beam"}, {2, "Träger"}});
  const auto a = LanguageBoundTexts::Create(other, LanguageChoice{2});
  const auto b = LanguageBoundTexts::Create(other, LanguageChoice{2});
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  EXPECT_NE(a, LanguageBoundTexts::Create(other, LanguageChoice{1}));
  EXPECT_NE(a, LanguageBoundTexts::Create(TextRegistry::Default(), LanguageChoice{2}));
  EXPECT_EQ(a.TextOf("Beam"), "Träger");
  // A key the registry does not define is answered with the key itself.
  EXPECT_EQ(a.TextOf("Column"), "Column");
  // The set shrinks to one element only if the hash and the equality agree for a and b.
  EXPECT_EQ(std::unordered_set<LanguageBoundTexts>({a, b}).size(), 1u);
}

TEST(ResourceJson, LoadsATypedValueFromTheCurrentSource) {
  // LoadJson takes no source argument and reads through the current one, so the test has to
  // install its own first.
  ContentSource::SetCurrent(std::make_shared<ContentSource>(SourceResources()));
  const auto texts = ResourceJson::LoadJson<std::map<std::string, std::map<std::string, std::string>>>("texts/common.json");
  EXPECT_EQ(texts.at("Cancel").at("en"), "Cancel");
  // The missing resource is reported by name, whatever type was asked for.
  try {
    (void)ResourceJson::LoadJson<int>("texts/none.json");
    ADD_FAILURE() << "no failure";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "resource 'texts/none.json' not found");
  }
  // The current source is shared by the whole process, so it is reset for the tests that follow.
  ContentSource::SetCurrent(nullptr);
}

}  // namespace
}  // namespace util
