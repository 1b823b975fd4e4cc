// The registry of localized texts by key.
#include "util/core/KeyedRegistry.h"

#include <stdexcept>

#include "services/guard/LogSeam.h"
#include "util/base/JsonText.h"
#include "util/base/Language.h"

namespace util {

// Stores localized texts by key, fills them from JSON documents and answers look-ups. Load checks
// a document and gathers its members, AddAll turns the language names into codes, and Define
// merges the texts into the entry of each key, whereas Add replaces the entry whole. Look-ups go
// through TryGet and differ in what a miss gives: a null pointer, an empty entry or the key
// itself.
void KeyedRegistry::Add(const std::string& key, std::shared_ptr<LocalizedText> entry) {
  entries_[key] = std::move(entry);
}

std::shared_ptr<const LocalizedText> KeyedRegistry::TryGet(const std::string& key) const {
  const auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : it->second;
}

std::shared_ptr<const LocalizedText> KeyedRegistry::GetOrEmpty(const std::string& key) const {
  if (auto entry = TryGet(key)) return entry;
  // One empty entry, built on the first miss, serves all later misses in every registry. It is
  // handed out as const because a text added to it would appear for every missing key.
  static const auto empty = std::make_shared<const LocalizedText>();
  return empty;
}

std::string KeyedRegistry::GetText(const std::string& key) const {
  const auto entry = TryGet(key);
  return entry ? entry->Get() : key;
}

std::string KeyedRegistry::GetTextFor(const std::string& key, const LanguageChoice& language) const {
  const auto entry = TryGet(key);
  return entry ? entry->GetFor(language) : key;
}

void KeyedRegistry::Define(const std::string& key, const std::vector<std::pair<int, std::string>>& texts) {
  // For a new key the subscript inserts a null pointer, so null here means that an entry still has
  // to be made; the reference lets the assignment below fill the map's own slot.
  auto& entry = entries_[key];
  if (entry) {
    services::LogSeam::LogMessage(0, "text key defined again: " + key);
  } else {
    entry = std::make_shared<LocalizedText>();
  }
  for (const auto& [code, text] : texts) entry->Add(code, text);
}

void KeyedRegistry::Load(KeyedRegistry& registry, std::string_view document) {
  // The reader keeps member order, which matters: the first text stored is a fallback.
  JsonValue json;
  try {
    json = JsonText::DeserializeValue(document);
  } catch (const std::exception& e) {
    throw std::invalid_argument(std::string("text document is not JSON: ") + e.what());
  }
  if (!json.is_object()) throw std::invalid_argument("text document is not a JSON object");
  // Entries are gathered here and reach the registry only after the last check, so a fault in the
  // third key leaves the first two out as well.
  std::vector<DocumentEntry> entries;
  entries.reserve(json.size());
  for (const auto& [key, texts] : json.items()) {
    if (!texts.is_object()) throw std::invalid_argument("text document key '" + key + "' does not hold an object");
    DocumentEntry entry{key, {}};
    for (const auto& [language, text] : texts.items()) {
      if (!text.is_string()) {
        throw std::invalid_argument("text document key '" + key + "', language '" + language + "' is not a text");
      }
      entry.second.emplace_back(language, text.get<std::string>());
    }
    entries.push_back(std::move(entry));
  }
  AddAll(registry, entries);
}

void KeyedRegistry::AddAll(KeyedRegistry& registry, const std::vector<DocumentEntry>& entries) {
  for (const auto& [key, members] : entries) {
    std::vector<std::pair<int, std::string>> texts;
    texts.reserve(members.size());
    for (const auto& [language, text] : members) {
      // A key whose language names are all dropped is still defined, with no texts, and a new one
      // then shows as empty text instead of as the key.
      if (const auto code = LanguageNames::Parse(language)) texts.emplace_back(*code, text);
    }
    registry.Define(key, texts);
  }
}

}  // namespace util
