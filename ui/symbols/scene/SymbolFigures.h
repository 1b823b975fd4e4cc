// SymbolFigures: the member's section figure drawn along its band in a symbol scene (and along a
// member in the calculation sketch): the section's outline extruded over the band's drawn length,
// coloured by the palette of the design's appearance and turned by its placement angle, with the
// member's profile line. The result is what the section figure renderer takes: its figure data
// and its view, for ViewTransform and then Draw.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "geometry/figures/FigureView.h"
#include "geometry/figures/SectionFigureData.h"
#include "geometry/outlines/SectionOutline.h"
#include "numeric/DoubleVector.h"

namespace ui::symbols {

struct DrawingStyleSet;
struct SceneCurve;

// What a member's design entry tells its section figure: the colour theme's name, and the
// placement whose last number is the section's angle in whole degrees.
struct SectionAppearance {
  std::optional<std::string> ThemeName;
};

struct SectionPlacement {
  std::optional<numeric::DoubleVector> Value;
};

class IDesignEntry {
 public:
  virtual ~IDesignEntry() = default;
  [[nodiscard]] virtual std::optional<SectionAppearance> Appearance() const = 0;
  [[nodiscard]] virtual std::optional<SectionPlacement> Placement() const = 0;
};

class SymbolFigures {
 public:
  // The figure of the entry's section outline along a band starting at x, drawn length long, on
  // the centre line y; the curve, when given, bends the member's profile (positions 0 to 1 along
  // it, offsets in points). Needs the current application theme. services::NullReferenceError
  // when the entry gives no appearance or no placement.
  [[nodiscard]] static std::pair<geometry::figures::SectionFigureData, geometry::figures::FigureView>
  BuildSectionFigure(const IDesignEntry& entry, const DrawingStyleSet& style,
                     const std::optional<geometry::MarkedOutline>& outline, const std::optional<SceneCurve>& curve,
                     double x, double length, double y);
};

}  // namespace ui::symbols
