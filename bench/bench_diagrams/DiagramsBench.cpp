// Cost of a result diagram's content as a section draws and drags it:
// - layout and drawing of one content (the beam's moment in one row, the marker strip with its
//   two labels, a band) into a new 390 × 160 document recorder (goal: under 16 ms);
// - one drag step of the marker through the touch controller and a handle that snaps as the
//   pages do (goal: under 8 ms).
#include <benchmark/benchmark.h>

#include "bench/support/FormatPage.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/PublishedTheme.h"
#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/CharacterWidthTable.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "numeric/BoundedVector.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "ui/framework/elements/PointerInput.h"
#include "ui/results/entry/ResultEntry.h"
#include "ui/results/figures/ResultFigure.h"
#include "ui/results/figures/SectionContent.h"
#include "ui/sketch/diagrams/DiagramSection.h"
#include "ui/sketch/diagrams/DrawingTouchController.h"
#include "ui/sketch/diagrams/IDiagramPage.h"
#include "ui/sketch/diagrams/IMarkerHandle.h"
#include "ui/sketch/diagrams/PositionValue.h"
#include "ui/symbols/scene/DrawingStyleSet.h"
#include "ui/symbols/theme/QuantitySnap.h"

namespace {

using numeric::Quantity;

Quantity Metres(double value) { return Quantity(numeric::UnitDefinitions::Metre().Key, value); }

// The simply supported 6 m beam under 10 kN/m, sampled every 0.05 m: M(x) = w x (L − x) / 2.
class BeamMomentContent : public ui::results::SectionContent {
 protected:
  // No point is ever selected here, whatever the selection passed in; SelectedItems likewise gives
  // none.
  [[nodiscard]] std::optional<std::pair<numeric::BoundedDouble, numeric::BoundedDouble>> SelectedPoint(
      const std::optional<ui::results::DiagramSelection>&) const override {
    return std::nullopt;
  }
  [[nodiscard]] ui::calculation::TextSegments SelectedItems(
      const std::optional<ui::results::DiagramSelection>&) const override {
    return nullptr;
  }
  // Ignores the block and the flag and computes the curve afresh on each call: 121 samples from x
  // = 0 to 6 m. Sample 20 is at 1 m with 10000 · 1 · 5 / 2 = 25000 N·m, sample 60 at 3 m has the
  // peak of 45000, and both ends are 0.
  [[nodiscard]] ui::results::ResultFigureData GetFigureData(const ui::results::ResultBlock&, bool) const override {
    std::vector<double> x;
    std::vector<double> m;
    for (std::int32_t i = 0; i <= 120; ++i) {
      // Taken from the index, not by adding 0.05 each time, so rounding errors do not build up
      // along the beam.
      x.push_back(0.05 * i);
      m.push_back(10000.0 * x.back() * (6.0 - x.back()) / 2.0);
    }
    ui::results::ResultFigureData data;
    data.Positions = numeric::BoundedVector::FromDoubles(x);
    data.Values = numeric::BoundedVector::FromDoubles(m);
    data.KindTag = numeric::QuantityKindTags::Moment;
    data.Visible = true;
    return data;
  }
  [[nodiscard]] ui::results::ResultStyle::MarkerText NoteTextPart() const override { return std::string("max"); }
  [[nodiscard]] ui::results::ResultStyle::MarkerText SecondLabelPart() const override { return {}; }
  [[nodiscard]] ui::results::ResultStyle::MarkerText LabelTextPart() const override { return std::string("M"); }
};

// A handle that drags as the pages' does: the finger's x mapped, snapped and stored.
class SnappingHandle : public ui::sketch::IMarkerHandle {
 public:
  // Keeps plain pointers and owns neither object. This has to come before a drag or
  // SetValueHolder, which use both.
  void Connect(ui::sketch::DrawingTouchController& controller, ui::sketch::DiagramMarkerStrip& strip) override {
    controller_ = &controller;
    strip_ = &strip;
  }
  // Keeps the distance from the marker to the finger, so the marker does not jump to the finger as
  // the drag starts: a touch at 105 on a marker at 100 gives 5, and a move to 125 then puts the
  // marker at 120. With no marker x yet, the distance is taken from 0.
  void StartDrag(const numeric::DoubleVector& point) override { offset_ = point.X() - strip_->MarkerX().value_or(0.0); }
  bool MoveTo(const numeric::DoubleVector& point, const numeric::DoubleVector&) override {
    const geometry::Box2D& track = strip_->Frame();
    // A finger beyond either end of the strip holds the marker at that end. The strip must have
    // been laid out, as its frame gives the limits.
    const double x = std::clamp(point.X() - offset_, track.Left(), track.Right());
    const std::optional<double> at = controller_->Section()->PositionAtX(x);
    // With no member position for this x, the stored value and the labels stay as they are and no
    // change is raised.
    if (!at) return false;
    // The number from PositionAtX is taken as metres, which fits the range Diagram sets, and the
    // snap is given 0 and the member's length as its limits.
    const Quantity snapped = ui::symbols::QuantitySnap::ToDecimalStep(
        Metres(*at), ui::symbols::QuantitySnap::Mode::Snapped, 0.0, controller_->MemberLength().BaseValue(),
        track.Width() * 10.0);
    // Stored first, then the labels, then the change is raised, so that whoever hears it finds the
    // new position already in place.
    holder_->SetPosition(snapped);
    SyncLabels();
    controller_->AppendPending();
    // The first call gets the callback, the second runs it.
    controller_->PositionChanged()();
    return false;
  }
  // MoveTo has already stored each position, so ending a drag has nothing left to do; cancelling
  // also leaves the marker at its last position.
  void EndDrag() override {}
  void CancelDrag() override {}
  // The start label follows the marker, while the end label shows the member's length. Both layers
  // and the value holder must exist by now.
  void SyncLabels() override {
    strip_->StartLayer()->SetPosition(holder_->Position());
    strip_->EndLayer()->SetPosition(controller_->MemberLength());
  }
  // The strip is handed the same holder that MoveTo writes to. It must not be null, as SyncLabels
  // reads its position at once.
  void SetValueHolder(std::shared_ptr<ui::sketch::PositionValue> holder) override {
    holder_ = std::move(holder);
    strip_->SetPosition(holder_);
    SyncLabels();
  }
  [[nodiscard]] const std::shared_ptr<ui::sketch::PositionValue>& ValueHolder() const override { return holder_; }

