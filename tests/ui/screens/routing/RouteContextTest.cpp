// The route context over the platform host: saved states keyed by target, the unsaved-change
// test, the save prompt's three answers, a save the user cancels, and the shared JSON file.
#include "ui/screens/routing/RouteContext.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "engine/project/documents/DocumentJson.h"
#include "engine/records/DesignInput.h"
#include "platform/controllers/AlertBox.h"
#include "tests/ui/ios/host/HostFixture.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "ui/ios/host/NativeIosView.h"
#include "ui/ios/periphery/DocumentExport.h"
#include "ui/screens/routing/RouteExport.h"

namespace ui::screens {
namespace {

namespace fs = std::filesystem;
using engine::records::DesignInput;

// Makes a new design on each call. The self-weight flag serves as the edit: tests keep the name
// and change only this flag to get an unsaved change.
std::shared_ptr<const DesignInput> NamedDesign(std::optional<std::string> name, bool selfWeight = false) {
  auto design = std::make_shared<DesignInput>();
  design->Text1 = std::move(name);
  design->IncludeSelfWeight = selfWeight;
  return design;
}

// A route over one design, as a page's context reads its bound design.
class DesignRoute : public RouteContext {
 public:
  // Null stands for a page without a current state, and the overrides below must cope with it.
  std::shared_ptr<const DesignInput> design;
  int afterSaves = 0;

