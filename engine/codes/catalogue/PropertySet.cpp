// Catalogue sections read by property code.
#include "engine/codes/catalogue/PropertySet.h"

#include <stdexcept>

#include "engine/codes/materials/MaterialFamily.h"
#include "services/guard/Guard.h"
#include "util/core/TextRegistry.h"

namespace engine::codes {

namespace {

// The first `count` characters (code points of the UTF-8 text), or the whole text when shorter.
std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    // UTF-8 continuation bytes carry the top bits 10, so only lead bytes are counted and the cut
    // never falls inside a character. With count 4, "Größe" has lead bytes at 0, 1, 2, 4 and 6;
    // the one at 6 finds seen equal to 4, so the first six bytes, "Größ", are returned.
    if ((byte & 0xC0) != 0x80 && seen++ == count) return text.substr(0, at);
  }
  return text;
}

}  // namespace

numeric::Quantity PropertySet::GetQuantity(PropertyCode code) const {
  if (auto quantity = TryGetQuantity(code)) return *std::move(quantity);
  services::Guard::Fail(services::Guard::Strict(), "A required value of the catalogue section is missing", nullptr, 1,
                        std::string("PropertySet.GetQuantity"));
  // The strict guard throws; this is reached only if start-up ever clears its throw flag.
  throw std::logic_error("A required value of the catalogue section is missing");
}

std::optional<numeric::Quantity> PropertySet::TryGetQuantity(PropertyCode code) const {
  // A set without a row answers like a row without the value, so GetQuantity on it ends in the
  // guard failure instead of dereferencing null.
  return Properties ? Properties->TryGetQuantity(code) : std::nullopt;
}

std::optional<std::string> PropertySet::GetText(PropertyCode code) const {
  return Properties ? Properties->Get(code) : std::nullopt;
}

std::optional<std::string> PropertySet::GetAttribute(std::string_view key) const {
  if (!Attributes) return std::nullopt;
  // AttributeMap orders with std::less<>, which lets find take the string_view directly without
  // building a std::string.
  const auto found = Attributes->find(key);
  if (found == Attributes->end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> PropertySet::AlternativeName() const {
  auto alternative = GetText(PropertyCode::AlternativeName);
  // Both sides are optionals: when the row has no Name, an alternative that is present compares
  // unequal and is still returned.
  if (alternative && alternative == Name()) return std::nullopt;
  return alternative;
}

std::optional<std::string> PropertySet::SecondAlternativeName() const {
  auto alternative = GetText(PropertyCode::SecondAlternativeName);
  // The fallback runs only when the first code has no text. If that text exists but equals
  // SecondName, the result is none and SecondAlternativeName2 is not tried.
  if (!alternative) alternative = GetText(PropertyCode::SecondAlternativeName2);
  if (alternative && alternative == SecondName()) return std::nullopt;
  return alternative;
}

std::string PropertySet::GetMaterialCategory() const {
  // Only an absent attribute leads to the steel default; one that is present but empty is returned
  // as it stands.
  if (auto material = GetAttribute(kMaterialAttribute)) return *std::move(material);
  return std::string(MaterialFamily::Steel);
}

std::vector<std::string> PropertySet::RegionTexts() const {
  std::vector<std::string> texts;
  if (!Regions) return texts;
  const util::KeyedRegistry& registry = util::TextRegistry::Default();
  for (const auto& code : *Regions) texts.push_back(registry.GetText(code));
  return texts;
}

numeric::Quantity PropertySet::SecondMomentX() const {
  if (auto x = TryGetQuantity(PropertyCode::SecondMomentX)) return *std::move(x);
  // The axis-specific value is tried without failing, so a section listing only the shared
  // SecondMoment still answers; the guard failure comes only when both are missing.
  return GetQuantity(PropertyCode::SecondMoment);
}

numeric::Quantity PropertySet::SecondMomentY() const {
  if (auto y = TryGetQuantity(PropertyCode::SecondMomentY)) return *std::move(y);
  return GetQuantity(PropertyCode::SecondMoment);
}

std::vector<std::pair<std::string, numeric::Quantity>> PropertySet::ListQuantities() const {
  std::vector<std::pair<std::string, numeric::Quantity>> list;
  if (!Properties) return list;
  for (const auto& [key, columns] : Properties->Columns().Keys()) {
    // Keys come from the table's shared index, so many may have no number in this row; those are
    // skipped.
    if (auto quantity = Properties->TryGetQuantity(std::string_view(key))) list.emplace_back(key, *std::move(quantity));
  }
  return list;
}

std::optional<PropertyCode> PropertySet::ExtraEntries() const {
  const auto entry = GetAttribute(kExtraEntryAttribute);
  // An absent attribute compares unequal to both texts and so falls through to none.
  if (entry == kExtraEntryLength) return static_cast<PropertyCode>(69);
  if (entry == kExtraEntryText) return static_cast<PropertyCode>(70);
  return std::nullopt;
}

PropertySetSummary PropertySet::CreateSummary() const {
  PropertySetSummary summary;
  summary.Owner = GetMaterialCategory();
  summary.Source = Regions;
  summary.Entry10 = GetText(PropertyCode::Kind);
  summary.Entry11 = GetText(PropertyCode::Designation);
  return summary;
}

std::string PropertySet::ToString() const {
  std::string text;
  const auto append = [&text](std::string_view part) {
    // The space is written before a part and only after earlier text, so a missing part leaves no
    // stray blank: region "US", no name and kind "Channel" give "US (Chan)".
    if (!text.empty()) text += ' ';
    text += part;
  };
  if (Regions && !Regions->empty()) append(Regions->front());
  auto name = Name();
  if (!name) name = SecondName();
  if (name) append(*name);
  if (const auto kind = GetKind(); kind && !kind->empty()) {
    append("(" + std::string(FirstCharacters(*kind, 4)) + ")");
  }
  return text;
}

}  // namespace engine::codes
