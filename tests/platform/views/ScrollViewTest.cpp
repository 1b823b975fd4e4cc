// Scroll views: the user's drag and flick through the harness, and programmatic offsets, on the
// virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/views/GestureTracker.h"
#include "platform/views/ScrollView.h"
#include "platform/views/View.h"
#include "platform/views/ViewHarness.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::GestureState;
using platform::Point;
using platform::ScrollView;

// Each entry is a copy taken while the handler runs, so a test can check the flags as they stood
// at that moment. Asking the view afterwards would show the final state alone.
struct Event {
  Point offset;
  bool dragging;
  bool decelerating;
};

// A scroll view in a shown window whose scrolled events and tracker states are logged.
struct Scene {
  // Both lambdas capture this, so a Scene has to stay where it was built. A copied or moved one
  // would leave them logging into the old object.
  explicit Scene(platform::Rect frame, platform::Size content) {
    view = std::make_shared<ScrollView>(frame);
    view->SetContentSize(content);
    auto root = std::make_shared<platform::View>();
    root->AddSubview(view);
    // The handler is kept in a member because RemoveScrollHandler is later given this same object.
    handler = platform::MakeScrollHandler([this](ScrollView& v) {
      events.push_back({v.ContentOffset(), v.IsDragging(), v.IsDecelerating()});
    });
    view->AddScrollHandler(handler);
    window = harness.ShowWindow(root);
    view->PanGestureTracker()->AddTarget([this](platform::GestureTracker& t) { states.push_back(t.State()); });
  }
  platform::ViewHarness harness;
  std::shared_ptr<ScrollView> view;
  std::shared_ptr<platform::Window> window;
  std::shared_ptr<platform::ScrollHandler> handler;
  std::vector<Event> events;
  std::vector<GestureState> states;
};

