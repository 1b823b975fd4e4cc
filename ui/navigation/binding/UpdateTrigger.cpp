// Scheduling and computing the updates of a page.
#include "ui/navigation/binding/UpdateTrigger.h"

#include <atomic>
#include <cmath>

#include "engine/records/DesignInput.h"
#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "services/core/WorkQueue.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/services/DesignSource.h"

namespace ui::navigation {

namespace {

// -1 unset, 0 off, 1 on.
std::atomic<int> presentationSwitch{-1};

// Never -0: the span's magnitudes are compared and printed.
double Magnitude(double value) { return value == 0.0 ? 0.0 : std::fabs(value); }

// Only the status is set: the result and both optional parts stay empty.
SectionPresentation EmptyPresentation(PresentationStatus status) {
  SectionPresentation presentation;
  presentation.Status = status;
  return presentation;
}

}  // namespace

UpdateTrigger::UpdateTrigger(PageController& controller, SectionViewBuilder build, PageCalculationRunner calculate,
                             SectionDetailBuilder buildDetail)
    : controller_(&controller),
      build_(std::move(build)),
      calculate_(std::move(calculate)),
      buildDetail_(std::move(buildDetail)),
      queue_(services::WorkQueue::Create("page update", 1)),
      self_(std::make_shared<UpdateTrigger*>(this)) {
  // Deferred flushes need this delay and the main loop; the queue itself is made with room for one
  // update.
  queue_->SetFlushDelay(kDefaultDelay).SetImmediate(true).SetMainLoopFlush(true);
}

// Members go in reverse order, so self_ is released before queue_, and an update still waiting in
// the queue already finds its weak pointer expired.
UpdateTrigger::~UpdateTrigger() = default;

std::optional<bool> UpdateTrigger::PresentationSwitch() {
  const int value = presentationSwitch.load();
  // Unset and on are told apart here, but ComputePresentation stops only for a switch that is set
  // and false.
  if (value < 0) return std::nullopt;
  return value != 0;
}

void UpdateTrigger::SetPresentationSwitch(std::optional<bool> on) {
  presentationSwitch.store(on ? (*on ? 1 : 0) : -1);
}

void UpdateTrigger::Schedule(Argument argument, bool runNow, bool defer) {
  if (!controller_->SelfUpdating()) {
    // The design is read at the time of the call, and the queue is not used on this path.
    controller_->NotifyN.Post(UpdateRequest{std::move(argument), controller_->Presenter().Source()});
    return;
  }
  queue_->Post(
      [weak = std::weak_ptr<UpdateTrigger*>(self_), argument = std::move(argument)] {
        if (const auto self = weak.lock()) (*self)->RunUpdate(argument);
      },
      {.runNow = runNow, .defer = defer});
}

void UpdateTrigger::RunUpdate(const Argument& argument) {
  const auto presentation = ComputePresentation();
  // The callback also gets Failed and Suppressed presentations, so it has to check the status
  // before it uses the result.
  if (sectionCallback_) sectionCallback_(argument, presentation);
}

// Every failure below, a missing builder included, ends in the catch block, so a caller gets a
// Failed presentation and no exception.
SectionPresentation UpdateTrigger::ComputePresentation() {
  if (const auto on = PresentationSwitch(); on && !*on) return EmptyPresentation(PresentationStatus::Suppressed);
  try {
    // Only the snapshot is taken inside the gate. The build runs after it is released, so a long
    // build does not hold up edits that wait for the gate.
    auto inputs = controller_->Gate().Run([&] { return SnapshotInputs(); });
    auto positions = PositionSpan();
    if (!build_) throw services::NullReferenceError("the page has no section view");
    return build_(SectionBuildRequest{std::move(inputs), std::move(positions), controller_->PageUnits(),
                                      controller_->SelectedCombination()});
  } catch (...) {
    services::Guard::FailStatic(std::current_exception(), std::string("the page's section presentation"),
                                "page update", 1);
    return EmptyPresentation(PresentationStatus::Failed);
  }
}

InputSnapshot UpdateTrigger::SnapshotInputs() const {
  const auto& presenter = controller_->Presenter();
  // The cast also gives null when no design is bound, so that case raises the same
  // InvalidCastError.
  auto design = std::dynamic_pointer_cast<const engine::records::DesignInput>(presenter.Source());
  if (!design) throw services::InvalidCastError("the page's design is not a design input");
  return InputSnapshot{std::move(design), presenter.Companion(), presenter.Selection(), ScalarSpan()};
}

PositionSpanValue UpdateTrigger::PositionSpan() const {
  const auto& primary = controller_->PrimaryQuantity();
  const double current = primary ? primary->BaseValue() : 0.0;
  PositionSpanValue span;
  span.Current = current;
  span.Magnitude = Magnitude(current);
  if (const auto element = controller_->Editor().SelectedElementKind()) {
    span.Positions.push_back(element->First);
    // Only a stretch has a second end; other kinds of element give one position.
    if (element->ElementKind == EditorElement::Kind::Stretch) span.Positions.push_back(element->Second);
  }
  // The shift is relative and goes toward zero: 5 becomes 5 - 5e-14, while 0 stays 0. Current is
  // not shifted.
  for (double& x : span.Positions) x = x - 1e-14 * x;
  return span;
}

ScalarSpanValue UpdateTrigger::ScalarSpan() const {
  const auto& secondary = controller_->SecondaryQuantity();
  // A missing quantity gives {0, 0}, the same as a quantity of zero; a value of -3 gives {-3, 3}.
  if (!secondary) return {};
  const double value = secondary->BaseValue();
  return {value, Magnitude(value)};
}

void UpdateTrigger::RunCalculation() {
  std::shared_ptr<const PresentationResult> result;
  // Only the pointer is copied inside the gate; the copy keeps the result alive for the
  // calculation that follows outside it.
  controller_->Gate().Run([&] {
    if (const auto& presentation = controller_->Presentation()) result = presentation->Result;
  });
  auto positions = PositionSpan();
  std::optional<SectionSelection> section;
  if (result && !result->IsEmpty()) {
    if (!calculate_) throw services::NullReferenceError("the page has no section calculation");
    section = calculate_(PageCalculationRequest{result, std::move(positions), controller_->SelectedCombination()});
  }
  // The result record carries no result quantity of its own yet.
  if (const auto callback = calculationCallback_) callback(section, std::nullopt);
  RunPartsGuarded();
}

void UpdateTrigger::RunCalculationGuarded() {
  services::SafeInvoke::TryRun(services::ErrorSink::Application(), [this] { RunCalculation(); }, "page update",
                               "the page's section calculation");
}

// Copies what the detail needs inside the gate, then packs it into a deferred build and posts that
// after the gate is released.
void UpdateTrigger::RunParts() {
  std::shared_ptr<const void> geometry;
  std::shared_ptr<const SectionExtent> extent;
  std::optional<PresentationMemberPart> memberPart;
  controller_->Gate().Run([&] {
    const auto& state = controller_->ResultState();
    geometry = state.SectionGeometry;
    // The extent is copied by value, so a later RefreshSectionExtent does not change what the
    // deferred detail is built from.
    if (state.SectionExtent) extent = std::make_shared<const SectionExtent>(*state.SectionExtent);
    if (state.Presentation) memberPart = state.Presentation->MemberPart;
  });
  if (!geometry || !extent || !memberPart) return;
  if (!buildDetail_) throw services::NullReferenceError("the page has no section detail");
  auto deferred = std::make_shared<DeferredSectionDetail>();
  // The span is fixed now; a change to the secondary quantity before the handler calls Get does
  // not reach this detail.
  deferred->Span = ScalarSpan();
  // Everything is captured by value and nothing of the trigger or controller, so the build can run
  // after either has gone.
  deferred->Build = [build = buildDetail_, geometry, extent, part = *memberPart](double value, double magnitude) {
    return build(SectionDetailRequest{geometry, extent, part, value, magnitude});
  };
  // The alternative is picked by its position in PackedResult, so reordering that type's
  // alternatives would break this line.
  controller_->NotifyM.Post(PackedResult(std::in_place_index<1>, std::move(deferred)));
}

void UpdateTrigger::RunPartsGuarded() {
  services::SafeInvoke::TryRun(services::ErrorSink::Application(), [this] { RunParts(); }, "page update",
                               "the page's section detail");
}

}  // namespace ui::navigation
