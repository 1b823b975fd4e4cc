// The label peer and the order of the host's view factory.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/views/Keyboard.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "tests/support/MessageReporter.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/controls/PagedContainer.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/elements/PeerRequest.h"
#include "ui/framework/elements/PointerInput.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/canvas/Conversions.h"
#include "ui/ios/host/NativeIosCellView.h"
#include "ui/ios/host/NativeIosLabel.h"
#include "ui/ios/host/NativeIosListView.h"

namespace hosttests {
namespace {

using ui::framework::PeerControlC;

// Each test gets its own label_, because gtest builds a new fixture object per test. Values
// forwarded in one test therefore never carry over to the next.
class LabelPeerTest : public PeerFixture {
 protected:
  std::shared_ptr<PeerControlC> label_ = std::make_shared<PeerControlC>();
};

TEST_F(LabelPeerTest, TheLabelsValuesReachTheTextField) {
  // These five values are forwarded before Show gives the element a view. The checks after Show
  // pass only if the element keeps them and hands them over when the view is attached.
  label_->ForwardObject("Span L = 6.0 m");
  label_->ForwardPair(geometry::ColorRgba(255, 200, 10, 20));
  label_->ForwardObjectB(ui::framework::Theme::Current()->TitleFont22());
  label_->ForwardInt(1);
  label_->ForwardFlag(true);
  const auto view = Show<ui::ios::NativeIosLabel>(label_, {20, 100, 300, 30});
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->ClassName(), "tovmar_view_NativeIosLabel");
  // The qualified name calls TextInput's own Text, past any member of that name in the label
  // class. The check therefore reads what the text field itself holds, not a copy kept by the
  // label.
  EXPECT_EQ(view->platform::TextInput::Text(), "Span L = 6.0 m");
  EXPECT_EQ(label_->GetPeerValue(), "Span L = 6.0 m");
  EXPECT_EQ(view->platform::TextInput::TextColor(), ui::ios::ToUiColor(geometry::ColorRgba(255, 200, 10, 20)));
  // An ASSERT, because the next line dereferences the font.
  ASSERT_TRUE(view->GetFont());
  EXPECT_EQ(view->GetFont()->PointSize(), 22);
  // 1 is the code that the alignment test below pairs with Center.
  EXPECT_EQ(view->TextAlignment(), 1);
  EXPECT_TRUE(view->UserFlag());

