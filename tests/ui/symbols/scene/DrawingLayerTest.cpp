// Drawing layers: the caret that blinks on the main loop while the keypad edits a layer, the end
// of an edit, and finding the layer under a finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "numeric/DoubleVector.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ThreadMainLoop.h"
#include "platform/runtime/VirtualClock.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/symbols/scene/DrawingLayer.h"

namespace ui::symbols {
namespace {

using numeric::DoubleVector;
using std::chrono::milliseconds;

// A layer that logs its redraw requests and the end of its edits.
class LoggingLayer : public DrawingLayer {
 public:
  LoggingLayer() {
    SetEditEndedCallback([this] { log.push_back("ended"); });
  }
  std::vector<std::string> log;
  std::shared_ptr<sketch::ValueEditState> EditState() override { return std::make_shared<sketch::ValueEditState>(); }
  [[nodiscard]] bool EntryShowsSign() const override { return true; }
  void Invalidate() override { log.push_back(Label().CaretOn() ? "caret on" : "caret off"); }
};

class CaretClock : public ::testing::Test {
 protected:
  platform::VirtualClock clock_;
  platform::Runtime::Scope scope_{clock_.Pool(), clock_.Main()};
  LoggingLayer layer_;
};

TEST_F(CaretClock, BeginEditShowsTheCaretInTheNextTurnAndItBlinksEvery700Ms) {
  layer_.BeginEdit();
  EXPECT_TRUE(layer_.IsEditing());
  EXPECT_FALSE(layer_.Label().CaretOn()) << "never inside BeginEdit";
  clock_.RunUntilIdle();
  EXPECT_TRUE(layer_.Label().CaretOn());
  // A second BeginEdit keeps the running blink.
  const platform::MainTimer running = *layer_.BlinkTimer();
  layer_.BeginEdit();
  EXPECT_EQ(1, clock_.PendingCount());
  clock_.AdvanceBy(milliseconds(699));
  EXPECT_TRUE(layer_.Label().CaretOn());
  EXPECT_TRUE(running.IsPending());
  clock_.AdvanceBy(milliseconds(1));
  EXPECT_FALSE(layer_.Label().CaretOn());
  clock_.AdvanceBy(milliseconds(1400));
  EXPECT_EQ((std::vector<std::string>{"caret on", "caret off", "caret on", "caret off"}), layer_.log);
}

TEST_F(CaretClock, EndEditStopsTheBlinkAndEndsOnlyAnEditThatWasGoingOn) {
  // Not editing: the caret goes off, nothing else happens.
  layer_.Label().SetCaretOn(true);
  layer_.EndEdit();
  EXPECT_FALSE(layer_.Label().CaretOn());
  EXPECT_TRUE(layer_.log.empty());

  layer_.BeginEdit();
  clock_.RunUntilIdle();
  layer_.EndEdit();
  EXPECT_FALSE(layer_.IsEditing());
  EXPECT_FALSE(layer_.BlinkTimer());
  EXPECT_FALSE(layer_.Label().CaretOn());
  clock_.AdvanceBy(milliseconds(5000));
  EXPECT_EQ((std::vector<std::string>{"caret on", "ended", "caret off"}), layer_.log);

  // A new edit blinks again from its own first tick.
  layer_.BeginEdit();
  clock_.RunUntilIdle();
  EXPECT_TRUE(layer_.Label().CaretOn());
}

// The caret's tick and the end of the edit fall due in the same turn, the end first: the tick
// already taken for the turn must not turn the caret back on.
TEST_F(CaretClock, ATickThatFellDueBeforeEndEditLeavesTheCaretOff) {
  clock_.Main()->PostAfter(milliseconds(700), [this] { layer_.EndEdit(); });
  layer_.BeginEdit();
  clock_.RunUntilIdle();
  clock_.AdvanceBy(milliseconds(700));
  EXPECT_FALSE(layer_.Label().CaretOn());
  clock_.AdvanceBy(milliseconds(2100));
  EXPECT_EQ((std::vector<std::string>{"caret on", "ended", "caret off"}), layer_.log);

  // The first tick is due at once; an edit ended before any turn ran never shows the caret.
  LoggingLayer quick;
  quick.BeginEdit();
  quick.EndEdit();
  clock_.AdvanceBy(milliseconds(2100));
  EXPECT_EQ((std::vector<std::string>{"ended", "caret off"}), quick.log);
}

// The caret on a real main loop in its own thread: every call into the layer, the ticks
// included, runs on that thread (ThreadSanitizer watches the layer's fields).
TEST(DrawingLayerCaret, TicksOnTheMainLoopsOwnThread) {
  std::shared_ptr<platform::ThreadMainLoop> loop;
  std::promise<void> ready;
  std::thread mainThread([&] {
    loop = std::make_shared<platform::ThreadMainLoop>();
    ready.set_value();
    loop->Run();
  });
  ready.get_future().wait();
  {
    const platform::Runtime::Scope scope(nullptr, loop);
    LoggingLayer layer;
    loop->Invoke([&] { layer.BeginEdit(); });
    bool on = false;
    while (!on) loop->Invoke([&] { on = layer.Label().CaretOn(); });
    loop->Invoke([&] { layer.EndEdit(); });
    loop->Invoke([&] {
      EXPECT_FALSE(layer.IsEditing());
      EXPECT_FALSE(layer.Label().CaretOn());
      EXPECT_EQ(1, std::count(layer.log.begin(), layer.log.end(), "ended"));
      EXPECT_EQ("caret off", layer.log.back());
    });
    loop->Quit();
    mainThread.join();
  }
}

// A layer whose label is measured as `width` x 10 (a box 16 wider and 2 higher) centred on x.
std::shared_ptr<DrawingLayer> LayerAt(double x, double width) {
  auto layer = std::make_shared<LoggingLayer>();
  layer->Label().Geometry().SetSize(DoubleVector::CreateXY(width, 10));
  layer->Label().Geometry().Placement().Anchor = DoubleVector::CreateXY(x, 0);
  return layer;
}

TEST(DrawingLayer, HitTestPrefersAnExactHitToATouchBoxHit) {
  // a: the box from -13 to 13 (touch box -22 to 22); b: from 22 to 42 (touch box 10 to 54).
  const std::shared_ptr<DrawingLayer> a = LayerAt(0, 10);
  const std::shared_ptr<DrawingLayer> b = LayerAt(32, 4);
  const std::vector<std::shared_ptr<DrawingLayer>> layers{a, b};
  struct Case {
    const char* source;
    double x, y;
    std::shared_ptr<DrawingLayer> expected;
  } const cases[] = {
      {"inside a", 0, 0, a},
      {"on a's edge", 13, 6, a},
      {"in a's touch box and b's exact box: b", 22, 0, b},
      {"in both touch boxes only: the first", 17, 0, a},
      {"in b's touch box only", 50, 20, b},
      {"outside every box", 60, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.expected, DrawingLayer::HitTest(layers, DoubleVector::CreateXY(c.x, c.y)));
  }
  // A hidden label is never hit.
  b->Label().SetShown(false);
  EXPECT_EQ(a, DrawingLayer::HitTest(layers, DoubleVector::CreateXY(22, 0)));
}

}  // namespace
}  // namespace ui::symbols
