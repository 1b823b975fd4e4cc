// Element: the root of every control and screen of the framework, and TypedElement, the thin
// template that closes it over the interface of its native peer.
//
// An element keeps its platform-neutral state (children, callbacks, flags, margins), queues what
// its native peer must show until the peer exists, turns the platform's touches into press changes
// and taps, draws through a drawing target under a guarded run, asks for redraws and layout
// passes, and hangs in the tree of nodes. It never calls the platform view directly: every change
// goes through RunOnPeer to the peer contract INativeView, and the peer calls back for drawing,
// layout and touches. Elements live in std::shared_ptr (make them with std::make_shared): work
// posted to the main thread holds them weakly and does nothing once they are gone.
//
// Names that other parts of the system use for the same class and its members. Careful: the same
// names mean different fields in the different vocabularies.
//
//   elsewhere                                  here
//   PeerElement, InteractiveElement,           Element (IElementPeer is INativeView)
//     RootElement, FrameworkElement,
//     ScreenElement
//   Margins (inner spacing)                    Padding
//   Insets (outer spacing)                     Margins
//   IsPressed                                  IsHighlighted
//   IsHighlighted                              IsMarked
//   DrawContent (the element's own drawing)    Render
//   Render (the guarded drawing entry)         Draw
//   PrimaryAction / SecondaryAction            TapAction / AsyncTapAction
//   ActivationCondition                        TapHandler
//   NodeKey                                    Key
//   DeferredActions                            LayoutHost
//   ActivationSignal                           InputSignal
//   PressHandlingDisabled                      ActivationBlocked
//   ActivationSuppressed                       TapSuppressed
//   HitTestChildrenOnly, HitTestChildren       HitChildrenOnly
//   DefaultOnFlag                              PassesTouchesToPlatform
//   PressState                                 HapticKind
//   NotYetRendered                             NeverDrawn
//   HitTest                                    ContainsPoint
//   ContentBox                                 DrawingBox
//   ShowPress                                  INativeView::PerformHapticFeedback
//   AddChildPeers / RemoveChildPeer            INativeView::SetChildViews / DetachView
//   IElementPeer.Refresh                       INativeView::Relayout
//   IDrawingTarget.Begin                       IDrawingTarget::SetSize
//   Attach / Detach                            OnChildAttached / Release
//   ApplyStyle                                 OnTreeChanged
//   AttachHandlers / DetachHandlers            OnAttached / OnDetached
//   Layout                                     LayoutChildren
//   CreateContent, Build                       BuildContent
//   Invalidate, RefreshAppearance              Refresh
//   RequestLayout                              InvalidateLayout
//   PreferredSize, ExtentVector                Measure
//   PreferredHeight                            MeasureHeight
//   TouchesBegan ... TouchesCancelled          OnPointerPressed ... OnPointerCancelled
//   OnActivated                                Activate
//   OnActivationCompleted                      OnAsyncTapFinished
//   DrawErrorPlaceholder                       DrawMessageOverlay
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "geometry/values/ColorRgba.h"
#include "numeric/DoubleVector.h"
#include "platform/runtime/AsyncTask.h"
#include "ui/framework/elements/INativeView.h"
#include "ui/framework/elements/LayoutHost.h"
#include "ui/framework/elements/LayoutItem.h"
#include "ui/framework/elements/Node.h"
#include "ui/framework/elements/PeerRequest.h"
#include "ui/framework/elements/PointerInput.h"

namespace geometry {
class IDrawingTarget;
}
namespace services {
class SyncSignal;
}

namespace ui::framework {

class Element : public INode, public INodeContent, public ILayoutItem, public std::enable_shared_from_this<Element> {
 public:
  using Action = std::function<void()>;
  using ElementList = std::vector<std::shared_ptr<Element>>;
  using TapCallback = std::function<void(Element&)>;
  using AsyncTapCallback = std::function<platform::AsyncTask<void>(Element&)>;
  using TapPredicate = std::function<bool(Element&)>;
  using RenderCallback = std::function<void(geometry::IDrawingTarget&)>;
  using PanCallback = std::function<void(double dx, double dy)>;
  using PinchCallback = std::function<void(double x, double y, double scaleChange)>;

  ~Element() override;
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  // --- Stored state (read and written unchanged) ---

