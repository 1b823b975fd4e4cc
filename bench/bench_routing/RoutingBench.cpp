// A page's route: the forward path over a chain of 100 parents with every parent link cached, the
// JSON bytes of a project of 50 members, and showing and closing the value-entry keypad for one
// value on a booted phone page. Goal: a keypad show, its layout included, under 8 ms. Run from
// the project folder, or with PROJECT_SOURCE_DIR set (the fonts).
#include <benchmark/benchmark.h>

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/BootedPlatform.h"
#include "bench/support/IdleApplicationHost.h"
#include "bench/support/ShownElement.h"
#include "engine/records/ProjectDocument.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/screens/routing/PageHistory.h"
#include "ui/screens/routing/RouteExport.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/sketch/values/KeypadLayout.h"
#include "ui/sketch/values/KeypadView.h"
#include "ui/symbols/scene/DrawingLayer.h"

namespace {

using ui::screens::HistoryEntry;
using ui::screens::HistoryObject;

// A store whose parent links form one chain.
class ChainStore : public ui::screens::IHistoryStore {
 public:
  // Makes length + 1 entries and links each to the next, so a length of 100 gives entries 0 to 100
  // and 100 links. The last entry has no parent, which is where FindParent returns nullopt and the
  // chain ends.
  explicit ChainStore(int length) {
    for (int i = 0; i <= length; ++i) entries.push_back({std::make_shared<int>(i), std::make_shared<int>(i)});
    for (int i = 0; i < length; ++i) parents[entries[i].key] = entries[i + 1];
  }
  // Every route opens on entry 0, the start of the chain, whatever arguments are passed.
  ui::screens::OpenedRoute Open(const services::DocumentKey&, const HistoryObject&, const HistoryObject&) override {
    return {nullptr, entries.front()};
  }
  std::optional<HistoryEntry> FindParent(const services::DocumentKey&, const HistoryObject&, const HistoryObject&,
                                         const HistoryObject& key) override {
    const auto found = parents.find(key);
    if (found == parents.end()) return std::nullopt;
    return found->second;
  }
  void Activate(const services::DocumentKey&, const HistoryObject&, const HistoryObject&, const HistoryObject&) override {}

  std::vector<HistoryEntry> entries;
  // Keys compare by ownership, not by the number they point to. A lookup therefore succeeds only
  // with a pointer that shares ownership with the store's own key; a new make_shared<int>(0) would
  // not find entry 0.
  std::map<HistoryObject, HistoryEntry, std::owner_less<>> parents;
};

// Reports one fixed entry as its content and key, and no argument.
class Page : public ui::screens::HistoryPage {
 public:
  explicit Page(HistoryEntry entry) : entry_(std::move(entry)) {}
  [[nodiscard]] HistoryObject Argument() const override { return nullptr; }
  [[nodiscard]] HistoryObject Content() const override { return entry_.content; }
  [[nodiscard]] HistoryObject Key() const override { return entry_.key; }

