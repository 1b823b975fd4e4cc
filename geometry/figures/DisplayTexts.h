// The display texts of theme and catalogue names, as the screens show them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "util/core/LocalizedText.h"
#include "util/core/TextForm.h"

namespace geometry::figures {

class DisplayTexts {
 public:
  // The name's text in the default text registry, in the language given or else the current
  // one. The catalogue's steel family name is first replaced by the key of its localized name; a
  // name without an entry gives the empty text, an absent name an absent text.
  [[nodiscard]] static std::optional<std::string> Resolve(std::optional<std::string_view> name,
                                                          const util::LanguageChoice& language = {});
  // Resolve of the object's text form (an enumeration's member name).
  template <class T>
    requires(util::HasTextForm<T> && !std::is_convertible_v<const T&, std::string_view> && !std::is_pointer_v<T>)
  [[nodiscard]] static std::optional<std::string> Resolve(const T& object,
                                                          const util::LanguageChoice& language = {}) {
    return Resolve(std::optional<std::string_view>(util::TextFormOf(object)), language);
  }
};

}  // namespace geometry::figures
