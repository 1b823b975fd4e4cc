// The process-wide registry of localized texts and its loading.
#include "util/core/TextRegistry.h"

#include <sstream>
#include <stdexcept>

#include "util/core/ContentSource.h"

namespace util {

namespace {

// Fills a text registry from a list resource and describes registries bound to a language.
// LoadDocuments reads the list through the given source, trims each line to a resource name and
// loads the documents one after another.
std::string_view Trim(std::string_view text) {
  constexpr std::string_view kWhiteSpace = " \t\r\n";
  const auto first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  // For " a.txt\r" first is 1 and the last kept index 5, giving length 5.
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

}  // namespace

KeyedRegistry& TextRegistry::Default() {
  static KeyedRegistry registry;
  return registry;
}

int TextRegistry::LoadDocuments(KeyedRegistry& registry, const IContentSource& source) {
  const auto list = source.ReadResourceText(kDocumentList);
  if (!list) throw std::runtime_error("text document list '" + std::string(kDocumentList) + "' not found");
  std::istringstream lines(*list);
  int loaded = 0;
  for (std::string line; std::getline(lines, line);) {
    const auto name = Trim(line);
    // Blank lines and lines starting with # name no document and are not counted.
    if (name.empty() || name.front() == '#') continue;
    const auto document = source.ReadResourceText(name);
    // Throws midway: documents loaded before this one stay in the registry.
    if (!document) throw std::runtime_error("text document '" + std::string(name) + "' not found");
    KeyedRegistry::Load(registry, *document);
    ++loaded;
  }
  return loaded;
}

std::string LanguageBoundTexts::ToString() const {
  std::ostringstream text;
  text << "LanguageBoundTexts { Registry = " << static_cast<const void*>(registry_) << ", Language = "
       << (language_.Code ? std::to_string(*language_.Code) : std::string("none")) << " }";
  return text.str();
}

std::size_t LanguageBoundTexts::GetHashCode() const {
  // Hashes the registry's address, not its contents, to agree with operator==, which compares the
  // pointers.
  return std::hash<const void*>{}(registry_) * 31 + language_.GetHashCode();
}

}  // namespace util
