// SketchComposer: the one call that draws the whole calculation sketch in its fixed layers, and
// its own small operations: how much the deflected shapes are enlarged, and the status banner
// that reports the last calculation.
//
// Everything reads the current theme (services::NullReferenceError without one) and keeps nothing
// between calls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "numeric/TransformMatrix.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/sketch/frame/SketchMembers.h"
#include "ui/sketch/frame/SketchParts.h"
#include "ui/sketch/frame/SketchState.h"

namespace geometry {
class Box2D;
class IDrawingTarget;
}  // namespace geometry

namespace util {
struct LanguageChoice;
}

namespace ui::sketch {

// The banner's message: the code of its text and its level (2 error, 1 warning, 0 note).
struct StatusBanner {
  std::int32_t Code = 0;
  std::int32_t Level = 0;

  friend bool operator==(const StatusBanner&, const StatusBanner&) = default;
};

// The platform host's top and bottom insets, which the read-outs keep clear of.
struct SketchInsets {
  double Top = 0.0;
  double Bottom = 0.0;
};

// One member's band for hit-testing, by member Id.
using MemberBands = std::vector<std::pair<std::optional<std::string>, PlacedBox>>;

struct SketchComposer {
  // Draws the whole sketch in its fixed layers: the support symbols faintly (alpha x 0.5), the
  // grid (its minor spacing goes to minorSpacing), the members' section figures, the deflected
  // member axes, the support symbols again with their outlines (alpha x 0.3), the member lines,
  // with a result kind the members' result diagrams of that kind (all over one value range with
  // useCommonRange), the member scenes, the node forces, the distance measure, the read-outs, the
  // grid labels over them and the status banner on top. The section figures need the graphics
  // service. Returns every member's band, in member order. `units` writes the sketch's quantities
  // (the project's unit context). A result kind other than 0 (axial force), 1 (moment) or 2
  // (shear) is std::out_of_range, after the member lines are drawn.
  static MemberBands Compose(geometry::IDrawingTarget& target, const util::LanguageChoice& language,
                             const geometry::Box2D& viewBox, const numeric::TransformMatrix& transform,
                             const SketchEditContext& context, const SketchState& state,
                             const std::optional<std::string>& selectedMemberId, SketchInsets insets,
                             double& minorSpacing, std::optional<std::int32_t> resultKind, bool useCommonRange,
                             const UnitContext& units);
  // The grid's colour: the panel grey blended 0.7 toward black in dark style, the ink grey blended
  // 0.7 toward white otherwise.
  [[nodiscard]] static geometry::ColorRgba GridColor();

  // 22: half the standard row height, the view length the largest deflection is drawn at.
  [[nodiscard]] static double HalfRowHeight();

  // The factor that draws the model's largest displacement HalfRowHeight long. The largest
  // displacement M is the largest finite magnitude over every member's axial and transverse
  // displacements (NaN and empty vectors are skipped). When M is no more than 1e-9 of the model's
  // size (no results, no deflection, all zero, or numerical noise of a rigid model) the shapes
  // are drawn as they are (factor 1): noise must not be blown up into a visible wiggle.
  [[nodiscard]] static double DeflectionMagnification(const numeric::TransformMatrix& transform,
                                                      const SketchState& state);

  // The first set flag in the order 5, 2, 6, 7 (only with the kind 1), 3, 4 decides the message;
  // none when no flag of that list is set.
  [[nodiscard]] static std::optional<StatusBanner> StatusMessage(const SketchStatus& status);
  // The registry key of a message code's text.
  [[nodiscard]] static std::string StatusKey(std::int32_t code);
  // The message text centred in a 44-high band, 44 in from either side, whose top lies 176 above
  // the bottom of the view box, in the error (level 2), warning (level 1) or normal colour of the
  // theme's control style, in the 14-point font shrunk to fit the band. Nothing without a message.
  static void DrawStatusBanner(geometry::IDrawingTarget& target, const geometry::Box2D& viewBox,
                               const SketchStatus& status, const util::LanguageChoice& language);
  // The band of the status banner in a view box.
  [[nodiscard]] static geometry::Box2D StatusBand(const geometry::Box2D& viewBox);

  // The current theme's default control style.
  [[nodiscard]] static framework::ControlStyle CurrentControlStyle();
};

}  // namespace ui::sketch
