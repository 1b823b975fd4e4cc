// What the section-figure tests share: a theme whose dark style a test switches, a drawing target
// that logs every call in page coordinates, the sections of the figures (shipped catalogue rows
// and shapes typed by their dimensions), figure data built from them as the screens build it, and
// the number format of the dimension texts.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/sections/DimensionTables.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "engine/codes/sections/ShapeFactory.h"
#include "engine/codes/sections/ShapeGeometry.h"
#include "engine/codes/sections/ShapeOutlines.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "geometry/drawing/DrawingPath.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "engine/project/catalogue/FigureStyles.h"
#include "geometry/figures/SectionFigureData.h"
#include "numeric/Quantity.h"
#include "numeric/TransformMatrix.h"
#include "numeric/UnitDefinitions.h"
#include "services/core/TextRecord.h"
#include "tests/ui/framework/theme/FakeDisplayEnvironment.h"
#include "ui/framework/theme/Theme.h"
#include "ui/symbols/theme/CurrentThemeFigureColors.h"
#include "util/core/ContentSource.h"
#include "util/core/FrameworkOptions.h"

namespace figuretest {

using geometry::ColorRgba;
using geometry::Vector2D;

// The number format the figures write their dimension texts in.
inline const services::TextRecord kFormat("Standard", 3);

inline std::filesystem::path SourceRoot() {
  const char* root = std::getenv("PROJECT_SOURCE_DIR");  // set by the test registration
  return root != nullptr ? std::filesystem::path(root) : std::filesystem::current_path();
}

class SwitchableTheme : public ui::framework::Theme {
 public:
  explicit SwitchableTheme(std::shared_ptr<testsupport::FakeDisplayEnvironment> environment)
      : Theme(std::move(environment)) {}
  [[nodiscard]] double RowInset() const override { return 15.0; }
};

// Makes a theme over a switchable environment current, with the framework options its fonts need
// and the figure styles' colours read from it, as the launch installs them; puts nothing back
// (every test program installs its own). The figures take the rest of the theme as values:
// CurrentFigureTheme() at the time a figure's data is built.
inline std::shared_ptr<testsupport::FakeDisplayEnvironment> InstallTheme(const std::string& family = "Sans") {
  auto options = std::make_shared<util::FrameworkOptions>();
  options->SetSystemFontFamily(family);
  options->SetBoldFontFamily(family);
  util::FrameworkOptions::SetCurrent(options);
  auto environment = std::make_shared<testsupport::FakeDisplayEnvironment>(false, 1);
  ui::framework::Theme::SetCurrent(std::make_shared<SwitchableTheme>(environment));
  engine::project::FigureThemeColors::Install(std::make_shared<ui::symbols::CurrentThemeFigureColors>());
  return environment;
}

// One logged call: the operation, its points in page coordinates, the pen's width, colour and
// smoothing, the fill colour, and the text.
struct DrawCall {
  std::string Op;
  std::vector<Vector2D> Points;
  double Width = 0.0;
  ColorRgba Colour;
  std::int32_t Smoothing = 0;
  std::optional<ColorRgba> Fill;
  std::string Text;
};

class RecordingTarget : public geometry::DrawingRecorder {
 public:
  RecordingTarget() : DrawingRecorder(400, 400) {}
  std::vector<DrawCall> Calls;

  // The calls of one operation, in order.
  [[nodiscard]] std::vector<DrawCall> Of(std::string_view op) const {
    std::vector<DrawCall> out;
    for (const DrawCall& c : Calls) {
      if (c.Op == op) out.push_back(c);
    }
    return out;
  }

