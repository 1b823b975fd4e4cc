// The rows' calculations: only the latest bind of a row is shown, whatever order the
// calculations end in; a burst of binds keeps the pool bounded; a failing material leaves its
// row without a ratio and is reported once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/codes/materials/MaterialFamily.h"
#include "engine/records/DesignInput.h"
#include "engine/records/MemberModel.h"
#include "platform/runtime/MainLoop.h"
#include "platform/runtime/TaskPool.h"
#include "platform/runtime/ThreadPool.h"
#include "platform/runtime/VirtualClock.h"
#include "tests/support/Quantities.h"
#include "tests/ui/symbols/scene/SceneTestSupport.h"
#include "ui/screens/materials/MaterialRowBinder.h"
#include "ui/screens/materials/MaterialRowControl.h"

namespace ui::screens {
namespace {

// A pool whose posted work runs only when the test says, in the order it says.
class HeldPool : public platform::TaskPool {
 public:
  platform::Task Post(platform::Action action) override {
    held.push_back(std::move(action));
    return {};
  }
  platform::Task Delay(platform::Milliseconds, platform::Action) override { throw std::logic_error("no delays"); }
  std::shared_ptr<platform::PeriodicTimer> StartTimer(platform::Milliseconds, platform::Milliseconds,
                                                      platform::Action) override {
    throw std::logic_error("no timers");
  }
  [[nodiscard]] platform::Milliseconds Now() const override { return platform::Milliseconds(0); }

  // Runs the held work at the position (0 = the oldest).
  void RunAt(std::size_t position) {
    auto action = std::move(held.at(position));
    held.erase(held.begin() + static_cast<std::ptrdiff_t>(position));
    action();
  }

  std::vector<platform::Action> held;
};

// A calculation that answers the ratio the test set for the design's name and the material, and
// fails for the materials named to fail.
struct FakeCalculation {
  std::map<std::string, double> ratios;
  std::vector<std::string> failing;
  std::atomic<int> calls{0};

  engine::analysis::ScreenRun operator()(const RowCalculation& item) {
    ++calls;
    const std::string key = item.Material.Name.value_or("");
    for (const auto& name : failing) {
      if (name == key) throw std::runtime_error("no model for " + key);
    }
    engine::records::MemberModel model;
    model.MaterialKind = std::string(engine::codes::MaterialFamily::Steel);
    model.YieldStrength = testsupport::Mpa(355.0);
    engine::analysis::ScreenRun run;
    run.Model = std::make_shared<const engine::records::MemberModel>(model);
    run.Run.FlexureRatio = ratios.at(item.Design->Id.value_or("") + "/" + key);
    return run;
  }
};

MaterialListItem Item(const std::string& name) {
  MaterialListItem item;
  item.Material.Name = name;
  item.Material.Category = std::string(engine::codes::MaterialFamily::Steel);
  item.Title = name;
  return item;
}

// Settings with a digit count, as every stored design's are once completed.
engine::records::DesignSettingsBlock Settings() {
  engine::records::DesignSettingsBlock settings;
  settings.Code = 5;
  return settings;
}

std::shared_ptr<const engine::records::DesignInput> Design(const std::string& name) {
  auto design = std::make_shared<engine::records::DesignInput>();
  design->Id = name;
  return design;
}

class RowBinding : public ::testing::Test {
 protected:
  RowBinding() {
    calculation_->ratios = {{"beam/A", 0.5}, {"beam/B", 0.7}, {"heavier/A", 1.2}};
    binder_.Source().Subject = Design("beam");
    binder_.Source().Settings = Settings();
  }

