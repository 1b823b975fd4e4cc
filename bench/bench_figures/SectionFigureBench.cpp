// One section figure as the screens draw it: the W18X50 with its fillets at 64 segments per
// circle, extruded under the oblique axes along a bent member, with its dimensions, the axes and
// the hatch of the cap; the view transform and the drawing, into the document recorder and into
// the platform's bitmap canvas. Goal: under 5 ms each.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/bench_figures/LightTheme.h"
#include "bench/support/SourceRoot.h"
#include "engine/codes/sections/DimensionTables.h"
#include "engine/codes/sections/ShapeFactory.h"
#include "engine/codes/sections/ShapeGeometry.h"
#include "engine/codes/sections/ShapeOutlines.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DocumentGraphics.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/figures/FigureView.h"
#include "geometry/figures/SectionFigure.h"
#include "geometry/figures/SectionFigureData.h"
#include "geometry/figures/ThemePalette.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "services/core/TextRecord.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/canvas/NativeCanvas.h"
#include "ui/ios/canvas/PlatformFonts.h"
#include "ui/symbols/theme/CurrentThemeFigureColors.h"
#include "util/core/ContentSource.h"
#include "util/core/FrameworkOptions.h"

namespace {

using geometry::ColorRgba;
using geometry::figures::FigureView;
using geometry::figures::SectionFigure;
using geometry::figures::SectionFigureData;

// What both benchmarks share. The fonts object is also the graphics platform that the bitmap
// benchmark hands to the drawing.
struct Setup {
  std::shared_ptr<ui::ios::PlatformFonts> fonts;
  SectionFigureData data;
  numeric::UnitPreferences preferences = numeric::UnitPreferences::Create();
  services::TextRecord format{"Standard", 3};
};

// The platform, the theme and the figure's data, made once.
const Setup& Prepared() {
  // The lambda runs on the first call only, and later calls return the same object. Both
  // benchmarks call Prepared before their loops, so none of this work is timed. The steps depend
  // on each other: the fonts are initialised before their family name is read, the theme is
  // current before the figure theme is taken from it, and the catalogue exists before a section is
  // looked up.
  static const Setup setup = [] {
    Setup s;
    const auto root = benchsupport::SourceRoot();
    util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(root / "resources"));
    s.fonts = std::make_shared<ui::ios::PlatformFonts>();
    s.fonts->Initialize();
    geometry::GraphicsPlatform::SetCurrent(s.fonts);
    auto options = std::make_shared<util::FrameworkOptions>();
    options->SetSystemFontFamily(s.fonts->SystemFamily());
    options->SetBoldFontFamily(s.fonts->SystemFamily());
    util::FrameworkOptions::SetCurrent(options);
    ui::framework::Theme::SetCurrent(std::make_shared<figurebench::LightTheme>());

    engine::project::SectionCatalog::CreateCurrent(std::make_shared<util::ContentSource>(root / "resources"));
    std::shared_ptr<const engine::codes::ParametricShape> shape =
        engine::codes::ShapeFactory::Create(*engine::project::SectionCatalog::Current()->FindByName("W18X50"));
    s.data.Outline = engine::codes::ShapeOutlines::CreateRotatedMarked(*shape, 0, 12, 64);
    s.data.Theme = ui::symbols::CurrentFigureTheme();
    // Assigns the whole scheme, so the pens and dimension settings below must come after it or
    // they would be overwritten. It also reads the theme set on the line above.
    s.data.Scheme =
        geometry::figures::ThemePalette::BuildStyle(geometry::figures::ThemePalette::ForName(std::nullopt), s.data.Theme);
    const ColorRgba ink(255, 50, 50, 50);
    s.data.Scheme.DimensionPen = std::make_shared<geometry::Pen>(ink, 0.75);
    s.data.Scheme.ExtensionPen = std::make_shared<geometry::Pen>(ink, 0.5);
    s.data.Scheme.AxisPen = std::make_shared<geometry::Pen>(ColorRgba(255, 214, 69, 65), 0.75);
    s.data.Scheme.ProfilePen = std::make_shared<geometry::Pen>(ink, 1.0);
    s.data.Scheme.ShowDimensions = true;
    s.data.Scheme.DimensionMargin = 2;
    s.data.DimensionLabelStyle.Font = geometry::FontSpec(s.fonts->SystemFamily(), 8);
    s.data.DimensionLabelStyle.TextColor = ink;
    // The table is chosen by the shape's kind and its hidden rows are left out. Each dimension is
    // made from a row together with the parts of the outline, so the outline has to be set before
    // this loop.
    for (const auto& row : engine::codes::ShapeDescriptors::BuildSmallTable(shape->KindName())->Descriptors()) {
      if (row->Hidden()) continue;
      s.data.Dimensions.push_back(std::make_shared<const geometry::figures::SectionDimension>(
          geometry::figures::SectionDimension::FromDescriptor(*row, s.data.Outline->Outline.Parts)));
    }
    s.data.Parameters = shape;
    s.data.ShowAxes = true;
    // Lengths are set to inches in the preferences that DrawOnce passes to the drawing.
    s.preferences.SetUnit(numeric::QuantityKindTags::Length, numeric::UnitDefinitions::Inch().Key);
    return s;
  }();
  return setup;
}

