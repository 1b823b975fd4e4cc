/*
 * Draws the frame sketch, turns touches into selection, pan or zoom, and runs the tool buttons
 * laid over it. A touch goes first to the router; if the router declines it, the view pans by
 * changing the model-to-view transform that drawing and the two-finger gestures share. States from
 * the navigation host go to the router, whose editors supply the page and member scenes for a
 * redraw. Taps on tools go to the controller or change the view's own options, and the refresh
 * methods bring the buttons into line with the controller. The build step must come before the
 * handlers are bound.
 */
#include "ui/navigation/sketch/SketchEditorView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry/drawing/Box2D.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/controls/ToolButton.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/host/NativeIosView.h"
#include "ui/navigation/sketch/NavigationHost.h"
#include "ui/navigation/sketch/SketchTouchRouter.h"
#include "ui/screens/base/ScreenSection.h"
#include "ui/sketch/frame/SketchComposer.h"
#include "ui/sketch/frame/SketchLayout.h"
#include "ui/sketch/frame/SketchToolbarIcons.h"
#include "ui/sketch/frame/SketchView.h"
#include "ui/sketch/values/IKeypadPresenter.h"
#include "util/core/LocalizedText.h"

namespace ui::navigation {

using framework::ToolButton;
using numeric::DoubleVector;
using numeric::TransformMatrix;

namespace {

// The fixed captions of the buttons; the node buttons paint their restraint instead.
constexpr std::array<const char*, kSketchToolCount> kCaptions = {
    "Draw", "Select", "Delete", "Hinged", "Rigid", "Hinged", "Rigid", "", "", "", "", "N", "M", "V", "="};
// The side strip's two captions; RestyleControls picks one by the edit mode.
constexpr const char* kStripDrawText = "Frame";
constexpr const char* kStripSelectText = "Member";

// The smallest and the largest model length the zoom lets show 44 points long.
constexpr double kZoomOutLength = 4.0;
// At 44 points, the two lengths hold the scale between 44 / 4 = 11 and 44 / 0.01 = 4400 points per
// model unit.
constexpr double kZoomInLength = 0.01;

// Looked up at each call rather than kept, so a restyle uses the theme that is current at that
// moment.
framework::ControlStyle DefaultStyle() { return framework::Theme::Current()->DefaultStyle(); }

// The platform host's top and bottom insets, which the sketch's read-outs and grid labels keep
// clear of; at the bottom at least the height of the overlay row, so that no label runs under it.
sketch::SketchInsets DrawingInsets() {
  // Matches the layout, where the overlay buttons have their upper edge 88 points above the bottom
  // of the drawing box.
  constexpr double kOverlayRow = 88.0;
  const auto host = std::dynamic_pointer_cast<framework::IApplicationHost>(framework::DispatcherAccess::Current());
  // A dispatcher that is not an application host gives default insets, and the bottom then rests
  // on the overlay row alone. With a host's bottom inset of 34 the result is 88; with 100 it is
  // 100.
  const framework::SafeInsets insets = host ? host->SafeAreaInsets() : framework::SafeInsets{};
  return {insets.Top, std::max(insets.Bottom, kOverlayRow)};
}

// The units the sketch writes its quantities in: the page's.
sketch::UnitContext UnitsOf(const NavigationHost& host) {
  sketch::UnitContext units;
  units.Units = host.GetUnitPreferences();
  const auto code = host.GetUnitCode();
  // A unit code without text is passed on as an empty string, not as an error.
  units.FormatText = code.Text.value_or(std::string());
  units.SignificantDigits = code.Code;
  return units;
}

}  // namespace

SketchEditorView::SketchEditorView() : panStart_(DoubleVector::Zero2()), panLast_(DoubleVector::Zero2()) {}

SketchEditorView::~SketchEditorView() = default;

// Throws before the build step. Methods that can run earlier, such as layout, drawing and touches,
// test router_ first and return instead.
SketchTouchRouter& SketchEditorView::Router() const {
  if (!router_) throw services::NullReferenceError("the sketch editor view is not built yet");
  return *router_;
}

SketchEditorController& SketchEditorView::Controller() const { return Router().Controller(); }

ToolButton& SketchEditorView::Button(SketchTool tool) const {
  const auto& button = buttons_[Index(tool)];
  if (!button) throw services::NullReferenceError("the sketch editor view is not built yet");
  return *button;
}

// Answers from the view's own record, which SetButtonHidden, Highlight and RestyleControls keep in
// step with the buttons.
bool SketchEditorView::ButtonHighlighted(SketchTool tool) const { return highlighted_[Index(tool)]; }
bool SketchEditorView::ButtonHidden(SketchTool tool) const { return hidden_[Index(tool)]; }

NavigationHost& SketchEditorView::Host() {
  if (host_ == nullptr) throw services::NullReferenceError("the sketch editor view has no navigation host");
  return *host_;
}

// Identity until the first draw with a page has fitted the sketch, and again after OpenRoute has
// dropped the fit.
TransformMatrix SketchEditorView::ViewTransform() const { return transform_.value_or(TransformMatrix::Identity()); }

// ---- Build, wiring and layout.

void SketchEditorView::BuildContent() {
  // Pinches and two-finger pans reach Zoom and Pan only through gestures the peer must be asked
  // for; it is asked once, when it is attached.
  RunOnPeer([weak = std::weak_ptr<framework::Element>(weak_from_this())] {
    // The weak pointer keeps the waiting request from holding the view alive. If the view is gone
    // by then, or its peer is not the iOS one, nothing is asked for.
    const auto self = weak.lock();
    if (const auto peer = self ? std::dynamic_pointer_cast<ios::NativeIosView>(self->NativePeer()) : nullptr) {
      peer->EnableTwoFingerGestures();
    }
  });
  // The controller comes first because the router is built on a reference to it.
  controller_ = std::make_unique<SketchEditorController>(*this);
  router_ = std::make_unique<SketchTouchRouter>(*this, *controller_, preview_);
  router_->SetKeypadOwner(this);
  framework::Element::ElementList children;
  // Captions, buttons and the hidden and highlighted records share one index, so kCaptions has to
  // follow the order of SketchTool.
  for (std::size_t i = 0; i < kSketchToolCount; ++i) {
    auto button = std::make_shared<ToolButton>();
    button->SetText(kCaptions[i]);
    // A touch on a tool is the tool's alone: passed on, it would also select or pan the sketch.
    button->SetPassesTouchesToPlatform(false);
    buttons_[i] = button;
    children.push_back(button);
  }
  for (std::size_t i = 0; i < kSketchToolCount; ++i) {
    const auto tool = static_cast<SketchTool>(i);
    const bool startsVisible = tool == SketchTool::DrawMode || tool == SketchTool::SelectMode ||
                               tool == SketchTool::Overlay0 || tool == SketchTool::Overlay1 ||
                               tool == SketchTool::Overlay2;
    // Only the two mode buttons and the three overlay choices start out visible. The others depend
    // on a selection, an idle draw mode or a chosen overlay, and the refresh methods reveal them.
    SetButtonHidden(tool, !startsVisible);
  }
  AddChildrenInOrder(std::move(children));
  // Has to follow the loops: styling reads the mode through the router and throws if a button is
  // missing.
  RestyleControls();
}

void SketchEditorView::OnAttached() {
  Element::OnAttached();
  WireHandlers();
}

// Unwinds in the reverse order of attaching. The handlers hold a plain pointer to the view, so
// they are taken off before the base class detaches.
void SketchEditorView::OnDetached() {
  UnwireHandlers();
  Element::OnDetached();
}

// Binds nothing before the build step. After it a navigation host is required, since Host throws
// without one.
void SketchEditorView::WireHandlers() {
  if (!router_) return;
  Host().SetNavigated([this](const NavigationHost::State& state) { Router().OnNavigationStateChanged(state); });
  // The setup goes to the router, and the empty value returned tells the host nothing.
  Host().SetSetupReady([this](const std::any& setup) {
    Router().OnEditorContextChanged(setup);
    return std::any();
  });
  // Wraps every tool's tap in the same way: presented content is closed first, so that the step
  // does not run beneath an open popup. The controller is looked up at the tap, not when the
  // handler is bound.
  const auto on = [this](SketchTool tool, std::function<void(SketchEditorController&)> step) {
    Button(tool).SetTapAction([this, step = std::move(step)](framework::Element&) {
      screens::ScreenSection::ClosePresented();
      step(Controller());
    });
  };
  on(SketchTool::DrawMode, [](SketchEditorController& c) { c.EnterDrawMode(); });
  on(SketchTool::SelectMode, [](SketchEditorController& c) { c.EnterSelectMode(); });
  // Both member-end buttons run the same command. Which of them is lit follows from the member's
  // flag in RefreshMemberEndTools, not from which one was tapped.
  on(SketchTool::MemberEndA, [](SketchEditorController& c) { c.ApplyMemberEndCommand(); });
  on(SketchTool::MemberEndB, [](SketchEditorController& c) { c.ApplyMemberEndCommand(); });
  on(SketchTool::DrawOptionOn, [this](SketchEditorController&) { SetDrawOption(true); });
  on(SketchTool::DrawOptionOff, [this](SketchEditorController&) { SetDrawOption(false); });
  on(SketchTool::Node1, [](SketchEditorController& c) { c.ApplyNodeRule1(); });
  on(SketchTool::Node2, [](SketchEditorController& c) { c.ApplyNodeRule2(); });
  on(SketchTool::Node3, [](SketchEditorController& c) { c.ApplyNodeRule3(); });
  on(SketchTool::Delete, [](SketchEditorController& c) { c.DeleteSelection(); });
  on(SketchTool::SideStrip, [this](SketchEditorController&) {
    if (stripAction_) stripAction_();
  });
  SetPinchHandler([this](double x, double y, double s) { Zoom(x, y, s); });
  SetTwoFingerPanHandler([this](double dx, double dy) { Pan(dx, dy); });
  on(SketchTool::Overlay0, [this](SketchEditorController&) { SelectOverlay(0); });
  on(SketchTool::Overlay1, [this](SketchEditorController&) { SelectOverlay(1); });
  on(SketchTool::Overlay2, [this](SketchEditorController&) { SelectOverlay(2); });
  // Toggles a value handed to the composer, hence both a restyle of the button and a redraw of the
  // sketch.
  on(SketchTool::OverlayFlag, [this](SketchEditorController&) {
    overlayFlag_ = !overlayFlag_;
    RestyleControls();
    Refresh();
  });
}

// Tests the host and each button itself instead of using the throwing accessors, so detaching a
// view that was never built or has no host is harmless.
void SketchEditorView::UnwireHandlers() {
  if (host_ != nullptr) {
    host_->SetNavigated(nullptr);
    host_->SetSetupReady(nullptr);
  }
  for (const auto& button : buttons_) {
    if (button) button->SetTapAction(nullptr);
  }
  SetPinchHandler(nullptr);
  SetTwoFingerPanHandler(nullptr);
}

void SketchEditorView::LayoutChildren() {
  if (!router_) return;
  const geometry::Box2D box = DrawingBox();
  const double y1 = box.Top();
  const double y2 = box.Bottom();
  const DoubleVector c = box.Center();
  const double p = kPadding;
  // Tools are placed from the top, middle or bottom of the drawing box, one button size square
  // unless a size is given.
  const auto place = [this](SketchTool tool, double x, double y, double w = kButton, double h = kButton) {
    Button(tool).SetFrame(geometry::Box2D::Init(x, y, w, h));
  };
  place(SketchTool::SelectMode, p, y1 + 44);
  place(SketchTool::DrawMode, p, y1 + 88);
  SetButtonHidden(SketchTool::SelectMode, preview_);
  SetButtonHidden(SketchTool::DrawMode, preview_);
  place(SketchTool::DrawOptionOn, p, y1 + 132 + p);
  place(SketchTool::DrawOptionOff, p, y1 + 176 + p);
  // The member-end pair spans 44 points either side of the middle and the node buttons span 71,
  // both at the left edge. The two groups would cover each other if shown together.
  place(SketchTool::MemberEndA, p, c.Y() - 44);
  place(SketchTool::MemberEndB, p, c.Y());
  // Three buttons of 44 with gaps of 5 make 142 points, so starting 71 above the middle centres
  // the group.
  place(SketchTool::Node1, p, c.Y() - 71);
  place(SketchTool::Node2, p, c.Y() - 22);
  place(SketchTool::Node3, p, c.Y() + 27);
  place(SketchTool::Delete, p, y2 - 88);
  place(SketchTool::SideStrip, box.Width() - 33, c.Y() - 66, 33, 132);
  // Three touching buttons, 132 points wide, are centred on the box. The flag button starts 22
  // points to the right of their end.
  place(SketchTool::Overlay0, c.X() - 66, y2 - 88);
  place(SketchTool::Overlay1, c.X() - 22, y2 - 88);
  place(SketchTool::Overlay2, c.X() + 22, y2 - 88);
  place(SketchTool::OverlayFlag, c.X() + 88, y2 - 88);
  // Layout also settles the visibility of the side strip and the draw options, so a layout pass
  // alone brings these up to date.
  RefreshMemberTools();
}

// ---- Drawing.

const engine::records::ProjectDocument* SketchEditorView::EditorsPage() const {
  // Null until the router has editors whose state holds a project. The pointer does not own the
  // page and is meant for use within the calling method, not for keeping.
  if (!router_ || !router_->Editors()) return nullptr;
  const auto& state = router_->Editors()->NavigationState;
  return state && state->Project ? state->Project.get() : nullptr;
}

void SketchEditorView::FitTransform() {
  const engine::records::ProjectDocument* page = EditorsPage();
  // Without a page the transform stays as it was; an unset one is then fitted by a later draw.
  if (page == nullptr) return;
  const geometry::Box2D bounds = Bounds();
  geometry::Box2D content = DrawingBox();
  if (!preview_) {
    // Outside preview a strip one button wide is kept free on the left, so that the fitted sketch
    // does not start under the tools.
    content = geometry::Box2D::FromCorners(content.Left() + kButton, content.Top(), content.Right(), content.Bottom());
  }
  // The margin is a share of the view's full size, not of the narrowed box, so it is the same with
  // and without the tool strip.
  const geometry::Box2D fitted = content.Deflate(bounds.Width() * kFitMargin, bounds.Height() * kFitMargin);
  transform_ = sketch::SketchLayout::FitTransform(sketch::SketchLayout::Bounds(*page), fitted);
}

void SketchEditorView::DrawContent(geometry::IDrawingTarget& target) {
  RequireSketchMainThread("redraws");
  if (!router_ || !router_->Editors()) return;
  const MemberEditors& editors = *router_->Editors();
  if (!editors.NavigationState || !editors.NavigationState->Project) return;
  const geometry::Box2D viewBox = geometry::Box2D::Init(0.0, 0.0, Bounds().Width(), Bounds().Height());
  // Fits only when no transform is set, so the user's pan and zoom survive redraws. The checks
  // above guarantee a page, so the transform is set by the time it is used below.
  if (!transform_) FitTransform();
  const engine::records::EditorModel& model = Controller().Model();
  // The drag's start and current points are put into a new measure on each redraw, so the drawing
  // shows the drag as it stands now.
  const sketch::SketchEditContext context{
      std::make_shared<const sketch::Measure>(sketch::Measure{model.Drag->Start, model.Drag->Current}),
      model.Selection, model.Touch};
  // The frame and every member's symbol scene, as the router's editors hold them.
  sketch::SketchState state;
  state.Model = *editors.NavigationState;
  for (const auto& entry : editors.Entries) {
    state.MemberScenes.emplace_back(entry.Member, std::make_shared<const sketch::MemberScene>(entry.Editor->Scene()));
  }
  composition_ = sketch::SketchComposer::Compose(target,
                                                 /*language (the view's document key):*/ util::LanguageChoice{},
                                                 viewBox, *transform_, context, state, router_->SelectedMember(),
                                                 DrawingInsets(),
                                                 /*minorSpacing (GridStep):*/ gridStep_,
                                                 /*resultKind (OverlayChoice):*/ overlayChoice_,
                                                 /*useCommonRange (OverlayFlag):*/ overlayFlag_, UnitsOf(Host()));
}

// ---- Touches.

void SketchEditorView::OnPointerPressedCore(framework::PointerInput& input) {
  // Both flags are cleared before anything can return, or a long pan would still suppress the
  // release of the next touch.
  isPanning_ = false;
  hasPannedFar_ = false;
  // True from the router means that it has taken the touch, and later moves go to it. Otherwise
  // the touch becomes a pan of the sketch.
  if (!router_ || Router().TouchesBegan(input)) return;
  isPanning_ = true;
  panStart_ = input.Position;
  panLast_ = input.Position;
}

void SketchEditorView::OnPointerMovedCore(framework::PointerInput& input) {
  if (!router_) return;
  if (!isPanning_) {
    Router().TouchesMoved(input);
    return;
  }
  // The step is measured from the last position, not from the start, because each earlier step is
  // already in the transform.
  const DoubleVector d = input.Position - panLast_;
  if (transform_) {
    // The translation is multiplied on the right and so acts after the existing transform. It
    // therefore counts in view points, and the sketch follows the finger at any zoom.
    transform_ = TransformMatrix::Multiply(*transform_, TransformMatrix::TranslationXYZ(d.X(), d.Y(), 0.0));
    Refresh();
  }
  panLast_ = input.Position;
  // Once set, this holds until the next press, so a finger that wanders off and returns to its
  // start does not count as a tap.
  if ((input.Position - panStart_).Length() > kTapSlop) hasPannedFar_ = true;
}

// Reaches the router for touches it took and also for short pans, which is how a tap on an empty
// spot gets to it.
void SketchEditorView::OnPointerReleasedCore(framework::PointerInput& input) {
  // A drag of at most the slop still counts as a tap.
  if (!router_ || hasPannedFar_) return;
  (void)Router().TouchesEnded(input);
}

// A long pan is the view's own affair, so the router is not told that it was cancelled.
void SketchEditorView::OnPointerCancelledCore(framework::PointerInput& input) {
  Element::OnPointerCancelledCore(input);
  if (!router_ || hasPannedFar_) return;
  Router().TouchesCancelled();
}

// ---- Pan and zoom.

TransformMatrix SketchEditorView::ScaleAbout(const DoubleVector& centre, double s) {
  // Moves the centre to the origin, scales, then moves it back, so the centre stays put. With
  // centre (100, 50) and scale 2, the point (110, 50) goes to (10, 0), (20, 0) and finally (120,
  // 50).
  const TransformMatrix there = TransformMatrix::TranslationXYZ(-centre.X(), -centre.Y(), 0.0);
  const TransformMatrix scale = TransformMatrix::Scaling(DoubleVector::CreateXYZ(s, s, 1.0));
  const TransformMatrix back = TransformMatrix::TranslationXYZ(centre.X(), centre.Y(), 0.0);
  return TransformMatrix::Multiply(TransformMatrix::Multiply(there, scale), back);
}

// Maps both ends and measures between them, so that the pan cancels out and only the scale counts.
double SketchEditorView::ViewLength(const TransformMatrix& transform, double modelLength) {
  const DoubleVector a = sketch::SketchLayout::ToView(transform, DoubleVector::CreateXY(0.0, 0.0));
  const DoubleVector b = sketch::SketchLayout::ToView(transform, DoubleVector::CreateXY(modelLength, 0.0));
  return (b - a).Length();
}

void SketchEditorView::Zoom(double centreX, double centreY, double scaleChange) {
  RequireSketchMainThread("pinches");
  // The gesture reports a change, not a ratio: 0.25 enlarges by 1.25 and -0.2 shrinks to 0.8.
  const double factor = scaleChange + 1.0;
  // A factor of zero or less would fold the drawing onto a point or mirror it, and the next
  // touch's inverse would fail.
  if (!transform_ || !std::isfinite(factor) || factor <= 0.0) return;
  const DoubleVector centre = DoubleVector::CreateXY(centreX, centreY);
  TransformMatrix next = TransformMatrix::Multiply(*transform_, ScaleAbout(centre, factor));
  const double outLength = ViewLength(next, kZoomOutLength);
  // Too small a scale is lifted to the limit about the same centre. From 20 points per unit, a
  // factor of 0.5 gives 10, so 4 units take 40 points; scaling by 44 / 40 = 1.1 brings back 11.
  // The test against zero avoids a division by zero.
  if (outLength < kButton && outLength > 0.0) next = TransformMatrix::Multiply(next, ScaleAbout(centre, kButton / outLength));
  const double inLength = ViewLength(next, kZoomInLength);
  // The same at the other end: at 5000 points per unit, 0.01 takes 50 points, and scaling by 44 /
  // 50 = 0.88 gives 4400.
  if (inLength > kButton) next = TransformMatrix::Multiply(next, ScaleAbout(centre, kButton / inLength));
  transform_ = next;
  Refresh();
}

void SketchEditorView::Pan(double dx, double dy) {
  RequireSketchMainThread("pans");
  // A step that is not finite would spread through the matrix and spoil every later pan and zoom
  // built on it.
  if (!transform_ || !std::isfinite(dx) || !std::isfinite(dy)) return;
  transform_ = TransformMatrix::Multiply(*transform_, TransformMatrix::TranslationXYZ(dx, dy, 0.0));
  Refresh();
}

// ---- Commands.

void SketchEditorView::SelectOverlay(std::int32_t choice) {
  // Choosing the active overlay again clears it: from none, tapping 1 gives 1, tapping 1 again
  // gives none, and tapping 2 from 1 goes straight to 2.
  overlayChoice_ = overlayChoice_ == choice ? std::nullopt : std::optional<std::int32_t>(choice);
  // The flag button shows only while an overlay is chosen. Its value is kept while hidden and
  // applies again to the next choice.
  SetButtonHidden(SketchTool::OverlayFlag, !overlayChoice_.has_value());
  RestyleControls();
  Refresh();
}

void SketchEditorView::SetDrawOption(bool value) {
  drawOption_ = value;
  RefreshModeButtons();
}

// Drops the fit and the router's state before navigating, so the page that opens is fitted afresh
// and does not inherit the pan, zoom or router state of the one before.
void SketchEditorView::OpenRoute(const std::string& target, const std::string& argument) {
  transform_.reset();
  Router().Reset();
  Host().NavigateByRoute(target, argument, std::nullopt);
}

void SketchEditorView::EmptyTap() {
  if (emptyTapAction_) emptyTapAction_();
}

void SketchEditorView::RunLocked(const SketchOpenRequest& request) {
  if (lockedAction_) lockedAction_(request);
}

void SketchEditorView::RouterSelectionChanged(const std::optional<std::string>& memberKey) {
  Router().OnSelectionChanged(memberKey);
}

void SketchEditorView::PassItem(const std::optional<std::string>& memberKey) { Host().PassItem(memberKey); }

// Tests the host directly instead of through Host, so presented content is closed even when there
// is no host or keypad.
void SketchEditorView::ClosePresentedContent() {
  if (host_ != nullptr && host_->Keypad()) host_->Keypad()->Close();
  screens::ScreenSection::ClosePresented();
}

// ---- Tool states.

void SketchEditorView::SetButtonHidden(SketchTool tool, bool hidden) {
  // The record is written even if the button does not exist yet; only the button's own state needs
  // the button.
  hidden_[Index(tool)] = hidden;
  if (const auto& button = buttons_[Index(tool)]) button->SetHidden(hidden);
}

void SketchEditorView::Highlight(SketchTool tool, bool selected) {
  highlighted_[Index(tool)] = selected;
  Button(tool).ApplyThemeStylesSelectable(DefaultStyle(), std::nullopt, selected);
}

// The draw options are a pair showing one value, so exactly one of them is lit.
void SketchEditorView::RefreshModeButtons() {
  if (!router_) return;
  const SketchEditMode mode = Controller().Mode();
  Highlight(SketchTool::DrawMode, mode == SketchEditMode::Draw);
  Highlight(SketchTool::SelectMode, mode == SketchEditMode::Select);
  Highlight(SketchTool::DrawOptionOn, drawOption_);
  Highlight(SketchTool::DrawOptionOff, !drawOption_);
}

void SketchEditorView::RestyleControls() {
  if (!router_) return;
  RefreshModeButtons();
  // Delete and the side strip are styled as selected whatever the state; for them only visibility
  // changes.
  Highlight(SketchTool::Delete, true);
  Highlight(SketchTool::SideStrip, true);
  const framework::ControlStyle style = DefaultStyle();
  const auto theme = [&](SketchTool tool, bool active, bool isFlag) {
    framework::ThemeStyleOptions options;
    options.Selected = active;
    options.AsItem = true;
    options.UseBaseStyle = isFlag;
    highlighted_[Index(tool)] = active;
    Button(tool).ApplyTheme(style, options);
  };
  // With no overlay chosen the empty optional equals none of the three numbers, so no button is
  // lit.
  theme(SketchTool::Overlay0, overlayChoice_ == 0, false);
  theme(SketchTool::Overlay1, overlayChoice_ == 1, false);
  theme(SketchTool::Overlay2, overlayChoice_ == 2, false);
  // The flag button is lit while the flag is false, the reverse of the value given to the
  // composer.
  theme(SketchTool::OverlayFlag, !overlayFlag_, true);
  Button(SketchTool::SideStrip).SetText(Controller().Mode() == SketchEditMode::Draw ? kStripDrawText
                                                                                   : kStripSelectText);
}

void SketchEditorView::RefreshSelectionTools() {
  if (!router_) return;
  SetButtonHidden(SketchTool::Delete, HiddenUnless(Controller().CanDeleteSelection()));
}

void SketchEditorView::RefreshMemberEndTools() {
  if (!router_) return;
  // Visibility is settled before the page is looked up, so it is right even when there is no page
  // or the member is not found.
  SetButtonHidden(SketchTool::MemberEndA, HiddenUnless(Controller().HasSelectedMemberEnd()));
  SetButtonHidden(SketchTool::MemberEndB, HiddenUnless(Controller().HasSelectedMemberEnd()));
  const engine::records::ProjectDocument* page = EditorsPage();
  if (page == nullptr) return;
  const engine::records::EditorSelection& selection = *Controller().Model().Selection;
  for (const auto& member : *page->Members) {
    if (member.Id != selection.SelectedId) continue;
    // Stays empty when the related node is neither end of the member, and then neither button is
    // lit. True lights the first button and false the second. The start node is tested first, so
    // it decides if both ends name the same node.
    std::optional<bool> flag;
    if (member.StartNodeId == selection.RelatedId) {
      flag = member.Flag1;
    } else if (member.EndNodeId == selection.RelatedId) {
      flag = member.Flag2;
    }
    Highlight(SketchTool::MemberEndA, flag.has_value() && *flag);
    Highlight(SketchTool::MemberEndB, flag.has_value() && !*flag);
    return;
  }
}

void SketchEditorView::RefreshNodeTools() {
  if (!router_) return;
  const bool shown = Controller().HasSelectedNode();
  for (const SketchTool tool : {SketchTool::Node1, SketchTool::Node2, SketchTool::Node3}) {
    SetButtonHidden(tool, HiddenUnless(shown));
  }
  const engine::records::ProjectDocument* page = EditorsPage();
  if (page == nullptr) return;
  const auto& selected = Controller().Model().Selection->SubjectId;
  for (const auto& node : *page->Nodes) {
    // If no node matches the selection, highlights and painters stay as they were.
    if (node.Id != selected) continue;
    Highlight(SketchTool::Node1, node.Flag1);
    Highlight(SketchTool::Node2, node.Flag2);
    Highlight(SketchTool::Node3, node.Flag3);
    // Each button paints its restraint of the node, in the active colour while it is fixed.
    const framework::ControlStyle style = DefaultStyle();
    const std::array<sketch::ButtonSize, 3> sizes = {sketch::ButtonSize{kButton, kButton},
                                                     sketch::ButtonSize{kButton, kButton},
                                                     sketch::ButtonSize{kButton, kButton}};
    // One icon set serves the three buttons, and each painter shares ownership so that it outlives
    // this call. The colours are fixed here, so a change of node or theme shows only after another
    // refresh.
    const auto icons = std::make_shared<const sketch::SketchToolbarIcons>(node.Id, node, sizes, style.Text.Main,
                                                                          style.TextTertiary.Main);
    Button(SketchTool::Node1).SetAfterRender([icons](geometry::IDrawingTarget& t) { icons->DrawFixX(t); });
    Button(SketchTool::Node2).SetAfterRender([icons](geometry::IDrawingTarget& t) { icons->DrawFixY(t); });
    Button(SketchTool::Node3).SetAfterRender([icons](geometry::IDrawingTarget& t) { icons->DrawFixRotation(t); });
    // The buttons are redrawn explicitly so that the newly set painters show.
    for (const SketchTool tool : {SketchTool::Node1, SketchTool::Node2, SketchTool::Node3}) Button(tool).Refresh();
    return;
  }
}

void SketchEditorView::SetPanelShown(bool shown) {
  if (panelShown_ == shown) return;
  panelShown_ = shown;
  RefreshMemberTools();
}

void SketchEditorView::RefreshMemberTools() {
  if (!router_) return;
  // Draw options need an idle draw mode. The side strip also appears for a selected member, but
  // stays hidden while the side panel is shown.
  const bool drawIdle = Controller().IsDrawIdle();
  SetButtonHidden(SketchTool::SideStrip,
                  panelShown_ || HiddenUnless(Controller().HasSelectedMember() || drawIdle));
  SetButtonHidden(SketchTool::DrawOptionOn, HiddenUnless(drawIdle));
  SetButtonHidden(SketchTool::DrawOptionOff, HiddenUnless(drawIdle));
}

// Brings modes, visibility and highlights into line with the controller after a change of state.
// It does not touch the overlay buttons, which follow the view's own choice.
void SketchEditorView::RefreshAll() {
  RefreshModeButtons();
  RefreshMemberTools();
  InvalidateLayout();
  RefreshMemberEndTools();
  RefreshSelectionTools();
  RefreshNodeTools();
}

void SketchEditorView::RefreshMemberToolsAndLayout() {
  RefreshMemberTools();
  InvalidateLayout();
}

}  // namespace ui::navigation
