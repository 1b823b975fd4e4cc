// Reading a JSON resource's text through the current content source.
#include "util/core/ResourceJson.h"

#include <stdexcept>

#include "util/core/ContentSource.h"

namespace util {

// Fetches the text that LoadJson parses, refusing a name with a NUL byte before the content source
// is asked and turning an absent text into an exception.
std::string ResourceJson::ReadText(std::string_view name) {
  if (const auto nul = name.find('\0'); nul != std::string_view::npos) {
    // Spells the first NUL as a visible \0, which keeps the message readable.
    throw std::invalid_argument("resource name '" + std::string(name.substr(0, nul)) + "\\0" +
                                std::string(name.substr(nul + 1)) + "' holds a NUL byte");
  }
  auto text = ContentSource::Current()->ReadResourceText(name);
  if (!text) throw std::runtime_error("resource '" + std::string(name) + "' not found");
  return std::move(*text);
}

}  // namespace util