 private:
  ui::sketch::DrawingTouchController* controller_ = nullptr;
  ui::sketch::DiagramMarkerStrip* strip_ = nullptr;
  std::shared_ptr<ui::sketch::PositionValue> holder_;
  double offset_ = 0.0;
};

// One content showing the beam's moment with the marker at 1.5 m.
struct Diagram {
  std::shared_ptr<SnappingHandle> handle = std::make_shared<SnappingHandle>();
  std::shared_ptr<ui::sketch::DiagramSection> section = std::make_shared<ui::sketch::DiagramSection>();
  BeamMomentContent content;
  ui::sketch::DrawingTouchController controller;

  // The order matters: SetValueHolder syncs the labels, so the handle, the layers, the member
  // range and the holder's own position are all set before it.
  Diagram() {
    controller.SetPage(std::make_shared<benchsupport::FormatPage>());
    controller.SetSection(section);
    controller.SetHandle(handle);
    controller.CreateLayers();
    controller.SetMemberRange(0.0, Metres(6.0));
    auto position = std::make_shared<ui::sketch::PositionValue>();
    position->SetPosition(Metres(1.5));
    position->SetEndUnit(numeric::UnitDefinitions::Metre().Key);
    handle->SetValueHolder(position);
    section->SetStyle(ui::symbols::DrawingStyleSet::CreateStandard());
    content.ApplyResultStyle();
    ui::results::ResultEntry entry;
    // The samples are in N·m and the entry asks for kN·m, so the peak of 45000 stands for 45.
    // Units and number format are set before the content is rebuilt from the entry.
    numeric::UnitPreferences units;
    units.SetUnit(numeric::QuantityKindTags::Moment, numeric::UnitDefinitions::KilonewtonMetre().Key);
    units.SetUnit(numeric::QuantityKindTags::Length, numeric::UnitDefinitions::Metre().Key);
    entry.SetUnits(units);
    entry.SetNumberFormat({"Scientific", 3});
    content.RebuildFromEntry(entry);
    section->ChartArea().SetTracks(ui::results::ResultLayout::OrderLayers(content.Style(), 0));
    section->ChartArea().SetBandStart(1.0);
    section->ChartArea().SetBandEnd(2.0);
  }
  // Uses a new recorder each time, so elements do not pile up from pass to pass, and lays the
  // frames out before drawing into them.
  void Draw() {
    geometry::DrawingRecorder target(390, 160);
    section->LayoutFrames(geometry::Box2D::Init(0, 0, 390, 160));
    section->DrawContent(target);
    benchmark::DoNotOptimize(target.Elements().size());
  }
};

// The height of 20 is arbitrary to SnappingHandle, which reads only x.
ui::framework::PointerInput Finger(double x) {
  ui::framework::PointerInput input;
  input.Position = numeric::DoubleVector::CreateXY(x, 20.0);
  return input;
}

void BM_LayoutAndDrawContent(benchmark::State& state) {
  // The theme and the character widths are in place before Diagram is built, and outlast it.
  const benchsupport::PublishedTheme theme(false);
  geometry::CharacterWidthTable::InstallBuiltInTables();
  Diagram diagram;
  for (auto _ : state) diagram.Draw();
}
BENCHMARK(BM_LayoutAndDrawContent)->Unit(benchmark::kMicrosecond);

void BM_DragStep(benchmark::State& state) {
  const benchsupport::PublishedTheme theme(false);
  geometry::CharacterWidthTable::InstallBuiltInTables();
  Diagram diagram;
  // One layout before the drag gives the strip its frame and the marker its x, which the next line
  // reads without a fallback. The timed loop itself does not redraw.
  diagram.Draw();
  const double x = *diagram.section->MarkerStrip().MarkerX();
  diagram.controller.TouchesBegan(Finger(x));
  double step = 0.0;
  for (auto _ : state) {
    // Moves the finger 1 to 101 to the right of its start, then back to 0 in one move, so its x
    // differs on every pass yet stays within a bounded stretch.
    step = step > 100.0 ? 0.0 : step + 1.0;
    diagram.controller.TouchesMoved(Finger(x + step));
  }
  diagram.controller.TouchesEnded(Finger(x + step));
}
// Every step appends to the pending list the page would empty; a fixed count keeps it small.
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond)->Iterations(200000);

}  // namespace