  // Attached, each setter reaches the view at once.
  label_->ForwardObject("Span L = 7.5 m");
  EXPECT_EQ(view->platform::TextInput::Text(), "Span L = 7.5 m");
  // The dump is taken after the second text was forwarded, so it has to show 7.5, not 6.0. It must
  // name the native class, the quoted text and the type of the element that owns the view.
  EXPECT_NE(harness_.DumpTree().find("tovmar_view_NativeIosLabel"), std::string::npos);
  EXPECT_NE(harness_.DumpTree().find("\"Span L = 7.5 m\""), std::string::npos);
  EXPECT_NE(harness_.DumpTree().find("ui::framework::PeerControlC"), std::string::npos);
}

TEST_F(LabelPeerTest, ANewLabelUsesTheThemes14PointFontAndShrinksNoFurtherThan8Points) {
  // Built directly, with no element behind it, so the font and the minimum size can come only from
  // the label's own construction.
  const ui::ios::NativeIosLabel label;
  const auto expected = ui::framework::Theme::Current()->Font14();
  ASSERT_TRUE(label.GetFont());
  EXPECT_EQ(label.GetFont()->FamilyName(), expected.Family());
  EXPECT_EQ(label.GetFont()->PointSize(), 14);
  EXPECT_EQ(label.MinimumFontSize(), 8);
}

TEST_F(LabelPeerTest, AlignmentsOutsideLeftCentreAndRightAreReportedOnceAndAlignLeft) {
  // One row per alignment code: the alignment the label must end up with and the number of reports
  // the guard must make.
  struct Case {
    std::int32_t alignment;
    platform::TextAlignment applied;
    std::size_t reports;
  };
  ui::ios::NativeIosLabel label;
  // 0, 1 and 2 are the valid codes. 3 and -1 lie just outside either end, so a check that tests
  // only one bound fails one of the two rows.
  for (const auto& c : {Case{0, platform::TextAlignment::Left, 0}, Case{1, platform::TextAlignment::Center, 0},
                        Case{2, platform::TextAlignment::Right, 0}, Case{3, platform::TextAlignment::Left, 1},
                        Case{-1, platform::TextAlignment::Left, 1}}) {
    SCOPED_TRACE(c.alignment);
    // Starting from Center makes the fallback visible: for 3 and -1 the label must be actively set
    // to Left, and a call that merely ignored the code would leave Center behind.
    label.SetAlignment(platform::TextAlignment::Center);
    // Made inside the loop, so every case has its own capture and a report from the row for 3 is
    // not counted again in the row for -1.
    testsupport::CapturedReports reports(services::Guard::Soft());
    label.SetTextAlignment(c.alignment);
    EXPECT_EQ(label.Alignment(), c.applied);
    ASSERT_EQ(reports->messages.size(), c.reports);
    // Only the rows with a report have a message to look at. It must contain the rejected code,
    // "3" or "-1".
    if (c.reports == 1) {
      EXPECT_NE(reports->messages[0].find(std::to_string(c.alignment)), std::string::npos);
    }
  }
}

TEST_F(LabelPeerTest, TheBackgroundIsTheLayersColourReadBackTruncatedToWholeChannels) {
  ui::ios::NativeIosLabel label;
  // A label whose background was never set reads as fully transparent black, not as an error.
  EXPECT_EQ(label.BackgroundColor(), geometry::ColorRgba(0, 0, 0, 0));
  label.SetBackgroundColor(geometry::ColorRgba(255, 12, 200, 99));
  EXPECT_EQ(label.BackgroundColor(), geometry::ColorRgba(255, 12, 200, 99));
  EXPECT_TRUE(label.GetLayer().BackgroundColor());
  // By hand: 0.5 x 255 = 127.5 -> 127, 0.25 x 255 = 63.75 -> 63.
  label.GetLayer().SetBackgroundColor(platform::Color{0.5, 0.25, 1, 1});
  // The opaque channel comes first in the expected colour: alpha 1 gives 255, then red 127, green
  // 63 and blue 255. Rounding instead of truncating would give 128 and 64.
  EXPECT_EQ(label.BackgroundColor(), geometry::ColorRgba(255, 127, 63, 255));
}

// An element under the label that logs what reaches it.
class Beneath : public ui::framework::TypedElement<ui::framework::IDrawnViewPeer> {
 public:
  std::vector<std::string> log;
  bool OnPointerPressed(ui::framework::PointerInput&) override { return Add("pressed"); }
  bool OnPointerReleased(ui::framework::PointerInput&) override { return Add("released"); }

