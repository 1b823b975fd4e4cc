// The section shape view of an IPE 300 with its root fillets on a booted phone page (375 × 294):
// - a refresh (the model's shape read, the outline and centroid, the descriptors and the items)
//   and the drawing of the figure with its labels into the document recorder (goal: under 16 ms);
// - one commit of a dimension (the trial copy, its outline and measures at the section
//   properties' resolution, the crossing test, the push and the new outline; goal: under 8 ms);
// - one step of the turn animation (the outline at the new angle) with the drawing it asks for
//   (goal: under 8 ms).
// Run from the project folder, or with PROJECT_SOURCE_DIR set (the fonts).
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "bench/support/BootedPlatform.h"
#include "bench/support/ShownElement.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "engine/project/catalogue/FigureStyles.h"
#include "engine/records/MemberModel.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "ui/calculation/screen/DimensionItem.h"
#include "ui/calculation/screen/SectionShapeView.h"
#include "ui/calculation/screen/ShapePage.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/symbols/theme/CurrentThemeFigureColors.h"

namespace {

using ui::calculation::ShapeReading;

numeric::Quantity Mm(double value) { return numeric::Quantity(numeric::UnitDefinitions::Millimetre().Key, value); }

// The page's shape slot in memory: a push replaces the model's shape.
class MemoryShapePage : public ui::calculation::IShapePage {
 public:
  std::optional<ShapeReading> model;

  [[nodiscard]] std::optional<ShapeReading> ReadShape() const override { return model; }
  void PushShape(std::shared_ptr<const void>, std::shared_ptr<const engine::codes::ParametricShape> shape,
                 std::int32_t rotationDegrees) override {
    model = ShapeReading{std::move(shape), rotationDegrees};
  }
  void PushRotation(std::int32_t rotationDegrees) override {
    if (model) model->RotationDegrees = rotationDegrees;
  }
  [[nodiscard]] std::shared_ptr<const engine::records::MemberModel> DesignContext() const override { return member_; }
  [[nodiscard]] bool TurningAllowed() const override { return true; }
  [[nodiscard]] ui::screens::KeypadPresenter& Keypad() override {
    throw std::logic_error("the benchmark's page has no keypad");
  }
  void ClosePresentedContent() override {}
  [[nodiscard]] numeric::UnitPreferences Units() const override {
    auto units = numeric::UnitPreferences::Create();
    units.SetUnit(numeric::QuantityKindTags::Length, numeric::UnitDefinitions::Millimetre().Key);
    units.SetUnit(numeric::QuantityKindTags::SectionLength, numeric::UnitDefinitions::Millimetre().Key);
    return units;
  }
  [[nodiscard]] services::TextRecord NumberFormat() const override { return {"Significant", 4}; }

 private:
  std::shared_ptr<const engine::records::MemberModel> member_ = std::make_shared<engine::records::MemberModel>();
};

std::shared_ptr<const engine::codes::ParametricShape> Ipe300() {
  auto shape = std::make_shared<engine::codes::IBeamShape>();
  shape->Height = Mm(300);
  shape->WebThickness = Mm(7.1);
  shape->BottomFlangeWidth = Mm(150);
  shape->BottomFlangeThickness = Mm(10.7);
  shape->TopFlangeWidth = Mm(150);
  shape->TopFlangeThickness = Mm(10.7);
  shape->RootRadius = Mm(15);
  return shape;
}

// The view shown on the page over the IPE 300.
struct ShownView {
  benchsupport::BootedPlatform booted;
  MemoryShapePage page;
  std::shared_ptr<ui::calculation::SectionShapeView> view = std::make_shared<ui::calculation::SectionShapeView>();

  ShownView() {
    engine::project::FigureThemeColors::Install(std::make_shared<ui::symbols::CurrentThemeFigureColors>());
    page.model = ShapeReading{Ipe300(), 0};
    view->SetPage(&page);
    benchsupport::ShowOnPage(booted, view);
    std::dynamic_pointer_cast<platform::View>(view->NativePeer())->SetFrame({0, 0, 375, 294});
    booted.Harness().RunUntilIdle();
    view->Refresh(nullptr);
  }
  ~ShownView() { engine::project::FigureThemeColors::Install(nullptr); }

  void Draw() {
    geometry::DrawingRecorder recorder(375, 294);
    view->Draw(recorder);
    benchmark::DoNotOptimize(recorder.Elements().size());
  }
};

void BM_ShapeViewRefreshAndDraw(benchmark::State& state) {
  ShownView shown;
  for (auto _ : state) {
    shown.view->Refresh(nullptr);
    shown.Draw();
  }
  shown.booted.Harness().RunUntilIdle();
}
BENCHMARK(BM_ShapeViewRefreshAndDraw)->Unit(benchmark::kMillisecond);

void BM_ShapeViewCommit(benchmark::State& state) {
  ShownView shown;
  const auto height = shown.view->DimensionItems().at(0);
  double value = 300.0;
  for (auto _ : state) {
    value = value == 300.0 ? 310.0 : 300.0;
    benchmark::DoNotOptimize(height->CommitValue(value, numeric::UnitDefinitions::Millimetre().Key));
  }
  shown.booted.Harness().RunUntilIdle();
}
BENCHMARK(BM_ShapeViewCommit)->Unit(benchmark::kMillisecond);

void BM_ShapeViewAnimationStep(benchmark::State& state) {
  ShownView shown;
  shown.view->AnimateRotation(0.0, 90.0);  // no frame ticker: ends at once, the ends kept
  double t = 0.0;
  for (auto _ : state) {
    t = t >= 1.0 ? 0.0 : t + 0.1;
    shown.view->AnimationStep(t);
    shown.Draw();
  }
  shown.booted.Harness().RunUntilIdle();
}
BENCHMARK(BM_ShapeViewAnimationStep)->Unit(benchmark::kMillisecond);

}  // namespace
