/*
 * Turns a catalogue material or section into a main text with a caption below it, either of which
 * can be none. Keys pass through the text registry, empty texts count as absent, and what remains
 * is joined with separators. When the preferred main text is missing, the next candidate moves up
 * into its place, for materials and sections alike. No state is kept between calls, so the
 * functions can be called in any order.
 */
#include "ui/results/panels/ShapeLabel.h"

#include <vector>

#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/materials/MaterialRecord.h"
#include "geometry/figures/DisplayTexts.h"
#include "util/base/Utf8.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/TextRegistry.h"

namespace ui::results {

namespace {

using Text = ShapeLabel::Text;

// The registry text of a key for the language (the key itself without an entry); none without a
// key.
Text RegistryText(const Text& key, const util::LanguageChoice& language) {
  if (!key) return std::nullopt;
  return util::TextRegistry::Default().GetTextFor(*key, language);
}

// The present texts joined with the separator; none when no text is present. An empty text
// counts as absent: a stored material may carry one, and it must not leave a bare separator.
Text JoinPresent(const std::vector<Text>& parts, const char* separator) {
  Text joined;
  for (const auto& part : parts) {
    if (!part || part->empty()) continue;
    // Testing the result rather than the position keeps a skipped leading part from leaving a
    // separator: none, "A992", "", "50" becomes "A992 · 50".
    if (joined) {
      *joined += separator;
      *joined += *part;
    } else {
      joined = *part;
    }
  }
  return joined;
}

bool HasText(const Text& text) { return text && !text->empty(); }

}  // namespace

ShapeLabel::TextPair ShapeLabel::Build(const engine::codes::MaterialRecord& material,
                                       const util::LanguageChoice& language) {
  // A source kind without a localized name is named by itself, so the header is never blank.
  Text sourceName = geometry::figures::DisplayTexts::Resolve(
      material.Category ? std::optional<std::string_view>(*material.Category) : std::nullopt);
  if (!HasText(sourceName)) sourceName = material.Category;
  // The title falls back from the first name key to the kind key and then to the source kind. Each
  // step also tests for an empty text, so a key registered with one does not end the search.
  Text title = HasText(material.ExtraText1) ? RegistryText(material.ExtraText1, language) : std::nullopt;
  if (!HasText(title)) {
    if (material.TypeKey) {
      title = RegistryText(material.TypeKey, language);
      if (!HasText(title)) title = sourceName;
    } else {
      title = sourceName;
    }
  }
  const Text typeText = RegistryText(material.Standard, language);
  const Text gradeText = RegistryText(material.ExtraText3, language);
  const Text first = JoinPresent({material.Designation, typeText, material.ExtraText4, material.ExtraText2},
                                 kMaterialSeparator);
  // A grade text equal to the title is dropped so that the caption does not say the same thing
  // twice.
  const Text second =
      JoinPresent({title, gradeText != title ? gradeText : std::nullopt}, kMaterialSeparator);
  if (HasText(first)) return {first, second};
  return {second, std::nullopt};
}

Text ShapeLabel::ShortText(const Text& text) {
  if (!HasText(text)) return std::nullopt;
  std::string shortText;
  std::size_t i = 0;
  for (int count = 0; count < 2 && i < text->size(); ++count) {
    // Decode moves i past the whole code point, so a multi-byte character counts once and is not
    // cut: "a992" gives "A9".
    char32_t c = util::Utf8::Decode(*text, i);
    if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
    util::Utf8::Append(shortText, c);
  }
  return shortText;
}

Text ShapeLabel::KindTitle(const engine::codes::MaterialRecord& material) {
  if (!material.TypeKey) return std::nullopt;
  if (material.Category == material.TypeKey && material.Designation) return std::nullopt;
  const auto entry = util::TextRegistry::Default().TryGet(*material.TypeKey);
  if (!entry) return material.TypeKey;
  std::string text = entry->Get();
  if (text.empty()) return material.TypeKey;
  return text;
}

ShapeLabel::TextPair ShapeLabel::BuildDimensions(const engine::codes::PropertySet& shape, bool lengthIsMetric) {
  Text a = CombineEntries(shape.SecondName(), shape.SecondAlternativeName());
  Text b = CombineEntries(shape.Name(), shape.AlternativeName());
  if (!lengthIsMetric) std::swap(a, b);
  // With a "W460X74", b "W18X50" and one region "US", the result is "W460X74" over "US, W18X50".
  // Without a, the title is "W18X50" and the caption "US".
  const Text title = a ? a : b;
  std::vector<Text> names;
  if (shape.Regions) {
    for (const auto& code : *shape.Regions) names.emplace_back(ValueText(code));
  }
  // Without a, b is already the title and must not appear again in the caption.
  if (a) names.push_back(b);
  return {title, JoinPresent(names, kListSeparator)};
}

Text ShapeLabel::CombineEntries(const Text& entry1, const Text& entry2) {
  if (!HasText(entry1)) return std::nullopt;
  if (!HasText(entry2)) return entry1;
  return *entry1 + kCombineOpen + *entry2 + kCombineClose;
}

std::string ShapeLabel::ValueText(const std::string& value) { return util::TextRegistry::Default().GetText(value); }

}  // namespace ui::results
