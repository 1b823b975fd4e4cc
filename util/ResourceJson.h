// Typed loads of JSON resources.
//
// Include from source files only: like util/base/JsonText.h it brings the JSON library in.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "util/ContentSource.h"
#include "util/base/JsonText.h"

namespace util {

class ResourceJson {
 public:
  // The resource of that name, read through the current content source and converted from
  // JSON. A missing resource throws std::runtime_error naming it; malformed JSON throws as
  // JsonText::Deserialize does.
  template <class T>
  static T LoadJson(std::string_view name) {
    const auto text = ContentSource::Current()->ReadResourceText(name);
    if (!text) throw std::runtime_error("resource '" + std::string(name) + "' not found");
    return JsonText::Deserialize<T>(*text);
  }
};

}  // namespace util
