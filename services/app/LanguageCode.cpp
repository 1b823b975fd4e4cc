// The language part of a device language text and its code.
#include "services/app/LanguageCode.h"

#include "util/base/Language.h"

namespace services {
namespace {

constexpr std::string_view kGeneralNorwegian = "no";
constexpr std::string_view kWrittenNorwegian = "nb";

std::string Normalised(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c == '_') c = LanguageCode::kSeparator;
    else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

}  // namespace

int LanguageCode::Of(std::string_view language) { return TryOf(language).value_or(0); }

std::optional<int> LanguageCode::TryOf(std::string_view language) {
  const std::string part = LanguagePart(language);
  if (part.empty()) return std::nullopt;
  return util::LanguageNames::Parse(part);
}

std::string LanguageCode::LanguagePart(std::string_view language) {
  std::string text = Normalised(language);
  if (const auto at = text.find(kSeparator); at != std::string::npos) text.resize(at);
  // Also for a region ("no-NO"): the texts know Norwegian only by its written form's name.
  if (text == kGeneralNorwegian) return std::string(kWrittenNorwegian);
  return text;
}

}  // namespace services
