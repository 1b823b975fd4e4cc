// The material list's main-thread costs: laying out and drawing a screenful of tall rows, binding
// a row (its calculation held back, so only the bind is measured), and filtering 2,000 items.
#include <benchmark/benchmark.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BootedPlatform.h"
#include "engine/codes/materials/MaterialFamily.h"
#include "engine/records/DesignInput.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "platform/runtime/TaskPool.h"
#include "platform/runtime/VirtualClock.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/screens/materials/MaterialItems.h"
#include "ui/screens/materials/MaterialRowBinder.h"
#include "ui/screens/materials/MaterialRowControl.h"
#include "ui/screens/rows/TallRows.h"

namespace {

// A column of tall rows filling a 390 x 844 window: 16 rows of 53 points.
class RowColumn : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {
 public:
  // Kept beside the child list so that the benchmark can place and draw the rows directly.
  std::vector<std::shared_ptr<ui::screens::TallValueControl>> rows;

  RowColumn() {
    // Sixteen rows of 53 points reach 848, just past the 844-point window, so the last row is
    // partly cut off and no gap remains.
    for (int i = 0; i < 16; ++i) {
      auto row = std::make_shared<ui::screens::TallValueControl>();
      row->SetCaption("Row caption " + std::to_string(i));
      row->SetSubtitle(std::string("A subtitle under the caption"));
      row->SetValueText(std::to_string(i * 7));
      row->SetMaxValueWidth(66.0);
      row->SetBadgeColor(geometry::ColorRgba{255, 40, 120, 200});
      // The first row has nothing above it to be separated from.
      row->SetShowSeparator(i > 0);
      rows.push_back(row);
    }
  }

 protected:
  void BuildContent() override {
    // Copies the shared pointers, so the move below empties this temporary list and leaves rows
    // intact.
    ElementList children(rows.begin(), rows.end());
    AddChildrenInOrder(std::move(children));
  }
};

void BM_LayOutAndDrawAScreenOfTallRows(benchmark::State& state) {
  benchsupport::BootedPlatform booted;
  auto column = std::make_shared<RowColumn>();
  // The order matters: the column is attached to the tree and notified before its native peer is
  // asked for and put on the page.
  ui::framework::NodeTree::AttachChild(column, std::any(std::string("root")));
  ui::framework::NodeTree::VisitAndNotifyA(*column);
  booted.Page().AddSubview(std::dynamic_pointer_cast<platform::View>(column->NativePeer()));
  // Lets the work queued by attaching finish here, so it doesn't fall into the timed loop.
  booted.Harness().RunUntilIdle();
  // A separate target for measuring, so that nothing LayoutBadge does to it ends up in the
  // recorder whose content is counted.
  geometry::DrawingRecorder measurer(390, 53);
  for (auto _ : state) {
    // New for each pass, otherwise the recorded drawing would grow with the number of iterations.
    geometry::DrawingRecorder recorder(390, 844);
    double y = 0.0;
    for (const auto& row : column->rows) {
      row->SetFrame(geometry::Box2D::Init(0, y, 390, 53));
      row->LayoutBadge(measurer);
      // A row draws from its own origin, so the shift to y has to be undone after each one.
      // Without the restore the shifts would add up, and the third row would land at 53 + 106 =
      // 159 instead of 106.
      recorder.SaveState();
      recorder.Translate(0, y);
      row->Render(recorder);
      recorder.RestoreState();
      y += 53.0;
    }
    benchmark::DoNotOptimize(recorder.Pending().size());
  }
}
BENCHMARK(BM_LayOutAndDrawAScreenOfTallRows)->Unit(benchmark::kMillisecond);

// A pool that drops what it is given: the bind alone is measured.
class DroppingPool : public platform::TaskPool {
 public:
  // The action is never run; the caller gets a default-made task back.
  platform::Task Post(platform::Action) override { return {}; }
  platform::Task Delay(platform::Milliseconds, platform::Action) override { return {}; }
  std::shared_ptr<platform::PeriodicTimer> StartTimer(platform::Milliseconds, platform::Milliseconds,
                                                      platform::Action) override {
    // No timer exists, so code run on this pool must not use the returned pointer unchecked.
    return nullptr;
  }
  // Time stands still at zero, so nothing that compares two readings sees any time pass.
  [[nodiscard]] platform::Milliseconds Now() const override { return platform::Milliseconds(0); }
};

// Everything follows from i, so runs are repeatable. Item 7 is M7, Steel, S242, us, Cold formed.
// Designations run from S235 to S434 and repeat after 200 items.
ui::screens::MaterialListItem Item(int i) {
  engine::codes::MaterialRecord material;
  material.Name = "M" + std::to_string(i);
  material.Category = std::string(i % 3 == 0 ? engine::codes::MaterialFamily::Timber
                                             : engine::codes::MaterialFamily::Steel);
  material.TypeKey = material.Category;
  material.Designation = "S" + std::to_string(235 + i % 200);
  material.Region = i % 2 == 0 ? "eu" : "us";
  material.ExtraText1 = i % 5 == 0 ? "Hot rolled" : "Cold formed";
  return ui::screens::MakeMaterialItem(material);
}

void BM_BindRowWithoutItsCalculation(benchmark::State& state) {
  benchsupport::BootedPlatform booted;
  platform::VirtualClock clock;
  // The clock is declared before the binder that uses its main queue, so it is also destroyed
  // after it.
  ui::screens::MaterialRowBinder binder(std::make_shared<DroppingPool>(), clock.Main(), 4);
  binder.Source().Subject = std::make_shared<engine::records::DesignInput>();
  auto row = std::make_shared<ui::screens::MaterialRowControl>();
  // Two different items take turns on one reused row, so each bind brings other content than the
  // bind before it: M1 with S236, then M2 with S237.
  const ui::screens::MaterialListItem items[2] = {Item(1), Item(2)};
  std::size_t turn = 0;
  for (auto _ : state) benchmark::DoNotOptimize(binder.BindRow(row, items[turn++ & 1U]));
}
BENCHMARK(BM_BindRowWithoutItsCalculation)->Unit(benchmark::kMicrosecond);

void BM_FilterTwoThousandItems(benchmark::State& state) {
  std::vector<ui::screens::MaterialListItem> items;
  for (int i = 0; i < 2000; ++i) items.push_back(Item(i));
  // Of the 2,000 items, 400 carry "Hot rolled" and 1,000 have a designation beginning with S3; 200
  // have both.
  const std::optional<std::string> search = std::string("hot S3");
  // The items are built before the loop, so the time covers the filtering and the making of its
  // result.
  for (auto _ : state) benchmark::DoNotOptimize(ui::screens::MaterialFilter::Apply(items, 0, search).size());
}
BENCHMARK(BM_FilterTwoThousandItems)->Unit(benchmark::kMillisecond);

}  // namespace