  // Not read by the element.
  [[nodiscard]] const std::any& Tag() const { return tag_; }
  void SetTag(std::any tag) { tag_ = std::move(tag); }
  [[nodiscard]] const std::any& UserData() const { return userData_; }
  void SetUserData(std::any data) { userData_ = std::move(data); }
  // The preferred (width, height) that Measure returns when set; a null vector when not.
  [[nodiscard]] const numeric::DoubleVector& RequestedSize() const { return requestedSize_; }
  void SetRequestedSize(numeric::DoubleVector size) { requestedSize_ = std::move(size); }
  // Run with the drawing target after Render on every Draw.
  [[nodiscard]] const RenderCallback& AfterRender() const { return afterRender_; }
  void SetAfterRender(RenderCallback callback) { afterRender_ = std::move(callback); }
  // The children in list order.
  [[nodiscard]] const ElementList& Children() const { return children_; }
  // The child at the index; std::out_of_range outside 0..child count - 1.
  [[nodiscard]] const std::shared_ptr<Element>& ChildAt(std::size_t index) const;
  // The tree key the element was attached with; handed to its children when they are attached.
  [[nodiscard]] const std::any& Key() const { return key_; }
  void SetKey(const std::any& key) override { key_ = key; }
  // Run on a tap, on the main thread after the touch call has returned.
  [[nodiscard]] const TapCallback& TapAction() const { return tapAction_; }
  void SetTapAction(TapCallback action) { tapAction_ = std::move(action); }
  // Run and awaited on a tap; InputSignal is held meanwhile.
  [[nodiscard]] const AsyncTapCallback& AsyncTapAction() const { return asyncTapAction_; }
  void SetAsyncTapAction(AsyncTapCallback action) { asyncTapAction_ = std::move(action); }
  // Run on a tap; its answer decides the haptic feedback when there is no TapAction.
  [[nodiscard]] const TapPredicate& TapHandler() const { return tapHandler_; }
  void SetTapHandler(TapPredicate handler) { tapHandler_ = std::move(handler); }
  // Read by the native view's two-finger pan and pinch.
  [[nodiscard]] const PanCallback& TwoFingerPanHandler() const { return twoFingerPanHandler_; }
  void SetTwoFingerPanHandler(PanCallback handler) { twoFingerPanHandler_ = std::move(handler); }
  [[nodiscard]] const PinchCallback& PinchHandler() const { return pinchHandler_; }
  void SetPinchHandler(PinchCallback handler) { pinchHandler_ = std::move(handler); }
  // When set, decides whether a stack layout counts the element as hidden.
  [[nodiscard]] std::optional<bool> HiddenOverride() const override { return hiddenOverride_; }
  void SetHiddenOverride(std::optional<bool> value) { hiddenOverride_ = value; }
  // While set, touches reach the pointer hooks but neither change the press state nor activate.
  [[nodiscard]] bool ActivationBlocked() const { return activationBlocked_; }
  void SetActivationBlocked(bool value) { activationBlocked_ = value; }
  // While set, a release inside does not activate (the press state still follows the pointer).
  [[nodiscard]] bool TapSuppressed() const { return tapSuppressed_; }
  void SetTapSuppressed(bool value) { tapSuppressed_ = value; }
  void SuppressTap() { tapSuppressed_ = true; }
  void AllowTap() { tapSuppressed_ = false; }
  // When set, ContainsPoint is true only over a visible child.
  [[nodiscard]] bool HitChildrenOnly() const { return hitChildrenOnly_; }
  void SetHitChildrenOnly(bool value) { hitChildrenOnly_ = value; }
  // Whether the native view lets the platform's own touch handling run too; true at first.
  [[nodiscard]] bool PassesTouchesToPlatform() const { return passesTouchesToPlatform_; }
  void SetPassesTouchesToPlatform(bool value) { passesTouchesToPlatform_ = value; }
  // The haptic feedback wanted on a tap: 0 none, 2 a rigid impact on the press as well.
  [[nodiscard]] std::int32_t HapticKind() const { return hapticKind_; }
  void SetHapticKind(std::int32_t kind) { hapticKind_ = kind; }
  [[nodiscard]] bool IsHapticEnabled() const { return hapticKind_ != 0; }
  // Inner spacing: DrawingBox is the element's box less these.
  [[nodiscard]] const framework::Margins& Padding() const { return padding_; }
  void SetPadding(const framework::Margins& padding) { padding_ = padding; }
  // Space kept around the element in a stack.
  [[nodiscard]] const framework::Margins& Margins() const { return margins_; }
  void SetMargins(const framework::Margins& margins) { margins_ = margins; }
  // The pressed look and a second look flag.
  [[nodiscard]] bool IsHighlighted() const { return isHighlighted_; }
  [[nodiscard]] bool IsMarked() const { return isMarked_; }
  // Stores the value and refreshes when it differs from the stored one.
  void SetHighlighted(bool value);
  void SetMarked(bool value);
  // Clears both look flags without a refresh.
  void ClearLookFlags();
  // True until the first Draw; Refresh does nothing meanwhile.
  [[nodiscard]] bool NeverDrawn() const { return neverDrawn_; }
  // Set by the attach step.
  [[nodiscard]] bool IsAttached() const { return isAttached_; }
  // Held while an asynchronous tap runs; styled controls ignore press changes meanwhile.
  [[nodiscard]] services::SyncSignal& InputSignal() const { return *inputSignal_; }
  // Held from a redraw request until its posted step runs; requests meanwhile add nothing.
  [[nodiscard]] services::SyncSignal& RedrawSignal() const { return *redrawSignal_; }
  // The queue of actions that run after the next layout pass.
  [[nodiscard]] framework::LayoutHost& LayoutHost() { return layoutHost_; }

