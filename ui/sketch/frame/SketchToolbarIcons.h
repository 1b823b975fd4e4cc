// SketchToolbarIcons: the three fixity buttons of the sketch editor's toolbar, each painting one
// support symbol part of the selected node (the bars of x, the bars of y, the square of a fixed
// rotation), in the active colour when the node has that freedom fixed and in the inactive colour
// otherwise. The sketch editor view makes one group per toolbar refresh.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/records/ProjectDocument.h"
#include "geometry/values/ColorRgba.h"

namespace geometry {
class IDrawingTarget;
}

namespace ui::sketch {

// The bounds' size of one toolbar button, in view points.
struct ButtonSize {
  double Width = 0.0;
  double Height = 0.0;
};

class SketchToolbarIcons {
 public:
  // The toolbar's three fixity buttons, in the order x, y, rotation.
  enum class FixityButton { X = 0, Y = 1, Rotation = 2 };

  SketchToolbarIcons(std::optional<std::string> selectedNodeId, std::optional<engine::records::SketchNode> selectedNode,
                     std::array<ButtonSize, 3> buttons, geometry::ColorRgba active, geometry::ColorRgba inactive);

  // Whether the node is the selected one (by Id; an absent Id equals an absent Id).
  [[nodiscard]] bool IsSelectedNode(const engine::records::SketchNode& node) const;

  // Paint one fixity button into the button's own coordinates: its bounds shrunk by 4 on every
  // side; the bars of x or y as wide as that box, the rotation square of half-side a quarter of
  // it less 1 (none below 0). With no selected node every button shows the inactive colour.
  void DrawFixX(geometry::IDrawingTarget& target) const;
  void DrawFixY(geometry::IDrawingTarget& target) const;
  void DrawFixRotation(geometry::IDrawingTarget& target) const;

 private:
  [[nodiscard]] geometry::ColorRgba ColorFor(bool fixed) const;

  std::optional<std::string> selectedNodeId_;
  std::optional<engine::records::SketchNode> selectedNode_;
  std::array<ButtonSize, 3> buttons_;
  geometry::ColorRgba active_;
  geometry::ColorRgba inactive_;
};

}  // namespace ui::sketch
