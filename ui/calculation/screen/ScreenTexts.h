// The key sets of the main calculation screen's own texts: each member stands for one entry of the
// application's text registry, keyed "<set>.<member>". A key without an entry reads as the
// registry's empty text.
#pragma once

#include <cstdint>
#include <string>

namespace ui::calculation {

// The first line of the design code section, one per code.
enum class DesignCodeTitle : std::int32_t { StrengthDesign = 0, AllowableStress = 1, PartialFactor = 2 };
// The code's localized name on the second line. Keys by number: strength design 0, allowable
// stress 1, partial factors 2.
enum class DesignCodeName : std::int32_t { StrengthDesign = 0, AllowableStress = 1, PartialFactor = 2 };
// The badge: one text for the two codes of the same rules (strength design and allowable stress),
// one for the partial-factor code.
enum class DesignCodeBadge : std::int32_t { Shared = 0, PartialFactor = 1 };
// The fixed text of the info section.
enum class InfoTextId : std::int32_t { Info = 0 };
// The page text section's placeholder is member 2.
enum class PageTextId : std::int32_t { Placeholder = 2 };

[[nodiscard]] std::string ToString(DesignCodeTitle key);
[[nodiscard]] std::string ToString(DesignCodeName key);
[[nodiscard]] std::string ToString(DesignCodeBadge key);
[[nodiscard]] std::string ToString(InfoTextId key);
[[nodiscard]] std::string ToString(PageTextId key);

// The key's text in the current language, from the application's text registry.
[[nodiscard]] std::string ScreenText(DesignCodeTitle key);
[[nodiscard]] std::string ScreenText(DesignCodeName key);
[[nodiscard]] std::string ScreenText(DesignCodeBadge key);
[[nodiscard]] std::string ScreenText(InfoTextId key);
[[nodiscard]] std::string ScreenText(PageTextId key);

}  // namespace ui::calculation
