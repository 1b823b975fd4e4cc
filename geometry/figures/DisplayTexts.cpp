/*
 * Turns a name into display text in two steps, first the alias replacement and then the registry
 * lookup in the requested language; an absent name skips both.
 */
#include "geometry/figures/DisplayTexts.h"

#include "engine/project/catalogue/SectionPropertyDefinitions.h"
#include "util/core/TextRegistry.h"

namespace geometry::figures {

std::optional<std::string> DisplayTexts::Resolve(std::optional<std::string_view> name,
                                                  const util::LanguageChoice& language) {
  if (!name) return std::nullopt;
  const std::string key = engine::project::SectionPropertyDefinitions::AliasText(*name);
  return util::TextRegistry::Default().GetOrEmpty(key)->GetFor(language);
}

}  // namespace geometry::figures
