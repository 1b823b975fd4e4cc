// SketchPalette: the sketch's own colours (amber for what the user works on, slate for the rest,
// a dark shadow for the dots of member end markers), the colour rules of node symbols and member
// end markers in light and dark style, and the pens of the deflected member axes.
//
// Every rule reads the current theme's dark-style answer when it is called
// (services::NullReferenceError without a current theme). "Alpha x f" keeps red, green and blue
// and sets alpha to the integer part of alpha x f.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "geometry/values/ColorRgba.h"
#include "geometry/values/PaletteColors.h"

namespace geometry {
class Pen;
}

namespace ui::sketch {

// What a node is to the running edit, each tested on the node's Id.
struct NodeMarks {
  // The node being dragged.
  bool TouchNode = false;
  // The node under the finger, where the dragged node would be dropped.
  bool TouchTarget = false;
  bool Selected = false;
  // The node pressed at touch-down.
  bool Marked = false;
};

// The colours of one node symbol.
struct NodeStyle {
  // The shapes' colour.
  geometry::ColorRgba Body;
  // The stroke of a fully fixed node's centre mark when no outline colour is given.
  geometry::ColorRgba Base;
  std::optional<geometry::ColorRgba> Outline;

  friend bool operator==(const NodeStyle&, const NodeStyle&) = default;
};

struct SketchPalette {
  static constexpr geometry::ColorRgba Amber = geometry::PaletteColors::Amber;
  static constexpr geometry::ColorRgba Slate{255, 173, 182, 185};
  static constexpr geometry::ColorRgba Shadow = geometry::PaletteColors::Charcoal;

  [[nodiscard]] static bool IsDark();
  // Amber, alpha x 0.3.
  [[nodiscard]] static geometry::ColorRgba AmberFaint();
  [[nodiscard]] static geometry::ColorRgba AmberSolid();
  // Amber, alpha x 0.7.
  [[nodiscard]] static geometry::ColorRgba AmberStrong();
  // ColorRgba::Accent (255, 235, 59), alpha x 0.7.
  [[nodiscard]] static geometry::ColorRgba AccentStrong();
  // Amber with alpha 76 (dark) or 178 (light).
  [[nodiscard]] static geometry::ColorRgba AmberFill();
  // Amber (dark) or Amber blended 0.2 toward black (light).
  [[nodiscard]] static geometry::ColorRgba AmberEdge();
  // Slate (dark) or Slate blended 0.3 toward black (light), with alpha 76.
  [[nodiscard]] static geometry::ColorRgba SlateFill();
  // Slate (dark) or Slate blended 0.2 toward black (light), with alpha 127.
  [[nodiscard]] static geometry::ColorRgba SlateEdge();
  // Shadow with alpha 76.
  [[nodiscard]] static geometry::ColorRgba ShadowFill();

  // New pens of width 2.5 for the deflected axis of the selected member (Amber, solid), of a
  // member being touched (Amber with alpha 76 dark or 153 light, dashed in the theme's half-row
  // inset pattern) and of the other members (the ink grey blended 0.7 toward white, solid).
  // Dashes the pen in the theme's half-row inset pattern.
  static void MakeDashed(geometry::Pen& pen);
  [[nodiscard]] static std::shared_ptr<geometry::Pen> SelectedLinePen();
  [[nodiscard]] static std::shared_ptr<geometry::Pen> TouchingLinePen();
  [[nodiscard]] static std::shared_ptr<geometry::Pen> OtherLinePen();

  // The style of the first matching mark: touch node (AmberStrong body and outline), touch target
  // (AccentStrong, no outline), selected (AmberFill, AmberEdge), marked (AmberFaint, no outline),
  // otherwise SlateFill with SlateEdge. Base is always `base`.
  [[nodiscard]] static NodeStyle NodeStyleFor(const NodeMarks& marks, const geometry::ColorRgba& base);
};

}  // namespace ui::sketch
