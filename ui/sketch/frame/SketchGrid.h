// SketchGrid: the measuring grid behind the sketch in the user's length unit: major lines at a
// power of ten of that unit chosen so that one step is about 88 view units, each step divided
// into 1 to 40 minor parts by the zoom, and the texts of the axis labels.
//
// A grid can be laid out only where the view has a model extent: a transform without an inverse
// (a view of size 0, before the first layout) or one that is not finite gives no layout, and the
// drawings then show the axes alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "numeric/DoubleVector.h"
#include "numeric/TransformMatrix.h"
#include "numeric/UnitKey.h"
#include "ui/sketch/frame/SketchState.h"

namespace geometry {
class Box2D;
}

namespace ui::sketch {

// The indices of the major lines of one direction that can meet the view, and the view distance
// between neighbouring lines.
struct GridRange {
  std::int64_t First = 0;
  std::int64_t Last = -1;
  double Spacing = 0.0;

  friend bool operator==(const GridRange&, const GridRange&) = default;
};

struct GridLayout {
  // The view point of the model origin.
  numeric::DoubleVector Origin;
  // The major step in metres: major line k lies at k x Step on either axis.
  double Step = 0.0;
  // Vertical lines (by x) and horizontal lines (by y).
  GridRange XRange;
  GridRange YRange;
  // The user's length unit.
  numeric::UnitKey Unit;
  // The major step in the user's unit (a power of ten) and the minor parts per step.
  double Power = 0.0;
  int Count = 1;
  // The format of the label texts: the project's number-format text and the significant digits
  // the labels need (4, or more for steps below 0.02 m).
  std::string FormatText;
  int Digits = 4;
};

struct SketchGrid {
  // The view length of one major step is held near this many view units.
  static constexpr double kTargetSpacing = 88.0;
  // No direction draws more major lines than this, whatever its inputs.
  static constexpr std::int64_t kMaxLines = 1000;

  // The grid of the view box (starting at (0, 0)) under the transform, in the project's length
  // unit. Absent when the transform has no finite inverse or gives no finite, positive step.
  // services::NullReferenceError when the model has no project.
  [[nodiscard]] static std::optional<GridLayout> Compute(const SketchModel& model,
                                                         const numeric::TransformMatrix& transform,
                                                         const geometry::Box2D& viewBox);

  // Minor parts of a step `a` view units long (b = 88): 40, 20, 10, 5, 2 or 1 as a exceeds 4b,
  // 2b, b, b/2, b/4 or none of them; the compact counts are 20, 10, 5, 2, 1 and 1.
  [[nodiscard]] static int SubdivisionsFull(double a, double b);
  [[nodiscard]] static int SubdivisionsCompact(double a, double b);
  // Whether the display asks for the compact counts: a phone, or a screen in landscape. Needs the
  // current theme.
  [[nodiscard]] static bool IsCompactDisplay();
  // A label on every m-th minor line: 1 when the minor spacing s / count exceeds 22, 2 when it
  // exceeds 11, else 5.
  [[nodiscard]] static int LabelEvery(int count, double spacing);
  // The significant digits of the labels for a step in metres: 4, or -floor(ln step) when
  // floor(ln step) <= -4 (natural logarithm: 0.01 m gives 5).
  [[nodiscard]] static int LabelDigits(double step);

  // Major line k: k steps in the user's unit with the unit symbol.
  [[nodiscard]] static std::string MajorLabelText(std::int64_t k, const GridLayout& layout);
  // Minor line i of step k: (k + i / count) steps, without the unit symbol.
  [[nodiscard]] static std::string MinorLabelText(std::int64_t k, int i, const GridLayout& layout);
};

}  // namespace ui::sketch
