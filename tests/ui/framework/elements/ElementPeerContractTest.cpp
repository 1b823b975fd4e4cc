// The element's state and its native peer contract: queued writes, children, release and attach.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "geometry/drawing/DrawingRecorder.h"
#include "platform/runtime/AsyncTask.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/framework/elements/ElementFakes.h"
#include "ui/framework/elements/PeerRequest.h"

namespace elementtests {
namespace {

using Lines = std::vector<std::string>;
using testsupport::ExpectFailure;
using ui::framework::PeerKind;
using ui::framework::PeerRequest;

// Pins down how an element and its native peer share state over the peer's life. A write made
// before a peer exists is queued and replayed in order during the attach; once attached it goes
// straight to the peer, and after a release it is dropped. The fakes write into one shared call
// log and log_->Take() empties it, so each expectation on it covers just the calls since the
// previous Take. Work posted to the main thread waits for clock_.RunUntilIdle(), which lets a test
// look at the state before and after it runs.
TEST_F(ElementTest, WritesBeforeThePeerReachItInOrderInTheAttachStepBeforeBuildContent) {
  const auto a = Make("A");
  const auto b = Make("B");
  EXPECT_EQ(a->Frame(), geometry::Box2D::Init(0.0, 0.0, 0.0, 0.0));  // no peer yet: the zero box
  // The log prints one component of the colour: {255, 9, 0, 0} shows as "background 9".
  a->SetBackgroundColor({255, 9, 0, 0});
  a->SetAlpha(0.5);
  SetBox(*a, 1.0, 2.0, 3.0, 4.0);
  a->SetHidden(true);
  // The child addition waits in the same queue as the plain writes, so B has no view at this point
  // either.
  a->AddChildren({b});
  EXPECT_TRUE(log_->Take().empty());
  EXPECT_FALSE(a->IsAttached());

  Attach(a);

  // The four plain writes come first, in call order. AddChildren was queued last, so B's whole
  // attach follows them and still runs before A prepares itself.
  EXPECT_EQ(log_->Take(), (Lines{"A.background 9", "A.alpha 0.5", "A.frame 1 2 3 4", "A.hidden 1",
                                 // the child is attached when its view is first shown
                                 "B.prepare", "B.build", "B.tree changed", "A.views B",
                                 // then the own peer's preparation, the content, the tree walk
                                 "A.prepare", "A.build", "A.tree changed", "B.tree changed"}));
  EXPECT_TRUE(a->IsAttached());
  EXPECT_EQ(a->Frame(), geometry::Box2D::Init(1.0, 2.0, 3.0, 4.0));
  // Bounds keeps the frame's size and moves the origin to zero: 1 2 3 4 becomes 0 0 3 4.
  EXPECT_EQ(a->Bounds(), geometry::Box2D::Init(0.0, 0.0, 3.0, 4.0));
  EXPECT_EQ(host_->lastRequest, std::type_index(typeid(ui::framework::IDrawnViewPeer)));

  // Once attached, a write reaches the peer at once.
  a->SetAlpha(0.25);
  EXPECT_EQ(log_->Take(), Lines{"A.alpha 0.25"});
  EXPECT_DOUBLE_EQ(a->Alpha(), 0.25);
}

// Frame() answers with the zero box when there is no peer. These reads have no such default and
// throw, so a caller must attach first.
TEST_F(ElementTest, PeerReadsWithoutAPeerAreNullReferencesAndAWrongPeerIsAnInvalidCast) {
  const auto a = Make("A");
  const char* noPeer = "the element has no native peer";
  ExpectFailure<services::NullReferenceError>([&] { (void)a->Alpha(); }, noPeer);
  ExpectFailure<services::NullReferenceError>([&] { (void)a->Hidden(); }, noPeer);
  ExpectFailure<services::NullReferenceError>([&] { (void)a->BackgroundColor(); }, noPeer);
  ExpectFailure<services::NullReferenceError>([&] { a->RefreshWithChildren(); }, noPeer);

  // A peer that is not of the element's peer type is refused before it is stored.
  struct Other : FrameworkObject {};
  // AddChild is how an element receives its peer during the attach. Other derives from
  // FrameworkObject alone, so the cast to the peer type fails and NativePeer() stays null.
  EXPECT_THROW(a->AddChild(std::make_shared<Other>()), services::InvalidCastError);
  EXPECT_EQ(a->NativePeer(), nullptr);
}

// The guard throws before the peer is replaced, so a pointer taken after the first attach still
// names the current peer.
TEST_F(ElementTest, ASecondAttachFailsThroughTheStrictGuard) {
  const auto a = Make("A");
  Attach(a);
  const auto first = a->NativePeer();
  ExpectFailure<services::StrictGuardFailure>([&] { Attach(a); }, "element attached twice");
  EXPECT_EQ(a->NativePeer(), first);
}

// A redraw needs two things: a flag that really changes and an element that has been drawn at
// least once. The flag itself is stored either way.
TEST_F(ElementTest, HighlightAndMarkRefreshOnceOnAChangeAndOnlyAfterTheFirstDraw) {
  const auto a = Make("A");
  Attach(a);
  log_->Take();
  a->SetHighlighted(true);  // never drawn: Refresh does nothing
  EXPECT_TRUE(log_->Take().empty());
  EXPECT_TRUE(a->IsHighlighted());

  geometry::DrawingRecorder target(10.0, 10.0);
  a->Draw(target);
  // Drops whatever the draw itself logged, so the lines below come from the flag setters alone.
  log_->Take();
  a->SetHighlighted(true);  // the stored value
  // Marked is still false from the start, so this is no change either.
  a->SetMarked(false);
  EXPECT_TRUE(log_->Take().empty());
  a->SetHighlighted(false);
  EXPECT_EQ(log_->Take(), Lines{"A.redraw"});
  a->SetMarked(true);
  EXPECT_EQ(log_->Take(), Lines{"A.redraw"});
  // Marked goes from true to false here, yet nothing is logged: clearing the flags does not ask
  // for a redraw.
  a->ClearLookFlags();
  EXPECT_FALSE(a->IsMarked());
  EXPECT_TRUE(log_->Take().empty());
}

// AddChildren hands the views to the peer in reverse and AddChildrenInOrder hands them over as
// given. Children() reports the given order in both cases, so the list and the native array may
// differ in order.
TEST_F(ElementTest, AddedChildrenShowTheFirstOnTopUnlessAddedInOrder) {
  struct Case {
    const char* name;
    bool inOrder;
    bool before;  // added before the attach
    Lines expected;
  };
  const Case cases[] = {
      {"AddChildren after the attach", false, false, {"P.views B A"}},
      {"AddChildrenInOrder after the attach", true, false, {"P.views A B"}},
      {"AddChildren before the attach", false, true, {"P.views B A"}},
      {"AddChildrenInOrder before the attach", true, true, {"P.views A B"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto p = Make("P");
    const auto a = Make("A");
    const auto b = Make("B");
    const auto add = [&] { c.inOrder ? p->AddChildrenInOrder({a, b}) : p->AddChildren({a, b}); };
    // The same addition runs either side of the attach, which shows that queueing it does not
    // change the resulting order.
    if (c.before) add();
    Attach(p);
    if (!c.before) add();
    Lines views;
    // The log also holds the attach lines of P and its children; the order of views is judged from
    // P's own lines.
    for (const auto& line : log_->Take()) {
      if (line.starts_with("P.views")) views.push_back(line);
    }
    EXPECT_EQ(views, c.expected);
    EXPECT_EQ(p->Children(), (Element::ElementList{a, b}));
    // Each child was attached with the parent's key.
    EXPECT_EQ(std::any_cast<std::string>(a->Key()), "root");
  }
}

TEST_F(ElementTest, SetChildrenAddsTheNewOnesThenRemovesTheMissingOnes) {
  const auto p = Make("P");
  const auto a = Make("A");
  const auto b = Make("B");
  const auto c = Make("C");
  Attach(p);
  p->AddChildren({a, b});
  log_->Take();

  p->SetChildren({b, c});

  Lines views;
  for (const auto& line : log_->Take()) {
    if (line.starts_with("P.")) views.push_back(line);
  }
  // Going from {a, b} to {b, c} makes one addition and one detach. B is in both lists and gets no
  // call from P.
  EXPECT_EQ(views, (Lines{"P.views C", "P.detach A"}));
  EXPECT_EQ(p->Children(), (Element::ElementList{b, c}));
  EXPECT_EQ(p->ChildAt(1), c);
  ExpectFailure<std::out_of_range>([&] { (void)p->ChildAt(2); }, "child index 2 is outside the element's 2 children");
  // The first AddChildren left the native order B A. With C added and A detached, B C remains,
  // which here agrees with Children().
  EXPECT_EQ(*ViewOf(*p)->ChildViews(), (ViewArray{b->NativePeer(), c->NativePeer()}));
  EXPECT_EQ(a->NativePeer()->Owner(), a);  // removed, not released
}

TEST_F(ElementTest, ARemovalBeforeTheAttachIsQueuedAfterTheAdditionItUndoes) {
  const auto p = Make("P");
  const auto a = Make("A");
  const auto b = Make("B");
  p->AddChildren({a, b});
  // The removal joins the queue behind the addition. If it were dropped, or ran ahead of it, A's
  // view would still be in P's array after the attach.
  p->RemoveChild(a);  // no peer yet: neither a null failure nor lost
  // The element's own list changes at once; only the peer's array waits for the attach.
  EXPECT_EQ(p->Children(), Element::ElementList{b});

  Attach(p);

  EXPECT_EQ(*ViewOf(*p)->ChildViews(), ViewArray{b->NativePeer()});
}

TEST_F(ElementTest, ARemovalOffTheMainThreadIsPostedToIt) {
  const auto p = Make("P");
  const auto a = Make("A");
  Attach(p);
  p->AddChildren({a});
  std::thread worker([&] { p->RemoveChild(a); });
  // Joining first means RemoveChild has already returned, so the size of 1 below shows that the
  // view change waits for the main loop and not for the worker.
  worker.join();
  EXPECT_EQ(ViewOf(*p)->ChildViews()->size(), 1U);  // waits for the main loop
  clock_.RunUntilIdle();
  EXPECT_TRUE(ViewOf(*p)->ChildViews()->empty());
}

TEST_F(ElementTest, ReleaseReleasesTheChildrenFirstKeepsThemListedAndMakesLaterPeerActionsNoOps) {
  const auto p = Make("P");
  const auto a = Make("A");
  const auto b = Make("B");
  p->SetTapAction([this](Element&) { log_->Add("tap"); });
  p->AddChildren({a, b});
  Attach(p);
  SetBox(*p, 0.0, 0.0, 100.0, 100.0);
  // Held separately because the element drops its peer on release. The final check reads this view
  // directly to show that the later alpha of 0.5 never reached it.
  const auto view = ViewOf(*p);
  auto press = At(5.0, 5.0);
  p->OnPointerPressed(press);
  p->OnPointerReleased(press);  // the tap run is queued, not yet run
  log_->Take();

  p->Release();

  EXPECT_EQ(log_->Take(), (Lines{"A.release", "B.release", "P.release"}));
  EXPECT_EQ(p->Children(), (Element::ElementList{a, b}));
  EXPECT_EQ(p->NativePeer(), nullptr);
  EXPECT_EQ(p->TapAction(), nullptr);

  // Later writes, layout requests, children and the queued tap find no peer and do nothing.
  const int postsBefore = host_->posts;
  p->SetAlpha(0.5);
  p->InvalidateLayout([this] { log_->Add("change"); });
  p->AddChildren({Make("C")});
  p->RemoveChild(a);
  clock_.RunUntilIdle();
  // An unchanged count shows that neither the layout request nor the removal posted work to the
  // main thread after the release.
  EXPECT_EQ(host_->posts, postsBefore);
  EXPECT_TRUE(log_->Take().empty());
  // Doing nothing also means reporting nothing: the queued tap must not surface as a failure in
  // the loop.
  EXPECT_TRUE(Reports().empty());
  EXPECT_DOUBLE_EQ(view->Alpha(), 1.0);
}

// The view passes the notices to its child views whatever its owner is. This owner has no name, so
// the fake logs "?" for it.
TEST_F(ElementTest, AViewWhoseOwnerIsNotANodeStillForwardsAttachedAndDetached) {
  const auto child = Make("C");
  Attach(child);
  struct PlainOwner : FrameworkObject {};
  const auto owner = std::make_shared<PlainOwner>();
  FakeView view(log_);
  view.SetOwner(owner);
  view.SetChildViews({child->NativePeer()});
  log_->Take();

  view.Attached();
  view.Detached();

  // Each notice goes to the outer view, then to the child's view, then to the child element's own
  // hook, and both notices take the same path.
  EXPECT_EQ(log_->Take(), (Lines{"?.attached", "C.attached", "C.on attached", "?.detached", "C.detached",
                                 "C.on detached"}));
}

TEST_F(ElementTest, ThePeerQueueHandsOverEveryWriteThatRacesTheAttach) {
  // Writes from a worker while the main thread attaches: each reaches the peer exactly once and
  // in order, queued behind the attach step's rounds or run at once after them.
  constexpr int kWrites = 200;
  // Threads interleave differently from run to run, so the race is repeated with a fresh element
  // each time.
  for (int round = 0; round < 5; ++round) {
    const auto a = Make("A");
    // Holds the worker back until just before the attach, so that its writes and the attach
    // overlap.
    std::atomic<bool> go = false;
    std::thread worker([&] {
      while (!go) std::this_thread::yield();
      for (int i = 1; i <= kWrites; ++i) a->SetAlpha(i);
    });
    go = true;
    Attach(a);
    worker.join();
    int alphas = 0;
    for (const auto& line : log_->Take()) alphas += line.starts_with("A.alpha") ? 1 : 0;
    // A count of 200 shows that no write was lost or applied twice. The final alpha of 200 shows
    // that the last write also landed last.
    EXPECT_EQ(alphas, kWrites);
    EXPECT_DOUBLE_EQ(ViewOf(*a)->Alpha(), kWrites);
  }
}

// Used as a type alone, to check that one request can match both peer kinds; no instance is made.
class BothPeer : public ui::framework::IPlainViewPeer, public ui::framework::IDrawnViewPeer {};
// A generic peer lists its type arguments in a PeerTypeArguments tuple, and the request takes them
// from there.
template <class S, class T>
class ListPeer : public virtual ui::framework::IPlainViewPeer {
 public:
  using PeerTypeArguments = std::tuple<S, T>;
};

TEST_F(ElementTest, TheHostsInvokeWithAResultPostsTheFunctionAndCarriesItsOutcome) {
  using platform::AsyncTask;
  bool ran = false;
  const auto ok = host_->InvokeOnMainThread<int>([&] {
    ran = true;
    return AsyncTask<int>::FromResult(7);
  });
  EXPECT_FALSE(ran);  // posted, also from the main thread
  // The exception is thrown while the loop runs, is kept in the returned task and comes out of
  // Result(), not out of RunUntilIdle().
  const auto thrown = host_->InvokeOnMainThread<int>([]() -> AsyncTask<int> { throw std::runtime_error("no"); });
  // A default-made task is an empty one. The outer task still completes, with a null reference
  // failure in place of a value.
  const auto none = host_->InvokeOnMainThread<int>([] { return AsyncTask<int>(); });
  clock_.RunUntilIdle();
  EXPECT_EQ(ok.Result(), 7);
  EXPECT_THROW((void)thrown.Result(), std::runtime_error);
  ExpectFailure<services::NullReferenceError>([&] { (void)none.Result(); },
                                              "the function handed to the main thread gave no task");
}

TEST_F(ElementTest, TheInstalledHostIsTheCurrentOneAndNoneIsANullReference) {
  EXPECT_EQ(ui::framework::DispatcherAccess::Current(), host_);
  // Current() tolerates a missing host and returns null, while Required() throws, so code that
  // cannot work without a host should call the latter.
  ui::framework::DispatcherAccess::SetCurrent(nullptr);
  EXPECT_EQ(ui::framework::DispatcherAccess::Current(), nullptr);
  ExpectFailure<services::NullReferenceError>([] { (void)ui::framework::DispatcherAccess::Required(); },
                                              "no platform host is installed");
  FakeView view(log_);
  // The qualified call runs the interface's own version, bypassing an override in the fake, and
  // that version does nothing.
  view.INativeView::SetFirstResponder(true);  // plain views ignore focus
  EXPECT_TRUE(log_->Take().empty());
}

TEST(PeerRequest, RecordsThePeerInterfacesAndTheTypeArgumentsOfAGenericPeer) {
  using ui::framework::IPlainViewPeer;
  const auto plain = PeerRequest::Of<IPlainViewPeer>();
  EXPECT_TRUE(plain.Is(PeerKind::PlainView));
  EXPECT_FALSE(plain.Is(PeerKind::DrawnView));
  EXPECT_TRUE(plain.TypeArguments().empty());
  const auto both = PeerRequest::Of<BothPeer>();
  EXPECT_TRUE(both.Is(PeerKind::PlainView) && both.Is(PeerKind::DrawnView));
  EXPECT_EQ(both.Requested(), std::type_index(typeid(BothPeer)));
  const auto list = PeerRequest::Of<ListPeer<int, std::string>>();
  ASSERT_EQ(list.TypeArguments().size(), 2U);
  EXPECT_TRUE(list.TypeArguments()[0].Is<int>());
  EXPECT_TRUE(list.TypeArguments()[1].Is<std::string>());
  // An interface that declares no type arguments gives an empty list rather than an error.
  EXPECT_TRUE(PeerRequest::Of<ui::framework::INativeView>().TypeArguments().empty());
}

}  // namespace
}  // namespace elementtests
