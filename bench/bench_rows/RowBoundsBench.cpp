// Cost of laying out one row of framework elements: measuring a row of 20 cells and placing them
// left to right, as the combination strip does on every layout pass (goal: under 1 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "numeric/DoubleVector.h"
#include "ui/calculation/styles/ViewBounds.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"

namespace {

using numeric::DoubleVector;

// A cell with a requested size that keeps its last frame, as a laid-out element without a peer.
class BenchCell : public ui::framework::TypedElement<ui::framework::IDrawnViewPeer> {
 public:
  BenchCell(double width, double gap) {
    SetRequestedSize(DoubleVector::CreateXY(width, 30.0));
    SetMargins(ui::framework::Margins(0.0, 0.0, gap, 0.0));
  }
  void SetFrame(const geometry::Box2D& frame) override { frame_ = frame; }

 private:
  geometry::Box2D frame_;
};

void BM_MeasureAndPlaceRow(benchmark::State& state) {
  std::vector<std::shared_ptr<ui::framework::Element>> row;
  for (int i = 0; i < state.range(0); ++i) row.push_back(std::make_shared<BenchCell>(264.0, i == 0 ? 0.0 : 15.0));
  const DoubleVector origin = DoubleVector::CreateXY(15.0, 0.0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ui::calculation::ViewBounds::Measure(row, 44.0));
    benchmark::DoNotOptimize(ui::calculation::ViewBounds::Union(row, origin, 44.0));
  }
}
BENCHMARK(BM_MeasureAndPlaceRow)->Arg(20);

}  // namespace