  void DrawLine(const geometry::Pen* pen, double x1, double y1, double x2, double y2) override {
    Log("line", pen, nullptr, {Page(x1, y1), Page(x2, y2)});
  }
  void FillPath(const geometry::Brush* brush, const geometry::PathGeometry& path) override {
    Log("fill", nullptr, brush, PointsOf(path));
  }
  void DrawPath(const geometry::Pen* pen, const geometry::PathGeometry& path) override {
    Log("stroke", pen, nullptr, PointsOf(path));
  }
  void FillAndDrawPath(const geometry::Brush* brush, const geometry::Pen* pen,
                       const geometry::PathGeometry& path) override {
    Log("fill+stroke", pen, brush, PointsOf(path));
  }
  void FillRectangle(const geometry::Brush* brush, double x, double y, double w, double h) override {
    Log("rectangle", nullptr, brush, {Page(x, y), Page(x + w, y + h)});
  }
  void FillEllipse(const geometry::Brush* brush, double x, double y, double w, double h) override {
    Log("ellipse", nullptr, brush, {Page(x, y), Page(x + w, y + h)});
  }
  void DrawText(std::string_view text, const geometry::FontSpec&, const geometry::Brush* brush, double x,
                double y) override {
    Log("text", nullptr, brush, {Page(x, y)});
    Calls.back().Text = std::string(text);
  }

