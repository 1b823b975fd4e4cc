// SketchGrid: the grid's layout, its subdivision and label rules and its label texts.
#include "ui/sketch/frame/SketchGrid.h"

#include <cmath>

#include "geometry/drawing/Box2D.h"
#include "numeric/Quantity.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "services/core/NumberText.h"
#include "services/core/TextRecord.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/theme/Theme.h"

namespace ui::sketch {

using numeric::DoubleVector;
using numeric::TransformMatrix;

namespace {

// Line indices are kept well inside the range in which a double holds every integer, so that
// floor(x) turns into an index exactly.
constexpr double kLargestIndex = 9.0e15;

// NaN and both infinities fail here, as does a value too large for an exact index, so the casts to
// std::int64_t in LineRange only see values that type can hold.
bool IsIndex(double value) { return std::isfinite(value) && std::fabs(value) <= kLargestIndex; }

// The first and last line of a direction whose model extent runs from `low` to `high`, no more
// than the cap: an extent that no step can count gives none.
std::optional<GridRange> LineRange(double low, double high, double step, double spacing) {
  // Both ends are rounded down, so the first line can lie just before the view: an extent from
  // -0.3 to 2.4 with step 1 gives lines -1 to 2. The step from -1 to 0 is partly visible, and
  // DrawGrid needs its index to place its minor lines.
  const double first = std::floor(low / step);
  const double last = std::floor(high / step);
  if (!IsIndex(first) || !IsIndex(last)) return std::nullopt;
  GridRange range{static_cast<std::int64_t>(first), static_cast<std::int64_t>(last), spacing};
  // The cap keeps the lines from First on: 0 to 5000 becomes 0 to 999, exactly kMaxLines lines. A
  // range whose Last lies below First passes unchanged and draws nothing.
  if (range.Last - range.First >= SketchGrid::kMaxLines) range.Last = range.First + SketchGrid::kMaxLines - 1;
  return range;
}

// The user's units of the project: its unit choices, or the SI units when it has none.
numeric::UnitPreferences ProjectUnitPreferences(const engine::records::ProjectDocument& project) {
  return project.Settings.Units ? numeric::UnitPreferences::FromMap(project.Settings.Units)
                                : numeric::UnitPreferences::Create();
}

std::string GridLabelText(double metres, const GridLayout& layout, bool showUnit) {
  return services::NumberText::FormatQuantityValue(numeric::Quantity::FromBaseValueShownIn(layout.Unit, metres),
                                                   services::TextRecord(layout.FormatText, layout.Digits), false,
                                                   false, true, std::nullopt, showUnit);
}

}  // namespace

std::optional<GridLayout> SketchGrid::Compute(const SketchModel& model, const TransformMatrix& transform,
                                              const geometry::Box2D& viewBox) {
  if (!model.Project) throw services::NullReferenceError("the sketch model has no project");
  const TransformMatrix inverse = transform.TryInverse();
  if (!inverse) return std::nullopt;
  const std::optional<DoubleVector> size = viewBox.Size();
  if (!size) return std::nullopt;

  GridLayout layout;
  layout.Origin = DoubleVector::CreateXY(0.0, 0.0).Transform(transform).To2D();
  // View y runs down while model y runs up, so a0, the model point of the view's top left corner,
  // has the larger y. This is why yRange below takes a1.Y() as its low end.
  const DoubleVector a0 = DoubleVector::CreateXY(0.0, 0.0).Transform(inverse);
  const DoubleVector a1 = size->To2D().Transform(inverse);
  const numeric::UnitPreferences preferences = ProjectUnitPreferences(*model.Project);
  const std::optional<numeric::UnitKey> unit = preferences.TryGetUnit(numeric::QuantityKindTags::Length);
  if (!unit) return std::nullopt;
  layout.Unit = *unit;

  const DoubleVector far = DoubleVector::CreateXY(kTargetSpacing, 0.0).Transform(inverse);
  const double l = (a0 - far).To2D().Length();
  const double s = numeric::UnitKey::Convert(numeric::UnitDefinitions::Metre().Key, layout.Unit, l);
  // Rounding the logarithm picks the nearest power of ten by ratio. At 50 view units per metre, 88
  // view units are 1.76 m; log10 is about 0.25, so Power is 1, Step is 1 m and e is 50. In general
  // e stays between about 28 and 278 view units.
  layout.Power = std::pow(10.0, std::round(std::log10(s)));
  layout.Step = numeric::Quantity::Of(layout.Unit, layout.Power).BaseValue();
  const double e = (DoubleVector::CreateXY(layout.Step, 0.0).Transform(transform).To2D() - layout.Origin).Length();
  // A zero, infinite or NaN step (a degenerate transform) would count lines without end.
  if (!(layout.Step > 0.0) || !std::isfinite(layout.Step) || !(e > 0.0) || !std::isfinite(e)) return std::nullopt;

  layout.Count = IsCompactDisplay() ? SubdivisionsCompact(e, kTargetSpacing) : SubdivisionsFull(e, kTargetSpacing);
  const auto xRange = LineRange(a0.X(), a1.X(), layout.Step, e);
  const auto yRange = LineRange(a1.Y(), a0.Y(), layout.Step, e);
  if (!xRange || !yRange) return std::nullopt;
  layout.XRange = *xRange;
  layout.YRange = *yRange;
  layout.FormatText = model.Project->Settings.Text.value_or(std::string());
  // The step is known to be positive by now, which the logarithm in LabelDigits needs.
  layout.Digits = LabelDigits(layout.Step);
  return layout;
}

// The comparisons are strict, so a step exactly b long gets 5 parts, not 10. Just above a limit a
// minor part is still wider than b / 10, or 8.8 view units for b = 88; a step of 50 gives 5 parts
// of 10.
int SketchGrid::SubdivisionsFull(double a, double b) {
  if (a > 4.0 * b) return 40;
  if (a > 2.0 * b) return 20;
  if (a > b) return 10;
  if (a > 0.5 * b) return 5;
  if (a > 0.25 * b) return 2;
  return 1;
}

// A divided step keeps its minor parts wider than b / 5 here, 17.6 view units for b = 88; a step
// of 50 gives 2 parts of 25.
int SketchGrid::SubdivisionsCompact(double a, double b) {
  if (a > 4.0 * b) return 20;
  if (a > 2.0 * b) return 10;
  if (a > b) return 5;
  if (a > 0.5 * b) return 2;
  return 1;
}

bool SketchGrid::IsCompactDisplay() {
  const auto& environment = framework::Theme::Current()->Environment();
  if (!environment) throw services::NullReferenceError("the theme has no display environment");
  return environment->IsPhone() || environment->IsLandscape();
}

// A step of 50 view units in 5 parts has a minor spacing of 10 and gives 5, so only its major line
// is labelled. A step of 200 in 20 parts also gives 5, which puts a label every 50 view units.
int SketchGrid::LabelEvery(int count, double spacing) {
  const double minor = spacing / count;
  if (minor > 22.0) return 1;
  if (minor > 11.0) return 2;
  return 5;
}

int SketchGrid::LabelDigits(double step) {
  // A step of 0.001 m has a logarithm of about -6.9 and gets 7 digits; 0.1 m floors to -3 and
  // keeps 4.
  const double exponent = std::floor(std::log(step));
  return exponent <= -4.0 ? static_cast<int>(-exponent) : 4;
}

std::string SketchGrid::MajorLabelText(std::int64_t k, const GridLayout& layout) {
  return GridLabelText(layout.Step * static_cast<double>(k), layout, true);
}

std::string SketchGrid::MinorLabelText(std::int64_t k, int i, const GridLayout& layout) {
  // The cast comes before the division, since i / Count in integers would be 0. Parts count upward
  // from line k for a negative k too: k = -1, i = 2 and Count 5 give -0.6 steps.
  const double steps = static_cast<double>(k) + static_cast<double>(i) / layout.Count;
  return GridLabelText(layout.Step * steps, layout, false);
}

}  // namespace ui::sketch
