// The element core's costs: attaching a tree with queued writes, one touch road with its tap,
// stacking children, and the sectioned list snapshot.
#include <benchmark/benchmark.h>

#include <any>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/elements/SectionedList.h"
#include "ui/framework/elements/StackLayout.h"

namespace {

using namespace ui::framework;

// A peer that only keeps what it is given: its own cost is a few stores.
class BareView : public IPlainViewPeer, public IDrawnViewPeer {
 public:
  // Gives null when no owner was set or when the owner has already been destroyed.
  [[nodiscard]] std::shared_ptr<FrameworkObject> Owner() const override { return owner_.lock(); }
  void SetOwner(const std::shared_ptr<FrameworkObject>& owner) override { owner_ = owner; }
  [[nodiscard]] double Alpha() const override { return alpha_; }
  void SetAlpha(double alpha) override { alpha_ = alpha; }
  [[nodiscard]] bool Hidden() const override { return hidden_; }
  void SetHidden(bool hidden) override { hidden_ = hidden; }
  [[nodiscard]] geometry::Box2D Frame() const override { return frame_; }
  void SetFrame(const geometry::Box2D& frame) override { frame_ = frame; }
  [[nodiscard]] geometry::ColorRgba BackgroundColor() const override { return background_; }
  void SetBackgroundColor(const geometry::ColorRgba& color) override { background_ = color; }
  // Hands out the peer's own array, not a copy, so a caller that keeps the pointer also sees views
  // added later.
  [[nodiscard]] std::shared_ptr<const ViewArray> ChildViews() const override { return children_; }
  // Stays false whatever the setter is given, since the setter stores nothing.
  [[nodiscard]] bool UserFlag() const override { return false; }
  void SetUserFlag(bool /*value*/) override {}
  void Prepare() override {}
  void Release() override {}
  void Redraw() override {}
  void Relayout() override {}
  // Appends to the array and does not replace it: after one call with two views and another with
  // three it holds five. DetachView removes nothing, so the array only grows during the peer's
  // life.
  void SetChildViews(const ViewArray& views) override { children_->insert(children_->end(), views.begin(), views.end()); }
  void DetachView(const std::shared_ptr<INativeView>& /*view*/) override {}
  void PerformHapticFeedback(std::int32_t /*kind*/) override {}
  void Attached() override {}
  void Detached() override {}

 private:
  // Weak, so that the peer does not keep its owner alive.
  std::weak_ptr<FrameworkObject> owner_;
  double alpha_ = 1.0;
  bool hidden_ = false;
  geometry::Box2D frame_ = geometry::Box2D::Init(0, 0, 0, 0);
  geometry::ColorRgba background_{};
  // Allocated with the peer, so ChildViews gives an empty array and not null before the first view
  // is added.
  std::shared_ptr<ViewArray> children_ = std::make_shared<ViewArray>();
};

// A host without a screen. Posted actions wait in the main queue of the installed runtime until
// the clock is run, while invoked actions run at once on the calling thread. The choice callback
// is never called, so nothing that depends on an answer would go on.
class BareHost : public IPlatformHost {
 public:
  void RunOnMainThread(Action action) override { platform::Runtime::Main()->Post(std::move(action)); }
  void InvokeOnMainThread(const Action& action) override { action(); }
  // The request is ignored: each element gets the same kind of peer, which works for Box because
  // BareView also implements IDrawnViewPeer.
  [[nodiscard]] std::shared_ptr<INativeView> CreateNativeView(const PeerRequest& /*request*/) override {
    return std::make_shared<BareView>();
  }
  void DismissKeyboard() override {}
  [[nodiscard]] double DisplayScale() const override { return 2.0; }
  void ShowChoices(const std::optional<std::string>& /*title*/, const std::optional<std::string>& /*message*/,
                   const std::vector<std::string>& /*titles*/, ChoiceCancel /*cancel*/,
                   const std::shared_ptr<INativeView>& /*anchor*/, ChoiceCallback /*chosen*/) override {}
};

class Box : public TypedElement<IDrawnViewPeer> {};

// The virtual clock and the host, installed for one benchmark.
struct Setting {
  // The clock must stay declared before the scope, which is built from the clock's pool and main
  // queue. On the way out the host is cleared first, then the scope ends, and the clock goes last.
  platform::VirtualClock clock;
  platform::Runtime::Scope scope{clock.Pool(), clock.Main()};
  Setting() { DispatcherAccess::SetCurrent(std::make_shared<BareHost>()); }
  ~Setting() { DispatcherAccess::SetCurrent(nullptr); }
};

// Times the property writes made before the children are attached, the adding of the children and
// the attach itself. Building the elements and destroying the tree happen while the timer is
// paused.
void BM_AttachTreeWithQueuedWrites(benchmark::State& state) {
  Setting setting;
  const auto count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto root = std::make_shared<Box>();
    Element::ElementList children;
    // The root counts as one element, so an argument of 1000 makes 999 children, and with five
    // writes each the pass makes 4995 writes.
    for (int i = 0; i < count - 1; ++i) children.push_back(std::make_shared<Box>());
    state.ResumeTiming();
    for (const auto& element : children) {
      element->SetAlpha(0.5);
      element->SetHidden(false);
      element->SetFrame(geometry::Box2D::Init(0, 0, 10, 10));
      element->SetBackgroundColor({255, 1, 2, 3});
      // Alpha is written a second time on purpose of the workload: one property then has two
      // writes before the attach, and 1.0 is the later one.
      element->SetAlpha(1.0);
    }
    root->AddChildren(std::move(children));
    NodeTree::AttachChild(root, std::any());
    benchmark::DoNotOptimize(root->Children().size());
    state.PauseTiming();
    // The list was moved into the root, so this drops the tree here. Left to the end of the loop
    // body, the destruction would fall after ResumeTiming and be measured.
    root.reset();
    state.ResumeTiming();
  }
  // Counting elements and not passes makes the reported rate one per element, comparable between
  // tree sizes.
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AttachTreeWithQueuedWrites)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_PressReleaseTap(benchmark::State& state) {
  Setting setting;
  auto element = std::make_shared<Box>();
  // The touch at (10, 10) used below lies inside this 100 by 50 frame for both press and release.
  element->SetFrame(geometry::Box2D::Init(0, 0, 100, 50));
  element->SetHapticKind(2);
  int taps = 0;
  element->SetTapAction([&taps](Element&) { ++taps; });
  NodeTree::AttachChild(element, std::any());
  PointerInput input;
  input.Position = numeric::DoubleVector::CreateXY(10, 10);
  for (auto _ : state) {
    element->OnPointerPressed(input);
    element->OnPointerReleased(input);
    // Runs what the press and release have posted, so that deferred work is timed with its own tap
    // and does not pile up over the passes.
    setting.clock.RunUntilIdle();
  }
  benchmark::DoNotOptimize(taps);
}
BENCHMARK(BM_PressReleaseTap);

