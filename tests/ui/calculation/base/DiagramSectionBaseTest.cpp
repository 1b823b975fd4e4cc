// The diagram section base over the real touch controller, diagram content and page controller:
// its height rule, the separator line, which pans it takes, clearing another diagram's touch, the
// callbacks it binds while attached (and that a detached or destroyed section is reached by none
// of them), and the page adapter answering what the page controller answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/Pen.h"
#include "numeric/DoubleVector.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "tests/ui/navigation/binding/BindingFakes.h"
#include "tests/ui/symbols/scene/SceneTestSupport.h"
#include "ui/calculation/base/DiagramPageAdapter.h"
#include "ui/calculation/base/DiagramSectionBase.h"
#include "ui/calculation/base/MarkerDragSource.h"
#include "ui/framework/elements/LayoutItem.h"
#include "ui/framework/elements/PointerInput.h"
#include "ui/sketch/diagrams/DiagramMarkerStrip.h"
#include "ui/sketch/diagrams/DiagramSection.h"
#include "ui/sketch/diagrams/DrawingTouchController.h"
#include "ui/sketch/diagrams/PositionValue.h"
#include "ui/sketch/values/IKeypadPresenter.h"
#include "ui/symbols/scene/DrawingStyleSet.h"
#include "ui/symbols/theme/AppTheme.h"

namespace {

using numeric::DoubleVector;
using ui::calculation::DiagramPageAdapter;
using ui::calculation::DiagramSectionBase;

// A section as the result sections derive it: its refresh is its own.
class CountingSection : public DiagramSectionBase {
 public:
  explicit CountingSection(std::vector<std::string>& log) : log_(log) {}
  void Refresh() override { log_.push_back("Refresh"); }

 private:
  std::vector<std::string>& log_;
};

// The page's keypad in the small: records each Show and keeps the close action it was handed.
class RecordingKeypad : public ui::sketch::IKeypadPresenter {
 public:
  explicit RecordingKeypad(std::vector<std::string>& log) : log_(log) {}
  void Show(ui::framework::Element& /*owner*/, const std::optional<geometry::Box2D>& anchor,
            const std::shared_ptr<ui::symbols::DrawingLayer>& /*target*/, const std::any& argument) override {
    log_.push_back(anchor ? "Show at anchor" : "Show");
    onClose = std::any_cast<std::function<void()>>(argument);
  }
  void Close() override {}
  std::optional<numeric::Quantity> GetKeypadValue() override { return std::nullopt; }
  [[nodiscard]] bool IsOpen() const override { return false; }
  [[nodiscard]] numeric::UnitPreferences Preferences() const override { return {}; }
  [[nodiscard]] services::TextRecord NumberFormat() const override { return {"Significant", 4}; }

  std::function<void()> onClose;

 private:
  std::vector<std::string>& log_;
};

// Records the lines drawn on it.
class LineRecorder : public geometry::DrawingRecorder {
 public:
  using DrawingRecorder::DrawingRecorder;
  struct Line {
    double x1, y1, x2, y2, width;
  };
  void DrawLine(const geometry::Pen* pen, double x1, double y1, double x2, double y2) override {
    lines.push_back({x1, y1, x2, y2, pen ? pen->Width() : 0.0});
    DrawingRecorder::DrawLine(pen, x1, y1, x2, y2);
  }
  std::vector<Line> lines;
};

class DiagramSectionBaseTest : public ::testing::Test {
 protected:
  DiagramSectionBaseTest() {
    controller_->SetSection(content_);
    controller_->SetHandle(source_);
    controller_->SetPage(adapter_);
    controller_->CreateLayers();
    section_->SetTouchController(controller_);
    section_->SetPageController(&page_.controller);
    page_.controller.Updates().SetCalculationCallback(
        [this](const auto&, const auto&) { log_.push_back("Calculation"); });
  }
  // Fires the five callbacks as the controller does.
  void FireAll() {
    controller_->Changed()();
    if (controller_->EditStarting()) controller_->EditStarting()();
    controller_->EditRequested()(content_->MarkerStrip().StartLayer(), geometry::Box2D());
    if (controller_->EditCommitted()) controller_->EditCommitted()(numeric::Quantity());
    controller_->PositionChanged()();
  }

