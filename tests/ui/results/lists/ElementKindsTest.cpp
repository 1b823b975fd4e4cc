// The ten element kinds of the lists: the names give their template and caption, any other name
// the fallback kind; and the shipped texts hold every key of the result screens' key sets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

#include "engine/records/ElementKindTags.h"
#include "tests/support/MessageReporter.h"
#include "ui/results/entry/TextKeys.h"
#include "ui/results/lists/ElementKinds.h"
#include "util/core/ContentSource.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/TextRegistry.h"

namespace ui::results {
namespace {

using Tags = engine::records::ElementKindTags;
using symbols::SymbolKind;

std::filesystem::path Resources() {
  const char* root = std::getenv("PROJECT_SOURCE_DIR");
  return (root != nullptr ? std::filesystem::path(root) : std::filesystem::current_path()) / "resources";
}

TEST(ElementKinds, TheTenNamesGiveTheirIndexTemplateAndCaptionKey) {
  struct Case {
    std::string_view name;
    int index;
    std::optional<SymbolKind> symbol;
    const char* captionKey;
  };
  const Case cases[] = {
      {Tags::Force, 0, SymbolKind::Force, "SymbolKindText.Force"},
      {Tags::Moment, 1, SymbolKind::Moment, "SymbolKindText.Moment"},
      {Tags::Distributed, 2, SymbolKind::RangeLoad, "SymbolKindText.Distributed"},
      {Tags::Fixed, 3, SymbolKind::Support3, "SymbolKindText.Fixed"},
      {Tags::Pinned, 4, SymbolKind::Support4, "SymbolKindText.Pinned"},
      {Tags::Roller, 5, SymbolKind::HorizontalGuide, "SymbolKindText.Roller"},
      {Tags::FreeEnd, 6, std::nullopt, "SymbolKindText.Free"},
      {Tags::Spring, 7, SymbolKind::Spring, "SymbolKindText.Spring"},
      {Tags::HingedSupport, 8, SymbolKind::Support5, "SymbolKindText.HingedSupport"},
      {Tags::AxialSupport, 9, SymbolKind::VerticalGuide, "SymbolKindText.AxialSupport"},
  };
  const util::KeyedRegistry empty;
  std::set<std::string_view> names;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    names.insert(c.name);
    EXPECT_EQ(ElementKinds::KindIndex(c.name), c.index);
    EXPECT_EQ(ElementKinds::SymbolOf(c.name), c.symbol);
    const auto first = ElementKinds::CreateKind(c.name);
    const auto second = ElementKinds::CreateKind(c.name);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second) << "a new object on every call";
    EXPECT_EQ(typeid(*first), typeid(*second));
    EXPECT_EQ(first->Key(), std::optional<std::string_view>(c.name)) << "the template answers its kind name";
    // Without a registry entry the caption is the key text, never empty.
    EXPECT_EQ(ElementKinds::KindCaption(c.name, empty, util::LanguageChoice{0}), c.captionKey);
  }
  EXPECT_EQ(names.size(), 10u) << "the ten names are distinct";
  // A point force's kind name is the force kind tag its value carries.
  EXPECT_EQ(ElementKinds::Names[0], numeric::QuantityKindTags::Force);
  EXPECT_EQ(ElementKinds::Names[1], numeric::QuantityKindTags::Moment);
}

TEST(ElementKinds, AnUnknownNameGivesTheFallbackKindAndIsReportedNotThrown) {
  const util::KeyedRegistry empty;
  for (const std::string_view name : {std::string_view("fixed"), std::string_view("PINNED"), std::string_view(""),
                                      Tags::Hinge, std::string_view("Cantilever")}) {
    SCOPED_TRACE(std::string(name));
    testsupport::CapturedReports reports(services::Guard::Soft());
    std::shared_ptr<symbols::SymbolTemplate> kind;
    ASSERT_NO_THROW(kind = ElementKinds::CreateKind(name));
    ASSERT_EQ(reports->messages.size(), 1u);
    EXPECT_NE(reports->messages[0].find("'" + std::string(name) + "'"), std::string::npos) << "the name is reported";
    EXPECT_FALSE(ElementKinds::KindIndex(name));
    EXPECT_FALSE(ElementKinds::SymbolOf(name));
    ASSERT_TRUE(kind);
    EXPECT_NE(dynamic_cast<PlainKindTemplate*>(kind.get()), nullptr);
    EXPECT_EQ(ElementKinds::KindCaption(name, empty, util::LanguageChoice{0}), std::string(name));
  }
}

TEST(ElementKinds, TheCaptionIsTheRegistrysTextInTheLanguage) {
  util::KeyedRegistry registry;
  registry.Define("SymbolKindText.Roller", {{0, "Roller support"}, {1, "Rollenlager"}});
  EXPECT_EQ(ElementKinds::KindCaption(Tags::Roller, registry, util::LanguageChoice{0}), "Roller support");
  EXPECT_EQ(ElementKinds::KindCaption(Tags::Roller, registry, util::LanguageChoice{1}), "Rollenlager");
}

// Every key of every key set of the result screens has a text in every language the shipped
// documents carry. The status messages are left out: what each status flag means is settled by the
// calculation screen that sets them, and their texts come with it; so are the notes of the second
// and third stress series, whose positions that screen names.
TEST(ShippedTexts, EveryKeyOfEveryKeySetHasATextInEveryShippedLanguage) {
  util::KeyedRegistry registry;
  const util::ContentSource source(Resources());
  const int documents = util::TextRegistry::LoadDocuments(registry, source);
  EXPECT_GE(documents, 13);
  const std::set<std::string> later = {to_key(SectionText::SecondStressNote), to_key(SectionText::ThirdStressNote)};
  std::set<int> languages;
  for (const std::string& key : AllTextKeys()) {
    if (const auto entry = registry.TryGet(key)) {
      for (const auto& [code, value] : entry->Entries()) languages.insert(code);
    }
  }
  ASSERT_FALSE(languages.empty());
  int checked = 0;
  for (const std::string& key : AllTextKeys()) {
    if (later.contains(key) || key.starts_with("StatusText.") || key.starts_with("StatusAlertText.")) continue;
    SCOPED_TRACE(key);
    ++checked;
    const auto entry = registry.TryGet(key);
    ASSERT_TRUE(entry) << "no entry";
    for (const int code : languages) {
      const auto* text = entry->Entries().Find(code);
      ASSERT_NE(text, nullptr) << "no text in language " << code;
      EXPECT_FALSE(text->Text.empty()) << "an empty text in language " << code;
    }
  }
  EXPECT_EQ(checked, static_cast<int>(AllTextKeys().size()) - 10);
}

}  // namespace
}  // namespace ui::results