 protected:
  platform::AsyncTask<void> AfterSaveAsync() override {
    // Counts the calls and returns a finished task, so the hook itself adds no waiting to a save.
    ++afterSaves;
    return platform::AsyncTask<void>::FromResult();
  }
  [[nodiscard]] RouteDocument SaveValue() const override { return design; }
  [[nodiscard]] std::optional<std::string> SaveName() const override { return design ? design->Text1 : std::nullopt; }
  [[nodiscard]] RouteDocument Snapshot() const override {
    // Returns an empty document rather than one that holds a null design, so that "no state" stays
    // distinct from a design.
    if (!design) return {};
    return design;
  }
};

// ShippedResources is the first base, so it is set up before the host fixture and torn down after
// it.
class RouteContextTest : private hosttests::ShippedResources, public hosttests::HostFixture {
 protected:
  RouteContextTest() {
    Boot();
    // The qualified name calls the base View's SetFrame directly, without virtual dispatch.
    anchor_->platform::View::SetFrame(platform::Rect{40, 300, 100, 40});
    stack_->TopController()->GetView()->AddSubview(anchor_);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test name and the process id keep tests that run at the same time in separate folders.
    // Leftovers under the same name are removed before use.
    scratch_ = fs::temp_directory_path() / ("route-context-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(scratch_);
    ::setenv("XDG_CACHE_HOME", scratch_.c_str(), 1);
  }
  ~RouteContextTest() override {
    ::unsetenv("XDG_CACHE_HOME");
    // The error_code overload reports a failed removal instead of throwing, which in a destructor
    // would end the program.
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
  }

  // A route assigned a fresh target whose saved state is the original design; the current
  // design is an edit of it.
  std::shared_ptr<DesignRoute> EditedRoute() {
    auto route = std::make_shared<DesignRoute>();
    const auto original = NamedDesign("Beam B-17");
    // The order of these two steps does not make the edit the saved state: the snapshot is the one
    // passed in the target, not the route's design. The two differ only in self-weight, so
    // TryResolveTarget reports a change.
    route->Assign(RouteTarget{target_, nullptr, original});
    route->design = NamedDesign("Beam B-17", true);
    return route;
  }

  // Saved states are keyed by this object, so a fresh one per test keeps a state saved by another
  // test out of the way.
  std::shared_ptr<const void> target_ = std::make_shared<int>(17);
  std::shared_ptr<ui::ios::NativeIosView> anchor_ = std::make_shared<ui::ios::NativeIosView>();
  fs::path scratch_;
};

TEST_F(RouteContextTest, AssignKeepsAStoredSnapshotAndChangesAreDifferencesFromIt) {
  const auto original = NamedDesign("Beam B-17");
  auto route = std::make_shared<DesignRoute>();
  EXPECT_FALSE(route->TryResolveTarget()) << "no target";
  route->Assign(RouteTarget{target_, nullptr, original});
  // A target alone is not enough: with no design there is nothing to compare with the saved state.
  EXPECT_FALSE(route->TryResolveTarget()) << "no current state";
  // A copy shares the original's load and node sets, as every edit that leaves them does.
  route->design = std::make_shared<const DesignInput>(*original);
  EXPECT_FALSE(route->TryResolveTarget()) << "an equal design is no change";
  route->design = NamedDesign("Beam B-17", true);
  EXPECT_TRUE(route->TryResolveTarget()) << "an edit";

  // A second assignment with another snapshot keeps the first: the edit still counts.
  route->Assign(RouteTarget{target_, nullptr, NamedDesign("Beam B-17", true)});
  // The snapshot is looked up by target and not through a route, so a second assignment could have
  // replaced it. It must still be the first design.
  EXPECT_TRUE(SameDocument(RouteContext::SavedSnapshot(target_), RouteDocument(original)));
  EXPECT_TRUE(route->TryResolveTarget());

  route->Assign(std::nullopt);
  EXPECT_FALSE(route->HasTarget());
  EXPECT_FALSE(route->TryResolveTarget());
}

TEST_F(RouteContextTest, SnapshotsOfTargetsThatHaveGoneAreDroppedOnTheNextAssign) {
  auto route = std::make_shared<DesignRoute>();
  auto passing = std::make_shared<int>(1);
  route->Assign(RouteTarget{passing, nullptr, NamedDesign("a")});
  // The snapshots are shared by all routes and may hold entries from other tests, so the test
  // compares counts instead of expecting a fixed number.
  const std::size_t withPassing = RouteContext::SavedSnapshotCount();
  // The route lets go of the target before `passing` is reset, so that the test keeps no reference
  // to it. Its snapshot is dropped only when the next Assign runs.
  route->Assign(std::nullopt);
  passing.reset();
  route->Assign(RouteTarget{target_, nullptr, NamedDesign("b")});
  EXPECT_EQ(RouteContext::SavedSnapshotCount(), withPassing);  // one gone, one added
  route->Assign(std::nullopt);
  EXPECT_EQ(RouteContext::SavedSnapshotCount(), withPassing);  // the live target stays
}

TEST_F(RouteContextTest, TheSavePromptsAnswersSaveLeaveAndCancel) {
  // The platform numbers the cancel button 0 and the answers after it.
  struct Case {
    const char* answer;
    int button;
    bool cancelled;
    bool saved;
  };
  const Case cases[] = {{"save", 1, false, true}, {"leave", 2, false, false}, {"cancel", 0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // A new target per case, because the first snapshot stored for a target is kept and would
    // carry over from one case to the next.
    target_ = std::make_shared<int>(c.button);
    auto route = EditedRoute();
    auto answer = RouteContext::RunWithMessageAsync(route, anchor_);
    harness_.RunUntilIdle();
    harness_.ClickAlertButton(c.button);
    harness_.RunUntilIdle();
    if (c.saved) {
      EXPECT_FALSE(answer.IsCompleted()) << "the answer waits for the save";
      // Saving opens an options menu, and only its successful dismissal completes the save and
      // with it the answer.
      harness_.DismissOptionsMenu(true);
      harness_.RunUntilIdle();
    }
    ASSERT_TRUE(answer.IsCompleted());
    // The result is true when the user cancelled, so both saving and leaving give false.
    EXPECT_EQ(answer.Result(), c.cancelled);
    // Leaving does not mark the design as saved: the change is still reported afterwards, as it is
    // after cancelling.
    EXPECT_EQ(route->TryResolveTarget(), !c.saved);
    EXPECT_EQ(route->afterSaves, c.saved ? 1 : 0);
  }
}

TEST_F(RouteContextTest, NoPromptWithoutATargetOrWithoutChanges) {
  auto none = std::make_shared<DesignRoute>();
  auto unchanged = std::make_shared<DesignRoute>();
  const auto kept = NamedDesign("x");
  unchanged->Assign(RouteTarget{target_, nullptr, kept});
  unchanged->design = kept;
  for (const auto& route : {none, unchanged}) {
    auto answer = RouteContext::RunWithMessageAsync(route, anchor_);
    // Checked without running the harness, so with nothing to save the task must already be
    // finished when it is returned.
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_FALSE(answer.Result());
    auto save = RouteContext::RunOnTargetAsync(route, anchor_);
    EXPECT_TRUE(save.IsCompleted());
  }
}

TEST_F(RouteContextTest, ACancelledSaveLeavesTheTargetUnsaved) {
  auto route = EditedRoute();
  auto save = RouteContext::RunOnTargetAsync(route, anchor_);
  harness_.RunUntilIdle();
  harness_.DismissOptionsMenu(false);
  harness_.RunUntilIdle();
  ASSERT_TRUE(save.IsCompleted());
  save.Result();
  // Cancelling completes the task as a save does, so completion alone does not tell that a file
  // was written. The change that is still reported and the unused after-save hook do.
  EXPECT_TRUE(route->TryResolveTarget());
  EXPECT_EQ(route->afterSaves, 0);

  // The same route can be saved again after a cancelled attempt, and this time the menu is
  // dismissed with success.
  auto again = RouteContext::RunOnTargetAsync(route, anchor_);
  harness_.RunUntilIdle();
  EXPECT_EQ(route->afterSaves, 0) << "after-save waits for the file member";
  harness_.DismissOptionsMenu(true);
  harness_.RunUntilIdle();
  again.Result();
  EXPECT_FALSE(route->TryResolveTarget());
  EXPECT_EQ(route->afterSaves, 1);
}

TEST_F(RouteContextTest, ShareWritesALeafNamedJsonFileThatReadsBackAsTheDesign) {
  struct Case {
    std::optional<std::string> name;
    std::string file;
  };
  // Only the last part of a name that looks like a path is kept, so "../../etc/x" becomes "x.json"
  // and cannot lead out of the folder. An empty and an absent name both give the default one.
  const Case cases[] = {{"Beam B-17", "Beam B-17.json"},
                        {"../../etc/x", "x.json"},
                        {"", std::string(RouteExport::kDefaultFileName) + ".json"},
                        {std::nullopt, std::string(RouteExport::kDefaultFileName) + ".json"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto route = EditedRoute();
    route->design = NamedDesign(c.name, true);
    auto shared = RouteContext::RunDeferredAsync(route, anchor_);
    harness_.RunUntilIdle();
    const fs::path path = shared.Result();
    EXPECT_EQ(path.filename(), c.file);
    // Searching backwards from position 0 can match only at the start, so this tests that the path
    // begins with the scratch folder, which the constructor made the cache folder.
    EXPECT_EQ(path.string().rfind(scratch_.string(), 0), 0U) << path;
    std::ifstream in(path, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    ASSERT_FALSE(text.empty());
    // A UTF-8 byte-order mark starts with 0xEF, and JSON text cannot, so looking at the first byte
    // is enough.
    EXPECT_NE(static_cast<unsigned char>(text[0]), 0xEF) << "no byte-order mark";
    const auto reading = engine::project::DocumentJson::ReadDesign(text);
    // The load and node sets are new objects after reading, so the texts are compared.
    using engine::project::DocumentJson;
    EXPECT_EQ(DocumentJson::Write(*reading.Document), DocumentJson::Write(*route->design));
    // Closes the share sheet so that the next case does not start with it still showing.
    harness_.DismissActivitySheet();
  }
}

TEST(RouteExport, NothingToExportIsRefused) {
  EXPECT_THROW((void)RouteExport::ToJsonBytes(RouteDocument{}), std::invalid_argument);
  // A document that holds a null design is a different value from an empty document, and both must
  // be refused.
  EXPECT_THROW((void)RouteExport::ToJsonBytes(std::shared_ptr<const DesignInput>()), std::invalid_argument);
}

}  // namespace
}  // namespace ui::screens
