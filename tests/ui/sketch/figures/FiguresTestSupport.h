// What the diagram part tests draw with: a recorder that measures text by fixed metrics (a text
// of n code points in a font of size s is 0.5 n s wide and 1.2 s high) and logs every call in page
// coordinates, the user's units of the beams (kN, kN·m, m), and the beams' diagrams made into
// parts the way a result figure makes them from a diagram curve.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingPath.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/values/NumberRounding.h"
#include "numeric/BoundedVector.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/TransformMatrix.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "services/guard/DoubleText.h"
#include "tests/support/FixedMetrics.h"
#include "ui/results/curves/DiagramCurve.h"
#include "ui/sketch/figures/DiagramPart.h"
#include "ui/symbols/scene/RecentBoxes.h"

namespace geometry {
inline void PrintTo(const Box2D& box, std::ostream* out) { *out << box.ToString(); }
}  // namespace geometry
namespace numeric {
inline void PrintTo(const DoubleVector& v, std::ostream* out) { *out << v.ToString(); }
}  // namespace numeric

namespace figurestest {

// A number as the log writes it: rounded to 3 decimals, no negative zero.
inline std::string Num(double v) { return services::DoubleText(geometry::RoundToDecimals(v, 3) + 0.0); }

// Logs "op (x, y) (x, y) ... [pen width colour] [fill colour] 'text' size" per call, in page
// coordinates, and draws the call on the recorder too.
class CallLog : public testsupport::FixedMetricRecorder {
 public:
  CallLog() : FixedMetricRecorder(800, 600) {}
  std::vector<std::string> lines;

  // The logged lines that begin with the operation.
  [[nodiscard]] std::vector<std::string> Of(std::string_view op) const {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
      if (line.rfind(std::string(op) + " ", 0) == 0) out.push_back(line);
    }
    return out;
  }

  void DrawLine(const geometry::Pen* pen, double x1, double y1, double x2, double y2) override {
    lines.push_back("line " + Point(x1, y1) + " " + Point(x2, y2) + PenText(pen));
    FixedMetricRecorder::DrawLine(pen, x1, y1, x2, y2);
  }
  void FillPath(const geometry::Brush* brush, const geometry::PathGeometry& path) override {
    lines.push_back("fill" + PointsOf(path) + BrushText(brush));
    FixedMetricRecorder::FillPath(brush, path);
  }
  void DrawPath(const geometry::Pen* pen, const geometry::PathGeometry& path) override {
    lines.push_back("stroke" + PointsOf(path) + PenText(pen));
    FixedMetricRecorder::DrawPath(pen, path);
  }
  void FillAndDrawPath(const geometry::Brush* brush, const geometry::Pen* pen,
                       const geometry::PathGeometry& path) override {
    lines.push_back("fill+stroke" + PointsOf(path) + BrushText(brush) + PenText(pen));
    FixedMetricRecorder::FillAndDrawPath(brush, pen, path);
  }
  void FillRoundedRectangle(const geometry::Brush* brush, double x, double y, double w, double h, double r) override {
    lines.push_back("box " + Point(x, y) + " " + Point(x + w, y + h) + BrushText(brush));
    FixedMetricRecorder::FillRoundedRectangle(brush, x, y, w, h, r);
  }
  void DrawText(std::string_view text, const geometry::FontSpec& font, const geometry::Brush* brush, double x,
                double y) override {
    lines.push_back("text '" + std::string(text) + "' " + Point(x, y) + " " + Num(font.Size()) + BrushText(brush));
    FixedMetricRecorder::DrawText(text, font, brush, x, y);
  }

 private:
  [[nodiscard]] std::string Point(double x, double y) const {
    const numeric::TransformMatrix m = Transform();
    return "(" + Num(m.M41() + (x * m.M11() + y * m.M21())) + ", " + Num(m.M42() + (x * m.M12() + y * m.M22())) + ")";
  }
  [[nodiscard]] std::string PointsOf(const geometry::PathGeometry& path) const {
    std::string out;
    if (const auto* points = dynamic_cast<const geometry::CoordinatePath*>(&path)) {
      for (std::size_t i = 0; i < points->Xs().size(); ++i) out += " " + Point(points->Xs()[i], points->Ys()[i]);
    } else if (const auto* figures = dynamic_cast<const geometry::DrawingPath*>(&path)) {
      for (const geometry::Vector2D& p : figures->Points()) out += " " + Point(p.X, p.Y);
    }
    return out;
  }
  static std::string PenText(const geometry::Pen* pen) {
    if (pen == nullptr) return " no pen";
    return " pen " + Num(pen->Width()) + " " + pen->Color().ToString() + (pen->Smoothing() == 1 ? " crisp" : "");
  }
  static std::string BrushText(const geometry::Brush* brush) {
    const auto* solid = dynamic_cast<const geometry::SolidBrush*>(brush);
    return solid != nullptr ? " brush " + solid->Color().ToString() : " no brush";
  }
};

