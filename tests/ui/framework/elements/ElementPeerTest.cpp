// The element peer base: a framework element serving as another element's native peer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/framework/elements/ElementFakes.h"
#include "ui/framework/elements/ElementPeer.h"

namespace elementtests {
namespace {

using Lines = std::vector<std::string>;
using ui::framework::ElementPeer;

// Covers an element whose native peer is itself an element, which gives a chain of three: the
// owner O, the peer element X and X's own view. Writes travel down the chain and are logged under
// X, since the last view belongs to X. Attached and Detached travel up, from X to the hooks of O.
// The fixture teaches the host to answer a request for PeerElement, and the usual fake view serves
// the rest. A release of the owner takes down the whole chain, and later calls on X find nothing
// to act on.
class PeerElement : public ElementPeer, public Named {
 public:
  explicit PeerElement(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
  [[nodiscard]] std::string Name() const override { return "X"; }
  void BuildContent() override { log_->Add("X.build"); }

 private:
  std::shared_ptr<CallLog> log_;
};

// The paged container: an element whose peer is a PeerElement.
class PagedOwner : public ui::framework::TypedElement<PeerElement>, public Named {
 public:
  explicit PagedOwner(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
  [[nodiscard]] std::string Name() const override { return "O"; }
  void OnAttached() override { log_->Add("O.on attached"); }
  void OnDetached() override { log_->Add("O.on detached"); }

 private:
  std::shared_ptr<CallLog> log_;
};

class ElementPeerTest : public ElementTest {
 protected:
  ElementPeerTest() {
    host_->MakeView = [this](const ui::framework::PeerRequest& request) -> std::shared_ptr<INativeView> {
      // The type must match exactly. Null leaves the host to its default view, which X's own view
      // and the plain child C depend on.
      if (request.Requested() != std::type_index(typeid(PeerElement))) return nullptr;
      return std::make_shared<PeerElement>(log_);
    };
  }
  // An attached owner with its peer element, the log emptied.
  std::shared_ptr<PagedOwner> Owner() {
    const auto owner = std::make_shared<PagedOwner>(log_);
    Attach(owner);
    // Drops the attach lines, so a test that starts from Owner() sees only what it causes itself.
    log_->Take();
    return owner;
  }
};

TEST_F(ElementPeerTest, TheOwnersWritesBeforeTheAttachReachThePeerElementsOwnPeer) {
  const auto owner = std::make_shared<PagedOwner>(log_);
  SetBox(*owner, 1.0, 2.0, 3.0, 4.0);
  owner->SetAlpha(0.5);

  Attach(owner);

  // The peer element is itself attached first (its own view made and prepared), then the
  // owner's queued writes reach that view; the peer element's Prepare does nothing.
  EXPECT_EQ(log_->Take(), (Lines{"X.prepare", "X.build", "X.frame 1 2 3 4", "X.alpha 0.5"}));
  const auto peer = owner->Peer();
  ASSERT_NE(peer, nullptr);
  EXPECT_EQ(peer->OwnerElement(), owner);
  // Reads take the same route as writes: the owner asks X, and X asks its own view.
  EXPECT_EQ(owner->Frame(), geometry::Box2D::Init(1.0, 2.0, 3.0, 4.0));
  EXPECT_DOUBLE_EQ(owner->Alpha(), 0.5);
}

TEST_F(ElementPeerTest, EveryCallWithAPlatformEffectIsForwardedToTheOwnPeer) {
  const auto owner = Owner();
  const auto peer = owner->Peer();
  const auto child = Make("C");
  // Only an attached child has a native peer to hand over in the two child view rows.
  Attach(child);
  log_->Take();
  struct Case {
    const char* name;
    std::function<void(INativeView&)> call;
    const char* expected;
  };
  // The rows share one peer and run in this order: the detach row names the child that the row
  // before it put there, and the reads after the loop see what earlier rows wrote.
  const Case cases[] = {
      {"alpha", [](INativeView& v) { v.SetAlpha(0.25); }, "X.alpha 0.25"},
      {"hidden", [](INativeView& v) { v.SetHidden(true); }, "X.hidden 1"},
      {"frame", [](INativeView& v) { v.SetFrame(geometry::Box2D::Init(5, 6, 7, 8)); }, "X.frame 5 6 7 8"},
      {"background", [](INativeView& v) { v.SetBackgroundColor({255, 7, 0, 0}); }, "X.background 7"},
      {"user flag", [](INativeView& v) { v.SetUserFlag(true); }, "X.user flag"},
      {"redraw", [](INativeView& v) { v.Redraw(); }, "X.redraw"},
      {"relayout", [](INativeView& v) { v.Relayout(); }, "X.relayout"},
      {"child views", [&](INativeView& v) { v.SetChildViews({child->NativePeer()}); }, "X.views C"},
      {"detach view", [&](INativeView& v) { v.DetachView(child->NativePeer()); }, "X.detach C"},
      {"haptics", [](INativeView& v) { v.PerformHapticFeedback(2); }, "X.haptic 2"},
      {"prepare does nothing", [](INativeView& v) { v.Prepare(); }, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.call(*peer);
    // A null expectation stands for an empty log. Each other row must give exactly one line, so a
    // call forwarded twice would fail.
    EXPECT_EQ(log_->Take(), c.expected ? Lines{c.expected} : Lines{});
  }
  EXPECT_TRUE(peer->Hidden());
  EXPECT_TRUE(peer->UserFlag());
  EXPECT_EQ(peer->BackgroundColor().R, 7);
}

TEST_F(ElementPeerTest, ChildViewsIsTheOwnPeersArrayObjectAndAttachedReachesTheOwner) {
  const auto owner = Owner();
  const auto peer = owner->Peer();
  // Compares the two pointers, not the contents: both must be the same array object, so a change
  // made through one is seen through the other.
  EXPECT_EQ(peer->ChildViews(), peer->NativeView()->ChildViews());
  EXPECT_EQ(peer->Owner(), owner);

  // Called on X directly, yet the lines carry O's name and nothing is logged for X.
  peer->Attached();
  peer->Detached();
  EXPECT_EQ(log_->Take(), (Lines{"O.on attached", "O.on detached"}));
}

TEST_F(ElementPeerTest, AfterReleaseOwnerAndNativeViewReadNullAndCallsDoNothing) {
  const auto owner = Owner();
  const auto peer = owner->Peer();
  // Taken before the release, because X gives up its view then and the final alpha check still
  // needs it.
  const auto ownView = ViewOf(*peer);

  owner->Release();

  EXPECT_EQ(log_->Take(), Lines{"X.release"});  // the own peer, by the peer element's release step
  EXPECT_EQ(peer->Owner(), nullptr);
  EXPECT_EQ(peer->OwnerElement(), nullptr);
  EXPECT_EQ(peer->NativeView(), nullptr);
  EXPECT_EQ(owner->NativePeer(), nullptr);
  peer->SetAlpha(0.1);
  peer->Relayout();
  EXPECT_TRUE(log_->Take().empty());
  // Neither the alpha of 0.1 nor the relayout reached the old view, which still has its initial
  // 1.0.
  EXPECT_DOUBLE_EQ(ownView->Alpha(), 1.0);
}

TEST_F(ElementPeerTest, CallsBeforeTheOwnPeerExistsWaitForIt) {
  const auto peer = std::make_shared<PeerElement>(log_);
  peer->SetFrame(geometry::Box2D::Init(1, 1, 2, 2));
  peer->Redraw();
  // Until a view exists the queued frame cannot be read back; the zero box comes instead.
  EXPECT_EQ(peer->Frame(), geometry::Box2D::Init(0, 0, 0, 0));
  EXPECT_TRUE(log_->Take().empty());
  Attach(peer);
  // Writes made on X itself are replayed ahead of its prepare and build. Writes made on an owner
  // arrive after them, as the first test shows.
  EXPECT_EQ(log_->Take(), (Lines{"X.frame 1 1 2 2", "X.redraw", "X.prepare", "X.build"}));
}

}  // namespace
}  // namespace elementtests