 private:
  HistoryEntry entry_;
};

void BM_ForwardPathOverAHundredCachedParents(benchmark::State& state) {
  auto store = std::make_shared<ChainStore>(100);
  ui::screens::PageHistory history(store, std::make_shared<benchsupport::IdleApplicationHost>());
  history.OpenRoute({}, std::make_shared<int>(0), nullptr, std::make_shared<Page>(store->entries.back()));
  // A reference into the store's vector, valid because nothing adds entries after the constructor.
  const HistoryEntry& start = store->entries.front();
  const HistoryObject stop = store->entries.back().content;
  for (auto _ : state) {
    // Goes from entry 0 towards the content of entry 100. The stop object must be the store's own
    // pointer, as equal numbers in separate objects are different entries here.
    history.BuildForwardPath(stop, start.content, start.key);
    benchmark::DoNotOptimize(history.ForwardCount());
  }
  // Reports the count left by the last pass, so a path that stops short shows up beside the time.
  state.counters["entries"] = static_cast<double>(history.ForwardCount());
}
BENCHMARK(BM_ForwardPathOverAHundredCachedParents)->Unit(benchmark::kMicrosecond);

// Builds a zigzag chain. Fifty members joined end to end need 51 nodes, hence the inclusive bound
// in the first loop and the exclusive one in the second.
std::shared_ptr<const engine::records::ProjectDocument> ProjectOfFiftyMembers() {
  using numeric::Quantity;
  using numeric::UnitDefinitions;
  auto project = std::make_shared<engine::records::ProjectDocument>();
  project->Kind = "Project";
  project->Id = "PPPPPPPPPPPPPPPPPPPPPP";
  project->Text1 = "Fifty members";
  std::vector<engine::records::SketchNode> nodes;
  std::vector<engine::records::SketchMember> members;
  for (int i = 0; i <= 50; ++i) {
    engine::records::SketchNode node;
    node.Id = "n" + std::to_string(i);
    node.Position.X = Quantity(UnitDefinitions::Foot().Key, 10.0 * i);
    // Odd nodes sit 12 ft up and even ones at 0, so node 7 is at (70, 12) ft.
    node.Position.Y = Quantity(UnitDefinitions::Foot().Key, (i % 2) * 12.0);
    nodes.push_back(node);
  }
  for (int i = 0; i < 50; ++i) {
    engine::records::SketchMember member;
    std::string id = "M" + std::to_string(i);
    // Pads each id to 22 characters: "M7" gets 20 letters and "M49" gets 19. A letter as filler
    // keeps ids distinct, whereas zeros would make M1 and M10 the same. The subtraction is
    // unsigned, so an id must never be longer than 22.
    member.Id = id + std::string(22 - id.size(), 'A');
    member.StartNodeId = nodes[i].Id;
    member.EndNodeId = nodes[i + 1].Id;
    members.push_back(member);
  }
  // The nodes are moved out only now, because the member loop above still reads their ids.
  project->Nodes = std::make_shared<const std::vector<engine::records::SketchNode>>(std::move(nodes));
  project->Members = std::make_shared<const std::vector<engine::records::SketchMember>>(std::move(members));
  return project;
}

void BM_JsonBytesOfAProjectOfFiftyMembers(benchmark::State& state) {
  // Built once outside the loop, so only the conversion to bytes is timed.
  const ui::screens::RouteDocument project = ProjectOfFiftyMembers();
  std::size_t size = 0;
  for (auto _ : state) {
    const auto bytes = ui::screens::RouteExport::ToJsonBytes(project);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_JsonBytesOfAProjectOfFiftyMembers)->Unit(benchmark::kMicrosecond);

// A value in metres that takes whatever is typed.
class BenchLayer : public ui::symbols::DrawingLayer {
 public:
  BenchLayer() { state_->SetQuantity(numeric::Quantity(numeric::UnitDefinitions::Metre().Key, 250.0)); }
  std::shared_ptr<ui::sketch::ValueEditState> EditState() override { return state_; }
  // Accepts every entry. A typed number replaces both value and unit, so 3 in feet turns 250 m
  // into 3 ft; with no number the old value stays and the result is still true. The second
  // argument is ignored.
  bool ApplyEnteredValue(std::optional<double> entered, double, const numeric::UnitKey& unit) override {
    if (entered) state_->SetQuantity(numeric::Quantity(unit, *entered));
    return true;
  }
  [[nodiscard]] bool EntryShowsSign() const override { return true; }

 private:
  // Initialised before the constructor body runs, which is why the constructor can already set the
  // quantity.
  std::shared_ptr<ui::sketch::ValueEditState> state_ = std::make_shared<ui::sketch::ValueEditState>();
};

class KeypadScreen : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {
 public:
  std::shared_ptr<ui::sketch::KeypadView> keypad = std::make_shared<ui::sketch::KeypadView>();

 protected:
  void BuildContent() override { AddChildrenInOrder({keypad}); }
  // The open argument is fixed at true, so the keypad is placed as open even before the first
  // Show, and layout doesn't depend on the presenter.
  void LayoutChildren() override { ui::sketch::KeypadLayout::PlaceInFrame(*keypad, Bounds(), true, false, false); }
};

// Show places the keypad and attaches it; the screen's done step lays it out in its frame, and
// the run includes the main loop's pass that draws it.
void BM_KeypadShowAndClose(benchmark::State& state) {
  benchsupport::BootedPlatform booted;
  auto screen = std::make_shared<KeypadScreen>();
  benchsupport::ShowOnPage(booted, screen);
  // Created after the platform is booted, since its metrics come from the current platform.
  ui::screens::KeypadPresenter presenter(ui::ios::IosPlatform::Current()->Metrics());
  presenter.SetView(screen->keypad);
  presenter.SetContextProvider([] { return numeric::UnitPreferences(); });
  // Captures the local screen pointer by reference. The screen is declared before the presenter
  // and so outlives it.
  presenter.Done = [&screen] { screen->keypad->LayoutChildren(); };
  auto layer = std::make_shared<BenchLayer>();
  for (auto _ : state) {
    presenter.Show(screen.get(), std::nullopt, layer, std::any(), [] {});
    booted.Harness().RunUntilIdle();
    // Closing and the idle run after it are inside the timing, so the reported figure covers a
    // whole round, not the show alone. It also lets the next pass start from a closed keypad with
    // the same layer.
    presenter.Close();
    booted.Harness().RunUntilIdle();
  }
}
BENCHMARK(BM_KeypadShowAndClose)->Unit(benchmark::kMillisecond);

}  // namespace
