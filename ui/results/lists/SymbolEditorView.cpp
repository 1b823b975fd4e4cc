// SymbolEditorView: the page's symbol drawing, its touches, value label and keypad.
#include "ui/results/lists/SymbolEditorView.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <utility>

#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "ui/framework/theme/LayoutMetrics.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/navigation/binding/ValueBinder.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/symbols/editor/SymbolSceneEditor.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::results {

namespace {

// (x, y) turned by the angle in the row-vector convention of the transforms: (x, y)·RotZ(angle).
numeric::DoubleVector Turned(double x, double y, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  // A quarter turn (c = 0, s = 1) takes (0, -154) to (154, 0): x becomes 0 + 154 and y becomes 0.
  return numeric::DoubleVector::CreateXY(x * c - y * s, x * s + y * c);
}

// The shared do-nothing callbacks a detached view leaves with the editor.
const std::function<void()>& Nothing() {
  // The local static is built on the first call and kept, so the returned reference stays valid
  // after the function ends.
  static const std::function<void()> nothing = [] {};
  return nothing;
}

}  // namespace

// For a 300 x 440 view and an unturned scene the centre is (150, 220), the offset (0, -154) and
// the label's centre (150, 66), so the frame starts at (124, 40).
geometry::Box2D SymbolEditorView::LabelFrame(double width, double height, double angle) {
  const numeric::DoubleVector offset = Turned(0.0, -kLabelOffset, -angle);
  const double x = width / 2.0 + offset.X();
  const double y = height / 2.0 + offset.Y();
  return geometry::Box2D::Init(x - kLabelSide / 2.0, y - kLabelSide / 2.0, kLabelSide, kLabelSide);
}

// The spread of the turned points' y values plus one inset. Unturned, y runs from -198 to 198,
// which gives 396 + 44 = 440 whatever the width. At a quarter turn and width 300, the points at
// ±150 decide and the result is 300 + 44 = 344.
double SymbolEditorView::MeasuredHeight(double availableWidth, double angle) {
  const double a = availableWidth / 2.0;
  const double inner = a - kFrameInset;
  // The set is symmetric in x and y, so the spread is the same for an angle and its negative. That
  // is why the sign may differ from the one LabelFrame uses.
  const double points[8][2] = {{-inner, -kFrameReach}, {-inner, kFrameReach}, {inner, -kFrameReach},
                               {inner, kFrameReach},   {-a, -kLabelOffset},   {-a, kLabelOffset},
                               {a, -kLabelOffset},     {a, kLabelOffset}};
  double low = 0.0;
  double high = 0.0;
  bool first = true;
  for (const auto& point : points) {
    const double y = Turned(point[0], point[1], angle).Y();
    low = first ? y : std::min(low, y);
    high = first ? y : std::max(high, y);
    first = false;
  }
  // The inset is added once for the whole height, which leaves 22 above and 22 below a drawing
  // centred in the view.
  return high - low + kFrameInset;
}

void SymbolEditorView::BuildContent() {
  Element::BuildContent();
  valueLabel_ = std::make_shared<framework::LabeledControl>();
  valueLabel_->SetText(kLabelCaption);
  valueLabel_->Refresh();
  AddChildren({valueLabel_});
}

void SymbolEditorView::OnTreeChanged() {
  Element::OnTreeChanged();
  if (!valueLabel_) return;
  const auto theme = symbols::AppTheme::Current();
  valueLabel_->ApplyThemeStylesScaled(theme->DefaultStyle(), theme->CreateMutedEntryStyle());
}

// Wires the label and the editor to this view. SetEditor only stores its pointer, so the editor
// has to be set before the view is attached, and changed only while it is detached. The callbacks
// capture a bare this, and OnDetached must replace every one of them.
void SymbolEditorView::OnAttached() {
  Element::OnAttached();
  if (valueLabel_) {
    valueLabel_->SetTapAction([this](framework::Element&) {
      // The editor is looked up when the tap comes, not when the action is set. Highlighting is
      // also one of the states in which UpdateValueLabel hides the label.
      if (editor_) editor_->SetHighlight(true);
    });
  }
  if (!editor_) return;
  auto& on = editor_->Callbacks();
  on.SecondaryViewChanged = [this] {
    if (companion_) companion_->Refresh();
  };
  // Calls the base refresh by name. This view's own Refresh would also refresh the editor, and an
  // editor that reports a change while refreshing would then re-enter itself.
  on.PrimaryViewChanged = [this] { Element::Refresh(); };
  on.InteractionChanged = [this] {
    if (const auto peer = NativePeer()) peer->SetUserFlag(true);
    UpdateValueLabel();
  };
  on.EditValueRequested = [this](const std::shared_ptr<symbols::DrawingLayer>& layer, const geometry::Box2D& box) {
    if (controller_ == nullptr) return;
    navigation::PageController* page = controller_;
    // The action given to the keypad captures the page pointer and not the view, so it does not
    // depend on controller_ still being set. The page has to outlive that action.
    controller_->Keypad().Show(this, box, layer, std::any(editor_), [page] { page->Binding().RunUnderLock(); });
  };
  on.SpanLengthEdited = [this](numeric::Quantity length) {
    if (controller_ != nullptr) navigation::ValueBinder::PushQuantity(length, *controller_, nullptr);
  };
}

