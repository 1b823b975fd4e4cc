/*
 * Shows a result diagram turned on its side and lets a finger work on it in place. Building wires
 * a touch controller, its diagram content and a presenter together around one layer list. The
 * content is laid out in an unturned box, drawing goes out through QuarterTurn, and touches come
 * back through its inverse before they reach the controller. Drawing, touches and the keypad's
 * placement each take the width from the current bounds, so they agree after a resize. Building
 * has to come before attaching, touching, laying out or drawing, which throw without a controller.
 */
#include "ui/calculation/sections/RotatedFigureSection.h"

#include <any>
#include <functional>
#include <numbers>

#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "services/guard/Exceptions.h"
#include "ui/calculation/base/MarkerDragSource.h"
#include "ui/calculation/base/SectionHandlers.h"
#include "ui/framework/elements/INativeView.h"
#include "ui/framework/elements/PointerInput.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/results/figures/ResultSectionPresenter.h"
#include "ui/sketch/diagrams/DiagramSection.h"
#include "ui/sketch/diagrams/DrawingTouchController.h"
#include "ui/sketch/diagrams/IDiagramPage.h"
#include "ui/sketch/values/IKeypadPresenter.h"
#include "ui/symbols/scene/DrawingStyleSet.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::calculation {

namespace {

using Controller = ui::sketch::DrawingTouchController;

// The figure's grid lines: thinner than a diagram's.
constexpr double kFigureLineWidth = 0.5;

}  // namespace

// Both matrices shift first and turn second, so the turned box lands back at the origin instead of
// at negative coordinates. With width 300, content (100, 50) shifts to (100, -250) and turns to
// element (250, 100); back, (250, 100) shifts to (-50, 100) and turns to (100, 50). A change to
// one matrix needs the matching change to the other, and to Apply.
QuarterTurn QuarterTurn::For(double width) {
  using numeric::TransformMatrix;
  const double quarter = std::numbers::pi / 2.0;
  QuarterTurn turn;
  turn.Width = width;
  // Row vectors: the left factor applies first.
  turn.ToElement =
      TransformMatrix::Multiply(TransformMatrix::TranslationXYZ(0.0, -width, 0.0), TransformMatrix::RotationZ(quarter));
  turn.ToContent =
      TransformMatrix::Multiply(TransformMatrix::TranslationXYZ(-width, 0.0, 0.0), TransformMatrix::RotationZ(-quarter));
  return turn;
}

void QuarterTurn::Apply(geometry::IDrawingTarget& target) const {
  // A target applies its last operation to a drawn point first: the shift, then the turn, as
  // ToElement does.
  target.Rotate(std::numbers::pi / 2.0);
  target.Translate(0.0, -Width);
}

RotatedFigureSection::RotatedFigureSection() = default;

RotatedFigureSection::~RotatedFigureSection() = default;

// The single access point for code that cannot work before the build; it throws rather than
// dereferencing null. OnDetached and GetKeypadValue test the pointer themselves, because for them
// an unbuilt section is a normal case.
ui::sketch::DrawingTouchController& RotatedFigureSection::RequiredController() const {
  if (!touchController_) throw services::NullReferenceError("a rotated figure section has no touch controller");
  return *touchController_;
}

geometry::Box2D RotatedFigureSection::ContentBox() const {
  const geometry::Box2D bounds = Bounds();
  return geometry::Box2D::Init(0.0, 0.0, bounds.Height(), bounds.Width());
}

