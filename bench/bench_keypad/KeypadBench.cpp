// The value-entry keypad on a booted phone page: one key tap through the harness to the redrawn
// value label, one layout and drawing of the whole keypad into the document recorder, and one
// drag step on the value ruler through the harness (the value reaches the label). Goals: a key
// or drag step under 8 ms, layout and drawing under 16 ms (one frame). Run from the project
// folder, or with PROJECT_SOURCE_DIR set (the fonts).
#include <benchmark/benchmark.h>

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "bench/support/BootedPlatform.h"
#include "bench/support/ShownElement.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/LabelLayout.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/sketch/values/KeypadLayout.h"
#include "ui/sketch/values/KeypadView.h"
#include "ui/sketch/values/ValueRuler.h"
#include "ui/symbols/scene/DrawingLayer.h"

namespace {

// A value in metres that takes over whatever is typed and asks its drawing to be redrawn.
class BenchLayer : public ui::symbols::DrawingLayer {
 public:
  explicit BenchLayer(ui::framework::Element& drawing) : drawing_(drawing) {
    state_->SetQuantity(numeric::Quantity(numeric::UnitDefinitions::Metre().Key, 250.0));
  }
  std::shared_ptr<ui::sketch::ValueEditState> EditState() override { return state_; }
  bool ApplyEnteredValue(std::optional<double> entered, double /*number*/, const numeric::UnitKey& unit) override {
    if (entered) state_->SetQuantity(numeric::Quantity(unit, *entered));
    return true;
  }
  [[nodiscard]] bool EntryShowsSign() const override { return true; }
  void Invalidate() override { drawing_.RequestRedraw(); }

 private:
  ui::framework::Element& drawing_;
  std::shared_ptr<ui::sketch::ValueEditState> state_ = std::make_shared<ui::sketch::ValueEditState>();
};

// The drawing with the value's label in its middle.
class LabelDrawing : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {
 public:
  LabelDrawing() : layer(std::make_shared<BenchLayer>(*this)) {}
  std::shared_ptr<BenchLayer> layer;
  long long draws = 0;

 protected:
  void DrawContent(geometry::IDrawingTarget& target) override {
    auto& placement = layer->Label().Geometry().Placement();
    placement.Style.Font = ui::framework::Theme::Current()->Font22();
    placement.Style.TextColor = geometry::ColorRgba::Black;
    placement.Layout = geometry::LabelLayout::InitWithContent("250 m");
    placement.Anchor = numeric::DoubleVector::CreateXY(Bounds().Width() / 2, Bounds().Height() / 2);
    layer->Label().Update(target);
    layer->Label().Draw(target);
    ++draws;
  }
};

class Screen : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {
 public:
  std::shared_ptr<LabelDrawing> drawing = std::make_shared<LabelDrawing>();
  std::shared_ptr<ui::sketch::KeypadView> keypad = std::make_shared<ui::sketch::KeypadView>();

 protected:
  void BuildContent() override { AddChildrenInOrder({drawing, keypad}); }
  void LayoutChildren() override {
    drawing->SetFrame(geometry::Box2D::Init(0, 60, Bounds().Width(), 80));
    ui::sketch::KeypadLayout::PlaceInFrame(*keypad, Bounds(), true, false, false);
  }
};

// The booted platform with the screen shown on its page and the keypad editing the value.
struct KeypadPage {
  benchsupport::BootedPlatform booted;
  std::shared_ptr<Screen> screen = std::make_shared<Screen>();

  KeypadPage() {
    benchsupport::ShowOnPage(booted, screen);
    screen->keypad->Attach(screen->drawing->layer, numeric::UnitPreferences());
    booted.Harness().RunUntilIdle();
  }
  [[nodiscard]] static platform::Point CentreOf(const ui::framework::Element& element) {
    return benchsupport::CentreOf(element);
  }
};

void BM_KeyTapToTheRedrawnLabel(benchmark::State& state) {
  KeypadPage page;
  auto& keypad = *page.screen->keypad;
  // A digit, then backspace: the entry stays short however long the run.
  const platform::Point keys[2] = {page.CentreOf(*keypad.DigitKey(5)), page.CentreOf(*keypad.BackspaceKey())};
  std::size_t turn = 0;
  for (auto _ : state) {
    page.booted.Harness().Tap(keys[turn++ & 1U]);
    page.booted.Harness().RunUntilIdle();
  }
  state.counters["labelDraws"] = static_cast<double>(page.screen->drawing->draws);
}
BENCHMARK(BM_KeyTapToTheRedrawnLabel)->Unit(benchmark::kMillisecond);

void BM_LayOutAndDrawTheKeypad(benchmark::State& state) {
  KeypadPage page;
  auto& keypad = *page.screen->keypad;
  const geometry::Box2D frame = keypad.Frame();
  for (auto _ : state) {
    keypad.LayoutChildren();
    geometry::DrawingRecorder recorder(frame.Width(), frame.Height());
    keypad.Render(recorder);
    for (const auto& child : keypad.Children()) {
      const geometry::Box2D box = child->Frame();
      recorder.SaveState();
      recorder.Translate(box.Left(), box.Top());
      child->Render(recorder);
      recorder.RestoreState();
    }
    benchmark::DoNotOptimize(recorder.Pending().size());
  }
}
BENCHMARK(BM_LayOutAndDrawTheKeypad)->Unit(benchmark::kMillisecond);

void BM_RulerDragStep(benchmark::State& state) {
  KeypadPage page;
  auto& harness = page.booted.Harness();
  const platform::Point centre = page.CentreOf(*page.screen->keypad->Ruler());
  harness.TouchDown(centre);
  // One tick down, one tick up: each step reports a value that the keypad pushes and shows.
  std::size_t turn = 0;
  for (auto _ : state) {
    harness.TouchMove({centre.x, centre.y + ((turn++ & 1U) != 0 ? 0.0 : 8.8)});
  }
  harness.TouchUp(centre);
  state.counters["labelDraws"] = static_cast<double>(page.screen->drawing->draws);
}
BENCHMARK(BM_RulerDragStep)->Unit(benchmark::kMillisecond);

}  // namespace