  // --- The native peer ---

  // The peer; null until the tree attaches one, and again after the release step.
  [[nodiscard]] std::shared_ptr<INativeView> NativePeer() const;
  // The peer; services::NullReferenceError when there is none.
  [[nodiscard]] std::shared_ptr<INativeView> RequiredNativePeer() const;
  // Runs the action now once the element is attached (on the calling thread); before that it is
  // queued and runs in the attach step, in the order given; after the release step it is dropped.
  void RunOnPeer(Action action);

  // Peer-backed properties: every read asks the peer, every write goes through RunOnPeer. Alpha,
  // Hidden and BackgroundColor need the peer (services::NullReferenceError without one); Frame
  // without a peer is the zero box.
  [[nodiscard]] double Alpha() const;
  void SetAlpha(double alpha);
  [[nodiscard]] bool Hidden() const;
  void SetHidden(bool hidden) override;
  [[nodiscard]] geometry::Box2D Frame() const override;
  void SetFrame(const geometry::Box2D& frame) override;
  [[nodiscard]] geometry::ColorRgba BackgroundColor() const;
  void SetBackgroundColor(const geometry::ColorRgba& color);

  // --- Children ---

  // Appends the children; their views are shown above the existing ones, the first child on top.
  void AddChildren(ElementList children) { AddChildrenOrdered(std::move(children), false); }
  // Appends the children; their views are shown in list order, the last child on top.
  void AddChildrenInOrder(ElementList children) { AddChildrenOrdered(std::move(children), true); }
  // The elements of the range, in order, added with AddChildren.
  template <class Range>
  void AddChildrenFrom(const Range& elements) {
    ElementList list;
    for (const auto& element : elements) list.push_back(element);
    AddChildren(std::move(list));
  }
  // Appends the children at once; attaches them (each gets its own peer) and shows their views
  // through RunOnPeer.
  void AddChildrenOrdered(ElementList children, bool keepOrder);
  // Removes the first occurrence from Children at once; its view leaves this element's view
  // through RunOnPeer, on the main thread. The child is not released.
  void RemoveChild(const std::shared_ptr<Element>& child);
  // Makes Children hold exactly the list's elements: the new ones are added with AddChildren, in
  // the list's order, then the missing ones removed, in Children's order.
  void SetChildren(const ElementList& children);
  // SetChildren for lists in drawing order: the new ones are added with AddChildrenInOrder.
  void SetChildrenInOrder(const ElementList& children);

  // --- Geometry ---

  // (0, 0, frame width, frame height).
  [[nodiscard]] geometry::Box2D Bounds() const;
  // Bounds less Padding (sizes floored at 0): where to draw and lay out.
  [[nodiscard]] geometry::Box2D DrawingBox() const;
  // The point less the start corner of the child's frame.
  [[nodiscard]] static numeric::DoubleVector ToChildPoint(const numeric::DoubleVector& point, const Element& child);
  // Alpha <= 0 or Hidden (needs the peer).
  [[nodiscard]] bool IgnoresPointer() const;
  // The point (element coordinates) lies in Bounds, edges included; with HitChildrenOnly, it lies
  // in a child that does not ignore the pointer.
  [[nodiscard]] bool ContainsPoint(const numeric::DoubleVector& point) const;

