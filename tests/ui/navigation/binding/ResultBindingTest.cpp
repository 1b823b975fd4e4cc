// Copying a computed presentation into a page: the order of the editor steps and callbacks, what
// every channel delivers, the extent kept across the copy, and a chosen section.
#include "ui/navigation/binding/ResultBinding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/codes/combinations/LoadCombination.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "tests/ui/navigation/binding/BindingFakes.h"

namespace ui::navigation {
namespace {

using std::chrono::milliseconds;
using testing::Metres;

engine::records::BoundedSegment ResultSegment(double start, double end) {
  return {numeric::BoundedDouble(start, 1.0), numeric::BoundedDouble(end, 1.0), numeric::BoundedDouble(end - start, 1.0),
          false};
}

// An editor that writes its presentation steps into the shared call log.
class LoggingEditor : public testing::RecordingEditor {
 public:
  explicit LoggingEditor(std::vector<std::string>& log) : log_(&log) {}
  void ApplyPresentation(const EditorPresentation& p) override {
    log_->push_back("Editor.ApplyPresentation");
    RecordingEditor::ApplyPresentation(p);
  }
  void Refresh() override {
    log_->push_back("Editor.Refresh");
    RecordingEditor::Refresh();
  }

 private:
  std::vector<std::string>* log_;
};

// A page-driven controller on the virtual clock whose editor, callbacks and channel handlers all
// write into one call log.
struct BindingFixture {
  BindingFixture()
      : controller(PageControllerOptions{},
                   PageControllerServices{std::make_shared<testing::FakeDisplay>(1, false),
                                          [this](const PageEditorOptions&) {
                                            auto made = std::make_unique<LoggingEditor>(log);
                                            editor = made.get();
                                            return made;
                                          },
                                          std::make_shared<testing::FakeHost>(), nullptr,
                                          std::make_shared<testing::FakeDocuments>()}) {
    controller.Gate().Run([&] { controller.Presenter().SetSource(source); });
    controller.SetCallbackA([this] { log.push_back("CallbackA"); });
    controller.SetCallbackB([this](std::shared_ptr<const PresentationResult> r) {
      log.push_back("CallbackB");
      callbackResult = std::move(r);
    });
    controller.SetCallbackC([this](std::span<const engine::records::BoundedSegment>, std::int32_t index) {
      log.push_back("CallbackC " + std::to_string(index));
    });
    controller.SetCallbackD([this] { log.push_back("CallbackD"); });
    const auto channel = [this](const char* name) {
      return [this, name](auto) {
        EXPECT_TRUE(platform::Runtime::IsMainThread());
        log.push_back(name);
      };
    };
    controller.NotifyA.SetHandler([this](PositionSpan s) {
      log.push_back("NotifyA");
      span = std::move(s);
    });
    controller.NotifyB.SetHandler([this](ChannelValue v) {
      log.push_back("NotifyB");
      checks = std::static_pointer_cast<const CheckRecord>(v);
    });
    controller.NotifyC.SetHandler([this](ChannelValue v) {
      log.push_back("NotifyC");
      entry = std::static_pointer_cast<const results::ResultEntry>(v);
    });
    controller.NotifyD.SetHandler(channel("NotifyD"));
    controller.NotifyE.SetHandler([this](ChannelValue v) {
      log.push_back("NotifyE");
      entrySelection = std::static_pointer_cast<const EntrySelection>(v);
    });
    controller.NotifyF.SetHandler(channel("NotifyF"));
    controller.NotifyG.SetHandler(channel("NotifyG"));
    controller.NotifyJ.SetHandler(channel("NotifyJ"));
    controller.NotifyK.SetHandler(channel("NotifyK"));
    controller.NotifyL.SetHandler([this](ChannelValue v) {
      log.push_back("NotifyL");
      section = std::static_pointer_cast<const SectionRecord>(v);
    });
    controller.NotifyM.SetHandler([this](PackedResult v) {
      log.push_back("NotifyM");
      packed = std::move(v);
    });
    controller.NotifyN.SetHandler([this](UpdateRequest r) {
      log.push_back("NotifyN");
      request = std::move(r);
    });
  }

  // Past the slowest channel's delay (NotifyJ, 1000 ms).
  void FlushChannels() { clock.AdvanceBy(milliseconds(1000)); }

