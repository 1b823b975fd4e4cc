// Reading a JSON resource's text through the current content source.
#include "util/core/ResourceJson.h"

#include <stdexcept>

#include "util/core/ContentSource.h"

namespace util {

std::string ResourceJson::ReadText(std::string_view name) {
  auto text = ContentSource::Current()->ReadResourceText(name);
  if (!text) throw std::runtime_error("resource '" + std::string(name) + "' not found");
  return std::move(*text);
}

}  // namespace util
