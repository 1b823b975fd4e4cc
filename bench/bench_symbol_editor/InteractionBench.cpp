// Benchmarks of the symbol scene editor: one press-move-release drag of a point load on a drawing
// of 20 symbols with the redraw requests it raises, one rebuild of the elements from a design of
// 50 inputs after a recalculation, and one animation frame of 20 falling symbols; and, drawn into
// a document recorder, a row of the ten kinds' templates and a drawing with supports, the span
// dimension and eight handle glyphs. Goals: the interaction and the rebuild each under 8 ms, each
// drawing under 2 ms (well inside a 16 ms frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/support/PublishedTheme.h"
#include "engine/records/DesignInput.h"
#include "engine/records/ElementKindTags.h"
#include "engine/records/InputValues.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/FontSpec.h"
#include "numeric/DoubleVector.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/core/Animator.h"
#include "ui/framework/elements/PointerInput.h"
#include "ui/symbols/editor/ElementPalette.h"
#include "ui/symbols/editor/HandleGlyphs.h"
#include "ui/symbols/editor/SymbolAnimator.h"
#include "ui/symbols/editor/SymbolSceneEditor.h"
#include "ui/symbols/editor/SymbolTemplates.h"
#include "ui/symbols/scene/SceneElement.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/scene/SymbolView.h"

namespace {

using numeric::DoubleVector;
using numeric::Quantity;
using namespace ui::symbols;

Quantity Length(double v) { return Quantity::Of(numeric::UnitDefinitions::Metre().Key, v); }
Quantity Force(double v) { return Quantity::Of(numeric::UnitDefinitions::Kilonewton().Key, v); }

ui::framework::PointerInput At(double x, double y) {
  ui::framework::PointerInput input;
  input.Position = DoubleVector::CreateXY(x, y);
  return input;
}

// An editor on the virtual clock (the benchmark's thread is the main thread) over a 6 m member
// with `count` point loads, laid out in a 390 x 300 drawing; every callback a no-op.
struct EditorRig {
  benchsupport::PublishedTheme theme{false};
  platform::VirtualClock clock;
  platform::Runtime::Scope scope{clock.Pool(), clock.Main()};
  std::shared_ptr<services::LockedMap> map = std::make_shared<services::LockedMap>();
  std::shared_ptr<SymbolSceneEditor> editor = SymbolSceneEditor::Create(nullptr, map, true, true, true, {});
  std::shared_ptr<engine::records::DesignInput> design = std::make_shared<engine::records::DesignInput>();

