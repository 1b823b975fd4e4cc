// The material list's per-row calculations: one immutable work item per bind, run on a worker,
// its outcome handed back to the main thread and shown only when the row was not bound again.
//
// Everything a calculation reads is captured on the main thread when the row is bound (the
// design snapshot, its shape, the material, the unit context, the row's generation): a worker
// never reads screen state that the main thread keeps changing. Each row holds a generation
// that every bind increments; a worker skips an item whose row has moved on, and the main thread
// shows an outcome only for the row's latest bind, so an older outcome never replaces a newer one
// even when it ends later.
//
// At most `limit` calculations run at once; the rest wait, one per row: a row bound again while
// its item waits replaces that item (the latest bind wins), so fast scrolling through a long
// catalogue never floods the pool.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/analysis/assembly/ScreenCalculation.h"
#include "engine/codes/materials/MaterialRecord.h"
#include "ui/screens/services/UnitContext.h"

namespace platform {
class MainLoop;
class TaskPool;
}  // namespace platform

namespace engine::records {
struct NavigationState;
}

namespace ui::screens {

// The frame a project's member design is calculated in, so that it is calculated at its length
// in the frame: the project's page with its member designs; none without a view (a design stored
// on its own).
[[nodiscard]] std::shared_ptr<const engine::calculation::FrameInput> FrameOfView(
    const std::shared_ptr<const engine::records::NavigationState>& view);

// A row's generation, shared between the row and the work made for it.
struct RowGeneration {
  std::atomic<std::uint64_t> Value{0};
};

// One row calculation, captured on the main thread and never changed afterwards.
struct RowCalculation {
  std::shared_ptr<RowGeneration> Row;
  std::uint64_t Generation = 0;
  std::shared_ptr<const engine::records::DesignInput> Design;
  std::shared_ptr<const engine::records::ShapeModel> Shape;
  std::shared_ptr<const engine::calculation::FrameInput> Structure;
  engine::codes::MaterialRecord Material;
  UnitContext Units;
  // Whether the full check runs (else only the model is built).
  bool Run = true;
  // What the outcome is shown on (the row control), touched on the main thread only.
  std::weak_ptr<void> Target;

  // Whether the row has not been bound again since the item was made.
  [[nodiscard]] bool IsCurrent() const { return Row != nullptr && Row->Value.load(std::memory_order_acquire) == Generation; }
};

// What a calculation gave: the run, or the failure it ended in.
struct RowOutcome {
  std::optional<engine::analysis::ScreenRun> Run;
  std::exception_ptr Failure;
};

class RowCalculations {
 public:
  // Runs on a worker; it may run on several at once.
  using Calculate = std::function<engine::analysis::ScreenRun(const RowCalculation&)>;
  // Runs on the main thread for the current items only.
  using Deliver = std::function<void(const RowCalculation&, const RowOutcome&)>;

  // limit below 1 counts as 1.
  RowCalculations(std::shared_ptr<platform::TaskPool> pool, std::shared_ptr<platform::MainLoop> main, int limit,
                  Calculate calculate, Deliver deliver);
  ~RowCalculations();
  RowCalculations(const RowCalculations&) = delete;
  RowCalculations& operator=(const RowCalculations&) = delete;

  // The screens' calculation: the design's model rebuilt with the item's material on a copy of
  // the snapshot, and the copy checked when the item asks for it.
  [[nodiscard]] static engine::analysis::ScreenRun RunOnCopy(const RowCalculation& item);
  // The machine's worker count, at least 1.
  [[nodiscard]] static int DefaultLimit();

  // Queues the item (main thread): it replaces the item its row has waiting, else it waits last.
  void Submit(RowCalculation item);
  // Calculations handed to the pool and not yet back on the main thread.
  [[nodiscard]] int Running() const;
  // Items waiting for a free place.
  [[nodiscard]] int Waiting() const;
  [[nodiscard]] int Limit() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace ui::screens