void BM_StackArrange(benchmark::State& state) {
  Setting setting;
  auto container = std::make_shared<Box>();
  Element::ElementList children;
  // Requested heights cycle through 20 to 26, so the children are not all of one size.
  for (int i = 0; i < state.range(0); ++i) {
    auto child = std::make_shared<Box>();
    child->SetRequestedSize(numeric::DoubleVector::CreateXY(0, 20 + i % 7));
    child->SetMargins(Margins(2, 4));
    children.push_back(child);
  }
  container->AddChildren(children);
  NodeTree::AttachChild(container, std::any());
  const auto origin = numeric::DoubleVector::CreateXY(0, 0);
  for (auto _ : state) benchmark::DoNotOptimize(StackLayout::Arrange(*container, origin, 320.0, 5.0));
}
BENCHMARK(BM_StackArrange)->Arg(100);

using List = SectionedList<int, int, int>;

// Makes 100 sections of 100 rows. A row's key is s * 100 + r, so section 42, row 7 has key 4207,
// and the keys 0 to 9999 each occur once.
List::Sections MakeSections() {
  List::Sections sections;
  for (int s = 0; s < 100; ++s) {
    List::Rows rows;
    for (int r = 0; r < 100; ++r) rows.push_back({s * 100 + r, r});
    sections.emplace_back(s, std::move(rows));
  }
  return sections;
}

void BM_SectionedListBuild(benchmark::State& state) {
  const auto sections = MakeSections();
  for (auto _ : state) benchmark::DoNotOptimize(List(sections).Count());
}
BENCHMARK(BM_SectionedListBuild)->Unit(benchmark::kMicrosecond);

void BM_SectionedListIndexOf(benchmark::State& state) {
  const List list(MakeSections());
  int key = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(list.IndexOf(key));
    // 7919 shares no factor with 10000, so the walk 0, 7919, 5838, 3757 and so on meets each key
    // once before it repeats. Lookups are thus spread over all sections. The modulus must match
    // the number of rows from MakeSections.
    key = (key + 7919) % 10000;
  }
}
BENCHMARK(BM_SectionedListIndexOf);

void BM_SectionedListInsert(benchmark::State& state) {
  const List list(MakeSections());
  // The list is const and the insert hands back another one, so each pass starts from the same
  // 10000 rows. 20000 lies outside the keys already in use.
  for (auto _ : state) benchmark::DoNotOptimize(list.Insert(5000, 20000, 1)->Count());
}
BENCHMARK(BM_SectionedListInsert)->Unit(benchmark::kMicrosecond);

}  // namespace