 private:
  [[nodiscard]] Vector2D Page(double x, double y) const {
    const numeric::TransformMatrix m = Transform();
    return {m.M41() + (x * m.M11() + y * m.M21()), m.M42() + (x * m.M12() + y * m.M22())};
  }
  [[nodiscard]] std::vector<Vector2D> PointsOf(const geometry::PathGeometry& path) const {
    std::vector<Vector2D> points;
    if (const auto* drawing = dynamic_cast<const geometry::DrawingPath*>(&path)) {
      for (const Vector2D& p : drawing->Points()) points.push_back(Page(p.X, p.Y));
    }
    return points;
  }
  void Log(std::string op, const geometry::Pen* pen, const geometry::Brush* brush, std::vector<Vector2D> points) {
    DrawCall call;
    call.Op = std::move(op);
    call.Points = std::move(points);
    if (pen != nullptr) {
      call.Width = pen->Width();
      call.Colour = pen->Color();
      call.Smoothing = pen->Smoothing();
    }
    if (const auto* solid = dynamic_cast<const geometry::SolidBrush*>(brush)) call.Fill = solid->Color();
    Calls.push_back(std::move(call));
  }
};

// ---- Sections.

inline void UseShippedCatalogue() {
  static const bool loaded = [] {
    engine::project::SectionCatalog::CreateCurrent(std::make_shared<util::ContentSource>(SourceRoot() / "resources"));
    return true;
  }();
  (void)loaded;
}

// The shape of a row of the shipped tables.
inline std::shared_ptr<const engine::codes::ParametricShape> CatalogueShape(std::string_view name) {
  UseShippedCatalogue();
  const auto row = engine::project::SectionCatalog::Current()->FindByName(name);
  if (!row) throw std::invalid_argument("no catalogue row " + std::string(name));
  return engine::codes::ShapeFactory::Create(*row);
}

inline numeric::Quantity Mm(double v) { return numeric::Quantity::Create(numeric::UnitDefinitions::Millimetre(), v); }

// A lipped channel 200 x 75 x 20 x 2.5 mm, as a user types it.
inline std::shared_ptr<const engine::codes::ParametricShape> LippedChannel() {
  auto shape = std::make_shared<engine::codes::LippedChannelShape>();
  shape->Height = Mm(200);
  shape->Width = Mm(75);
  shape->LipLength = Mm(20);
  shape->Thickness = Mm(2.5);
  return shape;
}

// An I-section with a narrow thick top flange and a wide thin bottom flange, in mm.
inline std::shared_ptr<const engine::codes::ParametricShape> UnequalI() {
  auto shape = std::make_shared<engine::codes::IBeamShape>();
  shape->Height = Mm(400);
  shape->WebThickness = Mm(10);
  shape->BottomFlangeWidth = Mm(250);
  shape->BottomFlangeThickness = Mm(12);
  shape->TopFlangeWidth = Mm(160);
  shape->TopFlangeThickness = Mm(20);
  shape->RootRadius = Mm(15);
  return shape;
}

// The shape's dimension definitions on its outline turned by the angle (hidden rows too when
// asked).
inline std::vector<std::shared_ptr<const geometry::figures::SectionDimension>> DimensionsOf(
    const engine::codes::ParametricShape& shape, const geometry::SectionOutline& turned, bool withHidden) {
  std::vector<std::shared_ptr<const geometry::figures::SectionDimension>> out;
  for (const auto& row : engine::codes::ShapeDescriptors::BuildSmallTable(shape.KindName())->Descriptors()) {
    if (row->Hidden() && !withHidden) continue;
    out.push_back(std::make_shared<const geometry::figures::SectionDimension>(
        geometry::figures::SectionDimension::FromDescriptor(*row, turned.Parts)));
  }
  return out;
}

// A scheme with plain pens, as a test sets one up without the theme palettes.
inline engine::project::FigureStyle PlainScheme() {
  engine::project::FigureStyle scheme;
  scheme.DimensionPen = std::make_shared<geometry::Pen>(ColorRgba(255, 40, 40, 40), 1.0);
  scheme.ExtensionPen = std::make_shared<geometry::Pen>(ColorRgba(255, 90, 90, 90), 0.5);
  scheme.CapOutlinePen = std::make_shared<geometry::Pen>(ColorRgba(255, 20, 20, 20), 1.0);
  scheme.FacePen = std::make_shared<geometry::Pen>(ColorRgba(255, 60, 60, 60), 0.5);
  scheme.AxisPen = std::make_shared<geometry::Pen>(ColorRgba(255, 200, 0, 0), 0.5);
  scheme.ProfilePen = std::make_shared<geometry::Pen>(ColorRgba(255, 0, 0, 200), 1.0);
  scheme.ColorA = ColorRgba(255, 150, 180, 210);
  scheme.ColorB = ColorRgba(255, 130, 160, 190);
  scheme.ShowDimensions = true;
  scheme.DimensionMargin = 4.0;
  scheme.FigureMargin = 40.0;
  return scheme;
}

// The current theme's part in a figure, as the screens hand it in.
inline geometry::figures::FigureTheme CurrentFigureTheme() { return ui::symbols::CurrentFigureTheme(); }

// Figure data of the shape turned by the angle, drawn at 64 segments per circle with level cuts,
// its axes through the centroid, in the current theme.
inline geometry::figures::SectionFigureData DataOf(std::shared_ptr<const engine::codes::ParametricShape> shape,
                                                   int angle, const engine::project::FigureStyle& scheme,
                                                   bool withHidden = false) {
  geometry::figures::SectionFigureData data;
  data.Outline = engine::codes::ShapeOutlines::CreateRotatedMarked(*shape, angle, 12, 64);
  data.Scheme = scheme;
  data.Theme = CurrentFigureTheme();
  data.DimensionLabelStyle.Font = geometry::FontSpec("Sans", 10);
  data.DimensionLabelStyle.TextColor = ColorRgba(255, 30, 30, 30);
  data.DimensionLabelStyle.InsetX = 2;
  data.DimensionLabelStyle.InsetY = 1;
  data.DimensionLabelStyle.HorizontalAlign = 1;
  data.DimensionLabelStyle.VerticalAlign = 1;
  data.Dimensions = DimensionsOf(*shape, data.Outline->Outline, withHidden);
  data.Parameters = std::move(shape);
  // The axes through the centroid, as the screens place them.
  const auto centroid =
      geometry::SectionOutline::CombineMeasures(
          geometry::SectionOutline::Measure(geometry::SectionOutline::ToPolygons(data.Outline->Outline)))
          .Centroid;
  data.Centre = numeric::DoubleVector::CreateXYZ(centroid.X(), centroid.Y(), 0.0);
  data.ShowAxes = true;
  data.AngleDegrees = angle;
  return data;
}

}  // namespace figuretest
