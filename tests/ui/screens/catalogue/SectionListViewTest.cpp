// The section list's binding: the rows it fills, the selected row, the entries it lists, and the
// utilisation computed on a worker and applied back on the main thread, only to a row that still
// shows the binding it was computed for. The threaded cases run a real worker and main loop (the
// ThreadSanitizer build runs them).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <latch>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "geometry/drawing/DrawingRecorder.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ThreadMainLoop.h"
#include "platform/runtime/ThreadPool.h"
#include "platform/runtime/VirtualClock.h"
#include "tests/ui/screens/catalogue/CatalogueTestSupport.h"
#include "ui/screens/catalogue/SectionBrowserSettings.h"
#include "ui/screens/catalogue/SectionFigureElement.h"
#include "ui/screens/catalogue/SectionListView.h"

namespace ui::screens {
namespace {

class ListBinding : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { cataloguetest::UseShippedCatalogue(); }

  std::shared_ptr<SectionListView> MakeList() const {
    auto list = std::make_shared<SectionListView>();
    list->SetState(state_);
    list->AttachCallbacks();
    return list;
  }

  cataloguetest::AppThemeScope theme_;
  std::shared_ptr<SectionBrowserState> state_ = std::make_shared<SectionBrowserState>();
};

// On the virtual clock: the worker items run when the test drives the clock.
class VirtualListBinding : public ListBinding {
 protected:
  platform::VirtualClock clock_;
  platform::Runtime::Scope scope_{clock_.Pool(), clock_.Main()};
};

TEST_F(VirtualListBinding, BindingFillsTheRowAndAnswersWhetherItIsTheSelectedSection) {
  auto list = MakeList();
  const auto ipe = cataloguetest::Shipped("IPE 200");
  const auto hea = cataloguetest::Shipped("HEA 200");
  auto settings = state_->Settings();
  settings.SetChosenProperty(14);
  state_->SetSettings(settings);
  const auto row = list->CreateCellElement()(*list, ipe);
  ASSERT_NE(std::dynamic_pointer_cast<SectionRow>(row), nullptr);

  EXPECT_FALSE(list->BindCell()(row, ipe, 0));  // nothing selected
  state_->SetSelectedSection(hea);
  EXPECT_FALSE(list->BindCell()(row, ipe, 0));
  EXPECT_TRUE(list->BindCell()(row, hea, 3));
  // A copy of the selected section is the same section.
  state_->SetSelectedSection(std::make_shared<const engine::codes::PropertySet>(*hea));
  EXPECT_TRUE(list->BindCell()(row, hea, 3));
  const auto& bound = static_cast<const SectionRow&>(*row);
  EXPECT_EQ(bound.Section(), hea);
  EXPECT_EQ(bound.TitleText(), "HEA 200");
  EXPECT_FALSE(bound.ValueText().empty());  // the chosen property: the area
  clock_.RunUntilIdle();

  list->DetachCallbacks();
  EXPECT_FALSE(list->BindCell());
  EXPECT_FALSE(list->CreateCellElement());
}

TEST_F(VirtualListBinding, WithoutAProviderTheOutlineIsStillDrawnAndNoStrip) {
  auto list = MakeList();
  const auto row = std::make_shared<SectionRow>();
  list->BindRow(row, cataloguetest::Shipped("IPE 200"), 0);
  EXPECT_EQ(row->Figure()->Figure(), nullptr);  // built only once the step has answered
  clock_.RunUntilIdle();
  EXPECT_EQ(row->Utilisation(), SectionUtilisation{});
  EXPECT_NE(row->Figure()->Figure(), nullptr);
  geometry::DrawingRecorder recorder(320, 44);
  row->DrawContent(recorder);
  row->SetUtilisation(row->Section(), {true, 0.5});
  geometry::DrawingRecorder withStrip(320, 44);
  row->DrawContent(withStrip);
  EXPECT_EQ(recorder.Elements().size() + 1, withStrip.Elements().size());
}

TEST_F(VirtualListBinding, ARowReboundBeforeItsStepRanIsAskedOnlyForItsNewSection) {
  auto list = MakeList();
  std::vector<std::string> asked;
  list->SetUtilisationProvider([&](const SectionItem& section) {
    asked.push_back(*section->Name());
    return SectionUtilisation{true, 0.5};
  });
  const auto row = std::make_shared<SectionRow>();
  list->BindRow(row, cataloguetest::Shipped("IPE 200"), 0);
  list->BindRow(row, cataloguetest::Shipped("IPE 220"), 0);
  clock_.RunUntilIdle();
  EXPECT_EQ(asked, std::vector<std::string>{"IPE 220"});
  EXPECT_EQ(*row->Section()->Name(), "IPE 220");
  EXPECT_EQ(row->Utilisation(), (SectionUtilisation{true, 0.5}));
}

TEST_F(ListBinding, EntriesCarryTheSeriesOwnerAndCatalogueAndTheKindKey) {
  const auto entries = SectionListView::ToEntries({cataloguetest::Shipped("IPE 200"), cataloguetest::Shipped("W18X50")});
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].Description, "IPE Carbon and low-alloy structural steel Europe");
  EXPECT_EQ(entries[0].KindKey, *entries[0].Section->GetKind());
  EXPECT_EQ(entries[1].Description, "W Carbon and low-alloy structural steel United States");
  EXPECT_EQ(*entries[1].Section->Name(), "W18X50");
}

