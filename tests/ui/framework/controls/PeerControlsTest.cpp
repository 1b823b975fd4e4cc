// The forwarding controls: what reaches the peer before and after the attach and after the
// release, the peer reads, the composite view's label, the paged view's page selection, the
// image element's fitted image and the peer requests of the control peers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "geometry/drawing/NativeImage.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/framework/controls/ControlFakes.h"
#include "ui/framework/controls/ImageElement.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/controls/PlainViews.h"
#include "ui/framework/controls/ScrollControls.h"
#include "ui/framework/elements/PeerRequest.h"
#include "ui/framework/theme/Theme.h"

namespace controltests {
namespace {

using Lines = std::vector<std::string>;
using namespace ui::framework;

// The components run alpha, red, green, blue, so this logs as 255/255/0/0 and kBlue as
// 255/0/0/255. The two differ in both red and blue, which lets a log line or a peer field show
// which colour arrived.
constexpr ColorRgba kRed{255, 255, 0, 0};
constexpr ColorRgba kBlue{255, 0, 0, 255};

class PeerControlsTest : public ControlTest {};

// Each case runs twice against one expected list: once with the setters called before the control
// has a peer, and once after the attach. Because whole lists are compared, the order of the calls
// counts too, so a queue that replayed them in another order would fail.
TEST_F(PeerControlsTest, EverySetterReachesItsPeerMemberQueuedBeforeTheAttachAndAtOnceAfter) {
  const geometry::FontSpec font("Body Sans", 12.0);
  struct Case {
    const char* name;
    std::function<std::shared_ptr<Element>()> make;
    // Takes the base type so that one table can hold controls of different classes. Each lambda
    // casts down to the class its own make function creates. The cast is unchecked, so the two
    // must be changed together.
    std::function<void(Element&)> forward;
    Lines expected;
  };
  // Shared by the two scrolling cases, whose lambdas capture it by reference. That holds because
  // the table is used only inside this test body.
  const auto size = numeric::DoubleVector::CreateXY(320.0, 900.0);
  const Case cases[] = {
      {"cell", [] { return std::make_shared<PeerControlA>(); },
       [&](Element& e) {
         auto& c = static_cast<PeerControlA&>(e);
         c.ForwardObject("Beam");
         c.ForwardObjectB("W8X10");
         // The same font goes to both lines of the cell, so only the prefix in the log, title or
         // detail, tells the two setters apart.
         c.ForwardObjectC(font);
         c.ForwardObjectD(font);
         c.ForwardInt(true);
       },
       {"title Beam", "detail W8X10", "title font 12", "detail font 12", "cell flag 1"}},
      {"label", [] { return std::make_shared<PeerControlC>(); },
       [&](Element& e) {
         auto& c = static_cast<PeerControlC&>(e);
         c.ForwardObject("Span");
         c.ForwardPair(kRed);
         c.ForwardObjectB(font);
         c.ForwardInt(7);  // passed on unchecked
         c.ForwardFlag(true);
       },
       {"text Span", "text color 255/255/0/0", "font 12", "alignment 7", "fit flag 1"}},
      {"search field", [] { return std::make_shared<PeerControlD>(); },
       [&](Element& e) {
         auto& c = static_cast<PeerControlD&>(e);
         // Two different colours go to the two colour setters, so a swap between them would show
         // in the log. The two texts below differ for the same reason.
         c.ForwardPairFor(kRed);
         c.ForwardValueFor(kBlue);
         c.ForwardTarget("Search");
         c.ForwardTargetB("W12");
       },
       {"color a 255/255/0/0", "color b 255/0/0/255", "text a Search", "text b W12"}},
      {"text box", [] { return std::make_shared<PeerControlE>(); },
       [&](Element& e) {
         auto& c = static_cast<PeerControlE&>(e);
         c.ForwardText("5");
         c.ForwardColor(kRed);
         c.ForwardObject(font);
         c.ForwardObjectB("Length");
         c.ForwardPair(ColorRgba(127, 0, 0, 255));  // alpha halved by the caller, passed on as is
         // Four different values prove that no side is swapped on the way: they must come out as
         // "inset 1 2 3 4".
         c.ForwardInset(1.0, 2.0, 3.0, 4.0);
       },
       {"text 5", "text color 255/255/0/0", "font 12", "hint Length", "hint color 127/0/0/255", "inset 1 2 3 4"}},
      {"text view", [] { return std::make_shared<PeerControlF>(); },
       [&](Element& e) {
         auto& c = static_cast<PeerControlF&>(e);
         c.ForwardObject("Notes");
         c.ForwardPair(kRed);
         c.ForwardObjectB(font);
         c.ForwardObjectC("Add a note");
         c.ForwardPairB(kBlue);
         c.ForwardInt(false);
         c.ForwardInset(0.0, 0.0, 5.0, 5.0);
         c.ForwardCollapsed(true);
       },
       {"text Notes", "text color 255/255/0/0", "font 12", "hint Add a note", "hint color 255/0/0/255", "editable 0",
        "inset 0 0 5 5", "collapsed 1"}},
      {"scrolling child", [] { return std::make_shared<PeerControlB>(); },
       [&](Element& e) { static_cast<PeerControlB&>(e).ForwardObject(size); }, {"content size 320 900"}},
      {"screen scroll view", [] { return std::make_shared<PeerControlG>(); },
       [&](Element& e) {
         auto& c = static_cast<PeerControlG&>(e);
         c.ForwardValue(true);
         c.ForwardObject(size);
       },
       {"adjusts for keyboard 1", "content size 320 900"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = c.make();
    c.forward(*before);  // queued
    Attach(before);
    // The list must match exactly, so this also shows that attaching adds no peer call of its own
    // to the queued ones.
    EXPECT_EQ(PeerOf(*before)->calls, c.expected);

    const auto after = c.make();
    Attach(after);
    // Drops whatever the attach itself logged, so that the comparison below covers only the calls
    // made from here on.
    PeerOf(*after)->calls.clear();
    c.forward(*after);  // at once
    EXPECT_EQ(PeerOf(*after)->calls, c.expected);
  }
}

// Queued writes are not merged: both texts reach the peer in turn and the later one stands. After
// the release a write is neither delivered nor raised as an error.
TEST_F(PeerControlsTest, TheLastOfTwoWritesBeforeThePeerWinsAndWritesAfterTheReleaseAreDropped) {
  const auto label = std::make_shared<PeerControlC>();
  EXPECT_EQ(label->GetPeerValue(), std::nullopt);  // no peer: absent, not empty
  label->ForwardObject("first");
  label->ForwardObject("second");
  Attach(label);
  // Keeps the peer in a local variable, because the checks after the release still have to read
  // the text it was left with.
  const auto peer = PeerOf(*label);
  EXPECT_EQ(label->GetPeerValue(), "second");
  EXPECT_EQ(peer->calls, (Lines{"text first", "text second"}));

  label->Release();
  label->ForwardObject("third");
  // The peer object outlives the release here and still holds "second", which shows that "third"
  // never reached it. The control itself reports no value again.
  EXPECT_EQ(peer->text, "second");
  EXPECT_EQ(label->GetPeerValue(), std::nullopt);
}

// Forwarding the title colour also recolours the detail line, while the detail colour touches only
// its own line. A caller that wants two colours must therefore forward the title first.
TEST_F(PeerControlsTest, CellColoursShowInTheOrderTheyWereForwarded) {
  const auto titleThenDetail = std::make_shared<PeerControlA>();
  titleThenDetail->ForwardPair(kRed);
  titleThenDetail->ForwardPairB(kBlue);
  Attach(titleThenDetail);
  EXPECT_EQ(PeerOf(*titleThenDetail)->titleColor, kRed);
  EXPECT_EQ(PeerOf(*titleThenDetail)->detailColor, kBlue);

  const auto detailThenTitle = std::make_shared<PeerControlA>();
  detailThenTitle->ForwardPairB(kBlue);
  detailThenTitle->ForwardPair(kRed);
  Attach(detailThenTitle);
  EXPECT_EQ(PeerOf(*detailThenTitle)->titleColor, kRed);
  // The blue was forwarded first and then overwritten: the red meant for the title, coming second,
  // has taken the detail line as well.
  EXPECT_EQ(PeerOf(*detailThenTitle)->detailColor, kRed);
}

// The two sizes, 14 for the title and 12 for the detail, come from the theme that is current when
// ResetDefaults runs.
TEST_F(PeerControlsTest, ResetDefaultsForwardsTheThemeFontsAndNeedsATheme) {
  const auto cell = Placed(std::make_shared<PeerControlA>(), 300.0, 44.0);
  cell->ResetDefaults();
  EXPECT_EQ(PeerOf(*cell)->calls, (Lines{"title font 14", "detail font 12"}));
  PeerOf(*cell)->calls.clear();
  Theme::SetCurrent(nullptr);
  EXPECT_THROW(cell->ResetDefaults(), services::NullReferenceError);
  // The failure comes before anything is forwarded, so the cell is not left with one font changed
  // and the other not.
  EXPECT_TRUE(PeerOf(*cell)->calls.empty());
}

// The label is never attached here, so its measured size does not depend on a peer. Without a
// requested size the width is 0 and the height is one line of 22.
TEST_F(PeerControlsTest, TheLabelMeasuresOneTextLineUnlessASizeIsRequested) {
  PeerControlC label;
  EXPECT_EQ(label.Measure(), numeric::DoubleVector::CreateXY(0.0, 22.0));
  label.SetRequestedSize(numeric::DoubleVector::CreateXY(50.0, 30.0));
  EXPECT_EQ(label.Measure(), numeric::DoubleVector::CreateXY(50.0, 30.0));
  // A default vector withdraws the request, so the height has to come from the theme again. That
  // is what makes the missing theme below matter.
  label.SetRequestedSize(numeric::DoubleVector());
  Theme::SetCurrent(nullptr);
  EXPECT_THROW((void)label.Measure(), services::NullReferenceError);
}

TEST_F(PeerControlsTest, TheCompositeViewsLabelGetsItsFlagOnceItHasAPeerAndA22PointLine) {
  const auto view = Placed(std::make_shared<CompositeView>(), 200.0, 44.0);
  // Stops the test here if the count is wrong, since the next line indexes the first child.
  ASSERT_EQ(view->Children().size(), 1U);
  EXPECT_EQ(view->Children()[0], view->Label());
  EXPECT_EQ(PeerOf(*view->Label())->calls, (Lines{"fit flag 1"}));

  // With no padding the label's place depends only on the frame and the view's own side inset. The
  // width is then 200 - 2 * 8 = 184.
  view->SetPadding(Margins(0.0));
  view->LayoutChildren();
  // 8 = 15 / 2 taken to the even neighbour; (44 - 22) / 2 = 11.
  EXPECT_EQ(view->Label()->Frame(), geometry::Box2D::Init(8.0, 11.0, 184.0, 22.0));
  Theme::SetCurrent(nullptr);
  EXPECT_THROW(view->LayoutChildren(), services::NullReferenceError);
}

// A page that compares equal by number, so two separate objects can be equal without being the
// same one. The empty overrides only fulfil the interface.
struct Page : IPagedItem {
  explicit Page(int number) : number(number) {}
  bool operator==(const Page& other) const { return number == other.number; }
  void OnAddedToContainer() override {}
  void Invalidate() override {}
  void Refresh() override {}
  int number;
};

// Pages are looked up by object identity, not with operator==. The index sent to the peer is the
// page's position in the forwarded list.
TEST_F(PeerControlsTest, SelectingAPageMatchesOnlyTheIdenticalPageObject) {
  const auto paged = Placed(std::make_shared<PagedElement>(), 320.0, 480.0);
  const auto first = std::make_shared<Page>(1);
  const auto second = std::make_shared<Page>(2);
  const auto equalToSecond = std::make_shared<Page>(2);
  paged->ForwardObject({first, second});
  // Equal to the second page by number but not in the list, so it selects nothing and leaves no
  // line in the log.
  paged->ForwardItemFlag(equalToSecond, true);
  paged->ForwardItemFlag(second, true);
  // Position 0 with the flag false gives "select 0", without the "animated" that the true flag
  // added for position 1.
  paged->ForwardItemFlag(first, false);
  EXPECT_EQ(PeerOf(*paged)->calls, (Lines{"rebuild 2", "select 1 animated", "select 0"}));
}

TEST_F(PeerControlsTest, TheScrollControlsAreTheirScrollViewsOwners) {
  const auto scroller = std::make_shared<PeerControlB>();
  int scrolls = 0;
  scroller->SetScrollHandler([&scrolls](Element&) { ++scrolls; });
  scroller->SetSelectedIndex(3);
  // Going through the interface shows that the control itself is the owner, and uses the calls
  // that are open to code knowing only IScrollViewOwner.
  IScrollViewOwner& owner = *scroller;
  owner.OnLayout();
  // Fetches the handler through the interface and calls it with the control as its argument. The
  // count of 1 proves it is the one set above.
  owner.ScrollHandler()(*scroller);
  EXPECT_EQ(scrolls, 1);
  EXPECT_EQ(scroller->SelectedIndex(), 3);
  // No handler was set on this control, so the owner interface hands out an empty function. Code
  // that calls it has to test it first.
  const PeerControlG screen;
  EXPECT_FALSE(static_cast<const IScrollViewOwner&>(screen).ScrollHandler());
}

TEST_F(PeerControlsTest, TheImageIsFittedToTheDrawingBoxAndCentredOnTheFrame) {
  // 201 x 101 pixels at scale 2 are 100 x 50 points (rounded down). The drawing box is 70 x 60
  // (10 of left padding): the width limits, scale 0.7, so 70 x 35, centred on (40, 30).
  const auto element = Placed(std::make_shared<ImageElement>(), 80.0, 60.0);
  // Only the left side is padded, which moves the centre of the drawing box to x = 45 while the
  // frame's stays at 40. The test can therefore tell the two centres apart.
  Margins padding;
  padding.Left = 10.0;
  element->SetPadding(padding);
  CallTarget target;
  element->Draw(target);
  EXPECT_TRUE(target.calls.empty());  // no image: nothing

  element->SetImage(std::make_shared<geometry::NativeImage>(201, 101, 2.0));
  element->Draw(target);
  // The left edge is 40 - 70 / 2 = 5 and the top is 30 - 35 / 2 = 12.5. Centring on the padded box
  // would have given 10 for the left edge.
  EXPECT_EQ(target.calls, (Lines{"image 201x101 5 12.5 70 35"}));
}

// Each request is tested against the kinds of all twelve rows and may match only its own, so two
// interfaces sharing a kind would fail. A new peer interface needs a row here to be covered.
TEST_F(PeerControlsTest, EveryControlPeerHasItsOwnKindInThePeerRequest) {
  struct Case {
    const char* name;
    PeerRequest request;
    PeerKind kind;
  };
  const Case cases[] = {
      {"cell", PeerRequest::Of<ICellPeer>(), PeerKind::Cell},
      {"scroll", PeerRequest::Of<IScrollPeer>(), PeerKind::Scroll},
      {"screen scroll", PeerRequest::Of<IScreenScrollPeer>(), PeerKind::ScreenScroll},
      {"label", PeerRequest::Of<ILabelPeer>(), PeerKind::Label},
      {"search", PeerRequest::Of<ISearchPeer>(), PeerKind::Search},
      {"text box", PeerRequest::Of<ITextBoxPeer>(), PeerKind::TextBox},
      {"text view", PeerRequest::Of<ITextViewPeer>(), PeerKind::TextView},
      {"paged", PeerRequest::Of<IPagedPeer>(), PeerKind::Paged},
      {"page indicator", PeerRequest::Of<IPageIndicatorPeer>(), PeerKind::PageIndicator},
      {"plain view", PeerRequest::Of<IPlainViewPeer>(), PeerKind::PlainView},
      {"drawn view", PeerRequest::Of<IDrawnViewPeer>(), PeerKind::DrawnView},
      {"strong view", PeerRequest::Of<IStrongViewPeer>(), PeerKind::StrongView},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing addresses makes the expected answer true for the row itself and false for the
    // other eleven.
    for (const auto& other : cases) EXPECT_EQ(c.request.Is(other.kind), &other == &c) << other.name;
  }
  // The controls ask for their own peer interface.
  Attach(std::make_shared<PageIndicatorControl>());
  // The host remembers just the latest request, so the check has to come straight after the attach
  // it belongs to.
  EXPECT_EQ(host_->lastRequest, std::type_index(typeid(IPageIndicatorPeer)));
  Attach(std::make_shared<CompositeView>());  // the view, then its label
  EXPECT_EQ(host_->lastRequest, std::type_index(typeid(ILabelPeer)));
}

}  // namespace
}  // namespace controltests
