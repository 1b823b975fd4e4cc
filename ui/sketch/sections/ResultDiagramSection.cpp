/*
 * Carries one diagram section through building, attaching, showing results, drawing and detaching.
 * The touch controller is the hub: it is given the page, the drawing and the drag source, and the
 * other methods reach the drawing through it. The page has to be set before BuildContent, which
 * passes it to the controller, and the content before the first draw or result. A new result
 * updates the controller's range and position, then the content, then the chart rows, and ends in
 * a redraw request. Detaching drops the drag source, and attaching or showing a result copes with
 * its absence.
 */
#include "ui/sketch/sections/ResultDiagramSection.h"

#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/SolidBrush.h"
#include "services/guard/Exceptions.h"
#include "ui/calculation/base/MarkerDragSource.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/controls/ShapedLabeledControls.h"
#include "ui/framework/theme/Theme.h"
#include "ui/results/figures/ResultFigure.h"
#include "ui/results/figures/SectionContent.h"
#include "ui/sketch/diagrams/DiagramSection.h"
#include "ui/sketch/diagrams/DrawingTouchController.h"
#include "ui/sketch/diagrams/IDiagramPage.h"
#include "ui/symbols/scene/DrawingStyleSet.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::sketch {

results::SectionContent& ResultDiagramSection::RequiredContent() const {
  if (!content_) throw services::NullReferenceError("a result diagram section has no content");
  return *content_;
}

IDiagramPage& ResultDiagramSection::RequiredDiagramPage() const {
  if (!diagramPage_) throw services::NullReferenceError("a result diagram section has no page");
  return *diagramPage_;
}

void ResultDiagramSection::MakeDragSource() {
  // The controller is dereferenced unchecked, so it has to be set first: BuildContent does so just
  // before its call, and OnAttached relies on the section having been built.
  DrawingTouchController& controller = *TouchController();
  dragSource_ = std::make_shared<calculation::MarkerDragSource>();
  controller.SetHandle(dragSource_);
}

void ResultDiagramSection::BuildContent() {
  auto controller = std::make_shared<DrawingTouchController>();
  controller->SetPage(diagramPage_);
  auto drawing = std::make_shared<DiagramSection>();
  // The main screen's diagrams show the curves alone: no distance labels over them.
  drawing->MarkerStrip().SetVisible(false);
  controller->SetSection(drawing);
  SetTouchController(controller);
  MakeDragSource();
  // The section holds the controller and the controller holds this callback, so capturing a strong
  // pointer would keep both alive for good. shared_from_this also requires the section to be owned
  // by a shared_ptr by the time it is built.
  const std::weak_ptr<ResultDiagramSection> weak = std::static_pointer_cast<ResultDiagramSection>(shared_from_this());
  controller->SetMoved([weak] {
    if (const auto self = weak.lock()) self->Refresh();
  });
  controller->CreateLayers();
  DiagramSectionBase::BuildContent();
  detailsButton_ = std::make_shared<framework::BoxLabeledControl>();
  detailsButton_->SetText(framework::kSharedDefaultText);
  AddChildren({detailsButton_});
}

void ResultDiagramSection::OnTreeChanged() {
  DiagramSectionBase::OnTreeChanged();
  const std::shared_ptr<DrawingTouchController>& controller = TouchController();
  // The tree can change before the section is built; there is nothing to style then, and the theme
  // is not asked for.
  if (!controller || !detailsButton_) return;
  controller->Section()->SetStyle(symbols::DrawingStyleSet::CreateStandard());
  if (content_) content_->ApplyResultStyle();
  const std::shared_ptr<framework::Theme> theme = framework::Theme::Current();
  if (!theme) throw services::NullReferenceError("a result diagram section is styled without a theme");
  detailsButton_->ApplyThemeStyles(theme->DefaultStyle(), std::nullopt);
}

void ResultDiagramSection::OnAttached() {
  DiagramSectionBase::OnAttached();
  // On the first attach after BuildContent the source made there is still in place, so this block
  // is passed over.
  if (!dragSource_) {
    // Attached again after a detach: a new source, connected to the content's strip and bound to
    // the position the strip already shows (the page's own).
    MakeDragSource();
    DrawingTouchController& controller = *TouchController();
    DiagramMarkerStrip& strip = controller.Section()->MarkerStrip();
    dragSource_->Connect(controller, strip);
    // The strip may have no position yet, when no result has been shown; the source then stays
    // unbound until ShowResult gives it the page's position.
    if (const std::shared_ptr<PositionValue> position = strip.Position()) dragSource_->SetValueHolder(position);
  }
  const std::weak_ptr<ResultDiagramSection> weak = std::static_pointer_cast<ResultDiagramSection>(shared_from_this());
  if (detailsButton_) {
    // The tap is set on each attach because OnDetached clears it.
    detailsButton_->SetTapAction([weak](framework::Element&) {
      if (const auto self = weak.lock()) self->OpenDetails();
    });
  }
}

