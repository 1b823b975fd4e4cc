// Search texts of catalogue items.
#include "engine/project/catalogue/SearchTexts.h"

#include "engine/codes/catalogue/PropertyRegistry.h"
#include "engine/codes/catalogue/PropertySet.h"
#include "engine/project/catalogue/SearchTokens.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "engine/project/catalogue/SectionPropertyDefinitions.h"
#include "util/core/TextRegistry.h"

namespace engine::project {

// The registry key comes from the item's material category, so items of the same category share
// one owner name.
std::string SearchTexts::OwnerName(const codes::PropertySet& item) {
  return util::TextRegistry::Default().GetText(SectionPropertyDefinitions::AliasText(item.GetMaterialCategory()));
}

std::vector<std::string> SearchTexts::Entries(const codes::PropertySet& item) {
  std::vector<std::string> entries;
  // Absent names are skipped but equal ones are kept, so an item whose two names agree gives two
  // entries.
  for (auto entry : {item.SecondName(), item.SecondAlternativeName(), item.Name(), item.AlternativeName()}) {
    if (entry) entries.push_back(*std::move(entry));
  }
  return entries;
}

std::string SearchTexts::JoinedValues(const codes::PropertySet& item) {
  std::string joined;
  const auto append = [&joined](std::string_view text) {
    if (!joined.empty()) joined.append(SearchTokenizer::kSeparator);
    joined.append(text);
  };
  if (item.Properties) {
    for (const auto& [key, columns] : item.Properties->Columns().Keys()) {
      // The names cell is left out here because its parts are added one by one below.
      if (key == RowReader::kNamesKey) continue;
      if (auto text = item.Properties->TryGet(key)) append(*text);
    }
  }
  // An item with properties but no names cell still gives one empty part. At most this adds a
  // further separator, which yields no word when the text is tokenized.
  for (const std::string& name : RowReader::NamesOf(item)) append(name);
  append(OwnerName(item));
  return joined;
}

std::vector<std::string> SearchTexts::Build(const codes::PropertySet& item) {
  std::vector<std::string> texts;
  const auto entries = Entries(item);
  if (entries.empty()) return texts;
  const std::string joined = JoinedValues(item);
  // JoinWith gives no value only for an absent first text, and an entry is always present, so the
  // result can be dereferenced.
  for (const std::string& entry : entries) texts.push_back(*SearchTokenizer::JoinWith(entry, joined));
  return texts;
}

}  // namespace engine::project
