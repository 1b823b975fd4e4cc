// SketchView: the symbol scene of every member (the member with its loads and supports) drawn
// along the member in the calculation sketch: each scene in a frame as long as the member's view
// length and FrameHeight high, centred on the member's midpoint and turned to its direction, in
// one of three style sets chosen by the selected member end.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "numeric/DoubleVector.h"
#include "ui/sketch/frame/SketchParts.h"
#include "ui/sketch/frame/SketchState.h"
#include "ui/symbols/scene/DrawingStyleSet.h"

namespace geometry {
class IDrawingTarget;
}

namespace ui::symbols {
class SymbolScene;
}

namespace ui::sketch {

// The symbol drawing of one member that the sketch shows along it. The sketch sets the scene's
// style, frame and units on every draw; the editing side owns its items.
class MemberScene {
 public:
  explicit MemberScene(std::shared_ptr<symbols::SymbolScene> scene) : scene_(std::move(scene)) {}
  [[nodiscard]] const std::shared_ptr<symbols::SymbolScene>& Scene() const { return scene_; }

 private:
  std::shared_ptr<symbols::SymbolScene> scene_;
};

struct SketchView {
  static constexpr double FrameHeight = 352.0;

  // Draws every member scene of the state in its order. The selection record's selected member
  // end (its member SelectedId) picks the styles: none selected, the neutral set for every scene;
  // else the focus set for that member's scene and the muted set for the others. Only the
  // selected member's scene shows all its elements. Labels are drawn by the selected member's
  // scene; with no member selected, by every scene unless a result diagram is shown. A scene
  // without a drawing, or an entry without a scene, is passed over. std::out_of_range for a scene
  // whose member has no end points. Needs the current application theme.
  static void Create(geometry::IDrawingTarget& target, const std::optional<std::string>& selectedMemberId,
                     const SketchState& state, const MemberPoints& memberPoints,
                     const engine::records::EditorSelection& selection, bool resultShown, const UnitContext& units);

  // Whether a member's scene draws its value labels: always for the selected member; with no
  // member selected, unless a result diagram is shown; never for the others.
  [[nodiscard]] static bool DrawsLabels(const std::optional<std::string>& memberId,
                                        const std::optional<std::string>& selectedMemberId, bool resultShown);

  // The frame box (0, 0, view length, FrameHeight), the member's centre and angle, and the labels
  // flag of one member's scene, then the scene drawn.
  static void RenderMember(geometry::IDrawingTarget& target, symbols::SymbolScene& scene,
                           const std::pair<numeric::DoubleVector, numeric::DoubleVector>& points,
                           symbols::DrawingStyleSet style, bool includeAll, bool drawLabels,
                           const UnitContext& units);

  // The selected member's set: the standard set without end lines, axis line and profile fill.
  [[nodiscard]] static symbols::DrawingStyleSet CreateFocusStyles();
  // Every member's set while no member end is selected: the alternate set at half width and half
  // alpha, without end lines, axis line and profile fill.
  [[nodiscard]] static symbols::DrawingStyleSet CreateNeutralStyles();
  // The other members' set while a member end is selected: faint neutral lines and text.
  [[nodiscard]] static symbols::DrawingStyleSet CreateMutedStyles();
};

}  // namespace ui::sketch