void RotatedFigureSection::BuildContent() {
  // The finger drags the marker: the platform must not scroll or select under it meanwhile.
  SetPassesTouchesToPlatform(false);
  auto controller = std::make_shared<Controller>();
  // The page is read here once, so a diagram page set after the build does not reach the
  // controller through this section.
  controller->SetPage(diagramPage_);
  auto drawing = std::make_shared<ui::sketch::DiagramSection>();
  drawing->SetStyle(symbols::DrawingStyleSet::CreateStandard());
  controller->SetSection(drawing);
  dragSource_ = std::make_shared<MarkerDragSource>();
  controller->SetHandle(dragSource_);
  touchController_ = controller;
  controller->CreateLayers();
  presenter_ = std::make_unique<results::ResultSectionPresenter>(*this, layers_);
  // The presenter fills the layer list here, so the call has to precede SetTracks below, which
  // hands that list to the chart.
  presenter_->OrderLayers();
  drawing->ChartArea().SetTracks(layers_);
  drawing->ChartArea().SetLinePen(
      std::make_shared<geometry::Pen>(symbols::AppTheme::Current()->InkTint(), kFigureLineWidth));
}

void RotatedFigureSection::OnTreeChanged() {
  framework::Element::OnTreeChanged();
  // The tree can change before the section is built; without this test CreateStyles would throw
  // for the missing presenter.
  if (presenter_) CreateStyles();
}

void RotatedFigureSection::CreateStyles() {
  if (!presenter_) throw services::NullReferenceError("a rotated figure section is styled before it is built");
  presenter_->CreateStyles();
}

void RotatedFigureSection::OnAttached() {
  framework::Element::OnAttached();
  // The weak pointer comes from shared_from_this, so the section must already be owned by a
  // shared_ptr when it is attached.
  BindSectionHandlers(RequiredController(), std::weak_ptr<RotatedFigureSection>(
                                                std::static_pointer_cast<RotatedFigureSection>(shared_from_this())));
}

void RotatedFigureSection::OnDetached() {
  // Undoes OnAttached in reverse: the handlers go first, while the base element is still attached.
  if (touchController_) DetachSectionHandlers(*touchController_);
  framework::Element::OnDetached();
}

framework::PointerInput RotatedFigureSection::Mapped(const framework::PointerInput& input) const {
  framework::PointerInput mapped = input;
  mapped.Position = ToContentPoint(input.Position);
  // A velocity is a direction: it turns with the content but is not shifted.
  numeric::DoubleVector velocity = input.Velocity.To3D();
  // The same width as for the position, but only the turn acts: a velocity of (0, 5), straight
  // down the section, becomes (5, 0), along the content's horizontal axis. Transformed as a point,
  // it would also pick up the width as false speed.
  mapped.Velocity = velocity.TransformDirection(QuarterTurn::For(Bounds().Width()).ToContent).To2D();
  return mapped;
}

void RotatedFigureSection::OnPointerPressedCore(framework::PointerInput& input) {
  RequiredController().TouchesBegan(Mapped(input));
}

void RotatedFigureSection::OnPointerMovedCore(framework::PointerInput& input) {
  RequiredController().TouchesMoved(Mapped(input));
}

void RotatedFigureSection::OnPointerReleasedCore(framework::PointerInput& input) {
  RequiredController().TouchesEnded(Mapped(input));
}

// Unlike the other three pointer handlers, this one also runs the base handling, and it maps
// nothing because the controller's cancel takes no position.
void RotatedFigureSection::OnPointerCancelledCore(framework::PointerInput& input) {
  framework::Element::OnPointerCancelledCore(input);
  RequiredController().TouchesCancelled();
}

bool RotatedFigureSection::AcceptsTouch(const numeric::DoubleVector& point) const {
  return RequiredController().IsOverElement(ToContentPoint(point));
}

numeric::DoubleVector RotatedFigureSection::ToContentPoint(const numeric::DoubleVector& point) const {
  return point.Transform(QuarterTurn::For(Bounds().Width()).ToContent).To2D();
}

void RotatedFigureSection::LayoutChildren() {
  const std::shared_ptr<ui::sketch::DiagramSection>& content = RequiredController().Section();
  if (!content) throw services::NullReferenceError("a rotated figure section's controller has no content");
  content->LayoutFrames(ContentBox());
}

