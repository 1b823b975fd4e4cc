// The native view: the touch road, the layout pass, the trait change, hit tests and haptics.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/Haptics.h"
#include "tests/ui/ios/host/HostFixture.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/ios/host/NativeIosView.h"

namespace hosttests {
namespace {

using Lines = std::vector<std::string>;
using ui::framework::PointerInput;

// Drops the fractions by truncating toward zero, so log lines can be compared as plain text, for
// example "40,50".
std::string Point(const PointerInput& input) {
  return std::to_string(static_cast<int>(input.Position[0])) + "," + std::to_string(static_cast<int>(input.Position[1]));
}

// Records the calls that the native view makes to its owner, in order. Each pointer override
// returns true through Add, so the view sees every touch as handled, and the base versions do not
// run.
class Probe : public ui::framework::TypedElement<ui::framework::IDrawnViewPeer> {
 public:
  Lines log;
  bool OnPointerPressed(PointerInput& input) override { return Add("pressed " + Point(input)); }
  bool OnPointerMoved(PointerInput& input) override { return Add("moved " + Point(input)); }
  bool OnPointerReleased(PointerInput& input) override { return Add("released " + Point(input)); }
  bool OnPointerCancelled(PointerInput& input) override { return Add("cancelled " + Point(input)); }
  void OnTreeChanged() override { log.emplace_back("tree changed"); }
  void LayoutChildren() override { log.emplace_back("layout"); }

 private:
  bool Add(std::string line) {
    log.push_back(std::move(line));
    return true;
  }
};

class NativeViewTest : public HostFixture {
 protected:
  // The order counts: attaching the probe gives it the native peer that the next line fetches, and
  // the view needs its place in the page and its frame before touches can reach it. The log is
  // cleared last, so tests see only the calls they cause themselves.
  NativeViewTest() {
    Boot();
    ui::framework::NodeTree::AttachChild(probe_, std::any(std::string("root")));
    view_ = std::dynamic_pointer_cast<ui::ios::NativeIosView>(probe_->NativePeer());
    stack_->TopController()->GetView()->AddSubview(view_);
    view_->platform::View::SetFrame(platform::Rect{10, 100, 200, 100});
    harness_.RunUntilIdle();
    probe_->log.clear();
  }

  // The window point of a point of the view.
  [[nodiscard]] platform::Point At(double x, double y) const { return view_->ConvertPointTo({x, y}, nullptr); }