  scenetest::ThemeScope theme_{false};
  std::vector<std::string> log_;
  ui::navigation::testing::ControllerFixture page_;
  std::shared_ptr<RecordingKeypad> keypad_ = std::make_shared<RecordingKeypad>(log_);
  std::shared_ptr<ui::sketch::PositionValue> position_ = std::make_shared<ui::sketch::PositionValue>();
  std::shared_ptr<DiagramPageAdapter> adapter_ =
      std::make_shared<DiagramPageAdapter>(page_.controller, position_, keypad_, nullptr);
  std::shared_ptr<ui::sketch::DiagramSection> content_ = std::make_shared<ui::sketch::DiagramSection>();
  std::shared_ptr<ui::calculation::MarkerDragSource> source_ = std::make_shared<ui::calculation::MarkerDragSource>();
  std::shared_ptr<ui::sketch::DrawingTouchController> controller_ = std::make_shared<ui::sketch::DrawingTouchController>();
  std::shared_ptr<CountingSection> section_ = std::make_shared<CountingSection>(log_);
};

// Height = ExtraHeight + the marker row (44) + the span row (44 while shown) + top and bottom
// padding; the width is whatever the section is given.
TEST_F(DiagramSectionBaseTest, MeasuresItsExtraHeightTheContentRowsAndItsPadding) {
  EXPECT_DOUBLE_EQ(DiagramSectionBase().ExtraHeight(), 22.0);
  for (const double extra : {22.0, 110.0, 220.0}) {
    for (const bool row : {false, true}) {
      for (const double padding : {0.0, 15.0, 33.0}) {
        SCOPED_TRACE(std::to_string(extra) + (row ? " with" : " without") + " row, padding " + std::to_string(padding));
        section_->SetExtraHeight(extra);
        content_->SpanStrip().SetVisible(row);
        section_->SetPadding(ui::framework::Margins(padding));
        const DoubleVector size = section_->Measure();
        EXPECT_DOUBLE_EQ(size.X(), 0.0);
        EXPECT_DOUBLE_EQ(size.Y(), extra + 44.0 + (row ? 44.0 : 0.0) + 2.0 * padding);
      }
    }
  }
}

TEST_F(DiagramSectionBaseTest, DrawsTheSeparatorOnlyWhenShownInsideTheTopEdge) {
  const double width = ui::symbols::AppTheme::Current()->CreateGroupFill()->Width();
  struct Case {
    bool shows;
    bool fullWidth;
    std::optional<double> inset;  // none: no line
  };
  // A third of a row, 14.67, taken to the nearest whole point: 15.
  for (const Case& c : {Case{false, false, std::nullopt}, Case{false, true, std::nullopt}, Case{true, false, 15.0},
                        Case{true, true, 0.0}}) {
    SCOPED_TRACE(std::string(c.shows ? "shown" : "hidden") + (c.fullWidth ? ", full width" : ""));
    section_->SetShowsSeparator(c.shows);
    section_->SetFullWidthSeparator(c.fullWidth);
    LineRecorder recorder(375, 300);
    section_->DrawSeparator(recorder, 375.0);
    if (!c.inset) {
      EXPECT_TRUE(recorder.lines.empty());
      EXPECT_TRUE(recorder.Elements().empty());
      continue;
    }
    ASSERT_EQ(recorder.lines.size(), 1u);
    const LineRecorder::Line& line = recorder.lines.front();
    EXPECT_DOUBLE_EQ(line.x1, *c.inset);
    EXPECT_DOUBLE_EQ(line.x2, 375.0 - *c.inset);
    EXPECT_DOUBLE_EQ(line.width, width);
    EXPECT_DOUBLE_EQ(line.y1, width / 2.0);
    EXPECT_DOUBLE_EQ(line.y2, width / 2.0);
    EXPECT_EQ(recorder.Elements().size(), 1u);
  }
}

TEST_F(DiagramSectionBaseTest, TakesAPanThatRunsMoreAcrossThanDown) {
  struct Case {
    double x, y;
    bool horizontal;
  };
  for (const Case& c : {Case{3, -4, false}, Case{-5, 4, true}, Case{2, 2, false}, Case{0, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    EXPECT_EQ(DiagramSectionBase::IsHorizontalMove(DoubleVector::CreateXY(c.x, c.y)), c.horizontal);
    EXPECT_EQ(section_->ShouldBeginPan(DoubleVector::Zero2(), DoubleVector::CreateXY(c.x, c.y)), c.horizontal);
  }
}

TEST_F(DiagramSectionBaseTest, ClearsAnotherDiagramsTouchAndReportsOnlyWhatWasSet) {
  int changed = 0;
  controller_->SetChanged([&changed] { ++changed; });
  const auto layer = content_->MarkerStrip().StartLayer();
  controller_->SetSelected(layer);
  section_->ClearTouchUnless(section_.get());
  EXPECT_EQ(controller_->Selected(), layer);
  EXPECT_EQ(changed, 0);

  CountingSection other(log_);
  section_->ClearTouchUnless(&other);
  EXPECT_EQ(controller_->Selected(), nullptr);
  EXPECT_EQ(changed, 1);
  section_->ClearTouchUnless(&other);
  EXPECT_EQ(changed, 1);
  controller_->SetUnderFinger(ui::sketch::DiagramElement::OfLayer(layer));
  section_->ClearTouchUnless(nullptr);
  EXPECT_TRUE(controller_->UnderFinger().IsNone());
  EXPECT_EQ(changed, 2);
}

// Attached, the value change reaches the derived section's refresh, the edit opens the page's
// keypad (whose close stores the design under the lock), the commit binds the page's design again
// and the position change runs the page's section calculation. Detached, none of them reaches
// anything.
TEST_F(DiagramSectionBaseTest, BindsTheControllersCallbacksOnlyWhileAttached) {
  page_.controller.Gate().Run(
      [this] { page_.controller.Presenter().SetSource(std::make_shared<ui::navigation::testing::FakeSource>()); });
  ui::framework::Element& element = *section_;
  element.OnAttached();
  FireAll();
  EXPECT_EQ(log_, (std::vector<std::string>{"Refresh", "Show", "Calculation"}));
  EXPECT_EQ(page_.documents->companionRequests.size(), 1u);
  ASSERT_TRUE(keypad_->onClose);
  keypad_->onClose();
  EXPECT_EQ(page_.documents->saves.size(), 1u);

  log_.clear();
  element.OnDetached();
  FireAll();
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(page_.documents->companionRequests.size(), 1u);
  EXPECT_EQ(page_.documents->saves.size(), 1u);

  // Attach and detach alternate.
  element.OnAttached();
  controller_->Changed()();
  EXPECT_EQ(log_, std::vector<std::string>{"Refresh"});
}

// A closure of the page controller may outlive the section: once the section is gone its
// callbacks and a keypad's close reach nothing (AddressSanitizer would report the stale section).
TEST_F(DiagramSectionBaseTest, ADestroyedSectionIsReachedByNoCallback) {
  ui::framework::Element& element = *section_;
  element.OnAttached();
  controller_->EditRequested()(content_->MarkerStrip().StartLayer(), geometry::Box2D());
  log_.clear();
  section_.reset();
  FireAll();
  keypad_->onClose();
  EXPECT_TRUE(log_.empty());
  EXPECT_TRUE(page_.documents->saves.empty());
}

ui::framework::PointerInput Finger(double x, double y) {
  ui::framework::PointerInput input;
  input.Position = DoubleVector::CreateXY(x, y);
  return input;
}

// The whole road of a drag: the controller finds the drawn marker under the finger, the drag
// source stores the snapped position (6 m over a 300-point track: step 0.01 m), the redrawn start
// label shows it, and the page runs its section calculation once per step.
TEST_F(DiagramSectionBaseTest, AFingerOnTheMarkerDragsItToASnappedPosition) {
  const numeric::UnitKey metre = numeric::UnitDefinitions::Metre().Key;
  page_.controller.SetPageUnitContext({std::string("Significant"), 4});
  controller_->SetMemberRange(0.0, numeric::Quantity(metre, 6.0));
  position_->SetPosition(numeric::Quantity(metre, 1.5));
  position_->SetEndUnit(metre);
  source_->SetValueHolder(position_);
  content_->SetStyle(ui::symbols::DrawingStyleSet::CreateStandard());
  ui::framework::Element& element = *section_;
  element.OnAttached();
  const auto draw = [this] {
    geometry::DrawingRecorder recorder(432, 160);
    content_->LayoutFrames(geometry::Box2D::Init(0, 0, 432, 160));
    content_->DrawContent(recorder);
    return recorder.CreateRoot();
  };
  draw();
  // The marker at 66 + 1.5 / 6 x 300 = 141; below the label line.
  ASSERT_TRUE(content_->MarkerStrip().MarkerX().has_value());
  EXPECT_DOUBLE_EQ(*content_->MarkerStrip().MarkerX(), 141.0);
  controller_->TouchesBegan(Finger(141.0, 100.0));
  // 2.3456 m: 66 + 2.3456 / 6 x 300 = 183.28.
  controller_->TouchesMoved(Finger(183.28, 100.0));
  controller_->TouchesMoved(Finger(183.28, 100.0));
  controller_->TouchesEnded(Finger(183.28, 100.0));
  EXPECT_NEAR(position_->Position().BaseValue(), 2.35, 1e-12);
  EXPECT_FALSE(source_->SavedValue().has_value());
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "Calculation"), 2);
  EXPECT_NE(draw().find(">2.35"), std::string::npos);
}

TEST_F(DiagramSectionBaseTest, ThePageAdapterAnswersWhatThePageControllerAnswers) {
  std::vector<std::string> details;
  const DiagramPageAdapter adapter(page_.controller, position_, keypad_,
                                   [&details](const std::string& key) { details.push_back(key); });
  EXPECT_EQ(adapter.PositionValue(), position_);
  EXPECT_EQ(adapter.KeypadPresenter(), keypad_);
  adapter.DetailsRequested()("shear");
  EXPECT_EQ(details, std::vector<std::string>{"shear"});

  EXPECT_EQ(adapter.NumberFormat().Text(), "");
  page_.controller.SetPageUnitContext({std::string("Significant"), 4});
  EXPECT_EQ(adapter.NumberFormat().Text(), page_.controller.PageUnitContext().Text.value());
  EXPECT_EQ(adapter.NumberFormat().Digits(), page_.controller.PageUnitContext().Code);

  for (const std::uint8_t variant : {0, 1, 2}) {
    page_.controller.SetStyleVariant(variant);
    EXPECT_EQ(adapter.StyleVariant(), page_.controller.StyleVariant() != 0) << int(variant);
  }
}

}  // namespace