  // --- Input (called by the native views on the main thread) ---

  // Each runs the event's handling guarded through the default error sink; true when it ran
  // without failure. A tap action never runs inside these calls. Containers that hand the
  // pointer on to their children override them.
  virtual bool OnPointerPressed(PointerInput& input);
  virtual bool OnPointerMoved(PointerInput& input);
  virtual bool OnPointerReleased(PointerInput& input);
  virtual bool OnPointerCancelled(PointerInput& input);
  // Whether a pan may begin on the element; the base answers true.
  [[nodiscard]] virtual bool ShouldBeginPan(const numeric::DoubleVector& position,
                                            const numeric::DoubleVector& velocity);
  // Ends text editing anywhere in the application (the host's DismissKeyboard); `force` is kept
  // for callers that pass it.
  void EndEditing(bool force = false);

  // --- Drawing and layout requests ---

  // Draws the element on the target (sized to the frame at the display's scale) through a guarded
  // run: a failure is reported and the target gets DrawMessageOverlay.
  void Draw(geometry::IDrawingTarget& target);
  // Asks the peer to redraw, from any thread; requests coalesce until the posted step runs.
  void RequestRedraw();
  // Redraw on the peer (which must exist), then on every child's peer.
  void RefreshWithChildren();
  // Runs the change (when given) and asks the peer for a layout pass, on the main thread.
  void InvalidateLayout(Action change = {});
  // Queues the action on LayoutHost and asks for a layout pass; it runs after that pass.
  void RunAfterLayout(Action action);
  // A failed drawing's overlay over the target's pixel size; nothing when the size is unknown.
  static void DrawMessageOverlay(geometry::IDrawingTarget& target);
  // The overlay's fixed message and colours.
  static constexpr const char* kOverlayMessage = "Drawing failed";
  static constexpr geometry::ColorRgba kOverlayFill{255, 160, 0, 0};
  static constexpr geometry::ColorRgba kOverlayText{255, 255, 255, 255};

  // --- Virtual operations ---

  // The press state changed; the element keeps none itself (styled controls keep the look).
  virtual void OnPressChanged(bool pressed);
  // The preferred (width, height): RequestedSize when set, else (0, 0).
  [[nodiscard]] virtual numeric::DoubleVector Measure() const;
  // Hooks that each pointer event runs first.
  virtual void OnPointerCancelledCore(PointerInput& input);
  virtual void OnPointerReleasedCore(PointerInput& input);
  virtual void OnPointerMovedCore(PointerInput& input);
  virtual void OnPointerPressedCore(PointerInput& input);
  // Run on the main thread after an asynchronous tap has finished and InputSignal was left.
  virtual void OnAsyncTapFinished();
  // The element was tapped: the base queues the tap runs on the main thread (never inline).
  virtual void Activate();
  // Asks for a redraw once the element has been drawn.
  virtual void Refresh();
  // Draws the element: the base draws DrawBackground, then DrawContent.
  virtual void Render(geometry::IDrawingTarget& target);
  // Run once by the attach step after the queued peer actions; containers build children here.
  virtual void BuildContent();
  virtual void DrawContent(geometry::IDrawingTarget& target);
  virtual void DrawBackground(geometry::IDrawingTarget& target);
  // Lays out the children inside the layout pass.
  virtual void LayoutChildren();

  // --- INode ---

  // The new peer, made by the platform host's view factory for RequestedPeer.
  [[nodiscard]] std::shared_ptr<FrameworkObject> CreateChild(const std::any& key) override;
  // Stores the peer: services::InvalidCastError when the object is not of the element's peer type.
  void AddChild(const std::shared_ptr<FrameworkObject>& child) override;
  // The attach step: the queued peer actions in order, the peer's Prepare, BuildContent. A second
  // attach fails through the strict guard ("element attached twice").
  void OnChildAttached() override;
  void ForEachChild(const std::function<void(INode&)>& action) const override;
  void OnTreeChanged() override;
  void OnAttached() override;
  void OnDetached() override;
  void OnPageAppearing() override;
  void HandleValue(const std::any& value) override;
  // The peer.
  [[nodiscard]] std::shared_ptr<INodeListener> Listener() const override;
  // The release step: the children's release in list order, the peer's Release, then the peer,
  // AfterRender and TapAction are dropped and every later peer action is a no-op. Children stay
  // listed.
  void Release() override;