  scenetest::ThemeScope theme_{false};
  platform::VirtualClock clock_;
  std::shared_ptr<HeldPool> pool_ = std::make_shared<HeldPool>();
  std::shared_ptr<FakeCalculation> calculation_ = std::make_shared<FakeCalculation>();
  MaterialRowBinder binder_{pool_, clock_.Main(), 2,
                            [calculation = calculation_](const RowCalculation& item) { return (*calculation)(item); }};
  std::shared_ptr<MaterialRowControl> row_ = std::make_shared<MaterialRowControl>();
};

TEST_F(RowBinding, ARowReboundBeforeItsCalculationEndsShowsOnlyTheNewMaterial) {
  binder_.BindRow(row_, Item("A"));
  binder_.BindRow(row_, Item("B"));
  EXPECT_EQ(row_->Key(), "B");
  EXPECT_EQ(row_->DetailText(), MaterialRowControl::PlaceholderText());
  // A's work started before the rebind; B's waits for no one (limit 2).
  ASSERT_EQ(pool_->held.size(), 2U);
  pool_->RunAt(0);
  clock_.RunUntilIdle();
  EXPECT_FALSE(row_->Outcome().has_value());
  pool_->RunAt(0);
  clock_.RunUntilIdle();
  ASSERT_TRUE(row_->Outcome().has_value());
  EXPECT_EQ(*row_->Outcome(), 0.7);
}

TEST_F(RowBinding, ARebindToTheSameMaterialAfterADesignChangeShowsTheNewOutcomeEvenWhenTheOldEndsLater) {
  binder_.BindRow(row_, Item("A"));
  binder_.Source().Subject = Design("heavier");
  binder_.BindRow(row_, Item("A"));
  ASSERT_EQ(pool_->held.size(), 2U);
  pool_->RunAt(1);  // the second bind's calculation ends first
  clock_.RunUntilIdle();
  EXPECT_EQ(*row_->Outcome(), 1.2);
  pool_->RunAt(0);  // the first one's skips: its row has moved on
  clock_.RunUntilIdle();
  EXPECT_EQ(*row_->Outcome(), 1.2);
  EXPECT_EQ(calculation_->calls, 1);
}

TEST_F(RowBinding, ABurstOfBindsKeepsThePoolBoundedAndOneItemWaitingPerRow) {
  std::vector<std::shared_ptr<MaterialRowControl>> rows;
  for (int i = 0; i < 10; ++i) rows.push_back(std::make_shared<MaterialRowControl>());
  for (int bind = 0; bind < 500; ++bind) {
    binder_.BindRow(rows[static_cast<std::size_t>(bind) % rows.size()], Item(bind % 2 == 0 ? "A" : "B"));
    ASSERT_LE(binder_.Calculations().Running(), 2);
    ASSERT_LE(binder_.Calculations().Waiting(), static_cast<int>(rows.size()));
  }
  EXPECT_EQ(pool_->held.size(), 2U);
  EXPECT_EQ(binder_.Calculations().Waiting(), 10);
  // Draining runs the latest item of every row, and only those reach their rows.
  while (!pool_->held.empty()) {
    pool_->RunAt(0);
    clock_.RunUntilIdle();
    ASSERT_LE(static_cast<int>(pool_->held.size()), 2);
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_TRUE(rows[i]->Outcome().has_value()) << i;
    EXPECT_EQ(*rows[i]->Outcome(), i % 2 == 0 ? 0.5 : 0.7) << i;
  }
  // The two first items of the burst ran, then one per row.
  EXPECT_LE(calculation_->calls, 12);
}

TEST_F(RowBinding, AFailingMaterialLeavesItsRowWithoutARatioAndIsReportedOnce) {
  calculation_->failing = {"A"};
  auto other = std::make_shared<MaterialRowControl>();
  binder_.BindRow(row_, Item("A"));
  binder_.BindRow(other, Item("A"));
  while (!pool_->held.empty()) {
    pool_->RunAt(0);
    clock_.RunUntilIdle();
  }
  EXPECT_FALSE(row_->Outcome().has_value());
  EXPECT_FALSE(other->Outcome().has_value());
  EXPECT_EQ(row_->DetailText(), MaterialRowControl::PlaceholderText());
  EXPECT_EQ(binder_.ReportedFailures(), 1);
}

TEST_F(RowBinding, TheSelectedKeyMarksItsRowAndAnAbsentSelectionMatchesNothing) {
  EXPECT_FALSE(binder_.BindRow(row_, Item("A")));
  EXPECT_FALSE(row_->Selected());
  binder_.SetSelectedKey(std::string("A"));
  EXPECT_TRUE(binder_.BindRow(row_, Item("A")));
  EXPECT_TRUE(row_->Selected());
  MaterialListItem nameless = Item("A");
  nameless.Material.Name.reset();
  binder_.SetSelectedKey(std::nullopt);
  EXPECT_FALSE(binder_.BindRow(row_, nameless));
}

}  // namespace
}  // namespace ui::screens

namespace ui::screens {
namespace {

// Real worker threads over the binding and result path (run under ThreadSanitizer too): every
// row ends with the outcome of its own last bind.
TEST(RowBindingOnThreads, EveryRowShowsItsLastBindsOutcome) {
  scenetest::ThemeScope theme(false);
  platform::VirtualClock clock;
  auto pool = std::make_shared<platform::ThreadPool>(4);
  auto calculation = std::make_shared<FakeCalculation>();
  calculation->ratios = {{"beam/A", 0.5}, {"beam/B", 0.7}};
  MaterialRowBinder binder(pool, clock.Main(), 3,
                           [calculation](const RowCalculation& item) { return (*calculation)(item); });
  binder.Source().Subject = Design("beam");
  binder.Source().Settings = Settings();
  std::vector<std::shared_ptr<MaterialRowControl>> rows;
  for (int i = 0; i < 8; ++i) rows.push_back(std::make_shared<MaterialRowControl>());
  for (int bind = 0; bind < 200; ++bind) {
    binder.BindRow(rows[static_cast<std::size_t>(bind) % rows.size()], Item(bind % 3 == 0 ? "A" : "B"));
    if (bind % 16 == 0) clock.RunUntilIdle();
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while ((binder.Calculations().Running() > 0 || binder.Calculations().Waiting() > 0) &&
         std::chrono::steady_clock::now() < deadline) {
    clock.RunUntilIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(binder.Calculations().Running(), 0);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Row i was last bound by bind 192 + i.
    const bool lastIsA = (192 + i) % 3 == 0;
    ASSERT_TRUE(rows[i]->Outcome().has_value()) << i;
    EXPECT_EQ(*rows[i]->Outcome(), lastIsA ? 0.5 : 0.7) << i;
    EXPECT_EQ(rows[i]->Key(), lastIsA ? "A" : "B");
  }
  pool->Shutdown();
}

}  // namespace
}  // namespace ui::screens