// Undoes OnAttached in reverse, with the base call last. A callback added there needs its
// counterpart here. The replacements are real do-nothing functions because calling an empty
// std::function throws.
void SymbolEditorView::OnDetached() {
  if (valueLabel_) valueLabel_->SetTapAction({});
  if (editor_) {
    auto& on = editor_->Callbacks();
    on.SecondaryViewChanged = Nothing();
    on.PrimaryViewChanged = Nothing();
    on.InteractionChanged = Nothing();
    on.EditValueRequested = [](const std::shared_ptr<symbols::DrawingLayer>&, const geometry::Box2D&) {};
    on.SpanLengthEdited = [](numeric::Quantity) {};
  }
  Element::OnDetached();
}

std::optional<bool> SymbolEditorView::ShouldReceiveTouch(const numeric::DoubleVector& point) const {
  if (!TakesTouches()) return false;
  return editor_->ShouldReceiveTouch(point);
}

void SymbolEditorView::OnPointerPressedCore(framework::PointerInput& input) {
  Element::OnPointerPressedCore(input);
  if (TakesTouches()) editor_->TouchesBegan(input);
}

void SymbolEditorView::OnPointerMovedCore(framework::PointerInput& input) {
  Element::OnPointerMovedCore(input);
  if (TakesTouches()) editor_->TouchesMoved(input);
}

void SymbolEditorView::OnPointerReleasedCore(framework::PointerInput& input) {
  Element::OnPointerReleasedCore(input);
  if (TakesTouches()) editor_->TouchesEnded(input);
}

void SymbolEditorView::OnPointerCancelledCore(framework::PointerInput& input) {
  Element::OnPointerCancelledCore(input);
  if (TakesTouches()) editor_->TouchesCancelled();
}

// Without a label or an editor it returns early and the page is not told either. LayoutChildren
// calls it as well, so CallbackH must not lay this view out synchronously.
void SymbolEditorView::UpdateValueLabel() {
  if (!valueLabel_ || !editor_) return;
  const bool alternate = controller_ != nullptr && controller_->StyleVariant() != 0;
  valueLabel_->SetHidden(editor_->Highlighted() || editor_->Dragging() || alternate);
  if (controller_ != nullptr) {
    // The callback is copied into a local, so it stays alive while it runs even if the
    // controller's own is replaced meanwhile. It is called without a test and must hold a
    // function.
    const auto changed = controller_->CallbackH();
    changed();
  }
}

void SymbolEditorView::DrawSelectionLayer(geometry::IDrawingTarget& target) {
  if (editor_) editor_->Scene()->RenderSelection(target);
}

numeric::DoubleVector SymbolEditorView::Measure() const {
  return numeric::DoubleVector::CreateXY(0.0, MeasureHeight(0.0));
}

// The width argument is ignored. The height comes from availableWidth_, so SetAvailableWidth has
// to run before measuring. Without an editor the scene counts as unturned.
double SymbolEditorView::MeasureHeight(double) const {
  const double angle = editor_ ? editor_->Scene()->RotationAngle() : 0.0;
  return MeasuredHeight(availableWidth_.value_or(0.0), angle);
}

void SymbolEditorView::LayoutChildren() {
  if (!editor_ || !valueLabel_) return;
  const geometry::Box2D box = Bounds();
  // The editor learns of a changed read-only state here, at the next layout, while TakesTouches
  // reads the flag directly.
  editor_->SetEnabled(!isReadOnly_);
  valueLabel_->SetFrame(LabelFrame(box.Width(), box.Height(), editor_->Scene()->RotationAngle()));
  UpdateValueLabel();
}

void SymbolEditorView::DrawContent(geometry::IDrawingTarget& target) {
  if (!editor_) return;
  const geometry::Box2D box = Bounds();
  const double w = box.Width();
  const double h = box.Height();
  // The box is a square starting at the view's top, and the centre is passed separately: in a 300
  // x 440 view the box is 300 x 300 but the centre is (150, 220).
  editor_->Scene()->Render(target, geometry::Box2D::Init(0.0, 0.0, w, w),
                           numeric::DoubleVector::CreateXY(w / 2.0, h / 2.0), std::nullopt, true);
  if (isReadOnly_) return;
  const double d = framework::LayoutMetrics::Snap(44.0 / 3.0);
  const auto pen = symbols::AppTheme::Current()->CreateGroupFill();
  const double t = pen->Width();
  // The line runs half a pen width below the top edge so that its full thickness falls inside the
  // view: a pen of width 2 is centred on 1 and covers 0 to 2.
  target.DrawLine(pen.get(), d, t / 2.0, w - d, t / 2.0);
}

void SymbolEditorView::Refresh() {
  Element::Refresh();
  if (editor_) editor_->Refresh();
}

}  // namespace ui::results
