// The child list: item slots with collapsed items sharing the next slot, the content size, the
// marker following the selected item (hidden on a collapsed item or on no item at all), the
// marker's drawing, and the items' taps wired only while attached. Also the scroll host's layout.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/framework/controls/ControlFakes.h"
#include "ui/framework/controls/ChildListControl.h"
#include "ui/framework/controls/PlainViews.h"
#include "ui/framework/controls/ScrollHost.h"
#include "ui/framework/elements/NodeTree.h"

namespace controltests {
namespace {

using geometry::Box2D;
using ui::framework::ChildListControl;
using Lines = std::vector<std::string>;

// The smallest item the strip accepts: an element with a frame, a hidden flag and a tap action,
// which also answers whether it is collapsed. That answer is fixed at construction, so a test
// changes the layout only through the list it passes to Strip.
class StripItem : public ui::framework::TypedElement<ui::framework::IPlainViewPeer>,
                  public ui::framework::IChildListItem {
 public:
  explicit StripItem(bool collapsed) : collapsed_(collapsed) {}
  [[nodiscard]] bool IsCollapsed() const override { return collapsed_; }

 private:
  bool collapsed_;
};

class ChildListControlTest : public ControlTest {
 protected:
  // A strip of items (true marks a collapsed one), attached, framed at width × height.
  std::shared_ptr<ChildListControl> Strip(const std::vector<bool>& collapsed, double width, double height) {
    auto strip = std::make_shared<ChildListControl>();
    for (const bool c : collapsed) strip->AddItem(std::make_shared<StripItem>(c));
    Placed(strip, width, height);
    // Sent after the items are added, because this notification wires their tap actions. No layout
    // is run here, so a test that calls LayoutChildren once sees only that call's content size.
    ui::framework::NodeTree::VisitAndNotifyA(*strip);
    return strip;
  }
  // Keeps repeats and their order, so a layout that reported its size twice would show up as two
  // lines.
  static Lines ContentSizes(const ChildListControl& strip) {
    Lines sizes;
    for (const auto& call : PeerOf(strip)->calls) {
      if (call.starts_with("content size")) sizes.push_back(call);
    }
    return sizes;
  }
};

TEST_F(ChildListControlTest, ItemsTakeSlotsSideBySideAndCollapsedOnesShareTheNextSlot) {
  struct Case {
    const char* name;
    std::vector<bool> collapsed;
    double width;
    std::vector<double> x;
    std::vector<bool> hidden;
    const char* contentSize;
  };
  // A slot is 66 wide and a collapsed item does not advance the position: with the middle one
  // collapsed, the third stays at 66 and the content is 2 * 66 = 132. The content width is the
  // larger of the slots' sum and the frame, so two items in a 300 wide frame give 300, not 132.
  const Case cases[] = {
      {"three items", {false, false, false}, 100.0, {0, 66, 132}, {false, false, false}, "content size 198 40"},
      {"the middle collapsed", {false, true, false}, 100.0, {0, 66, 66}, {false, true, false}, "content size 132 40"},
      // The strip never scrolls when its items fit.
      {"two items, wide frame", {false, false}, 300.0, {0, 66}, {false, false}, "content size 300 40"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto strip = Strip(c.collapsed, c.width, 40.0);
    strip->LayoutChildren();
    for (std::size_t i = 0; i < c.x.size(); ++i) {
      EXPECT_EQ(strip->Items()[i]->Frame(), Box2D::Init(c.x[i], 0.0, 66.0, 40.0)) << i;
      EXPECT_EQ(strip->Items()[i]->Hidden(), c.hidden[i]) << i;
    }
    EXPECT_EQ(ContentSizes(*strip), Lines{c.contentSize});
  }
}

TEST_F(ChildListControlTest, TheMarkerFollowsTheSelectedItemAndHidesWhenItNamesNoShownItem) {
  struct Case {
    const char* name;
    std::vector<bool> collapsed;
    std::int32_t selected;
    bool hidden;
    double x;
  };
  // The marker's x is that of the selected item: index 2 gives 2 * 66 = 132. Indexes outside the
  // list are kept as the selection and only hide the marker.
  const Case cases[] = {
      {"the third item", {false, false, false}, 2, false, 132.0},
      {"a collapsed item", {false, true, false}, 1, true, 66.0},
      {"an empty list", {}, 0, true, 0.0},
      {"past the end", {false, false}, 2, true, 0.0},
      {"a negative index", {false, false}, -1, true, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto strip = Strip(c.collapsed, 320.0, 40.0);
    strip->SetSelectedIndex(c.selected);
    EXPECT_EQ(strip->PeerControlB::SelectedIndex(), c.selected) << "passed on to the scrolling control";
    strip->LayoutChildren();
    // A second pass must leave the same marker in the same place, hence the repeated call.
    strip->LayoutChildren();
    ASSERT_NE(strip->Marker(), nullptr);
    EXPECT_EQ(strip->Marker()->Hidden(), c.hidden);
    // A collapsed item still places its hidden marker, at 66 here. The cases that name no item
    // have x 0 and leave the frame unchecked.
    if (!c.hidden || c.x > 0) {
      EXPECT_EQ(strip->Marker()->Frame(), Box2D::Init(c.x, 0.0, 66.0, 40.0));
    }
  }
}

TEST_F(ChildListControlTest, TheMarkerIsARoundedBoxInsetEightPointsFromItsSlotsSides) {
  const auto strip = std::make_shared<ChildListControl>();
  strip->SetMarkerColor(ColorRgba(255, 10, 20, 30));
  Placed(strip, 200.0, 40.0);
  strip->LayoutChildren();
  EXPECT_EQ(strip->Marker()->Color(), ColorRgba(255, 10, 20, 30));
  // The strip has no items, so the marker is given a slot's frame by hand before it draws.
  SetBox(*strip->Marker(), 0.0, 0.0, 66.0, 40.0);
  CallTarget target;
  strip->Marker()->DrawContent(target);
  // Eight points off both sides of a 66 wide slot: x = 8 and width 66 - 16 = 50, over the full
  // height of 40.
  EXPECT_EQ(target.calls, (Lines{"fill rounded 8 0 50 40 r 5 color 255/10/20/30"}));
}

TEST_F(ChildListControlTest, ATapReportsTheItemsIndexOnlyWhileTheStripIsAttached) {
  const auto strip = Strip({false, false, false}, 320.0, 40.0);
  std::vector<std::int32_t> picked;
  strip->SetItemSelected([&picked](std::int32_t index) { picked.push_back(index); });
  const auto& third = strip->Items()[2];
  third->TapAction()(*third);
  EXPECT_EQ(picked, std::vector<std::int32_t>{2});

  ui::framework::NodeTree::VisitAndNotifyB(*strip);
  EXPECT_FALSE(third->TapAction());
  strip->SetItemSelected(nullptr);
  ui::framework::NodeTree::VisitAndNotifyA(*strip);
  // The action is wired again even though the callback is now null, so the tap has to cope with
  // its absence.
  third->TapAction()(*third);  // no callback: nothing happens
  EXPECT_EQ(picked, std::vector<std::int32_t>{2});
}

TEST_F(ChildListControlTest, AScrollHostSpansItsWidthAndScrollsOverTheContentsHeight) {
  auto content = std::make_shared<ui::framework::PlainView>();
  content->SetRequestedSize(numeric::DoubleVector::CreateXY(200.0, 900.0));
  const auto host = std::make_shared<ui::framework::ScrollHost<ui::framework::PlainView>>();
  host->LayoutChildren();  // no content yet: nothing to lay out
  host->SetContent(content);
  Placed(host, 320.0, 480.0);
  host->LayoutChildren();
  // The host's width of 320 replaces the requested 200, while the requested height of 900 stays,
  // although the host is only 480 high.
  EXPECT_EQ(content->Frame(), Box2D::Init(0.0, 0.0, 320.0, 900.0));
  // The whole call list is compared, so attaching, framing and setting the content must not send
  // the peer anything of their own.
  EXPECT_EQ(PeerOf(*host)->calls, (Lines{"content size 320 900"}));
}

}  // namespace
}  // namespace controltests
