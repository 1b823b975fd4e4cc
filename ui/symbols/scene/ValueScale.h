// ValueScale: the mark of one extreme of the curve a symbol scene shows along its member (its
// deflected shape, say). Each scale draws the level lines of both extremes across the member, a
// small triangle at its own end of the member, and its extreme's value as upright text beside that
// end. The start scale belongs to the first extreme and the member start, the end scale to the
// second extreme and the member end. The values are lengths, shown in the user's unit.
#pragma once

#include <optional>
#include <string>

#include "geometry/values/ColorRgba.h"

namespace geometry {
class IDrawingTarget;
}

namespace ui::symbols {

class SymbolScene;

// The curve's values that the scales show; the offsets are the levels' distances from the
// member's centre line, in points.
struct ValueRange {
  double StartValue = 0.0;
  double EndValue = 0.0;
  double FirstExtreme = 0.0;
  double SecondExtreme = 0.0;
  double SecondExtremeOffset = 0.0;
  double FirstExtremeOffset = 0.0;
  // Not read by the scales.
  double Reserved = 0.0;
};

class ValueScale {
 public:
  static constexpr double kMarkerSize = 6.0;
  // How far the upright labels stand in from the margin line.
  static constexpr double kLabelInset = 11.0;

  // An empty scale of the scene (which owns it and outlives it); atEnd: the end scale.
  ValueScale(const SymbolScene& scene, bool atEnd) : scene_(&scene), atEnd_(atEnd) {}

  [[nodiscard]] bool AtEnd() const { return atEnd_; }
  [[nodiscard]] double FirstLevel() const { return firstLevel_; }
  [[nodiscard]] double SecondLevel() const { return secondLevel_; }
  [[nodiscard]] double Value() const { return value_; }
  [[nodiscard]] bool FirstIsOwn() const { return firstIsOwn_; }
  [[nodiscard]] bool SecondIsOwn() const { return secondIsOwn_; }
  [[nodiscard]] double MarkerSize() const { return markerSize_; }
  [[nodiscard]] double MarkerTipX() const { return markerTipX_; }
  [[nodiscard]] double MarkerBaseX() const { return markerBaseX_; }
  [[nodiscard]] const std::optional<ValueRange>& Range() const { return range_; }
  [[nodiscard]] double Margin() const { return margin_; }

  // The marker of the scale whose own extreme it is, and of the other. The current application
  // theme's line colour with alpha x 0.5 and x 0.4 (services::NullReferenceError without one).
  [[nodiscard]] static geometry::ColorRgba StrongColor();
  [[nodiscard]] static geometry::ColorRgba WeakColor();

  // Takes the margin and the scene's range; without a range the rest of the last layout stays.
  void Layout(double margin);
  // The level lines of the non-zero extremes and the marker; nothing without a range.
  void DrawLines(geometry::IDrawingTarget& target) const;
  // The scale's extreme as upright text; nothing without a range. Measures with the scene's
  // fonts (services::NullReferenceError without them).
  void DrawLabels(geometry::IDrawingTarget& target) const;
  // The value as a length in the user's unit for lengths, with the unit.
  [[nodiscard]] std::string FormatValue(double value) const;

 private:
  const SymbolScene* scene_;
  bool atEnd_;
  double firstLevel_ = 0.0;
  double secondLevel_ = 0.0;
  double value_ = 0.0;
  bool secondIsOwn_ = false;
  bool firstIsOwn_ = false;
  double markerSize_ = 0.0;
  double markerTipX_ = 0.0;
  double markerBaseX_ = 0.0;
  std::optional<ValueRange> range_;
  double margin_ = 0.0;
};

}  // namespace ui::symbols