TEST_F(ListBinding, TheApplyStepRefusesToRunOffTheMainThread) {
  platform::VirtualClock clock;
  const platform::Runtime::Scope scope(clock.Pool(), clock.Main());
  const auto row = std::make_shared<SectionRow>();
  bool refused = false;
  std::thread worker([&] {
    try {
      SectionListView::ApplyUtilisation(row, row->CurrentBindToken(), nullptr, {true, 0.5});
    } catch (const std::logic_error&) {
      refused = true;
    }
  });
  worker.join();
  EXPECT_TRUE(refused);
  EXPECT_EQ(row->Utilisation(), SectionUtilisation{});
}

// A real worker thread and a main loop on the test's thread.
class ThreadedListBinding : public ListBinding {
 protected:
  // Runs main-loop turns until the condition holds; false after 10 s.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      if (loop_->RunTurn() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // Waits for a post without running the loop, so that the post is still there to be run.
  bool WaitForReadyWork() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!loop_->HasReadyWork()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  std::shared_ptr<platform::ThreadMainLoop> loop_ = std::make_shared<platform::ThreadMainLoop>();
  // One worker: the steps run in the order they were queued.
  std::shared_ptr<platform::ThreadPool> pool_ = std::make_shared<platform::ThreadPool>(1);
  platform::Runtime::Scope scope_{pool_, loop_};
};

TEST_F(ThreadedListBinding, AnAnswerThatArrivesAfterTheRowWasReboundIsDropped) {
  auto list = MakeList();
  const auto first = cataloguetest::Shipped("IPE 200");
  // The row is rebound to the same catalogue section anew (a copy, as a reloaded list holds): the
  // kind keys are equal, so only the binding tells the two answers apart.
  const auto second = std::make_shared<const engine::codes::PropertySet>(*first);
  ASSERT_EQ(first->GetKind(), second->GetKind());
  std::latch firstAsked(1);
  std::latch firstMayAnswer(1);
  std::latch secondMayAnswer(1);
  std::atomic<bool> askedOnMain{false};
  list->SetUtilisationProvider([&](const SectionItem& section) {
    if (platform::Runtime::IsMainThread()) askedOnMain = true;
    if (section == first) {
      firstAsked.count_down();
      firstMayAnswer.wait();
      return SectionUtilisation{true, 0.3};
    }
    secondMayAnswer.wait();
    return SectionUtilisation{true, 1.2};
  });
  const auto row = std::make_shared<SectionRow>();
  list->BindRow(row, first, 0);
  firstAsked.wait();
  list->BindRow(row, second, 0);  // reused while the first answer is being computed
  firstMayAnswer.count_down();

  // The first answer reaches the main loop first (one worker) and changes nothing.
  // Pumping here could run the first answer's post between two looks and then wait for a second
  // one that is held back: wait without running.
  const bool firstArrived = WaitForReadyWork();
  if (!firstArrived) secondMayAnswer.count_down();  // a failure must not leave the worker waiting
  ASSERT_TRUE(firstArrived);
  loop_->RunTurn();
  EXPECT_EQ(row->Utilisation(), SectionUtilisation{});
  EXPECT_EQ(row->Figure()->Figure(), nullptr);

  secondMayAnswer.count_down();
  ASSERT_TRUE(PumpUntil([&] { return row->Utilisation().Computed; }));
  EXPECT_EQ(row->Utilisation(), (SectionUtilisation{true, 1.2}));
  EXPECT_EQ(row->Section(), second);
  EXPECT_NE(row->Figure()->Figure(), nullptr);
  EXPECT_FALSE(askedOnMain);
  // The strip takes the colour of the second answer.
  geometry::DrawingRecorder drawn(320, 44);
  row->DrawContent(drawn);
  geometry::DrawingRecorder strip(320, 44);
  SectionQueries::DrawUtilisationMarker(strip, row->Bounds().Height(), {true, 1.2});
  ASSERT_EQ(strip.Elements().size(), 1u);
  EXPECT_EQ(drawn.Elements().front(), strip.Elements().front());
}

TEST_F(ThreadedListBinding, AScreenfulOfRowsGetsItsAnswersFromTheWorkers) {
  auto list = MakeList();
  std::atomic<int> calls{0};
  list->SetUtilisationProvider([&](const SectionItem& section) {
    ++calls;
    return SectionUtilisation{true, section->Area().BaseValue() * 100.0};
  });
  const auto sections = SectionQueries::ItemsOf("IBeam", std::string("IPE"));
  ASSERT_GE(sections.size(), 12u);
  std::vector<std::shared_ptr<SectionRow>> rows;
  for (std::int32_t i = 0; i < 12; ++i) {
    rows.push_back(std::make_shared<SectionRow>());
    list->BindRow(rows.back(), sections[static_cast<std::size_t>(i)], i);
  }
  // Half of them are reused at once for the next sections.
  for (std::size_t i = 0; i < 6; ++i) {
    list->BindRow(rows[i], sections[(i + 12) % sections.size()], static_cast<std::int32_t>(i));
  }
  ASSERT_TRUE(PumpUntil([&] {
    for (const auto& row : rows) {
      if (!row->Utilisation().Computed) return false;
    }
    return true;
  }));
  for (const auto& row : rows) {
    EXPECT_DOUBLE_EQ(*row->Utilisation().Ratio, row->Section()->Area().BaseValue() * 100.0) << *row->Section()->Name();
  }
  EXPECT_LE(calls.load(), 18);
}

}  // namespace
}  // namespace ui::screens