  std::shared_ptr<Probe> probe_ = std::make_shared<Probe>();
  std::shared_ptr<ui::ios::NativeIosView> view_;
};

TEST_F(NativeViewTest, OneTouchReachesTheOwnerInTheViewsCoordinates) {
  // The cast in the constructor yields null if the peer is of another class, so it is checked once
  // here before the view is used.
  ASSERT_NE(view_, nullptr);
  harness_.TouchDown(At(40, 50));
  EXPECT_TRUE(view_->TouchActive());
  harness_.TouchMove(At(50, 50));
  harness_.TouchUp(At(50, 50));
  EXPECT_FALSE(view_->TouchActive());
  EXPECT_EQ(probe_->log, (Lines{"pressed 40,50", "moved 50,50", "released 50,50"}));
}

TEST_F(NativeViewTest, ACancelWhileAPanIsActiveReportsNothingButEndsTheTouch) {
  // With a pan active the cancel is kept from the owner, so the log ends at the press. The touch
  // itself must still be closed, or the view would go on holding it as active.
  view_->SetPanActive(true);
  harness_.TouchDown(At(40, 50));
  harness_.TouchCancel();
  EXPECT_EQ(probe_->log, Lines{"pressed 40,50"});
  EXPECT_FALSE(view_->TouchActive());
}

TEST_F(NativeViewTest, AnEmptyTouchSetReachesNobody) {
  const platform::TouchEvent event(std::chrono::milliseconds(0), platform::TouchSet{});
  // Called directly with an empty set, as there is no point that the harness could touch for this
  // case.
  view_->TouchesBegan(platform::TouchSet{}, event);
  EXPECT_FALSE(view_->TouchActive());
  EXPECT_TRUE(probe_->log.empty());
}

TEST_F(NativeViewTest, ALayoutPassRedrawsOnlyWhenTheSizeChanged) {
  struct Case {
    const char* name;
    platform::Rect frame;
    bool redraw;
  };
  // Each case is measured against the size left by the one before, and the first against the 200
  // by 100 of the constructor, so the order must stay. "Same again" repeats 150 by 100 and
  // therefore asks for no redraw.
  for (const auto& c : {Case{"same size", {10, 100, 200, 100}, false}, Case{"origin only", {20, 120, 200, 100}, false},
                        Case{"new size", {20, 120, 150, 100}, true}, Case{"same again", {20, 120, 150, 100}, false}}) {
    SCOPED_TRACE(c.name);
    view_->platform::View::SetFrame(c.frame);
    // Setting the frame may already have raised the flag or logged a layout. Both are reset, so
    // that what follows shows the explicit layout pass alone.
    view_->ClearNeedsDisplay();
    probe_->log.clear();
    view_->LayoutSubviews();
    // The children are laid out in each pass, whether or not the size changed; only the redraw
    // depends on the size.
    EXPECT_EQ(probe_->log, Lines{"layout"});
    EXPECT_EQ(view_->NeedsDisplay(), c.redraw);
    EXPECT_EQ(view_->SizeCache(), numeric::DoubleVector::CreateXY(c.frame.width, c.frame.height));
  }
}

TEST_F(NativeViewTest, WithoutAnOwnerOnlyThePlatformActs) {
  // Release cuts the tie to the owner while the test's own pointer keeps the view alive. The calls
  // below must then work without reaching the probe.
  view_->Release();
  EXPECT_EQ(view_->Owner(), nullptr);
  harness_.TouchDown({50, 150});
  harness_.TouchUp({50, 150});
  view_->platform::View::SetFrame(platform::Rect{10, 100, 120, 100});
  view_->LayoutSubviews();
  view_->TraitCollectionDidChange(std::nullopt);
  EXPECT_TRUE(probe_->log.empty());
  // The width went from 200 to 120, so the redraw is asked for even without an owner.
  EXPECT_TRUE(view_->NeedsDisplay());
  EXPECT_TRUE(view_->PointInside({5, 5}));
  EXPECT_FALSE(view_->PointInside({-5, 5}));
}

TEST_F(NativeViewTest, TheOwnerHearsOfTheFirstTraitsAndOfAStyleChangeOnly) {
  // The argument is the previous traits, and none means the first report, which the owner hears.
  // The current traits passed next change nothing and stay silent; the opposite style is heard
  // again, which makes two log lines for three calls.
  view_->TraitCollectionDidChange(std::nullopt);
  const auto current = view_->TraitCollection();
  ASSERT_TRUE(current.has_value());
  view_->TraitCollectionDidChange(current);
  const auto other = current->Style() == platform::InterfaceStyle::Dark ? platform::InterfaceStyle::Light
                                                                         : platform::InterfaceStyle::Dark;
  view_->TraitCollectionDidChange(platform::Traits(other));
  EXPECT_EQ(probe_->log, (Lines{"tree changed", "tree changed"}));
}

TEST_F(NativeViewTest, HapticKindsPlayNothingRigidOrSoft) {
  // The haptics log may already hold entries from earlier, so the new ones are counted from here.
  const auto before = platform::HapticsLog::Current().Entries().size();
  for (const int kind : {0, 1, 2, 3}) view_->PerformHapticFeedback(kind);
  const auto& entries = platform::HapticsLog::Current().Entries();
  // Four kinds add three entries, so one of them plays nothing.
  ASSERT_EQ(entries.size(), before + 3);
  EXPECT_EQ(entries[before].style, platform::ImpactStyle::Soft);
  EXPECT_EQ(entries[before + 1].style, platform::ImpactStyle::Rigid);
  EXPECT_EQ(entries[before + 2].style, platform::ImpactStyle::Soft);
}

TEST_F(NativeViewTest, PrepareClipsAndKeepsTheContentTopLeftAndDetachIgnoresNonViews) {
  view_->Prepare();
  EXPECT_EQ(view_->GetContentMode(), platform::ContentMode::TopLeft);
  EXPECT_TRUE(view_->ClipsToBounds());
  EXPECT_NO_THROW(view_->DetachView(nullptr));
  // Looks for a part of the name only, because the full type name also carries the namespaces and
  // may be spelled differently by each compiler.
  EXPECT_NE(view_->OwnerTypeName()->find("Probe"), std::string::npos);
}

}  // namespace
}  // namespace hosttests

namespace hosttests {
namespace {

TEST_F(NativeViewTest, ReplaceContentClosesWhatIsShownThenShowsTheNewContent) {
  auto second = std::make_shared<Probe>();
  ui::framework::NodeTree::AttachChild(second, std::any(std::string("root")));
  const auto secondView = std::dynamic_pointer_cast<platform::View>(second->NativePeer());
  const auto page = stack_->TopController()->GetView();
  // The probe's view already sits in the page from the constructor, so showing it must leave it
  // there. The next replacement takes it out before the second view counts as shown.
  Host().ReplaceContent(probe_);
  EXPECT_EQ(view_->Superview(), page);
  Host().ReplaceContent(second);
  EXPECT_EQ(view_->Superview(), nullptr);
  EXPECT_EQ(secondView->Superview(), page);
  // Null closes the present content and shows nothing in its place.
  Host().ReplaceContent(nullptr);
  EXPECT_EQ(secondView->Superview(), nullptr);
  Host().ShowContent(probe_);
  Host().CloseContent();
  EXPECT_EQ(view_->Superview(), nullptr);
}

}  // namespace
}  // namespace hosttests
