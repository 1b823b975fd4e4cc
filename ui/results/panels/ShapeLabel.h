// ShapeLabel: the header texts of the material and shape panels (and of any list that titles a
// material): a value text with a caption below it and a short detail text, built from a
// catalogue material or a catalogue section and the text registry. Stateless.
//
// The material texts read the record's texts in these roles:
//   kind object TypeKey, first name key ExtraText1, trailing text ExtraText2, source kind Category,
//   second name key ExtraText3, standard text Region, designation Designation, type key Standard,
//   further text ExtraText4.
// The three keys are looked up in the registry (a key without an entry reads as itself); the
// designation and the two texts are shown as they are.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "util/core/LocalizedText.h"

namespace engine::codes {
struct MaterialRecord;
struct PropertySet;
}  // namespace engine::codes

namespace ui::results {

struct ShapeLabel {
  using Text = std::optional<std::string>;
  using TextPair = std::pair<Text, Text>;

  // Between the parts of a material's value text and of its caption.
  static constexpr const char* kMaterialSeparator = " \u00b7 ";
  // Between the names of a section's caption.
  static constexpr const char* kListSeparator = ", ";
  // Around the alternative name that follows a section's name: "W18X50 (W460X74)".
  static constexpr const char* kCombineOpen = " (";
  static constexpr const char* kCombineClose = ")";

  // The material's (value text, caption) in the language: the designation, type, further and
  // trailing texts as the value text and the distinct name and grade texts as the caption; when
  // the value text would be empty, (caption, none).
  [[nodiscard]] static TextPair Build(const engine::codes::MaterialRecord& material,
                                      const util::LanguageChoice& language);
  // The detail text of a standard text: its first two characters (code points, not bytes),
  // upper-cased where ASCII; none for an empty or absent text. A one-character text gives that
  // character.
  [[nodiscard]] static Text ShortText(const Text& text);
  // The title of the material's kind in the current language; none when the kind is absent, or
  // when the source kind is the kind itself and the material has a designation.
  [[nodiscard]] static Text KindTitle(const engine::codes::MaterialRecord& material);

  // The section's (title, subtitle): its two name combinations, the metric one first when the
  // section length unit is metric (the other first otherwise); the title is the first present
  // one, the subtitle the section's region names followed, when the first combination was
  // present, by the second one.
  [[nodiscard]] static TextPair BuildDimensions(const engine::codes::PropertySet& shape, bool lengthIsMetric);
  // "<entry 1> (<entry 2>)"; entry 1 alone when entry 2 is absent or empty; none when entry 1 is
  // absent or empty.
  [[nodiscard]] static Text CombineEntries(const Text& entry1, const Text& entry2);
  // The localized text of a section's region code (the code itself when none is registered).
  [[nodiscard]] static std::string ValueText(const std::string& value);
};

}  // namespace ui::results