// The oblique view of a bent member, as the golden figure shows it.
FigureView ObliqueView() {
  // The box has the same 240 by 200 size as the recorder and the bitmap below; change them
  // together.
  FigureView view = FigureView::ForBox(geometry::Box2D::Init(0, 0, 240, 200));
  engine::project::FigureStyle axes;
  engine::project::FigureStyle::CreateObliqueAxes(axes);
  // Called for its effect on the view's frame; the matrix it returns is not needed here.
  engine::project::FigureStyle::InitVectors(view.Frame, axes.FirstAxis, axes.SecondAxis, axes.ThirdAxis);
  view.HasProfile = true;
  // The two sequences belong together by position: the offset is 0 at both ends, 7 at the quarter
  // points and 10 at the middle. Keep them the same length.
  view.ProfileX = numeric::DoubleVector::FromSequence({0, 0.25, 0.5, 0.75, 1});
  view.ProfileY = numeric::DoubleVector::FromSequence({0, 7, 10, 7, 0});
  view.FixedLength = 90;
  view.OriginX = 95;
  view.OriginY = 100;
  view.ShowAxisNames = true;
  view.AxisNameGap = 4;
  return view;
}

// The view is made afresh on each call, so nothing a pass changes in it reaches the next one, and
// its making is part of the measured time. The transform comes first because the drawing takes its
// matrix. The target and the graphics platform are passed separately, which lets both benchmarks
// share this path.
void DrawOnce(geometry::IDrawingTarget& target, geometry::GraphicsPlatform& graphics, const Setup& s) {
  FigureView view = ObliqueView();
  const numeric::TransformMatrix m = SectionFigure::Instance().ViewTransform(s.data, view, 170.0);
  benchmark::DoNotOptimize(
      SectionFigure::Instance().Draw(graphics, target, s.data, view, m, s.format, s.preferences));
}

void BM_SectionFigureIntoRecorder(benchmark::State& state) {
  const Setup& s = Prepared();
  geometry::DocumentGraphics graphics;
  // Declared outside the loop so that the last pass's count is still there for the counter.
  std::size_t elements = 0;
  for (auto _ : state) {
    // A new recorder for each pass keeps the count to one figure; a shared one would gather the
    // elements of all passes.
    geometry::DrawingRecorder recorder(240, 200);
    DrawOnce(recorder, graphics, s);
    elements = recorder.Elements().size();
    benchmark::DoNotOptimize(elements);
  }
  // What one figure writes: faces, cap outline, dimension and axis lines, names, hatch.
  state.counters["elements"] = static_cast<double>(elements);
}
BENCHMARK(BM_SectionFigureIntoRecorder)->Unit(benchmark::kMillisecond);

void BM_SectionFigureIntoBitmapCanvas(benchmark::State& state) {
  const Setup& s = Prepared();
  // One canvas serves all passes, so its allocation is not timed. At scale 2 the 240 by 200 area
  // takes 480 by 400 pixels.
  const auto canvas = ui::ios::NativeCanvas::CreateBitmap(240, 200, ui::ios::CanvasOpacity::Opaque,
                                                          ui::ios::BitmapOptions::AtScale(2.0));
  const geometry::SolidBrush white(ColorRgba::White);
  for (auto _ : state) {
    // Covers the previous pass's figure, so each drawing starts from the same white ground. The
    // fill is included in the measured time.
    canvas->FillRectangle(&white, 0, 0, 240, 200);
    // The setup is const, but that does not extend to what its shared pointer refers to, so the
    // fonts can be passed as a modifiable platform.
    DrawOnce(*canvas, *s.fonts, s);
  }
}
BENCHMARK(BM_SectionFigureIntoBitmapCanvas)->Unit(benchmark::kMillisecond);

}  // namespace
