// The document lists' sketch pieces where a user meets them, on a phone page of the platform's
// harness: three grid previews in a list (PNG and SVG screenshots written to
// build/screenshots/ui-sketch-pages/ to be looked at), the pick-and-merge of a project file through
// the harness's document picker, and a document entry's route opening its page on the navigation
// stack.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/project/documents/DocumentAccess.h"
#include "engine/project/documents/DocumentJson.h"
#include "engine/project/documents/ProjectDocuments.h"
#include "engine/records/DesignInput.h"
#include "numeric/UnitDefinitions.h"
#include "services/app/ApplicationContext.h"
#include "services/store/DocumentStoreService.h"
#include "tests/support/GoldenFiles.h"
#include "tests/support/TestFolder.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "platform/views/LabelView.h"
#include "ui/ios/host/NativeIosView.h"
#include "ui/sketch/pages/DocumentEntryRoute.h"
#include "ui/sketch/pages/SketchPreviewControl.h"
#include "util/base/GuidText.h"

namespace ui::sketch {
namespace {

namespace fs = std::filesystem;
using engine::project::DocumentStamping;
using engine::project::ProjectDocumentOps;
using engine::project::ProjectDocuments;
using engine::records::ProjectDocument;
using services::DocumentStoreService;

// The collection the tests store their own projects in; a merge files its copy under
// ProjectDocuments::ImportedProjects instead, so the two can be told apart.
constexpr std::string_view kProjects = "projects";

engine::records::SketchNode NodeAt(double x, double y) {
  engine::records::SketchNode node;
  node.Id = util::GuidText::NewShortId();
  node.Position.X = numeric::Quantity(numeric::UnitDefinitions::Metre().Key, x);
  node.Position.Y = numeric::Quantity(numeric::UnitDefinitions::Metre().Key, y);
  return node;
}

// A frame's geometry: nodes at the points, members between neighbours.
ProjectDocument Frame(const std::vector<std::pair<double, double>>& points) {
  ProjectDocument geometry;
  std::vector<engine::records::SketchNode> nodes;
  std::vector<engine::records::SketchMember> members;
  // Nodes come first because the members below refer to them by the Ids made here.
  for (const auto& [x, y] : points) nodes.push_back(NodeAt(x, y));
  // Starts at the second node, so n points give n - 1 members: four points give three, and one
  // point or none gives no member.
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    engine::records::SketchMember member;
    member.Id = util::GuidText::NewShortId();
    member.StartNodeId = nodes[i - 1].Id;
    member.EndNodeId = nodes[i].Id;
    members.push_back(member);
  }
  geometry.Nodes = std::make_shared<const std::vector<engine::records::SketchNode>>(nodes);
  geometry.Members = std::make_shared<const std::vector<engine::records::SketchMember>>(members);
  return geometry;
}

fs::path Written(const std::string& file) { return testsupport::ScreenshotPath("ui-sketch-pages", file); }

// The harness's platform with a store of its own and the application context the documents need.
class SketchPages : private hosttests::ShippedResources, public hosttests::PeerFixture {
 protected:
  SketchPages() {
    folder_ = testsupport::FreshTestFolder("sketch-pages-");
    // The current store and the application context are shared by the whole process, so each test
    // installs its own pair and the destructor clears both.
    DocumentStoreService::SetCurrent(std::make_shared<DocumentStoreService>(folder_ / "store"));
    services::ApplicationContext::Publish(
        std::make_shared<services::ApplicationContext>(std::make_shared<util::UserSettings>()));
  }
  ~SketchPages() override {
    DocumentStoreService::SetCurrent(nullptr);
    services::ApplicationContext::Publish(nullptr);
    std::error_code ignored;
    // The error_code overload is used so that a folder that cannot be removed does not throw out
    // of the destructor.
    fs::remove_all(folder_, ignored);
  }