  // --- ILayoutItem ---
  [[nodiscard]] numeric::DoubleVector DesiredSize() const override { return Measure(); }
  [[nodiscard]] framework::Margins Margin() const override { return margins_; }
  // The height of Measure; the width is not used by the base.
  [[nodiscard]] double MeasureHeight(double width) const override;
  [[nodiscard]] bool IsHidden() const override { return Hidden(); }

 protected:
  Element();

  // The peer the platform host makes for this element.
  [[nodiscard]] virtual PeerRequest RequestedPeer() const = 0;
  // Whether the view is of this element's peer type.
  [[nodiscard]] virtual bool AcceptsPeer(const INativeView& view) const = 0;
  // Stores the peer (the caller has checked its type).
  void StorePeer(std::shared_ptr<INativeView> peer);
  // True after the release step.
  [[nodiscard]] bool IsReleased() const;

 private:
  enum class PeerStage : std::uint8_t { Waiting, Attached, Released };

  [[nodiscard]] std::weak_ptr<Element> WeakSelf();
  bool RunPointerStep(PointerInput& input, const char* detail, void (Element::*step)(PointerInput&));
  void PressedStep(PointerInput& input);
  void MovedStep(PointerInput& input);
  void ReleasedStep(PointerInput& input);
  void CancelledStep(PointerInput& input);
  [[nodiscard]] bool InBounds(const numeric::DoubleVector& point) const;
  void RunTap();
  platform::AsyncTask<bool> RunAsyncTap();
  void ShowChildren(const ElementList& children, bool keepOrder);
  void SetChildrenWith(const ElementList& children, bool keepOrder);

  std::any tag_;
  numeric::DoubleVector requestedSize_;
  RenderCallback afterRender_;
  ElementList children_;
  std::any key_;
  TapCallback tapAction_;
  AsyncTapCallback asyncTapAction_;
  TapPredicate tapHandler_;
  PanCallback twoFingerPanHandler_;
  PinchCallback pinchHandler_;
  mutable std::mutex peerMutex_;  // guards peer_, pending_ and stage_
  std::shared_ptr<INativeView> peer_;
  std::vector<Action> pending_;
  PeerStage stage_ = PeerStage::Waiting;
  std::unique_ptr<services::SyncSignal> redrawSignal_;
  framework::LayoutHost layoutHost_;
  std::any userData_;
  std::unique_ptr<services::SyncSignal> inputSignal_;
  std::optional<bool> hiddenOverride_;
  bool activationBlocked_ = false;
  bool tapSuppressed_ = false;
  bool hitChildrenOnly_ = false;
  bool passesTouchesToPlatform_ = true;
  std::int32_t hapticKind_ = 0;
  bool neverDrawn_ = true;
  bool isAttached_ = false;
  framework::Margins padding_;
  framework::Margins margins_;
  bool isHighlighted_ = false;
  bool isMarked_ = false;
};

// An element whose native peer implements TPeer: the typed peer accessors and the peer request.
// Controls derive from it with their own peer interface.
template <class TPeer>
class TypedElement : public Element {
  static_assert(std::is_base_of_v<INativeView, TPeer>, "a peer type implements INativeView");

 public:
  // The peer; null until the tree attaches one, and again after the release step.
  [[nodiscard]] std::shared_ptr<TPeer> Peer() const { return std::dynamic_pointer_cast<TPeer>(NativePeer()); }
  // The peer; services::NullReferenceError when there is none.
  [[nodiscard]] std::shared_ptr<TPeer> RequiredPeer() const {
    return std::dynamic_pointer_cast<TPeer>(RequiredNativePeer());
  }
  void SetPeer(std::shared_ptr<TPeer> peer) { StorePeer(std::move(peer)); }

 protected:
  TypedElement() = default;

  [[nodiscard]] PeerRequest RequestedPeer() const override { return PeerRequest::Of<TPeer>(); }
  [[nodiscard]] bool AcceptsPeer(const INativeView& view) const override {
    return dynamic_cast<const TPeer*>(&view) != nullptr;
  }
};

}  // namespace ui::framework
