// The sketch editor's world: a navigation host showing a frame drawn by the frame edits (its
// designs kept by the recording writer), a page store that numbers what it stores, the
// application theme the probes size their symbols with, and a view that records what the
// controller calls on it and draws at 50 view points per metre with the origin at (100, 400).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "geometry/drawing/CharacterWidthTable.h"
#include "numeric/QuantityKindTags.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "tests/ui/framework/theme/FakeDisplayEnvironment.h"
#include "tests/ui/navigation/sketch/SketchFixture.h"
#include "tests/ui/screens/routing/RoutingFakes.h"
#include "ui/framework/theme/Theme.h"
#include "ui/navigation/sketch/NavigationCommands.h"
#include "ui/navigation/sketch/NavigationHost.h"
#include "ui/navigation/sketch/SketchEditorController.h"
#include "ui/sketch/frame/SketchMembers.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/FrameworkOptions.h"

namespace ui::navigation::sketchtest {

using Log = std::vector<std::string>;

// Stores a page as revision "r<n>", and gives the project design the test sets.
class CountingPageStore final : public INavigationStore {
 public:
  // The page is copied before it is stamped, so the caller's page keeps its old Text1. The counter
  // goes up before it is read: the first page stored becomes "r1", the second "r2". The page must
  // not be null, as it is dereferenced for the copy.
  FramePage PutPage(std::string_view, const FramePage& page, const services::DocumentKey&) override {
    auto stored = std::make_shared<ProjectDocument>(*page);
    stored->Text1 = "r" + std::to_string(++puts);
    return stored;
  }
  FrameState BuildView(std::string_view, std::string_view, const std::optional<std::string>&,
                       const services::DocumentKey&) override {
    // No view is ever built here; a test puts its frame on screen through EditorFixture::Show
    // instead.
    return nullptr;
  }
  engine::project::DesignAndShape ProjectDesign(std::string_view target, std::string_view argument,
                                                const services::DocumentKey&) override {
    // The question is noted as "target/argument" before it is answered, so it is logged even when
    // the test has set no design.
    asked.emplace_back(std::string(target) + "/" + std::string(argument));
    // Each call hands out fresh copies, so compare the answer with the test's design by value, not
    // by pointer. Design and shape are independent: either may be null while the other is set.
    return {design ? std::make_shared<DesignInput>(*design) : nullptr,
            shape ? std::make_shared<engine::records::ShapeModel>(*shape) : nullptr};
  }
  int puts = 0;
  std::vector<std::string> asked;
  std::shared_ptr<const DesignInput> design;
  std::shared_ptr<const engine::records::ShapeModel> shape;
};

class RecordingSketchView final : public ISketchView {
 public:
  // Keeps a reference only, so the host must outlive the view; EditorFixture::TearDown resets them
  // in that order.
  explicit RecordingSketchView(NavigationHost& host) : host_(host) {}
  // The logging overrides append one fixed word per call, so a test can check both the order and
  // the number of refreshes.
  void RefreshSelectionTools() override { log.push_back("selection"); }
  void RefreshMemberEndTools() override { log.push_back("member-end"); }
  void RefreshNodeTools() override { log.push_back("node"); }
  void RefreshMemberTools() override { log.push_back("member"); }
  void Redraw() override { log.push_back("redraw"); }
  // This call and the next two leave no trace in the log, so tests that compare whole logs do not
  // see them.
  void RouterSelectionChanged(const std::optional<std::string>&) override {}
  void PassItem(const std::optional<std::string>&) override {}
  void ClosePresentedContent() override {}
  NavigationHost& Host() override { return host_; }
  [[nodiscard]] numeric::TransformMatrix ViewTransform() const override { return transform; }
  [[nodiscard]] double GridStep() const override { return gridStep; }
  [[nodiscard]] const sketch::MemberBands& Composition() const override { return bands; }
  [[nodiscard]] bool IsPreview() const override { return preview; }
  [[nodiscard]] bool DrawOption() const override { return drawOption; }
  void RefreshModeButtons() override { log.push_back("mode-buttons"); }
  void RefreshAppearance() override { log.push_back("appearance"); }
  void EmptyTap() override { log.push_back("empty-tap"); }
  // The request is kept, not run. Take() does not empty this list, so it grows over the whole
  // test.
  void RunLocked(const SketchOpenRequest& request) override { opened.push_back(request); }

  // The bands of the members as the sketch places them.
  void PlaceBands() {
    // The bands are a snapshot of the host's current state under the present transform. Call this
    // again after changing either one, and only once the host has a state, since that state is
    // dereferenced.
    bands.clear();
    for (const auto& placement : sketch::SketchMembers::PlaceMembers(*host_.CurrentState(), {}, transform, 1.0)) {
      bands.emplace_back(placement.MemberId, placement.Band);
    }
  }
  // Leaves the log empty, so the next call returns only what was recorded in between.
  Log Take() { return std::exchange(log, {}); }

