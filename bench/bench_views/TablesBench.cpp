// The table view and the text inputs under a user's pace: scrolling a table of 1,000 rows from
// top to bottom one 44-point row at a time with a data source that dequeues its cells, and typing
// 100 characters into a text area whose change handler runs on every character.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/views/LabelView.h"
#include "platform/views/TableCell.h"
#include "platform/views/TableView.h"
#include "platform/views/TextArea.h"
#include "platform/views/View.h"
#include "platform/views/ViewHarness.h"

namespace {

constexpr int kRows = 1000;
constexpr double kRowHeight = 44;

// One section of numbered rows; counts the cells it makes and the ones it gets back for reuse.
class Rows : public platform::TableDataSource {
 public:
  int RowsInSection(platform::TableView&, int) override { return kRows; }
  std::shared_ptr<platform::TableCell> CellForRow(platform::TableView& table, platform::RowPath path) override {
    auto cell = table.DequeueReusableCell("row");
    if (cell) ++reused;
    else {
      cell = std::make_shared<platform::TableCell>(platform::CellStyle::Subtitle, "row");
      ++made;
    }
    cell->TitleLabel()->SetText("Member " + std::to_string(path.Row()));
    cell->DetailLabel()->SetText("utilisation 0.5");
    return cell;
  }
  long long made = 0;
  long long reused = 0;
};

// Each step moves the offset by one row and lets the main loop run its layout pass, as a frame of
// a slow scroll would.
void BM_ScrollThousandRowsInRowSteps(benchmark::State& state) {
  platform::ViewHarness harness;
  auto rows = std::make_shared<Rows>();
  auto table = std::make_shared<platform::TableView>();
  table->SetDataSource(rows);
  harness.ShowWindow(table);  // 390 × 844 points: 20 rows at the top
  const double end = table->ContentSize().height - table->Bounds().height;
  long long steps = 0;
  long long reusedOnReturn = 0;  // the jumps back to the top, outside the timing
  for (auto _ : state) {
    for (double y = kRowHeight; y < end + kRowHeight; y += kRowHeight) {
      table->SetContentOffset({0, std::min(y, end)});
      harness.RunUntilIdle();
      ++steps;
    }
    state.PauseTiming();
    const long long before = rows->reused;
    table->SetContentOffset({0, 0});
    harness.RunUntilIdle();
    reusedOnReturn += rows->reused - before;
    state.ResumeTiming();
  }
  state.counters["cells made"] = static_cast<double>(rows->made);
  state.counters["reused/iter"] = benchmark::Counter(static_cast<double>(rows->reused - reusedOnReturn),
                                                     benchmark::Counter::kAvgIterations);
  state.counters["per row"] = benchmark::Counter(static_cast<double>(steps),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScrollThousandRowsInRowSteps)->Unit(benchmark::kMillisecond);

void BM_Type100CharactersIntoATextArea(benchmark::State& state) {
  platform::ViewHarness harness;
  auto root = std::make_shared<platform::View>();
  auto area = std::make_shared<platform::TextArea>(platform::Rect{16, 100, 358, 200});
  root->AddSubview(area);
  harness.ShowWindow(root);
  area->BecomeFirstResponder();
  std::size_t seen = 0;
  area->Changed.Add([&seen](platform::TextArea& a) { seen += a.Text().size(); });
  const std::string text =
      "Beam B1, HEB 300, span 6.00 m, line load 12.5 kN/m, lateral restraint at both supports and mid-span.";
  if (text.size() != 100) state.SkipWithError("the text is not 100 characters");
  for (auto _ : state) {
    area->SetText({});
    harness.TypeText(text);
  }
  benchmark::DoNotOptimize(seen);
  state.counters["per char"] = benchmark::Counter(static_cast<double>(state.iterations()) * 100,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Type100CharactersIntoATextArea)->Unit(benchmark::kMicrosecond);

}  // namespace
