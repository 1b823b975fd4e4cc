// MemberDiagrams: the result diagram of one kind drawn along every member that has a result, in
// a band as long as the member's view length and 88 high, centred on the member's midpoint and
// turned to its direction. Each band holds the chart of the member's result section (the
// providers of the result pages build its figure): its curves always, its baseline and value
// labels only on the selected member, or on every member while none is selected.
//
// The result kinds are the three member result providers: 0 the axial force, 1 the moment, 2 the
// shear. All members may share one value range, so that their diagrams compare at one scale.
// Everything reads the current application theme (services::NullReferenceError without one).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "numeric/BoundedVector.h"
#include "ui/results/curves/DiagramCurve.h"
#include "ui/results/figures/DiagramRows.h"
#include "ui/results/figures/ResultFigure.h"
#include "ui/sketch/figures/DiagramPart.h"
#include "ui/sketch/frame/SketchParts.h"
#include "ui/sketch/frame/SketchState.h"

namespace geometry {
class IDrawingTarget;
}

namespace ui::results {
class SeriesContent;
}

namespace ui::sketch {

// What one drawing of the diagrams shares between its members.
struct DiagramData {
  const DeflectionTable& Deflections;
  const MemberPoints& Points;
  const SketchState& State;
  geometry::IDrawingTarget& Target;
  std::optional<std::string> SelectedMemberId;
  std::int32_t ResultKind = 0;
  // The value range of every member's diagram; absent when each keeps its own.
  std::optional<results::ValueBounds> CommonRange;
  UnitContext Units;
};

struct MemberDiagrams {
  // The height of a member's diagram band.
  static constexpr double kBandHeight = 88.0;

  // The member has a deflection that carries its result.
  [[nodiscard]] static bool HasResult(const DiagramData& data, const std::optional<std::string>& memberId);

  // The member's diagram: its result's figure of the data's kind (built over the common range
  // when there is one, with the line colour at half alpha), laid in the band (0, 0, view length,
  // kBandHeight) whose centre lands on the member's midpoint, turned to the member's direction.
  // The target's state is restored afterwards, also when the drawing fails.
  // std::out_of_range for a kind other than 0, 1 or 2 (before anything is drawn) and for a member
  // without end points or without a deflection; services::NullReferenceError for a deflection
  // without a result.
  static void Draw(const DiagramData& data, const std::optional<std::string>& memberId);

  // The series of a member's result that the common range of each kind spans: the axial force,
  // the moment and the shear. services::NullReferenceError for a deflection without a result.
  [[nodiscard]] static numeric::BoundedVector KindSelector0(const Deflection& deflection);
  [[nodiscard]] static numeric::BoundedVector KindSelector1(const Deflection& deflection);
  [[nodiscard]] static numeric::BoundedVector KindSelector2(const Deflection& deflection);

  // The result provider of a kind; std::out_of_range for a kind other than 0, 1 or 2.
  [[nodiscard]] static std::unique_ptr<results::SeriesContent> CreateContent(std::int32_t kind);
};

// The chart of a member's band: every counted track one row over the whole frame.
struct SketchChart {
  // The rows of the tracks in the frame: each as long as the frame and as high as the frame
  // shared by the rows, with no gap between them.
  [[nodiscard]] static results::RowLayout RowsOf(const geometry::Box2D& frame,
                                                 const std::vector<results::LayerEntry>& tracks);
  // The counted tracks of a layer list.
  [[nodiscard]] static std::vector<results::LayerEntry> Counted(const std::vector<results::LayerEntry>& tracks);
  // The curves (with their arrows) of the tracks; returns the placed parts the axis labels.
  static std::vector<DiagramPart> ChartSeries(geometry::IDrawingTarget& target,
                                              const std::vector<results::LayerEntry>& tracks,
                                              const geometry::Box2D& frame);
  // The baselines and value labels of the parts ChartSeries placed.
  static void ChartAxis(geometry::IDrawingTarget& target, const std::vector<results::LayerEntry>& tracks,
                        const geometry::Box2D& frame, const std::vector<DiagramPart>& series);
};

}  // namespace ui::sketch
