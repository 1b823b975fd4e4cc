// Typed loads of JSON resources.
//
// Light on purpose: the JSON library stays out of this header. A source file that loads a type
// includes util/base/JsonText.h as well (it needs the type's JSON mapping anyway); without it
// the load does not compile, naming the incomplete JsonText.
#pragma once

#include <string>
#include <string_view>

namespace util {

class JsonText;

class ResourceJson {
 public:
  // The resource of that name, read through the current content source and converted from
  // JSON. A missing resource throws std::runtime_error naming it, a name holding a NUL byte
  // std::invalid_argument; malformed JSON throws as JsonText::Deserialize does. (Json is a parameter only so that JsonText is needed where the
  // load is written, not here.)
  template <class T, class Json = JsonText>
  static T LoadJson(std::string_view name) {
    return Json::template Deserialize<T>(ReadText(name));
  }

 private:
  // The resource's text; std::runtime_error naming it when it is missing, std::invalid_argument
  // for a name holding a NUL byte.
  static std::string ReadText(std::string_view name);
};

}  // namespace util
