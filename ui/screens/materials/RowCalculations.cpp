// The bounded, coalescing queue of row calculations.
#include "ui/screens/materials/RowCalculations.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "engine/calculation/driver/FrameCalculation.h"
#include "engine/records/DocumentPackage.h"
#include "platform/runtime/MainLoop.h"
#include "platform/runtime/TaskPool.h"

namespace ui::screens {

// Gives null without a view or a project, which RunOnCopy turns into an empty structure. The
// project is copied into the frame, and a project without items gives a frame with no contexts.
std::shared_ptr<const engine::calculation::FrameInput> FrameOfView(
    const std::shared_ptr<const engine::records::NavigationState>& view) {
  if (!view || !view->Project) return nullptr;
  auto frame = std::make_shared<engine::calculation::FrameInput>();
  frame->Model = *view->Project;
  if (view->Items) {
    for (const auto& item : *view->Items) frame->Contexts.push_back({item.Design, item.Shape});
  }
  return frame;
}

struct RowCalculations::State : std::enable_shared_from_this<State> {
  std::shared_ptr<platform::TaskPool> Pool;
  std::shared_ptr<platform::MainLoop> Main;
  int Limit = 1;
  Calculate Work;
  Deliver Show;
  // Main-thread state: the waiting item of each row, the rows in the order they queued, and the
  // number of items handed to the pool.
  std::unordered_map<const RowGeneration*, RowCalculation> Waiting;
  // A row stands here once for as long as it has an entry in Waiting. The raw pointers stay valid
  // because the waiting item shares ownership of its row.
  std::deque<const RowGeneration*> Order;
  int Running = 0;
  // Cleared when the owner goes: outcomes that come back later are dropped.
  bool Open = true;

  // Fills the free places in queue order. With Limit 2 and three rows submitted, two are posted
  // and the third waits until a Finish lowers Running to 1 and pumps again.
  void Pump() {
    while (Open && Running < Limit && !Order.empty()) {
      const RowGeneration* row = Order.front();
      Order.pop_front();
      auto found = Waiting.find(row);
      if (found == Waiting.end()) continue;
      auto item = std::make_shared<const RowCalculation>(std::move(found->second));
      Waiting.erase(found);
      ++Running;
      // The pool holds the state only weakly: work still queued when the list goes does nothing.
      Pool->Post([weak = weak_from_this(), item] {
        if (const auto self = weak.lock()) self->RunOnWorker(item);
      });
    }
  }

  void RunOnWorker(const std::shared_ptr<const RowCalculation>& item) {
    auto outcome = std::make_shared<RowOutcome>();
    // A row bound again before its item started needs no calculation.
    if (item->IsCurrent()) {
      try {
        outcome->Run = Work(*item);
      } catch (...) {
        outcome->Failure = std::current_exception();
      }
    }
    // Posted even when the item was skipped or failed, because only Finish gives the place back;
    // otherwise Running would stay at the limit and the queue would stall.
    Main->Post([self = shared_from_this(), item, outcome] { self->Finish(*item, *outcome); });
  }

  void Finish(const RowCalculation& item, const RowOutcome& outcome) {
    --Running;
    // The generation is checked again, as the row may have been bound anew during the calculation.
    // An outcome with neither run nor failure marks a skipped item.
    if (Open && item.IsCurrent() && (outcome.Run || outcome.Failure)) Show(item, outcome);
    Pump();
  }
};

RowCalculations::RowCalculations(std::shared_ptr<platform::TaskPool> pool, std::shared_ptr<platform::MainLoop> main,
                                 int limit, Calculate calculate, Deliver deliver)
    : state_(std::make_shared<State>()) {
  state_->Pool = std::move(pool);
  state_->Main = std::move(main);
  state_->Limit = std::max(limit, 1);
  state_->Work = std::move(calculate);
  state_->Show = std::move(deliver);
}

RowCalculations::~RowCalculations() { state_->Open = false; }

engine::analysis::ScreenRun RowCalculations::RunOnCopy(const RowCalculation& item) {
  std::optional<engine::calculation::FrameInput> structure;
  // The optional holds a copy of the frame, so the shared one stays unchanged.
  if (item.Structure != nullptr) structure = *item.Structure;
  return engine::analysis::ScreenCalculation::RunWithOverrides(item.Design, item.Shape, item.Material,
                                                               item.Units.Preferences, structure, item.Run);
}

int RowCalculations::DefaultLimit() {
  // hardware_concurrency may return 0 when the count is unknown; that becomes 1.
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void RowCalculations::Submit(RowCalculation item) {
  const RowGeneration* row = item.Row.get();
  // try_emplace leaves the item unmoved when the row already waits, so it can still be assigned
  // below. The replacement keeps the row's place: with A and B waiting, a new item for A still
  // starts before B's.
  auto [found, added] = state_->Waiting.try_emplace(row, std::move(item));
  if (!added) {
    found->second = std::move(item);
  } else {
    state_->Order.push_back(row);
  }
  state_->Pump();
}

int RowCalculations::Running() const { return state_->Running; }

int RowCalculations::Waiting() const { return static_cast<int>(state_->Waiting.size()); }

int RowCalculations::Limit() const { return state_->Limit; }

}  // namespace ui::screens
