// UpdateTrigger: schedules the updates of a page. A page-driven controller hands each request to
// its page through NotifyN; a self-updating one computes the section presentation itself (from a
// snapshot of the bound design taken inside the controller's gate) and hands it on. Updates wait
// in a queue of one, so a burst computes only the latest; deferred updates and re-flushes run on
// the main loop.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "numeric/UnitPreferences.h"
#include "ui/navigation/binding/SectionPresentation.h"

namespace engine::codes {
struct LoadCombination;
}
namespace engine::records {
struct DesignInput;
}
namespace services {
class WorkQueue;
}

namespace ui::navigation {

class PageController;
class PageSelection;

// The scalar span of an update: the SI value of the controller's secondary quantity and its
// magnitude (+0 for 0); both 0 without the quantity.
struct ScalarSpanValue {
  double Value = 0.0;
  double Magnitude = 0.0;

  friend bool operator==(const ScalarSpanValue&, const ScalarSpanValue&) = default;
};

// The position span of an update: the positions of the editor's selected element (SI; none
// without a selection), each drawn in by 1e-14 of itself so that a position on a segment end
// falls in the segment it ends; the current position c and |c| (+0 for 0).
struct PositionSpanValue {
  std::vector<double> Positions;
  double Current = 0.0;
  double Magnitude = 0.0;

  friend bool operator==(const PositionSpanValue&, const PositionSpanValue&) = default;
};

// What an update reads of the bound design, taken inside the controller's gate.
struct InputSnapshot {
  std::shared_ptr<const engine::records::DesignInput> Design;
  std::shared_ptr<const void> Companion;
  std::shared_ptr<const PageSelection> Selection;
  ScalarSpanValue Scalar;
};

// What the section view builds a page's presentation from.
struct SectionBuildRequest {
  InputSnapshot Inputs;
  PositionSpanValue Positions;
  numeric::UnitPreferences Units;
  std::shared_ptr<const engine::codes::LoadCombination> Combination;
};

// Builds the section presentation of a page; may throw.
using SectionViewBuilder = std::function<SectionPresentation(const SectionBuildRequest& request)>;

class UpdateTrigger {
 public:
  using Argument = std::shared_ptr<const void>;
  using SectionCallback = std::function<void(const Argument& argument, const SectionPresentation& presentation)>;

  // The flush delay between queued updates (ms).
  static constexpr int kDefaultDelay = 50;

  // The controller outlives the trigger (it owns it). A self-updating controller needs the
  // builder; a page-driven one never calls it.
  UpdateTrigger(PageController& controller, SectionViewBuilder build);
  ~UpdateTrigger();
  UpdateTrigger(const UpdateTrigger&) = delete;
  UpdateTrigger& operator=(const UpdateTrigger&) = delete;

  // Process-wide: set and false, no presentation is built (pages get a Suppressed one).
  [[nodiscard]] static std::optional<bool> PresentationSwitch();
  static void SetPresentationSwitch(std::optional<bool> on);

  // Told every computed presentation; skipped while unset.
  void SetSectionCallback(SectionCallback callback) { sectionCallback_ = std::move(callback); }

  // Page-driven: posts (argument, bound design) to NotifyN; the flags play no part. Self-updating:
  // queues the update; with nothing pending it runs at once on the caller unless deferred, and a
  // deferred one runs on the main loop after 0 ms; with one pending the new one replaces it.
  void Schedule(Argument argument, bool runNow, bool defer);

  // The presentation of the bound design: Suppressed with the switch off; Failed, reported once,
  // when the snapshot or the build fails.
  [[nodiscard]] SectionPresentation ComputePresentation();
  // Inside the gate: the bound design (services::InvalidCastError unless it is a design input),
  // its companion, the selection and the scalar span.
  [[nodiscard]] InputSnapshot SnapshotInputs() const;
  [[nodiscard]] PositionSpanValue PositionSpan() const;
  [[nodiscard]] ScalarSpanValue ScalarSpan() const;

 private:
  void RunUpdate(const Argument& argument);

  PageController* controller_;
  SectionViewBuilder build_;
  SectionCallback sectionCallback_;
  std::shared_ptr<services::WorkQueue> queue_;
  // Queued updates hold it weakly: one that outlives the trigger finds it gone and does nothing.
  std::shared_ptr<UpdateTrigger*> self_;
};

}  // namespace ui::navigation