  // view = (ox + f x, oy - f y) for x and y in metres.
  static numeric::TransformMatrix Scale(double f, double ox, double oy) {
    // The scaling comes first so that the offsets stay in view points; translating first would
    // scale them too. Negating f turns y upwards: with Scale(50, 100, 400) the point (2, 3) m
    // lands at (100 + 100, 400 - 150) = (200, 250).
    return numeric::TransformMatrix::Multiply(numeric::TransformMatrix::Scaling(numeric::DoubleVector::CreateXYZ(f, -f, 1)),
                                              numeric::TransformMatrix::TranslationXYZ(ox, oy, 0));
  }
  numeric::TransformMatrix transform = Scale(50, 100, 400);
  double gridStep = 0.0;
  sketch::MemberBands bands;
  bool preview = false;
  bool drawOption = false;
  Log log;
  std::vector<SketchOpenRequest> opened;

 private:
  NavigationHost& host_;
};

class EditorFixture : public SketchFixture {
 protected:
  void SetUp() override {
    // The base comes first here and last in TearDown, so its members are ready while the editor's
    // parts are built and taken down.
    SketchFixture::SetUp();
    geometry::CharacterWidthTable::InstallBuiltInTables();
    auto options = std::make_shared<util::FrameworkOptions>();
    options->SetSystemFontFamily("Body Sans");
    options->SetBoldFontFamily("Body Sans Bold");
    util::FrameworkOptions::SetCurrent(options);
    environment_ = std::make_shared<testsupport::FakeDisplayEnvironment>(false, framework::DisplayEnvironment::kTablet,
                                                                         framework::DisplaySize{768, 1024});
    // One theme object is installed under both accessors, so code that asks either of them gets
    // the same instance.
    auto theme = std::make_shared<symbols::AppTheme>(environment_);
    framework::Theme::SetCurrent(theme);
    symbols::AppTheme::SetCurrent(theme);

    NavigationHostParts parts;
    parts.Store = store;
    // The writer is a member of the fixture, so the shared pointer gets a deleter that does
    // nothing; the default one would delete an object that was never allocated on its own. Tests
    // go on reading the writer directly.
    parts.DesignWriter = std::shared_ptr<IDesignWriter>(&writer_, [](IDesignWriter*) {});
    parts.HistoryStore = std::make_shared<screens::testing::FakeHistoryStore>(hostLog);
    parts.PlatformHost = std::make_shared<screens::testing::LoggingHost>(hostLog);
    parts.Guard = &services::Guard::Soft();
    host = std::make_unique<NavigationHost>(std::move(parts));
    host->SetTarget(std::string(kTarget));
    // Show does not reset this count, so compare it with a value taken just before the action
    // under test.
    host->SetNavigated([this](const NavigationHost::State&) { ++pushes; });
    view = std::make_unique<RecordingSketchView>(*host);
  }
  void TearDown() override {
    // The controller is built on the view and the view refers to the host, so they go in that
    // order, before the theme and options are cleared.
    controller.reset();
    view.reset();
    host.reset();
    framework::Theme::SetCurrent(nullptr);
    symbols::AppTheme::SetCurrent(nullptr);
    util::FrameworkOptions::SetCurrent(nullptr);
    SketchFixture::TearDown();
  }

  // Shows the frame (not stored) and makes the controller for the view.
  void Show(const std::shared_ptr<const NavigationState>& state) {
    // The order matters: the bands are placed from the state just pushed, and the controller is
    // made once they are there. The final Take drops whatever was logged on the way, so a test
    // starts with an empty log.
    host->Push(state->Project, state->Items, false);
    view->PlaceBands();
    controller = std::make_unique<SketchEditorController>(*view);
    view->Take();
  }
  // Needs a state shown first. The reference points into the host's current state, so fetch it
  // again after an edit.
  [[nodiscard]] const ProjectDocument& Page() const { return *host->CurrentState()->Project; }
  // The revision the history holds as current; "-" before anything was stored.
  [[nodiscard]] std::string HistoryRevision() {
    // The cast checks nothing at run time; it relies on the history holding its content as a
    // string.
    const auto content = std::static_pointer_cast<const std::string>(host->History().Current().content);
    return content ? *content : "-";
  }

  // No transform is applied. To touch the frame point (2, 0) m under the default transform, a
  // caller passes (200, 400).
  static framework::PointerInput Touch(double x, double y) { return {numeric::DoubleVector::CreateXY(x, y)}; }

  // Must stay declared before the scope: members are initialised in order, and the scope takes its
  // pool and main queue from the clock. Destruction runs the other way, so the scope ends first.
  platform::VirtualClock clock;
  platform::Runtime::Scope scope{clock.Pool(), clock.Main()};
  screens::testing::CallLog hostLog = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<CountingPageStore> store = std::make_shared<CountingPageStore>();
  std::unique_ptr<NavigationHost> host;
  std::unique_ptr<RecordingSketchView> view;
  std::unique_ptr<SketchEditorController> controller;
  int pushes = 0;

 private:
  std::shared_ptr<testsupport::FakeDisplayEnvironment> environment_;
};

}  // namespace ui::navigation::sketchtest
