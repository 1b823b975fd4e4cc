// SectionQueries: which sections of a shape family the section browser lists and in which
// order, and the utilisation strip drawn at the left edge of a row.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/values/ColorRgba.h"

namespace engine::codes {
struct PropertySet;
}
namespace geometry {
class IDrawingTarget;
}

namespace ui::screens {

class SectionBrowserSettings;

// How much of its capacity a section would use in the current design: Computed is false until a
// provider has answered; a computed utilisation may still have no ratio.
struct SectionUtilisation {
  bool Computed = false;
  std::optional<double> Ratio;
  friend bool operator==(const SectionUtilisation&, const SectionUtilisation&) = default;
};

using SectionItem = std::shared_ptr<const engine::codes::PropertySet>;

class SectionQueries {
 public:
  // The width of the utilisation strip's column: half of the third of the 44-point row, 8.
  [[nodiscard]] static double MarkerWidth();

  // The sections of the family that match the search text (null and empty both match every
  // section), in catalogue order, from the enabled catalogues (the selection, else the defaults).
  [[nodiscard]] static std::vector<SectionItem> ItemsOf(std::string_view family,
                                                        const std::optional<std::string>& searchText,
                                                        const std::vector<std::string>& selection = {});
  // ItemsOf the family with the settings' search text, ordered by the settings' sort key (the
  // property's SI value; by designation when there is none), descending when the settings say
  // so. Sections without a key come first ascending and last descending; a property value that
  // is not a number comes after every number. Equal keys keep catalogue order.
  [[nodiscard]] static std::vector<SectionItem> FilterAndSort(const SectionBrowserSettings& settings,
                                                              std::string_view family, bool metric,
                                                              const std::vector<std::string>& selection = {});
  // Orders the sections as FilterAndSort does.
  static void Sort(std::vector<SectionItem>& sections, std::optional<std::int32_t> code, bool metric,
                   bool descending);
  // The positions of the property keys in their sorted order: absent keys first ascending and
  // last descending, keys that are not a number after every number, ties in their given order.
  [[nodiscard]] static std::vector<std::size_t> OrderOfKeys(std::span<const std::optional<double>> keys,
                                                            bool descending);

  // The first designation of the section in the order 3, 4 (or 5), 6, 7 for metric users and 6,
  // 7, 3, 4 (or 5) for the others; none when it has none.
  [[nodiscard]] static std::optional<std::string> DesignationKey(const engine::codes::PropertySet& section, bool metric);
  // The SI value of the section's (derived) property of the code; none when it has none.
  [[nodiscard]] static std::optional<double> PropertyKey(const engine::codes::PropertySet& section, std::int32_t code);

  // The colour of the ratio on the utilisation scale; none without ratio.
  [[nodiscard]] static std::optional<geometry::ColorRgba> UtilisationColour(std::optional<double> ratio);
  // Fills the strip (0, 1, MarkerWidth - 1, height - 1) in the utilisation's colour when it is
  // computed and has a ratio; draws nothing otherwise.
  static void DrawUtilisationMarker(geometry::IDrawingTarget& target, double height,
                                    const SectionUtilisation& utilisation);
};

}  // namespace ui::screens