TEST(ScrollViews, UserDragMovesByTheFingerWithinTheInsetContent) {
  struct Case {
    const char* name;
    // The values run top, left, bottom, right and widen the range of offsets. A bottom inset of 20
    // moves the end to 1000 + 20 − 200 = 820, and a top inset of 30 moves the start to −30.
    platform::Insets inset;
    // The wanted change of the content offset, not the path of the finger: a positive y scrolls
    // towards the end of the content.
    Point delta;
    Point expected;
  };
  // Bounds 300 × 200 over content 300 × 1000: offsets 0 … 800 vertically, none horizontally.
  const Case cases[] = {
      {"down by 50", {}, {0, 50}, {0, 50}},
      {"past the end", {}, {0, 2000}, {0, 800}},
      {"past the end with a bottom inset", {0, 0, 20, 0}, {0, 2000}, {0, 820}},
      {"before the start with a top inset", {30, 0, 0, 0}, {0, -100}, {0, -30}},
      {"sideways without room", {}, {40, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s({0, 100, 300, 200}, {300, 1000});
    s.view->SetContentInset(c.inset);
    s.harness.ScrollBy(s.view, c.delta);
    EXPECT_EQ(s.view->ContentOffset(), c.expected);
    EXPECT_FALSE(s.view->IsDragging());
    EXPECT_FALSE(s.view->IsDecelerating());
    // This has to stop the test on failure, as front() and back() need entries, and two of them
    // keep Began and Ended apart.
    ASSERT_GE(s.states.size(), 2U);
    EXPECT_EQ(s.states.front(), GestureState::Began);
    EXPECT_EQ(s.states.back(), GestureState::Ended);
    for (std::size_t i = 1; i + 1 < s.states.size(); ++i) EXPECT_EQ(s.states[i], GestureState::Changed);
    // With an empty log this loop checks nothing, so the condition after it demands events
    // wherever the offset had to move. The sideways case may stay silent.
    for (const auto& e : s.events) {
      EXPECT_TRUE(e.dragging);
      EXPECT_FALSE(e.decelerating);
    }
    if (c.expected != Point{0, 0}) {
      EXPECT_FALSE(s.events.empty());
    }
  }
}

TEST(ScrollViews, FlickDeceleratesAndPagingRestsOnAPage) {
  for (const bool paging : {true, false}) {
    SCOPED_TRACE(paging ? "paging" : "free");
    // Pages 100 wide over content 500 wide; a 30-point flick at 1000 points per second.
    Scene s({0, 0, 100, 200}, {500, 200});
    s.view->SetPagingEnabled(paging);
    // The finger moves left from x 60 to x 30, so the offset grows by 30 while the drag lasts.
    // What follows comes from the speed at release.
    s.harness.Drag({60, 100}, {30, 100}, 3, 30);
    EXPECT_EQ(s.view->ContentOffset(), (Point{30, 0}));
    EXPECT_TRUE(s.view->IsDecelerating());
    // Marks where the log passes from the drag to the deceleration. The loop below starts here and
    // also reads the entry before it, which exists because the drag has already moved the offset
    // to 30.
    const std::size_t dragged = s.events.size();
    s.harness.Advance(std::chrono::milliseconds(1000));
    EXPECT_FALSE(s.view->IsDecelerating());
    ASSERT_GT(s.events.size(), dragged + 2);  // a few turns
    for (std::size_t i = dragged; i < s.events.size(); ++i) {
      EXPECT_FALSE(s.events[i].dragging);
      EXPECT_EQ(s.events[i].decelerating, i + 1 < s.events.size());  // the last event is at rest
      EXPECT_GE(s.events[i].offset.x, s.events[i - 1].offset.x);  // onwards, never back
    }
    const double rest = s.view->ContentOffset().x;
    // From offset 30 the paged view stops exactly at the next page, 100. Without paging the same
    // flick runs past that point, within a largest offset of 500 − 100 = 400.
    if (paging) {
      EXPECT_EQ(rest, 100);
    } else {
      EXPECT_GT(rest, 100);
    }
  }
}

TEST(ScrollViews, ProgrammaticSetsNeitherDragNorDecelerate) {
  Scene s({0, 0, 300, 200}, {300, 1000});
  // Without animation the event arrives inside the call, so it is checked before the clock moves.
  s.view->SetContentOffset({0, 120});
  ASSERT_EQ(s.events.size(), 1U);
  EXPECT_EQ(s.events[0].offset, (Point{0, 120}));
  EXPECT_FALSE(s.events[0].dragging);
  EXPECT_FALSE(s.events[0].decelerating);

  s.events.clear();
  s.view->SetContentOffset({0, 420}, true);
  // An animated change reports nothing until the clock advances. After 150 ms it is still short of
  // 420, and after 300 ms it has arrived.
  EXPECT_TRUE(s.events.empty());
  s.harness.Advance(std::chrono::milliseconds(150));
  ASSERT_FALSE(s.events.empty());
  EXPECT_LT(s.view->ContentOffset().y, 420);
  s.harness.Advance(std::chrono::milliseconds(150));
  EXPECT_EQ(s.view->ContentOffset(), (Point{0, 420}));
  EXPECT_GT(s.events.size(), 10U);  // one per 16 ms frame
  for (const auto& e : s.events) {
    EXPECT_FALSE(e.dragging);
    EXPECT_FALSE(e.decelerating);
  }
  EXPECT_TRUE(s.states.empty());

  // A removed handler is not told again; removing it twice, or one never added, is harmless.
  s.events.clear();
  s.view->RemoveScrollHandler(s.handler);
  s.view->RemoveScrollHandler(s.handler);
  s.view->RemoveScrollHandler(platform::MakeScrollHandler(nullptr));
  // The offset really changes here, from 420 to 10, so a handler still attached would have logged
  // an event.
  s.view->SetContentOffset({0, 10});
  EXPECT_TRUE(s.events.empty());
}

// A scroll view that notes each start of a drag with the offset and dragging state it sees then.
class DragNoting : public ScrollView {
 public:
  using ScrollView::ScrollView;
  std::vector<Event> begins;

 protected:
  // The note is taken inside the hook, so it holds the offset from before the finger has moved
  // anything, with the dragging flag already set.
  void WillBeginDragging() override { begins.push_back({ContentOffset(), IsDragging(), IsDecelerating()}); }
};

TEST(ScrollViews, EachUserDragBeginsOnceBeforeItMovesTheContent) {
  platform::ViewHarness harness;
  auto view = std::make_shared<DragNoting>(platform::Rect{0, 0, 300, 200});
  view->SetContentSize({300, 1000});
  auto root = std::make_shared<platform::View>();
  root->AddSubview(view);
  harness.ShowWindow(root);
  view->SetContentOffset({0, 50});
  view->SetContentOffset({0, 100}, true);
  // Lets the animation finish, so that the first drag starts from a resting offset of 100. The
  // second then starts at 100 + 120 = 220 and ends at 220 − 60 = 160.
  harness.Advance(std::chrono::milliseconds(400));
  EXPECT_TRUE(view->begins.empty());  // programmatic changes are no drags
  harness.ScrollBy(view, {0, 120});
  harness.ScrollBy(view, {0, -60});
  ASSERT_EQ(view->begins.size(), 2U);
  EXPECT_EQ(view->begins[0].offset, (Point{0, 100}));
  EXPECT_EQ(view->begins[1].offset, (Point{0, 220}));
  EXPECT_TRUE(view->begins[0].dragging);
  EXPECT_EQ(view->ContentOffset(), (Point{0, 160}));
}

TEST(ScrollViews, HarnessScrollOfAViewInNoWindowNamesIt) {
  platform::ViewHarness harness;
  auto lone = std::make_shared<ScrollView>(platform::Rect{0, 0, 100, 50});
  testsupport::ExpectFailure<std::invalid_argument>(
      [&] { harness.ScrollBy(lone, {0, 20}); },
      "ViewHarness::ScrollBy: the view ScrollView (0, 0, 100, 50) is in no visible key window");
}

}  // namespace