  explicit EditorRig(int count) {
    auto& on = editor->Callbacks();
    const auto none = [] {};
    on.DragEdited = none;
    on.ElementsChanged = none;
    on.Changed = none;
    on.SelectionChanged = none;
    on.Dragged = none;
    editor->SetEnabled(true);
    editor->Scene()->SetMarginOverride(45.0);
    design->Length = Length(6);
    for (int i = 0; i < count; ++i) {
      design->PointLoads->Add(engine::records::ToInputValue(Length(6.0 * (i + 0.5) / count), Force(-1.0 - i),
                                                            std::nullopt));
    }
    editor->ResetAndApplyQuantities(design, Length(6), std::nullopt);
    editor->Scene()->Layout(DoubleVector::CreateXY(0, 0), DoubleVector::CreateXY(390, 300), std::nullopt);
  }
};

void BM_PressMoveRelease(benchmark::State& state) {
  EditorRig rig(20);
  const auto element = rig.editor->Scene()->Elements()[10];
  rig.editor->SetSelection(element, false);
  rig.editor->Scene()->Layout(DoubleVector::CreateXY(0, 0), DoubleVector::CreateXY(390, 300), std::nullopt);
  double step = 4.0;
  for (auto _ : state) {
    const geometry::Box2D box = element->View()->TouchBounds();
    const double x = (box.Start().X() + box.End().X()) / 2.0;
    const double y = (box.Start().Y() + box.End().Y()) / 2.0;
    rig.editor->TouchesBegan(At(x, y));
    rig.editor->TouchesMoved(At(x + step, y));
    rig.editor->TouchesEnded(At(x + step, y));
    step = -step;  // back and forth, so the load stays where it was
    rig.editor->SetSelection(element, false);
  }
}
BENCHMARK(BM_PressMoveRelease)->Unit(benchmark::kMicrosecond);

void BM_BindElementEditor50(benchmark::State& state) {
  EditorRig rig(50);
  for (auto _ : state) {
    rig.editor->ApplyQuantities(rig.design, Length(6), std::nullopt, nullptr);
    benchmark::DoNotOptimize(rig.editor->Scene()->Elements().data());
  }
}
BENCHMARK(BM_BindElementEditor50)->Unit(benchmark::kMicrosecond);

// The bodies fall through a drawing a million points high, so that a frame never finds the set
// empty for long; when it does, the symbols are thrown again outside the timing.
void BM_FallingFrame20(benchmark::State& state) {
  EditorRig rig(20);
  const auto& scene = rig.editor->Scene();
  scene->Layout(DoubleVector::CreateXY(0, 0), DoubleVector::CreateXY(390, 1e6), std::nullopt);
  const auto elements = scene->Elements();
  for (const auto& element : elements) element->SetKick(DoubleVector::CreateXY(0.5, -1.0));
  const auto& animator = rig.editor->Animator();
  for (auto _ : state) {
    if (animator->Count() == 0) {
      state.PauseTiming();
      for (const auto& element : elements) {
        element->RefreshGeometry();
        element->View()->ResetArrow();
      }
      animator->Add(elements);
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(animator->Tick(16.0));
  }
}
BENCHMARK(BM_FallingFrame20)->Unit(benchmark::kMicrosecond);

// Text as wide as half its font size per byte, so the span dimension's label has a size without a
// platform font service.
class HalfEmMeasurer final : public geometry::ITextMeasurer {
 public:
  DoubleVector MeasureText(std::string_view text, const geometry::FontSpec& font) override {
    return DoubleVector::CreateXY(0.5 * font.Size() * static_cast<double>(text.size()), 1.2 * font.Size());
  }
};

// A row of one template of each of the ten kinds, in code order.
class AllKindsRow final : public SymbolTemplateRow {
 public:
  explicit AllKindsRow(const std::shared_ptr<SymbolScene>& scene) : SymbolTemplateRow(scene) {
    SetTemplates({std::make_shared<ForceTemplate>(), std::make_shared<MomentTemplate>(),
                  std::make_shared<RangeLoadTemplate>(), std::make_shared<Support3Template>(),
                  std::make_shared<Support4Template>(), std::make_shared<Support5Template>(),
                  std::make_shared<Support6Template>(), std::make_shared<SpringTemplate>(),
                  std::make_shared<VerticalGuideTemplate>(), std::make_shared<HorizontalGuideTemplate>()});
  }

 protected:
  void Render(geometry::IDrawingTarget& target) override {
    for (const auto& item : Templates()) item->SetPen(RequireScene().Style().CreateLinePen());
    RenderAll(target);
  }
};

void BM_TemplateRowOfTen(benchmark::State& state) {
  EditorRig rig(0);
  rig.editor->Scene()->SetStyle(DrawingStyleSet::CreateStandard());
  rig.editor->Scene()->SetBounds(geometry::Box2D::Init(0, 0, 390, 390));
  AllKindsRow row(rig.editor->Scene());
  row.Layout(41.0);
  for (auto _ : state) {
    geometry::DrawingRecorder recorder(390, 390);
    row.Draw(recorder);
    benchmark::DoNotOptimize(recorder.CreateRoot());
  }
}
BENCHMARK(BM_TemplateRowOfTen)->Unit(benchmark::kMicrosecond);

// A -10 kN load at 3 m between a pinned support, a spring, a vertical guide and a roller, nothing
// selected, so the span dimension is drawn with its label; then eight glyphs in 44-point squares.
void BM_SceneWithSpanDimensionAndEightGlyphs(benchmark::State& state) {
  using Tags = engine::records::ElementKindTags;
  EditorRig rig(0);
  const auto& scene = rig.editor->Scene();
  scene->SetFonts(std::make_shared<HalfEmMeasurer>());
  scene->SetStyle(DrawingStyleSet::CreateStandard());
  for (const auto& [position, kind] : {std::pair<double, std::string_view>{0.0, Tags::Pinned},
                                       {1.5, Tags::Spring}, {4.5, Tags::AxialSupport}, {6.0, Tags::Roller}}) {
    rig.design->Nodes->Add(engine::records::ToBoundInputValue(Length(position), kind, std::nullopt));
  }
  rig.design->PointLoads->Add(engine::records::ToInputValue(Length(3), Force(-10), std::nullopt));
  rig.editor->ResetAndApplyQuantities(rig.design, Length(6), std::nullopt);
  const HandleStyle style{geometry::ColorRgba::Black};
  const DoubleVector size = DoubleVector::CreateXY(44.0, 44.0);
  for (auto _ : state) {
    geometry::DrawingRecorder recorder(390, 390);
    scene->Render(recorder, geometry::Box2D::Init(0, 0, 390, 390));
    for (int i = 0; i < 8; ++i) {
      const DoubleVector corner = DoubleVector::CreateXY(10.0 + 46.0 * (i % 4), 10.0 + 46.0 * (i / 4));
      const double d = i % 2 == 0 ? 1.0 : -1.0;
      switch (i % 3) {
        case 0:
          HandleGlyphs::DrawVerticalArrow(recorder, style, corner, size, d);
          break;
        case 1:
          HandleGlyphs::DrawHorizontalArrow(recorder, style, corner, size, d);
          break;
        default:
          HandleGlyphs::DrawRotationArrow(recorder, style, corner, size, d);
          break;
      }
    }
    benchmark::DoNotOptimize(recorder.CreateRoot());
  }
}
BENCHMARK(BM_SceneWithSpanDimensionAndEightGlyphs)->Unit(benchmark::kMicrosecond);

}  // namespace
