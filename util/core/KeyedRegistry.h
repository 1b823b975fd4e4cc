// The registry of localized texts by key: every text the application shows is looked up here.
//
// Filled at start from the built-in text documents and read afterwards, from any thread,
// without locks: nothing may be added once the first screen is up.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "util/core/LocalizedText.h"
#include "util/core/TextForm.h"

namespace util {

class KeyedRegistry {
 public:
  // One key of a text document: its (language name, text) members in document order.
  using DocumentEntry = std::pair<std::string, std::vector<std::pair<std::string, std::string>>>;

  KeyedRegistry() = default;
  virtual ~KeyedRegistry() = default;
  KeyedRegistry(const KeyedRegistry&) = delete;
  KeyedRegistry& operator=(const KeyedRegistry&) = delete;

  // Adds the entry under the key, replacing one already held.
  void Add(const std::string& key, std::shared_ptr<LocalizedText> entry);
  template <class T>
  void AddFor(const T& keyObject, std::shared_ptr<LocalizedText> entry) {
    Add(TextFormOf(keyObject), std::move(entry));
  }

  // The entry of the key; an empty pointer when there is none.
  [[nodiscard]] std::shared_ptr<const LocalizedText> TryGet(const std::string& key) const;
  // The entry of the key, or an empty entry that is not stored.
  [[nodiscard]] std::shared_ptr<const LocalizedText> GetOrEmpty(const std::string& key) const;
  // GetOrEmpty of the object's text form (an enumeration's member name).
  template <class T>
  [[nodiscard]] std::shared_ptr<const LocalizedText> GetForObject(const T& object) const {
    return GetOrEmpty(TextFormOf(object));
  }

  // The entry's text for the preference list; the key itself when there is no entry.
  [[nodiscard]] std::string GetText(const std::string& key) const;
  // The entry's text for the language; the key itself when there is no entry.
  [[nodiscard]] std::string GetTextFor(const std::string& key, const LanguageChoice& language) const;

  // Adds the (code, text) pairs to the key's entry, making the entry when the key is new (a key
  // defined again is logged at level 0 and keeps its entry).
  void Define(const std::string& key, const std::vector<std::pair<int, std::string>>& texts);

  // Reads one text document, a JSON object of keys whose values are objects of language name to
  // text, and adds its entries in document order. Text that is not such a document throws
  // std::invalid_argument naming the fault, and nothing of the document is added.
  static void Load(KeyedRegistry& registry, std::string_view document);
  // Defines every entry: language names that name no language (LanguageNames::Parse) are
  // dropped, the others become (code, text) pairs in member order.
  static void AddAll(KeyedRegistry& registry, const std::vector<DocumentEntry>& entries);

  [[nodiscard]] std::size_t Count() const { return entries_.size(); }

 private:
  std::unordered_map<std::string, std::shared_ptr<LocalizedText>> entries_;
};

// The text of the object in the current language: the most used look-up of the screens.
template <class T>
std::string GetLocalizedText(const KeyedRegistry& registry, const T& object) {
  return LocalizedText::GetText(registry.GetForObject(object));
}

}  // namespace util