  platform::VirtualClock clock;
  platform::Runtime::Scope scope{clock.Pool(), clock.Main()};
  std::shared_ptr<testing::FakeSource> source = std::make_shared<testing::FakeSource>();
  std::vector<std::string> log;
  LoggingEditor* editor = nullptr;
  std::shared_ptr<const PresentationResult> callbackResult;
  std::optional<PositionSpan> span;
  std::shared_ptr<const CheckRecord> checks;
  std::shared_ptr<const results::ResultEntry> entry;
  std::shared_ptr<const EntrySelection> entrySelection;
  std::shared_ptr<const SectionRecord> section;
  std::optional<UpdateRequest> request;
  std::optional<PackedResult> packed;
  PageController controller;
};

struct FullPresentation {
  std::shared_ptr<const void> geometry = std::make_shared<int>(1);
  std::shared_ptr<const void> detail = std::make_shared<int>(2);
  std::shared_ptr<const void> extra = std::make_shared<int>(3);
  std::shared_ptr<const void> selectionExtra = std::make_shared<int>(4);
  SectionPresentation presentation;

  FullPresentation() {
    auto result = std::make_shared<PresentationResult>();
    result->Segments = {ResultSegment(0.0, 2.0), ResultSegment(2.0, 5.0), ResultSegment(5.0, 6.0)};
    presentation.Result = result;
    presentation.MemberPart = PresentationMemberPart{Metres(6.0)};
    presentation.DetailPart = PresentationDetailPart{1, SectionSelection{geometry, detail}, selectionExtra};
    presentation.Extra = extra;
  }
};

TEST(ResultBinding, ApplyRunsItsStepsInOrderAndEveryChannelDeliversAfterItsDelay) {
  BindingFixture f;
  const FullPresentation full;
  f.controller.SetPrimaryQuantity(Metres(3.0));
  const auto argument = std::make_shared<int>(7);

  f.controller.Results().Apply(argument, full.presentation);

  // The synchronous steps: the range (position 3 m lies in the second segment), the editor,
  // then the callbacks; nothing of the channels yet.
  EXPECT_EQ((std::vector<std::string>{"CallbackC 1", "Editor.ApplyPresentation", "Editor.Refresh", "CallbackA",
                                      "CallbackB", "CallbackD"}),
            f.log);
  EXPECT_EQ(full.presentation, f.controller.Presentation());
  EXPECT_EQ(full.geometry, f.controller.ResultState().SectionGeometry);
  EXPECT_EQ(2.0, f.controller.Range().Start());
  EXPECT_EQ(5.0, f.controller.Range().End());
  ASSERT_EQ(1u, f.editor->presentations.size());
  EXPECT_EQ(full.presentation.Result, f.editor->presentations[0].Result);
  EXPECT_EQ(full.extra, f.editor->presentations[0].Extra);
  EXPECT_FALSE(f.editor->presentations[0].LowerLimit);  // no extent yet
  EXPECT_EQ(full.presentation.Result, f.callbackResult);

  f.log.clear();
  f.FlushChannels();
  // Delivered in the order of their delays (G, L, M 50; A, C, E 50 on this display; B 100;
  // N 100; K 200; J 1000), each once with its latest value; within one delay in the order of
  // first posting (the range selection already posted the label, which the copy posts again).
  EXPECT_EQ((std::vector<std::string>{"NotifyG", "NotifyM", "NotifyA", "NotifyL", "NotifyC", "NotifyE", "NotifyB",
                                      "NotifyN", "NotifyK", "NotifyJ"}),
            f.log);
  ASSERT_TRUE(f.span);
  EXPECT_EQ(3u, f.span->Segments.size());
  ASSERT_TRUE(f.checks);
  EXPECT_EQ(full.presentation.Result, f.checks->Result);
  ASSERT_TRUE(f.section);
  EXPECT_EQ(full.detail, f.section->Detail);
  ASSERT_TRUE(f.entry);
  EXPECT_DOUBLE_EQ(6.0, f.entry->Value().BaseValue());  // the member quantity
  ASSERT_TRUE(f.entrySelection && f.entrySelection->Selection);
  EXPECT_EQ(full.geometry, f.entrySelection->Selection->Geometry);
  ASSERT_TRUE(f.request);
  EXPECT_EQ(argument, f.request->Argument);
  EXPECT_EQ(f.source, f.request->Source);
  ASSERT_TRUE(f.packed);
  ASSERT_EQ(0u, f.packed->index()) << "the copy posts the selection extra, not a section detail";
  EXPECT_EQ(full.selectionExtra, std::get<0>(*f.packed));
}

// The entry carries the page's number format, units and sign flag, and fades the curves exactly
// when the page's combination is among the result's (matched by its text).
TEST(ResultBinding, TheResultEntryTakesThePageSettingsAndFadesForAListedCombination) {
  BindingFixture f;
  FullPresentation full;
  const auto selected = std::make_shared<engine::codes::LoadCombination>();
  auto result = std::make_shared<PresentationResult>(*full.presentation.Result);
  result->CombinationEntries = {{"other", 1.0}, {selected->Describe(), 2.0}};
  full.presentation.Result = result;
  f.controller.SetPageUnitContext(PageUnitContext{std::string("0.000"), 4});
  f.controller.SetUnitFlag(true);

  f.controller.Results().Apply(nullptr, full.presentation);
  f.FlushChannels();
  ASSERT_TRUE(f.entry);
  EXPECT_FALSE(f.entry->Block().FadeCurves());  // no combination selected
  EXPECT_EQ("0.000", f.entry->FormatText());
  EXPECT_EQ(4, f.entry->SignificantDigits());
  EXPECT_TRUE(f.entry->InvertFlag());

  f.controller.SetSelectedCombination(selected);
  f.controller.Results().Apply(nullptr, full.presentation);
  f.FlushChannels();
  EXPECT_TRUE(f.entry->Block().FadeCurves());

  result->CombinationEntries.pop_back();
  f.controller.Results().Apply(nullptr, full.presentation);
  f.FlushChannels();
  EXPECT_FALSE(f.entry->Block().FadeCurves());  // not among the result's
}

TEST(ResultBinding, ApplyWithoutResultOrMemberPartLeavesTheEditorAndPostsNoEntry) {
  BindingFixture f;
  f.controller.Results().Apply(nullptr, SectionPresentation{});
  EXPECT_EQ((std::vector<std::string>{"Editor.Refresh", "CallbackA", "CallbackB", "CallbackD"}), f.log);
  EXPECT_TRUE(f.editor->presentations.empty());
  EXPECT_FALSE(f.callbackResult);
  f.FlushChannels();
  EXPECT_FALSE(f.entry);
  EXPECT_FALSE(f.entrySelection);
  ASSERT_TRUE(f.checks);
  EXPECT_FALSE(f.checks->Result);
  ASSERT_TRUE(f.request);  // NotifyN still hears of the update
  EXPECT_EQ(f.source, f.request->Source);
}

TEST(ResultBinding, TheExtentWrittenBeforeOrDuringACopyIsKeptAndBoundsTheEditor) {
  BindingFixture f;
  const FullPresentation full;
  f.controller.Gate().Run([&] { f.controller.SetSectionExtent(SectionExtent{.Length = Metres(0.4)}); });
  // A newer extent written while the copy is under way (after the state write) must survive it.
  f.controller.SetCallbackA([&] {
    f.controller.Gate().Run([&] { f.controller.SetSectionExtent(SectionExtent{.Length = Metres(0.5)}); });
  });

  f.controller.Results().Apply(nullptr, full.presentation);
  ASSERT_EQ(1u, f.editor->presentations.size());
  ASSERT_TRUE(f.editor->presentations[0].LowerLimit);
  EXPECT_DOUBLE_EQ(0.4, f.editor->presentations[0].LowerLimit->BaseValue());
  ASSERT_TRUE(f.controller.ResultState().SectionExtent);
  EXPECT_DOUBLE_EQ(0.5, f.controller.ResultState().SectionExtent->Length.BaseValue());

  // A second copy keeps it too.
  f.controller.Results().Apply(nullptr, full.presentation);
  ASSERT_TRUE(f.controller.ResultState().SectionExtent);
  EXPECT_DOUBLE_EQ(0.5, f.controller.ResultState().SectionExtent->Length.BaseValue());
}

TEST(ResultBinding, RecordSectionReplacesTheGeometryAndPostsTheSectionToLThenFAndD) {
  BindingFixture f;
  const FullPresentation full;
  f.controller.Results().Apply(nullptr, full.presentation);
  f.FlushChannels();
  f.log.clear();

  const SectionSelection chosen{std::make_shared<int>(10), std::make_shared<int>(11)};
  f.controller.Results().RecordSection(chosen, Metres(1.5));
  EXPECT_EQ(chosen.Geometry, f.controller.ResultState().SectionGeometry);
  f.FlushChannels();
  EXPECT_EQ((std::vector<std::string>{"NotifyF", "NotifyL", "NotifyD"}), f.log);  // 10 ms, then 50 ms in order
  ASSERT_TRUE(f.section);
  EXPECT_EQ(chosen.Detail, f.section->Detail);
  ASSERT_TRUE(f.section->Quantity);
  EXPECT_DOUBLE_EQ(1.5, f.section->Quantity->BaseValue());
  EXPECT_EQ(full.presentation.Result, f.section->Result);

  // No section clears the geometry.
  f.controller.Results().RecordSection(std::nullopt, std::nullopt);
  EXPECT_FALSE(f.controller.ResultState().SectionGeometry);
}

}  // namespace
}  // namespace ui::navigation
