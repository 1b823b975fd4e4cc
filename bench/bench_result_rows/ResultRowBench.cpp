// Result rows on a booted phone page: one layout and drawing of a page of three rows into the
// document recorder, and one tap on a row that opens the keypad for it (through the harness, to
// the keypad attached and the row redrawn; the keypad is closed again outside the timing). Goals:
// layout and drawing under 16 ms (one frame), the tap under 8 ms. Run from the project folder, or
// with PROJECT_SOURCE_DIR set (the fonts).
#include <benchmark/benchmark.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/BootedPlatform.h"
#include "bench/support/ShownElement.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/LabelLayout.h"
#include "numeric/Quantity.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "services/core/TextRecord.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/sketch/values/IKeypadPresenter.h"
#include "ui/sketch/values/KeypadLayout.h"
#include "ui/sketch/values/KeypadView.h"
#include "ui/sketch/values/ResultRow.h"
#include "ui/symbols/theme/AppTheme.h"

namespace {

using numeric::Quantity;
using numeric::QuantityKindTags;
using numeric::UnitDefinitions;

// Puts three result rows and a keypad on one screen and times them two ways. All rows hold the
// same presenter, which attaches the keypad to the layer it is shown for and keeps the open flag.
// The screen's layout reads that flag when it places the keypad, so opening and layout meet only
// there. The drawing benchmark calls layout and rendering directly, while the tap benchmark goes
// through the harness and uses the flag to confirm that the keypad opened.
class Presenter : public ui::sketch::IKeypadPresenter {
 public:
  explicit Presenter(std::shared_ptr<ui::sketch::KeypadView> keypad) : keypad_(std::move(keypad)) {
    // The length row stores 6 m while this preference asks for feet, so its value and the
    // preferred unit differ: 6 / 0.3048 is about 19.69 ft.
    preferences_.SetUnit(QuantityKindTags::Length, UnitDefinitions::Foot().Key);
  }
  void Show(ui::framework::Element& /*owner*/, const std::optional<geometry::Box2D>& /*anchor*/,
            const std::shared_ptr<ui::symbols::DrawingLayer>& target, const std::any& /*argument*/) override {
    // Detaches the keypad from an earlier target first, so an Attach never follows another without
    // a Detach between them. On a first show it does nothing.
    Close();
    keypad_->Attach(target, preferences_);
    open_ = true;
  }
  void Close() override {
    if (!open_) return;
    // Cleared before Detach, so IsOpen is already false during it and a nested Close returns at
    // once.
    open_ = false;
    keypad_->Detach();
  }
  std::optional<Quantity> GetKeypadValue() override { return keypad_->CurrentValue(); }
  [[nodiscard]] bool IsOpen() const override { return open_; }
  [[nodiscard]] numeric::UnitPreferences Preferences() const override { return preferences_; }
  [[nodiscard]] services::TextRecord NumberFormat() const override { return {"Significant", 4}; }

 private:
  std::shared_ptr<ui::sketch::KeypadView> keypad_;
  numeric::UnitPreferences preferences_;
  bool open_ = false;
};

std::shared_ptr<ui::sketch::ResultRow> MakeRow(const std::shared_ptr<Presenter>& presenter, std::string_view tag,
                                               const char* caption, const Quantity& value) {
  auto row = std::make_shared<ui::sketch::ResultRow>();
  row->SetEnteredStyle(ui::symbols::AppTheme::CreateBorderedRowStyle());
  row->SetPlainStyle(ui::symbols::AppTheme::CreateRoundedRowStyle());
  row->SetPresenter(presenter);
  row->SetUnitKind(std::string(tag));
  row->SetCaption(geometry::LabelLayout::InitWithContent(caption));
  auto state = std::make_shared<ui::sketch::ValueEditState>();
  state->SetKindTag(std::string(tag));
  // Kind and value are set before the row receives the state, so the row is never handed a
  // half-filled one.
  state->SetQuantity(value);
  row->SetEditState(state);
  return row;
}

class Screen : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {
 public:
  // Members initialise in declaration order: the presenter takes the keypad and the rows take the
  // presenter, so these three must stay in this order.
  std::shared_ptr<ui::sketch::KeypadView> keypad = std::make_shared<ui::sketch::KeypadView>();
  std::shared_ptr<Presenter> presenter = std::make_shared<Presenter>(keypad);
  std::vector<std::shared_ptr<ui::sketch::ResultRow>> rows = {
      MakeRow(presenter, QuantityKindTags::Length, "L", Quantity(UnitDefinitions::Metre().Key, 6.0)),
      MakeRow(presenter, QuantityKindTags::Force, "F", Quantity(UnitDefinitions::Kilonewton().Key, 120.0)),
      MakeRow(presenter, QuantityKindTags::Dimensionless, "k", Quantity(UnitDefinitions::Unitless().Key, 0.85)),
  };

 protected:
  void BuildContent() override { AddChildrenInOrder({rows[0], rows[1], rows[2], keypad}); }

 public:
  void LayoutChildren() override {
    double y = 80;
    for (const auto& row : rows) {
      row->SetFrame(geometry::Box2D::Init(16, y, Bounds().Width() - 32, 44));
      // A step of 52 leaves 8 between rows 44 high: tops at 80, 132 and 184.
      y += 52;
    }
    ui::sketch::KeypadLayout::PlaceInFrame(*keypad, Bounds(), presenter->IsOpen(), false, false);
  }
};

struct RowPage {
  // Declared before the screen, so it is built first and destroyed last.
  benchsupport::BootedPlatform booted;
  std::shared_ptr<Screen> screen = std::make_shared<Screen>();

  RowPage() { benchsupport::ShowOnPage(booted, screen); }
};

void BM_LayOutAndDrawThreeRows(benchmark::State& state) {
  RowPage page;
  Screen& screen = *page.screen;
  for (auto _ : state) {
    screen.LayoutChildren();
    geometry::DrawingRecorder recorder(390, 844);
    for (const auto& row : screen.rows) {
      const geometry::Box2D box = row->Frame();
      // Without the saved state the offsets would add up: the second row would land at 80 + 132 =
      // 212 instead of 132.
      recorder.SaveState();
      recorder.Translate(box.Left(), box.Top());
      row->Render(recorder);
      recorder.RestoreState();
    }
    benchmark::DoNotOptimize(recorder.Elements().size());
  }
}
BENCHMARK(BM_LayOutAndDrawThreeRows)->Unit(benchmark::kMillisecond);

void BM_TapOpensTheKeypad(benchmark::State& state) {
  RowPage page;
  auto& harness = page.booted.Harness();
  const platform::Point force = benchsupport::CentreOf(*page.screen->rows[1]);
  for (auto _ : state) {
    harness.Tap(force);
    harness.RunUntilIdle();
    state.PauseTiming();
    // Keeps a tap that misses the row from being reported as a fast one.
    if (!page.screen->presenter->IsOpen()) state.SkipWithError("the tap opened no keypad");
    // Each timed tap must start with the keypad closed, or Show would also pay for a detach.
    page.screen->presenter->Close();
    harness.RunUntilIdle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TapOpensTheKeypad)->Unit(benchmark::kMillisecond);

}  // namespace