// The boxes agree to 1e-9 in every coordinate (the hand values are decimal, the computed ones
// binary).
inline ::testing::AssertionResult BoxNear(const geometry::Box2D& expected, const geometry::Box2D& actual) {
  const double e[] = {expected.Left(), expected.Top(), expected.Right(), expected.Bottom()};
  const double a[] = {actual.Left(), actual.Top(), actual.Right(), actual.Bottom()};
  for (int i = 0; i < 4; ++i) {
    if (!(std::fabs(e[i] - a[i]) <= 1e-9)) {
      return ::testing::AssertionFailure() << "expected " << expected.ToString() << ", got " << actual.ToString();
    }
  }
  return ::testing::AssertionSuccess();
}

// The user's units of the beam examples: kN, kN·m and m.
inline numeric::UnitPreferences BeamUnits() {
  numeric::UnitPreferences units;
  units.SetUnit(numeric::QuantityKindTags::Force, numeric::UnitDefinitions::Kilonewton().Key);
  units.SetUnit(numeric::QuantityKindTags::Moment, numeric::UnitDefinitions::KilonewtonMetre().Key);
  units.SetUnit(numeric::QuantityKindTags::Length, numeric::UnitDefinitions::Metre().Key);
  return units;
}

// Label options of three significant digits in the beam units.
inline ui::results::CurveOptions BeamOptions(bool negate = false) {
  ui::results::CurveOptions options;
  options.Units = BeamUnits();
  options.FormatText = "Scientific";
  options.SignificantDigits = 3;
  options.Inverted = negate;
  return options;
}

// A series sampled at n + 1 even positions over the length (SI values from the closed form).
inline ui::results::CurveSeries Sampled(std::string_view tag, double length, int n,
                                        const std::function<double(double)>& value) {
  std::vector<double> xs;
  std::vector<double> vs;
  for (int i = 0; i <= n; ++i) {
    const double x = length * i / n;
    xs.push_back(x);
    vs.push_back(value(x));
  }
  return {tag, numeric::BoundedVector::FromDoubles(xs), numeric::BoundedVector::FromDoubles(vs)};
}

// The part a result figure makes of a series: the diagram curve with its label points, x over the
// box width through the curve's x scale, y through its value scale.
inline ui::sketch::DiagramPartSource PartOf(const ui::results::CurveSeries& series, bool inverted = false) {
  ui::results::CurveSettings settings;
  settings.Inverted = inverted;
  settings.WithLabels = true;
  return ui::sketch::DiagramPartSource::FromCurve(*ui::results::DiagramCurve::Build(series, settings));
}

// Draws a part with every routine a result figure calls for it, in the figure's order: curve,
// arrows, baseline, caption, the labels in the beam units (group labels taking places in the
// boxes), then the point labels' callouts with drop lines from y. Returns the point labels.
inline ui::sketch::PointLabels DrawAsFigure(const ui::sketch::DiagramPart& part,
                                            const ui::sketch::DiagramPartSource& source,
                                            const ui::results::ResultStyle& style,
                                            const ui::sketch::PointLabelSource& points, geometry::IDrawingTarget& target,
                                            ui::symbols::RecentBoxes& boxes, const numeric::DoubleVector& at,
                                            const numeric::DoubleVector& size, double y) {
  ui::sketch::DrawnTexts drawn;
  part.DrawCurve(style, target);
  part.DrawArrows(style, target);
  part.DrawAxis(style, target);
  part.DrawCaption(style, target, false, at, size);
  ui::sketch::PointLabels labels = part.BuildLabels(points, style, BeamOptions(), source, target, drawn, at, size, boxes);
  part.DrawLabelCallouts(style, target, drawn, at, size, labels.first, labels.second, y);
  return labels;
}

// The closed-form beams (SI units: m, N, N·m): w = 10 kN/m over L = 6 m, and a 3 m cantilever
// with 12 kN at its tip.
constexpr double kSpan = 6.0;
constexpr double kLoad = 10000.0;
inline double SimpleMoment(double x) { return kLoad * x * (kSpan - x) / 2.0; }
inline double SimpleShear(double x) { return kLoad * (kSpan / 2.0 - x); }
inline double FixedMoment(double x) { return kLoad / 12.0 * (6.0 * kSpan * x - kSpan * kSpan - 6.0 * x * x); }
constexpr double kArm = 3.0;
constexpr double kTipLoad = 12000.0;
inline double CantileverMoment(double x) { return -kTipLoad * (kArm - x); }

// The cantilever's shear: 12 kN from the root to the tip, where it steps down to 0.
inline ui::results::CurveSeries CantileverShear() {
  ui::results::CurveSeries series =
      Sampled(numeric::QuantityKindTags::Force, kArm, 30, [](double) { return kTipLoad; });
  std::vector<double> xs;
  std::vector<double> vs;
  for (std::int32_t i = 0; i < series.Positions.Count(); ++i) {
    xs.push_back(series.Positions[i].Value());
    vs.push_back(series.Values[i].Value());
  }
  xs.push_back(kArm);
  vs.push_back(0.0);
  series.Positions = numeric::BoundedVector::FromDoubles(xs);
  series.Values = numeric::BoundedVector::FromDoubles(vs);
  return series;
}

}  // namespace figurestest