void ResultDiagramSection::OnDetached() {
  DiagramSectionBase::OnDetached();
  // Both the controller and the section hold the source, so both have to let go of it. The cleared
  // handle is also how ShowResult recognises the detached state.
  if (const std::shared_ptr<DrawingTouchController>& controller = TouchController()) controller->SetHandle(nullptr);
  dragSource_.reset();
  if (detailsButton_) detailsButton_->SetTapAction(nullptr);
}

void ResultDiagramSection::LayoutChildren() {
  DiagramSectionBase::LayoutChildren();
  if (!detailsButton_) return;
  const geometry::Box2D bounds = Bounds();
  // In a section 400 wide and 100 high the button starts at x = 400 - 5 - 44 = 351 and y = (100 -
  // 44) x 0.5 = 28.
  detailsButton_->SetFrame(geometry::Box2D::Init(bounds.Width() - kButtonMargin - kButtonSize,
                                                 (bounds.Height() - kButtonSize) * 0.5, kButtonSize, kButtonSize));
  detailsButton_->SetCornerRadiusFactor(kButtonCornerFactor);
  // A disabled button keeps its place but shows faded; its tap still closes the overlays.
  detailsButton_->SetAlpha(buttonDisabled_ ? 0.5 : 1.0);
}

void ResultDiagramSection::DrawContent(geometry::IDrawingTarget& target) {
  const geometry::Box2D local = Bounds();
  // The fill is painted first so that it lies beneath the diagram; the utilisation marker comes
  // last and so stays on top of the curves.
  if (emphasised_) {
    const geometry::SolidBrush fill(symbols::AppTheme::Current()->SecondaryBackground());
    geometry::DrawingTargetExtensions::DrawBox(target, &fill, local, kEmphasisCorner);
  }
  DiagramSectionBase::DrawContent(target);
  RequiredContent().DrawUtilizationMarker(target, local);
}

numeric::DoubleVector ResultDiagramSection::Measure() const {
  return numeric::DoubleVector::CreateXY(0.0, ExtraHeight() + symbols::AppTheme::TallRowHeight());
}

void ResultDiagramSection::SetEmphasis(bool value) {
  // SetEmphasised stores the same flag without asking for a redraw; this test spares one when the
  // value is unchanged.
  if (emphasised_ == value) return;
  emphasised_ = value;
  Refresh();
}

void ResultDiagramSection::ReplaceTracks() {
  // The layer order is taken from the content's style as it stands now, so both callers update the
  // content before they come here.
  TouchController()->Section()->ChartArea().SetTracks(results::ResultLayout::OrderLayers(RequiredContent().Style(), 0));
}

void ResultDiagramSection::ShowResult(const results::ResultEntry& entry) {
  const std::shared_ptr<DrawingTouchController>& controller = TouchController();
  if (!controller) throw services::NullReferenceError("a result diagram section shows a result before it is built");
  // The controller and the content are both checked before the first change is made to either.
  results::SectionContent& content = RequiredContent();
  controller->SetMemberRange(0.0, entry.Value());
  if (const std::shared_ptr<IMarkerHandle>& handle = controller->Handle()) {
    handle->SetValueHolder(RequiredDiagramPage().PositionValue());
  } else {
    // Detached: no drag source until attached again; the strip keeps the page's position for it.
    controller->Section()->MarkerStrip().SetPosition(RequiredDiagramPage().PositionValue());
  }
  content.RebuildFromEntry(entry);
  ReplaceTracks();
  Refresh();
}

void ResultDiagramSection::ShowPackedResult(const std::optional<results::DiagramSelection>& selection) {
  if (!TouchController()) throw services::NullReferenceError("a result diagram section shows a result before it is built");
  // The page is not needed here, since the position is left alone.
  RequiredContent().ApplyEntryValue(selection);
  ReplaceTracks();
  Refresh();
}

std::optional<numeric::Quantity> ResultDiagramSection::CurrentKeypadValue() const {
  const std::shared_ptr<DrawingTouchController>& controller = TouchController();
  return controller ? controller->KeypadValue() : std::nullopt;
}

void ResultDiagramSection::OpenDetails() {
  // Overlays are closed before the disabled test, so a tap on a disabled button still has this
  // effect.
  if (const std::shared_ptr<DrawingTouchController>& controller = TouchController()) controller->CloseOverlays();
  if (buttonDisabled_) return;
  // The handler is copied into a local, so it stays valid during the call even if the page's own
  // is replaced meanwhile. Without a handler nothing more happens, and the content is not looked
  // up.
  const auto details = RequiredDiagramPage().DetailsRequested();
  if (details) details(RequiredContent().DetailKey());
}

}  // namespace ui::sketch
