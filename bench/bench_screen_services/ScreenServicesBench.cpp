// Benchmarks of the design services facade: the member summary of a shape taken from a catalogue
// section (with the outline properties handed in, and with them measured first, as a screen does
// for a newly placed section), the shape choice applied to a design, and the corner segments of a
// rolled shape. The section is the catalogue's W18X50, read from PROJECT_SOURCE_DIR when set, else
// from the source tree.
#include <benchmark/benchmark.h>

#include <any>
#include <memory>
#include <utility>

#include "bench/support/AllocationReport.h"
#include "bench/support/SourceRoot.h"
#include "engine/checks/shapes/ShapeModels.h"
#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/sections/ParametricShape.h"
#include "engine/codes/sections/ShapeFactory.h"
#include "engine/codes/sections/ShapeOutlines.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "engine/records/MemberSummary.h"
#include "engine/records/ShapeModel.h"
#include "geometry/outlines/OutlineMeasures.h"
#include "numeric/UnitPreferences.h"
#include "ui/screens/services/DesignServices.h"
#include "ui/screens/services/DesignSource.h"
#include "util/core/ContentSource.h"

namespace {

using ui::screens::DesignServices;

// A design that only keeps its summary.
class HeldSummary final : public ui::screens::DesignSource {
 public:
  // Shares ownership of the summary, so a caller's pointer stays valid after SetMemberSummary puts
  // another in its place.
  [[nodiscard]] std::shared_ptr<const engine::records::MemberSummary> GetMemberSummary() const override {
    return summary_;
  }
  void SetMemberSummary(std::shared_ptr<const engine::records::MemberSummary> summary) override {
    summary_ = std::move(summary);
  }

 private:
  // Starts as an empty summary and not as null, so a read before the first SetMemberSummary still
  // finds an object.
  std::shared_ptr<const engine::records::MemberSummary> summary_ = std::make_shared<engine::records::MemberSummary>();
};

// The first call loads the catalogue, makes it the current one and builds the shape; later calls
// return the same object, which lives until the program ends. Each benchmark calls this before it
// reads the allocation count, so the loading is never measured. The lookup result is dereferenced
// at once, so the resources must contain a W18X50.
const engine::codes::ParametricShape& W18x50Shape() {
  static const std::unique_ptr<engine::codes::ParametricShape> shape = [] {
    engine::project::SectionCatalog::CreateCurrent(
        std::make_shared<util::ContentSource>(benchsupport::SourceRoot() / "resources"));
    return engine::codes::ShapeFactory::Create(*engine::project::SectionCatalog::Current()->FindByName("W18X50"));
  }();
  return *shape;
}

// The outline properties are worked out once before the count is read, so the loop covers the
// summary alone. The result is read back from the design, where each iteration replaces the
// summary of the one before.
void BM_CreateMemberSummaryW18x50(benchmark::State& state) {
  const auto model = engine::checks::ShapeModels::Create(W18x50Shape());
  const auto properties = engine::codes::ShapeOutlines::ShapeProperties(W18x50Shape(), 30);
  const auto units = numeric::UnitPreferences::Create();
  HeldSummary design;
  const long long before = AllocationCount();
  for (auto _ : state) {
    DesignServices::CreateMemberSummary(design, *model, units, 30, properties);
    benchmark::DoNotOptimize(design.GetMemberSummary());
  }
  benchsupport::ReportAllocations(state, before);
}

// The same work with ShapeProperties moved inside the loop; the model is still made outside. The
// difference from the benchmark above is therefore the cost of measuring the outline.
void BM_CreateMemberSummaryMeasuredW18x50(benchmark::State& state) {
  const auto model = engine::checks::ShapeModels::Create(W18x50Shape());
  const auto units = numeric::UnitPreferences::Create();
  HeldSummary design;
  const long long before = AllocationCount();
  for (auto _ : state) {
    DesignServices::CreateMemberSummary(design, *model, units, 30,
                                        engine::codes::ShapeOutlines::ShapeProperties(W18x50Shape(), 30));
    benchmark::DoNotOptimize(design.GetMemberSummary());
  }
  benchsupport::ReportAllocations(state, before);
}

void BM_ApplyShapeChoiceW18x50(benchmark::State& state) {
  // std::any is unpacked by exact type, so the choice holds precisely the pointer type that
  // ShapeModels::Create returns. A change to that return type also changes what ApplyShapeChoice
  // is given.
  const std::any choice(engine::checks::ShapeModels::Create(W18x50Shape()));
  // One design serves all iterations, so from the second one on the choice goes to a design that
  // has already received it.
  const auto design = std::make_shared<HeldSummary>();
  const long long before = AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(DesignServices::ApplyShapeChoice(design, choice));
  }
  benchsupport::ReportAllocations(state, before);
}

// Needs no design or units, only the shape. Taking the reference first also makes sure the
// catalogue is loaded before the count, even when a filter runs this benchmark alone.
void BM_OutlineSegmentsW18x50(benchmark::State& state) {
  const engine::codes::ParametricShape& shape = W18x50Shape();
  const long long before = AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(DesignServices::OutlineSegments(shape, 30));
  }
  benchsupport::ReportAllocations(state, before);
}

BENCHMARK(BM_CreateMemberSummaryW18x50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateMemberSummaryMeasuredW18x50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ApplyShapeChoiceW18x50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OutlineSegmentsW18x50)->Unit(benchmark::kMicrosecond);

}  // namespace
