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

#include "numeric/Quantity.h"
#include "numeric/UnitPreferences.h"
#include "ui/navigation/binding/SectionPresentation.h"

namespace engine::codes {
struct LoadCombination;
}
namespace engine::records {
struct DesignInput;
class ShapeModel;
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
  std::shared_ptr<const engine::records::ShapeModel> Companion;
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

// What a page's section calculation runs on: the presentation's result, the position span and the
// selected load combination (null for all).
struct PageCalculationRequest {
  std::shared_ptr<const PresentationResult> Result;
  PositionSpanValue Positions;
  std::shared_ptr<const engine::codes::LoadCombination> Combination;
};

// Runs a page's section calculation: the section at the positions, none when they select none;
// may throw.
using PageCalculationRunner = std::function<std::optional<SectionSelection>(const PageCalculationRequest& request)>;

struct SectionExtent;

// What the detail of the selected section is built from: its geometry, the section's extent, the
// member part of the presentation and the two numbers of the update's scalar span.
struct SectionDetailRequest {
  std::shared_ptr<const void> Geometry;
  std::shared_ptr<const SectionExtent> Extent;
  PresentationMemberPart MemberPart;
  double Value = 0.0;
  double Magnitude = 0.0;
};

// Builds the detail of a page's selected section; may throw.
using SectionDetailBuilder = std::function<std::shared_ptr<const void>(const SectionDetailRequest& request)>;

// What the section calculation posts to NotifyM: the detail of the selected section, built when
// the page's handler asks for it, from the scalar span taken when the calculation ran.
struct DeferredSectionDetail {
  ScalarSpanValue Span;
  std::function<std::shared_ptr<const void>(double value, double magnitude)> Build;

  [[nodiscard]] std::shared_ptr<const void> Get() const { return Build ? Build(Span.Value, Span.Magnitude) : nullptr; }
};

class UpdateTrigger {
 public:
  using Argument = std::shared_ptr<const void>;
  using SectionCallback = std::function<void(const Argument& argument, const SectionPresentation& presentation)>;
  using CalculationCallback =
      std::function<void(const std::optional<SectionSelection>& section, const std::optional<numeric::Quantity>& quantity)>;

  // The flush delay between queued updates (ms).
  static constexpr int kDefaultDelay = 50;

  // The controller outlives the trigger (it owns it). A self-updating controller needs the
  // builder; a page-driven one never calls it.
  UpdateTrigger(PageController& controller, SectionViewBuilder build, PageCalculationRunner calculate = {},
                SectionDetailBuilder buildDetail = {});
  ~UpdateTrigger();
  UpdateTrigger(const UpdateTrigger&) = delete;
  UpdateTrigger& operator=(const UpdateTrigger&) = delete;

  // Process-wide: set and false, no presentation is built (pages get a Suppressed one).
  [[nodiscard]] static std::optional<bool> PresentationSwitch();
  static void SetPresentationSwitch(std::optional<bool> on);

  // Told every computed presentation; skipped while unset.
  void SetSectionCallback(SectionCallback callback) { sectionCallback_ = std::move(callback); }
  // Told the section the calculation selected; skipped while unset.
  void SetCalculationCallback(CalculationCallback callback) { calculationCallback_ = std::move(callback); }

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

  // The section calculation: the section at the position span of the presentation's result (none
  // without a presentation or with an empty result) goes to the calculation callback, then
  // RunPartsGuarded. services::NullReferenceError when a calculation is due and the page has no
  // section calculation.
  void RunCalculation();
  // RunCalculation with a failure reported to the application's error sink and not passed on.
  void RunCalculationGuarded();
  // With the selected section's geometry, the section extent and the presentation's member part
  // all present, posts the deferred detail of the section to NotifyM; otherwise nothing.
  void RunParts();
  // RunParts with a failure reported to the application's error sink and not passed on.
  void RunPartsGuarded();

 private:
  void RunUpdate(const Argument& argument);

  PageController* controller_;
  SectionViewBuilder build_;
  PageCalculationRunner calculate_;
  SectionDetailBuilder buildDetail_;
  SectionCallback sectionCallback_;
  CalculationCallback calculationCallback_;
  std::shared_ptr<services::WorkQueue> queue_;
  // Queued updates hold it weakly: one that outlives the trigger finds it gone and does nothing.
  std::shared_ptr<UpdateTrigger*> self_;
};

}  // namespace ui::navigation