  // A stored project of `count` members, each with its stored design; its package's JSON.
  std::shared_ptr<const ProjectDocument> StoreProject(int count) {
    auto project = ProjectDocumentOps::CreateNew();
    // The Id has to exist before the loop below, because the collection of the member designs is
    // derived from it.
    project->Id = util::GuidText::NewShortId();
    std::vector<std::pair<double, double>> points;
    // Runs to count inclusive, as count members need count + 1 points: for 3 the x values are 0,
    // 4, 8 and 12.
    for (int i = 0; i <= count; ++i) points.emplace_back(4.0 * i, 0.0);
    const ProjectDocument frame = Frame(points);
    // A copy, because the frame shares its members as const and each one still has to receive its
    // design's Text1.
    auto members = std::make_shared<std::vector<engine::records::SketchMember>>(*frame.Members);
    for (auto& member : *members) {
      auto design = std::make_shared<engine::records::DesignInput>();
      // The design shares its member's Id, and its length of 4 m equals the spacing of the points.
      design->Id = member.Id;
      design->Length = numeric::Quantity(numeric::UnitDefinitions::Metre().Key, 4.0);
      DocumentStamping::Refresh(*design);
      engine::project::DesignStore::SaveChecked(ProjectDocumentOps::MemberDesigns(kProjects, *project->Id), *design,
                                                key_);
      // Taken after the refresh and the save, so the member carries the value the design ended up
      // with.
      member.Text1 = design->Text1;
    }
    project->Nodes = frame.Nodes;
    project->Members = members;
    // Refreshed only once nodes and members are in place, so the stamp is made over the complete
    // project.
    DocumentStamping::Refresh(*project);
    return engine::project::DocumentStore::Put(kProjects, std::shared_ptr<const ProjectDocument>(project), key_, true);
  }
  std::string Bundle(const ProjectDocument& project) {
    // Only the project's Id goes in, so the package is put together from the store and the project
    // must have been stored under key_ before.
    return engine::project::DocumentJson::Write(
        ProjectDocumentOps::CreateWithView(key_, {std::string(kProjects), project.Id, std::nullopt}));
  }
  // A file of the scratch folder with the text, for the picker to answer with.
  fs::path FileWith(const std::string& name, const std::string& text) {
    const fs::path path = folder_ / name;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // picker hands the path out. Binary mode keeps the length exact, which the size limit case
    // depends on.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Every current entry of the store, by path.
  std::set<std::string> CurrentEntries() const {
    std::set<std::string> entries;
    const fs::path current = folder_ / "store" / "current";
    // The folder may not exist while nothing is stored, and iterating over a missing folder would
    // throw.
    if (!fs::exists(current)) return entries;
    for (const auto& entry : fs::recursive_directory_iterator(current)) {
      // Paths are taken relative to the folder and directories are skipped, so sets taken before
      // and after a merge compare directly.
      if (entry.is_regular_file()) entries.insert(entry.path().lexically_relative(current).string());
    }
    return entries;
  }
  // Starts a pick-and-merge, answers the picker with the file (none: cancels) and runs the loop
  // until the task completes.
  platform::AsyncTask<MergeResult> PickAndMerge(const std::optional<fs::path>& file) {
    auto task = SketchPreviewControl::PickAndMergeDocumentAsync(Host(), key_);
    // The loop has to run once before the answer, so that the picker is up when the harness picks
    // or cancels.
    harness_.RunUntilIdle();
    if (file) {
      harness_.PickDocument(file->string());
    } else {
      harness_.CancelPicker();
    }
    harness_.RunUntilIdle();
    // Moves the harness's time on for whatever is still waiting on it. The task is returned as it
    // then stands, so callers check IsCompleted before they ask for the result.
    harness_.Advance(std::chrono::milliseconds(1500));
    return task;
  }

  // The store sits in its "store" subfolder and the picker's files beside that, so a picked file
  // never shows up in CurrentEntries.
  fs::path folder_;
  services::DocumentKey key_;
};

TEST_F(SketchPages, ThreePreviewsInAListDrawTheirFramesAndATinyOneStillDraws) {
  // Three shapes for fitting a frame into a preview: a portal, a single beam with no height at
  // all, and a zigzag.
  const std::vector<ProjectDocument> frames = {
      Frame({{0, 0}, {0, 4}, {6, 4}, {6, 0}}),
      Frame({{0, 0}, {8, 0}}),
      Frame({{0, 0}, {3, 3}, {6, 0}, {9, 3}, {12, 0}}),
  };
  for (const bool dark : {false, true}) {
    // The style is set on both the harness and the platform's metrics, before the views of this
    // pass are built.
    harness_.SetInterfaceStyle(dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
    platform_->Metrics()->SetDarkStyle(dark);
    std::vector<std::shared_ptr<platform::View>> views;
    std::vector<std::shared_ptr<SketchPreviewControl>> previews;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      auto preview = std::make_shared<SketchPreviewControl>();
      preview->SetPadding(framework::Margins(2.0));
      // Copied for the closure, so each source owns its frame and does not depend on the loop
      // variable.
      const ProjectDocument frame = frames[i];
      preview->SetSource([frame] { return frame; });
      // The tops lie at 120, 216 and 312; with a height of 80 that leaves 16 between neighbours.
      views.push_back(Show<ios::NativeIosView>(preview, {20, 120 + 96.0 * i, 120, 80}));
      ASSERT_NE(views.back(), nullptr);
      previews.push_back(preview);
    }
    auto tiny = std::make_shared<SketchPreviewControl>();
    tiny->SetSource([&] { return frames[0]; });
    views.push_back(Show<ios::NativeIosView>(tiny, {200, 120, 4, 4}));
    const std::string stem = dark ? "previews-dark" : "previews-light";
    harness_.ScreenshotPng(Written(stem + ".png"));
    harness_.ScreenshotSvg(Written(stem + ".svg"));
    for (const auto& preview : previews) EXPECT_FALSE(preview->NeverDrawn());
    EXPECT_FALSE(tiny->NeverDrawn());
    // The views are taken off the page so that the dark pass does not draw over those of the light
    // one.
    for (const auto& view : views) view->RemoveFromSuperview();
  }
}

TEST_F(SketchPages, APickedProjectFileIsMergedWhole) {
  const auto project = StoreProject(3);
  // Taken after the project is stored, so any growth seen at the end comes from the merge alone.
  const auto before = CurrentEntries();
  const auto task = PickAndMerge(FileWith("frame.json", Bundle(*project)));
  ASSERT_TRUE(task.IsCompleted());
  const MergeResult result = task.Result();
  EXPECT_EQ(result.Name, "frame.json");
  ASSERT_TRUE(result.Import);
  EXPECT_TRUE(result.Import->Imported);
  const auto stored = engine::project::DesignStore::Service()->Query(key_, ProjectDocuments::ImportedProjects);
  // The original project stays in its own collection, so exactly one imported project is expected
  // here.
  ASSERT_EQ(stored.size(), 1u);
  // The view is built from the imported copy by its stored name; finding three members shows that
  // the project arrived complete and not just as an entry.
  const auto view = ProjectDocumentOps::BuildView(ProjectDocuments::ImportedProjects, stored[0].Name, std::nullopt, key_);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->Project->Members->size(), 3u);
  EXPECT_GT(CurrentEntries().size(), before.size());
}

TEST_F(SketchPages, AFileThatCannotBeMergedLeavesTheStoreAsItWasAndFailsTheTask) {
  const auto project = StoreProject(3);
  // A valid package, so in the case that uses it only the write check can make the merge fail.
  const std::string bundle = Bundle(*project);
  struct Case {
    const char* what;
    std::string text;
    bool failThirdEntry;
    const char* reason;  // a part of the failure's message
  };
  // The first text is one byte over the limit, the second is JSON cut off inside the project
  // object, and the third merges normally until its third entry is written.
  const Case kCases[] = {
      {"an oversized file", std::string(SketchPreviewControl::kMaxPickedBytes + 1, ' '), false, "larger than"},
      {"a malformed file", R"({"Kind":"Package","Project":{"Id":)", false, "not merged"},
      {"a write failing on the third entry", bundle, true, "no space left"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const auto before = CurrentEntries();
    // Captured by reference in the write check, which is removed again before this counter goes
    // out of scope.
    int entries = 0;
    if (c.failThirdEntry) {
      engine::project::DesignStore::Service()->SetWriteCheck([&](const fs::path& path) {
        // current/<space>/<collection>/<name>: the history copies of an entry do not count.
        if (path.parent_path().parent_path().parent_path().filename() != "current") return;
        // Two entries have already passed the check when the third throws, so an unchanged store
        // afterwards means that those two were not left behind.
        if (++entries == 3) throw std::runtime_error("no space left on the device");
      });
    }
    const auto task = PickAndMerge(FileWith("picked.json", c.text));
    // Removed before the assertions, since a failing ASSERT leaves the test at once and would
    // leave a check installed that refers to dead locals.
    engine::project::DesignStore::Service()->SetWriteCheck(nullptr);
    ASSERT_TRUE(task.IsCompleted());
    // The failure is kept in the task and rethrown by Result; catching it by hand gives access to
    // its message, which EXPECT_THROW would not.
    try {
      (void)task.Result();
      ADD_FAILURE() << "the task succeeded";
    } catch (const std::runtime_error& failure) {
      EXPECT_NE(std::string(failure.what()).find(c.reason), std::string::npos) << failure.what();
    }
    EXPECT_EQ(CurrentEntries(), before);
    if (c.failThirdEntry) {
      // Exactly three: the check was reached by the third entry and by no further current entry
      // after the failure.
      EXPECT_EQ(entries, 3);
    }
  }
}

TEST_F(SketchPages, CancellingThePickerLeavesTheStoreAlone) {
  const auto before = CurrentEntries();
  const auto task = PickAndMerge(std::nullopt);
  // Cancelling is a normal end of the task, not a failure: Result returns without throwing, and
  // all its fields are empty.
  ASSERT_TRUE(task.IsCompleted());
  const MergeResult result = task.Result();
  EXPECT_FALSE(result.Name);
  EXPECT_FALSE(result.Title);
  EXPECT_FALSE(result.Import);
  EXPECT_EQ(CurrentEntries(), before);
}

// A documents screen's route: its action opens a page that names the entry and counts the members
// of the package CreatePage reads.
class TestRoute : public DocumentEntryRoute {};

TEST_F(SketchPages, AnEntrysRouteOpensItsPageOnTheNavigationStack) {
  const auto project = StoreProject(2);
  auto route = std::make_shared<TestRoute>();
  auto entry = std::make_shared<DocumentEntry>();
  entry->Key = key_;
  entry->Collection = std::string(kProjects);
  // The names carry the project's Id but no second value, so CreatePage can find the package while
  // Text has nothing to show.
  entry->Description = std::make_shared<DocumentEntryDescription>(
      DocumentEntryDescription{DocumentEntryNames{project->Id, std::nullopt}});
  int runs = 0;
  entry->Action = [&] {
    ++runs;
    // CreatePage gives back the package it read, not a view; building the page from it and pushing
    // it is the action's work.
    const auto package = route->CreatePage();
    auto page = std::make_shared<platform::ViewController>();
    auto label = std::make_shared<platform::LabelView>(platform::Rect{20, 20, 300, 44});
    // With no text on the entry the label falls back to "Frame", and the stored project has two
    // members, which gives the "Frame (2 members)" looked for below.
    label->SetText(route->Text().value_or("Frame") + " (" + std::to_string(package.Project->Members->size()) +
                   " members)");
    page->GetView()->AddSubview(label);
    stack_->Push(page, false);
  };
  route->SetEntry(entry);
  EXPECT_EQ(route->Text(), std::nullopt);
  EXPECT_FALSE(route->ReturnsFalse());
  const auto opened = route->RunAsync();
  // Checked before the loop runs again, so the action has to have finished within RunAsync itself.
  EXPECT_TRUE(opened.IsCompleted());
  // Rethrows anything the action threw, which would otherwise stay hidden in the task.
  opened.Result();
  harness_.RunUntilIdle();
  EXPECT_EQ(runs, 1);
  EXPECT_NE(harness_.DumpTree().find("Frame (2 members)"), std::string::npos) << harness_.DumpTree();

  // An action that fails fails the task, not the caller; an entry without names has no text.
  auto failing = std::make_shared<DocumentEntry>(*entry);
  failing->Action = [] { throw std::runtime_error("the page could not be built"); };
  failing->Description = std::make_shared<DocumentEntryDescription>();
  route->SetEntry(failing);
  EXPECT_EQ(route->Text(), std::nullopt);
  const auto failed = route->RunAsync();
  // A failed task still counts as completed; the exception comes out only when Result is called.
  ASSERT_TRUE(failed.IsCompleted());
  EXPECT_THROW(failed.Result(), std::runtime_error);
  // The empty description holds no project Id to read a package by, and this direct call throws to
  // the caller because no task stands between them.
  EXPECT_THROW((void)route->CreatePage(), services::NullReferenceError);
}

}  // namespace
}  // namespace ui::sketch