void RotatedFigureSection::DrawContent(geometry::IDrawingTarget& target) {
  const std::shared_ptr<ui::sketch::DiagramSection>& content = RequiredController().Section();
  if (!content) throw services::NullReferenceError("a rotated figure section's controller has no content");
  // Handed over again on each draw, so the chart works with the layer list as it stands now rather
  // than as it was at build time.
  content->ChartArea().SetTracks(layers_);
  target.SaveState();
  // The turn must lie between SaveState and RestoreState, or whatever is drawn on this target
  // afterwards would be turned too.
  QuarterTurn::For(Bounds().Width()).Apply(target);
  content->LayoutFrames(ContentBox());
  content->DrawContent(target);
  target.RestoreState();
}

numeric::DoubleVector RotatedFigureSection::Measure() const { return numeric::DoubleVector::CreateXY(0.0, kHeight); }

void RotatedFigureSection::ClearTouchUnless(const framework::Element* other) {
  if (other == this) return;
  Controller& controller = RequiredController();
  // Reporting only when a press was really cleared avoids a change notice for each touch that
  // lands elsewhere.
  if (controller.ResetPressState()) controller.NotifyChanged();
}

void RotatedFigureSection::SetSpan(numeric::Quantity span, double start) {
  // The controller takes the start first and the span second, the reverse of this method's own
  // order.
  RequiredController().SetMemberRange(start, std::move(span));
  Refresh();
}

void RotatedFigureSection::RequestFocus() {
  if (const std::shared_ptr<framework::INativeView> peer = NativePeer()) peer->SetFirstResponder(true);
}

// Without a page, or with a page that has no keypad, the request is silently dropped.
void RotatedFigureSection::EditValue(const std::shared_ptr<ui::sketch::DiagramValueLayer>& layer,
                                     const geometry::Box2D& anchor) {
  const std::shared_ptr<ui::sketch::IDiagramPage>& page = RequiredController().Page();
  const std::shared_ptr<ui::sketch::IKeypadPresenter> presenter = page ? page->KeypadPresenter() : nullptr;
  if (!presenter) return;
  // The anchor is in the turned content: its corners turned back give the box on the section.
  const QuarterTurn turn = QuarterTurn::For(Bounds().Width());
  const numeric::DoubleVector a =
      numeric::DoubleVector::CreateXY(anchor.X(), anchor.Y()).Transform(turn.ToElement).To2D();
  const numeric::DoubleVector b =
      numeric::DoubleVector::CreateXY(anchor.X() + anchor.Width(), anchor.Y() + anchor.Height())
          .Transform(turn.ToElement)
          .To2D();
  // The turn swaps which corner is the top left, so minima and maxima are taken anew. With width
  // 300, an anchor at (100, 50) of 40 by 20 has corners turning to (250, 100) and (230, 140),
  // giving a box at (230, 100), 20 wide and 40 high.
  const geometry::Box2D placement = geometry::Box2D::FromCorners(std::min(a.X(), b.X()), std::min(a.Y(), b.Y()),
                                                                 std::max(a.X(), b.X()), std::max(a.Y(), b.Y()));
  const std::weak_ptr<RotatedFigureSection> weak =
      std::static_pointer_cast<RotatedFigureSection>(shared_from_this());
  // The keypad may close after the section is gone; the weak pointer then fails to lock and
  // nothing is committed.
  const std::function<void()> onClose = [weak] {
    if (const auto self = weak.lock()) self->CommitEdit();
  };
  presenter->Show(*this, placement, layer, std::any(onClose));
}

void RotatedFigureSection::CommitEdit() {
  if (!pageController_) throw services::NullReferenceError("a rotated figure section has no page controller");
  pageController_->Binding().RunUnderLock();
}

std::optional<numeric::Quantity> RotatedFigureSection::GetKeypadValue() const {
  return touchController_ ? touchController_->KeypadValue() : std::nullopt;
}

}  // namespace ui::calculation