 private:
  // Returns true every time, so both overrides can log and answer in a single expression.
  bool Add(std::string line) {
    log.push_back(std::move(line));
    return true;
  }
};

TEST_F(LabelPeerTest, ATapOnALabelReachesTheViewBeneathAndShowsNoKeyboard) {
  const auto beneath = std::make_shared<Beneath>();
  // This view covers y from 80 to 180 and the label y from 100 to 130, so the tap inside the label
  // also lies within this view.
  const auto under = Show<platform::View>(beneath, {0, 80, 390, 100});
  const auto view = Show<ui::ios::NativeIosLabel>(label_, {20, 100, 300, 30});
  ASSERT_NE(under, nullptr);
  ASSERT_NE(view, nullptr);
  harness_.Tap(At(*view, 50, 15));
  // Both halves of the tap must arrive, once each and in order. A label that took the press or the
  // release for itself would leave the log short.
  EXPECT_EQ(beneath->log, (std::vector<std::string>{"pressed", "released"}));
  EXPECT_FALSE(view->IsFirstResponder());
  EXPECT_FALSE(platform::Keyboard::IsShown());
}

// Peer types of two rows at once: the earlier row decides.
class LabelAndPlainPeer : public ui::framework::ILabelPeer, public ui::framework::IPlainViewPeer {};
// The plain view row stands before the strong view row, so this peer is expected to get the plain
// NativeIosView and not the strong reference view.
class StrongAndPlainPeer : public ui::framework::IStrongViewPeer, public ui::framework::IPlainViewPeer {};
// Could be served by the paged row or by the page indicator row; the paged row comes first.
class PagedAndDotsPeer : public ui::framework::IPagedPeer, public ui::framework::IPageIndicatorPeer {};
class PagedAndPlainPeer : public ui::framework::IPagedPeer, public ui::framework::IPlainViewPeer {};
// As with the strong view, the plain view row comes before the cell row, so no cell view is made.
class CellAndPlainPeer : public ui::framework::ICellPeer, public ui::framework::IPlainViewPeer {};
// Generic list peers of other arities go on to the later rows.
template <class... A>
class ListPeerOfArity : public ui::framework::IListPeer {
 public:
  using PeerTypeArguments = std::tuple<A...>;
};
// With three type arguments the list row must pass this peer on, and its plain view base then lets
// a later row serve it. The same arity without that base ends up among the unserved requests.
template <class... A>
class PlainListPeerOfArity : public ListPeerOfArity<A...>, public ui::framework::IPlainViewPeer {};
// A peer interface no row serves.
class UnknownPeer : public virtual ui::framework::INativeView {};

TEST_F(LabelPeerTest, TheFactoryMakesTheViewOfTheFirstRowTheRequestIs) {
  using ui::framework::PeerRequest;
  namespace fw = ui::framework;
  // A type of this test's own, so finding it again as the list view's ItemType shows that it came
  // from the request.
  struct Member {};
  struct Case {
    const char* name;
    PeerRequest request;
    const char* className;
  };
  // The factory's table in its order, then requests that two rows serve. A row whose peer is no
  // platform view names its type: typeid(T).name().
  const Case cases[] = {
      {"label", PeerRequest::Of<fw::ILabelPeer>(), "tovmar_view_NativeIosLabel"},
      {"text box", PeerRequest::Of<fw::ITextBoxPeer>(), "tovmar_view_NativeIosTextBox"},
      {"text view", PeerRequest::Of<fw::ITextViewPeer>(), "tovmar_view_NativeIosTextView"},
      {"scroll", PeerRequest::Of<fw::IScrollPeer>(), "tovmar_view_NativeIosScrollView"},
      {"screen scroll", PeerRequest::Of<fw::IScreenScrollPeer>(), "tovmar_view_NativeIosScrollView"},
      {"search", PeerRequest::Of<fw::ISearchPeer>(), "tovmar_view_NativeIosSearchBar"},
      {"paged", PeerRequest::Of<fw::IPagedPeer>(), typeid(fw::PagedContainer).name()},
      {"page indicator", PeerRequest::Of<fw::IPageIndicatorPeer>(), "tovmar_view_NativePageControl"},
      {"list of two type arguments", PeerRequest::Of<fw::IListPeerOf<std::string, Member>>(),
       "tovmar_view_NativeIosListView_2"},
      {"plain view", PeerRequest::Of<fw::IPlainViewPeer>(), "tovmar_view_NativeIosView"},
      {"drawn view", PeerRequest::Of<fw::IDrawnViewPeer>(), "tovmar_view_NativeIosView"},
      {"list cell", PeerRequest::Of<fw::ICellPeer>(), "tovmar_view_NativeIosCellView"},
      {"strong view", PeerRequest::Of<fw::IStrongViewPeer>(), "tovmar_view_NativeIosViewStrongReference"},
      {"label and plain view", PeerRequest::Of<LabelAndPlainPeer>(), "tovmar_view_NativeIosLabel"},
      {"strong and plain view", PeerRequest::Of<StrongAndPlainPeer>(), "tovmar_view_NativeIosView"},
      {"cell and plain view", PeerRequest::Of<CellAndPlainPeer>(), "tovmar_view_NativeIosView"},
      {"plain list of three type arguments", PeerRequest::Of<PlainListPeerOfArity<int, int, int>>(),
       "tovmar_view_NativeIosView"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto made = Host().CreateNativeView(c.request);
    ASSERT_NE(made, nullptr);
    // A platform view by its registered name; a peer that is no platform view by its type.
    const auto view = std::dynamic_pointer_cast<platform::View>(made);
    // Applied to a reference to a polymorphic object, typeid gives the type of the object itself,
    // so a paged container is named as such and not as INativeView.
    const ui::framework::INativeView& object = *made;
    EXPECT_EQ(view ? view->ClassName() : std::string(typeid(object).name()), c.className);
  }
  // The list view is made for the request's two types; the cell with the shared default text.
  const auto list = std::dynamic_pointer_cast<ui::ios::NativeIosListView>(
      Host().CreateNativeView(PeerRequest::Of<fw::IListPeerOf<std::string, Member>>()));
  ASSERT_NE(list, nullptr);
  // The order of the type arguments matters: the first is the section's type, the second the
  // item's.
  EXPECT_EQ(list->SectionType(), typeid(std::string));
  EXPECT_EQ(list->ItemType(), typeid(Member));
  const auto cell = std::dynamic_pointer_cast<ui::ios::NativeIosCellView>(Host().CreateNativeView(PeerRequest::Of<fw::ICellPeer>()));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->ReuseIdentifier(), fw::kSharedDefaultText);

  // A peer of no known kind, lists of one and of three type arguments, and the bare list interface
  // that names no type arguments at all. Each must fail rather than fall through to some default
  // view.
  const PeerRequest unserved[] = {PeerRequest::Of<UnknownPeer>(), PeerRequest::Of<ListPeerOfArity<int>>(),
                                  PeerRequest::Of<ListPeerOfArity<int, int, int>>(),
                                  PeerRequest::Of<fw::IListPeer>()};
  for (const auto& request : unserved) {
    SCOPED_TRACE(request.Name());
    try {
      (void)Host().CreateNativeView(request);
      // Records the failure without leaving the loop, so the remaining requests are still tried.
      // An exception of another type is not caught here and fails the whole test.
      ADD_FAILURE() << "a view was made";
    } catch (const services::StrictGuardFailure& failure) {
      EXPECT_NE(std::string(failure.what()).find("no native view serves the peer " + request.Name()), std::string::npos);
    }
  }
}

TEST_F(LabelPeerTest, APagedPeerGetsAPagedContainerAheadOfTheDotsAndPlainViewRows) {
  using ui::framework::PeerRequest;
  namespace fw = ui::framework;
  // The paged interface alone, then together with each of two interfaces that have later rows of
  // their own. All three must give the same kind of view.
  const PeerRequest requests[] = {PeerRequest::Of<fw::IPagedPeer>(), PeerRequest::Of<PagedAndDotsPeer>(),
                                  PeerRequest::Of<PagedAndPlainPeer>()};
  for (const auto& request : requests) {
    SCOPED_TRACE(request.Name());
    // The cast also gives null when the factory returns nothing, so this one check covers both a
    // missing view and a view of the wrong type.
    EXPECT_NE(std::dynamic_pointer_cast<fw::PagedContainer>(Host().CreateNativeView(request)), nullptr);
  }
}

}  // namespace
}  // namespace hosttests
