// The process-wide registry of localized texts, its loading from the built-in text documents,
// and a record that binds a registry to one language.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "util/core/KeyedRegistry.h"

namespace util {

class IContentSource;

class TextRegistry {
 public:
  // The resource that lists the text documents, one resource name a line, in load order.
  static constexpr std::string_view kDocumentList = "texts/documents.txt";

  // The default registry: made on first use, filled at start-up, read afterwards.
  static KeyedRegistry& Default();

  // Loads every document of the list into the registry, in list order; returns how many were
  // loaded. A missing list or document throws std::runtime_error naming it; a malformed
  // document throws as KeyedRegistry::Load does.
  static int LoadDocuments(KeyedRegistry& registry, const IContentSource& source);
};

// A registry bound to one language. Equal when both name the same registry and equal
// languages. The registry is not owned: registries live for the process.
class LanguageBoundTexts {
 public:
  static LanguageBoundTexts Create(const KeyedRegistry& registry, LanguageChoice language) {
    return LanguageBoundTexts(registry, language);
  }

  [[nodiscard]] const KeyedRegistry& Registry() const { return *registry_; }
  [[nodiscard]] const LanguageChoice& Language() const { return language_; }

  // The text of the object's text form in the bound language.
  template <class T>
  [[nodiscard]] std::string TextOf(const T& object) const {
    return registry_->GetTextFor(TextFormOf(object), language_);
  }

  [[nodiscard]] std::string ToString() const;
  [[nodiscard]] std::size_t GetHashCode() const;
  friend bool operator==(const LanguageBoundTexts&, const LanguageBoundTexts&) = default;

 private:
  LanguageBoundTexts(const KeyedRegistry& registry, LanguageChoice language)
      : registry_(&registry), language_(language) {}

  const KeyedRegistry* registry_;
  LanguageChoice language_;
};

}  // namespace util

template <>
struct std::hash<util::LanguageBoundTexts> {
  std::size_t operator()(const util::LanguageBoundTexts& texts) const noexcept { return texts.GetHashCode(); }
};
