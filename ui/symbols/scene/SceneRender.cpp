// SymbolScene: layout and rendering of the whole scene.
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "geometry/drawing/GraphicsPlatform.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/figures/SectionFigure.h"
#include "geometry/figures/SectionFigureData.h"
#include "numeric/TransformMatrix.h"
#include "numeric/UnitPreferences.h"
#include "geometry/drawing/Pen.h"
#include "ui/symbols/scene/DrawingLayer.h"
#include "ui/symbols/scene/IInputValue.h"
#include "ui/symbols/scene/SceneElement.h"
#include "services/guard/Exceptions.h"
#include "ui/symbols/scene/SceneParts.h"
#include "ui/symbols/scene/SpanLabelRow.h"
#include "ui/symbols/scene/SymbolFigures.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/scene/SymbolLabelFrames.h"
#include "ui/symbols/scene/SymbolValueLayer.h"
#include "ui/symbols/scene/SymbolView.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::symbols {

using numeric::DoubleVector;

// Lays a scene out and draws it in the member's frame. Render runs Layout first, because the
// drawing passes read the item lists, scales and rows it fills, and then brackets content and
// overlay with a saved target state so that the frame transform does not leak out. RenderSelection
// is a separate pass that draws the selected item and the editor's extras without a new layout.
// The two passes settle which of them decorates the selection through two editor flags, each
// writing its own and reading the other's.
void SymbolScene::Render(geometry::IDrawingTarget& target, const DoubleVector& start, const DoubleVector& end,
                         std::optional<DoubleVector> centre, std::optional<double> angle, bool drawLabels) {
  Layout(start, end, std::move(centre));
  target.SaveState();
  ApplyFrameTransform(target, angle);
  DrawContent(target, drawLabels);
  DrawOverlay(target);
  target.RestoreState();
}

void SymbolScene::Render(geometry::IDrawingTarget& target, const geometry::Box2D& box, std::optional<DoubleVector> centre,
                         std::optional<double> angle, bool drawLabels) {
  Render(target, box.Start(), box.End(), std::move(centre), angle, drawLabels);
}

void SymbolScene::Layout(const DoubleVector& start, const DoubleVector& end, std::optional<DoubleVector> centre) {
  PlaceMember(start, end, std::move(centre));
  ItemList candidates;
  if (defaultItem_ && defaultItem_->Item()) candidates.push_back(defaultItem_);
  candidates.insert(candidates.end(), elements_.begin(), elements_.end());
  // Null entries leave here, so the loops below and in the drawing passes can dereference items
  // without testing them; only their views still need a test.
  std::erase_if(candidates, [this](const std::shared_ptr<SceneElement>& item) { return !item || !IsIncluded(*item); });
  items_ = OrderItems(candidates);
  // Every item is prepared before visibility is read, so whatever an item settles about its view
  // in Prepare already counts in the filter below.
  for (const auto& item : items_) item->Prepare(items_);
  visibleItems_.clear();
  for (const auto& item : items_) {
    if (item->View() && item->View()->Emphasised()) visibleItems_.push_back(item);
  }
  // Each layout starts with empty lanes; ranges kept from the last one would still occupy them and
  // push the same labels into other lanes.
  SetLabelLanes(LabelLanes(LabelLaneCount, LabelLaneHeight), LabelLanes(LabelLaneCount, LabelLaneHeight));
  if (primaryHandles_) primaryHandles_->Layout(HandleRowY());
  if (secondaryHandles_) secondaryHandles_->Layout(HandleRowY());
  // The views are laid out before their labels, so that the labels stand where this layout puts
  // the symbols, not where the last one did.
  for (const auto& item : items_) {
    if (const auto& view = item->View()) view->Layout();
  }
  // Labels are measured with the fonts, so without them both the labels and their rows are
  // skipped. LayOutLabelRows relies on this test and dereferences fonts_ without one of its own.
  if (fonts_) {
    for (const auto& item : items_) {
      const auto& view = item->View();
      if (!view) continue;
      view->DrawLabels(*fonts_, upperLabels_, UpperLabelY());
      view->DrawSecondLabels(*fonts_, lowerLabels_, LowerLabelY());
    }
    LayOutLabelRows();
  }
  const double margin = Margin(bounds_);
  startScale_.Layout(margin);
  endScale_.Layout(margin);
  // DrawContent tests the same style flag, so in compact style the dimension is neither laid out
  // nor drawn.
  if (!style_.Compact && spanDimension_) {
    const geometry::Box2D content = ContentBounds();
    spanDimension_->Layout(content.Start().X(), content.Start().X() + ContentWidth(), SpanDimensionY());
  }
  // Comes last so that the touch regions match the places this layout has just given to symbols,
  // labels and handles.
  BuildRegions();
}

void SymbolScene::LayOutLabelRows() {
  const auto editor = Editor();
  // The active or pressed target may be something other than a label, such as a scene item. The
  // cast then gives null, and the rows are laid out as if no label were active or pressed.
  const auto* activeItem = editor ? dynamic_cast<const SpanLabelItem*>(editor->ActiveItem().get()) : nullptr;
  const auto* pressedItem = editor ? dynamic_cast<const SpanLabelItem*>(editor->PressedTarget().get()) : nullptr;
  const geometry::Box2D content = ContentBounds();
  for (const auto& item : items_) {
    const auto& view = item->View();
    if (!view) continue;
    const auto layers = view->DrawingLayers();
    std::vector<SpanLabelItem*> rowItems;
    rowItems.reserve(layers.size());
    for (const auto& layer : layers) rowItems.push_back(layer.get());
    SpanLabelRow& row = view->LabelRow();
    // The dimension lines take the theme's line colour; a view made before any theme was current
    // gets its pen here.
    if (!row.MarkerPen()) row.SetMarkerPen(std::make_shared<geometry::Pen>(AppTheme::Current()->LineColor(), 1.0));
    row.SetStyleSet(style_);
    // Without a length every position is hidden by the row (no fraction of the span).
    row.Layout(*fonts_, rowItems, view->IsSelected(), activeItem, pressedItem, numberFormat_, LengthOrZero(),
               ItemRowY(), content.Start().X(), ContentWidth(), LabelLaneHeight);
  }
}

// Turns the drawing about the middle of the bounds and puts that middle on the centre. Bounds from
// (0, 0) to (200, 100) have their middle at (100, 50); with a centre of (300, 80) the middle lands
// there at any angle. Without a centre both translations use the middle, so the drawing turns in
// place.
void SymbolScene::ApplyFrameTransform(geometry::IDrawingTarget& target, std::optional<double> angle) const {
  const double mx = (bounds_.Start().X() + bounds_.End().X()) / 2.0;
  const double my = (bounds_.Start().Y() + bounds_.End().Y()) / 2.0;
  const double cx = centre_ ? centre_->X() : mx;
  const double cy = centre_ ? centre_->Y() : my;
  target.Translate(cx, cy);
  target.Rotate(-angle.value_or(RotationAngle()));
  target.Translate(-mx, -my);
}

void SymbolScene::DrawContent(geometry::IDrawingTarget& target, bool drawLabels) {
  // Written as a negated comparison so that a NaN length is turned away along with zero and
  // negative ones. DrawMemberFigure divides by the length and depends on this.
  if (!length_ || !(LengthValue() > 0.0)) return;
  const double x0 = memberStart_.X();
  const double x1 = memberEnd_.X();
  if (!style_.Compact) {
    if (style_.DashedPen) {
      const double reach = AppTheme::HeightForWidth(true, bounds_.Width());
      target.DrawLine(style_.DashedPen.get(), x0 - reach, MemberCentreY(), x1 + reach, MemberCentreY());
    }
    startScale_.DrawLines(target);
    endScale_.DrawLines(target);
    startScale_.DrawLabels(target);
    endScale_.DrawLabels(target);
  }
  DrawMemberFigure(target);
  const auto selected = SelectedElement();
  const std::shared_ptr<SymbolView> selectedView = selected ? selected->View() : nullptr;
  if (!style_.Compact) {
    if (const auto& pen = style_.SecondThinPen) {
      const auto [top, bottom] = EndLineSpan();
      target.DrawLine(pen.get(), x0, top, x0, bottom);
      target.DrawLine(pen.get(), x1, top, x1, bottom);
      if (selectedView && selectedView->Emphasised()) {
        const geometry::Box2D content = ContentBounds();
        const double from = content.Start().Y() + TallRowHeight();
        const double x = selectedView->Arrow().Start.X();
        target.DrawLine(pen.get(), x, from, x, content.End().Y());
        // A load along a span is marked at both its ends.
        const auto& element = selected->Item();
        if (element && element->AsRangeInputValue()) {
          const double xe = selectedView->Arrow().End.X();
          target.DrawLine(pen.get(), xe, from, xe, content.End().Y());
        }
      }
    }
    if (spanDimension_) spanDimension_->Draw(target);
  }
  const auto editor = Editor();
  const auto active = editor ? std::dynamic_pointer_cast<SceneElement>(editor->ActiveItem()) : nullptr;
  if (style_.FrameElements) DrawInteractiveFrames(target, active);
  // The selected symbol's distances along the member lie under every symbol.
  if (selectedView && selectedView->Emphasised()) selectedView->LabelRow().DrawMarkers(target);
  for (const auto& item : visibleItems_) {
    // While emphasizeSelection_ holds, the active and selected items are held back here and drawn
    // later, so that they lie over the other symbols.
    if (!emphasizeSelection_ || (item != active && item != selected)) item->Draw(target);
  }
  // An active item that is also the selected one is left to the decoration step at the end, which
  // draws its frame and symbol.
  if (active && active != selected) {
    if (const auto& view = active->View()) SymbolLabelFrames::DrawFrame(*view, target);
    active->Draw(target);
  }
  if (drawLabels) {
    ItemList order;
    for (const auto& item : visibleItems_) {
      if (IsNotSelected(*item)) order.push_back(item);
    }
    // Going last puts the selected item's labels over the others. It is added without a visibility
    // check, which is why the loop below tests Emphasised again.
    if (selected) order.push_back(selected);
    for (const auto& item : order) {
      const auto& view = item->View();
      if (!view || !view->Emphasised()) continue;
      for (const auto& layer : view->AllLayers()) layer->Label().Draw(target);
    }
  }
  // The selection is decorated here unless the selection pass already drew it over the scene.
  bool decorate = false;
  if (selected) {
    // Even when the selection pass has drawn the item, a shown view is decorated here while
    // emphasizeSelection_ holds: the symbol loop above left it out, and it would be missing from
    // this pass.
    decorate = editor && editor->OverlayDrawn() ? (selectedView && selectedView->Emphasised() && emphasizeSelection_)
                                                : true;
  }
  // Written without a selection too, so that a true left from an earlier pass is cleared.
  if (editor) editor->SetSelectionDrawn(decorate);
  if (decorate) DrawSelectedItem(target, *selected);
}

void SymbolScene::DrawInteractiveFrames(geometry::IDrawingTarget& target, const std::shared_ptr<SceneElement>& active) {
  const auto editor = Editor();
  if (editor && editor->SelectionHidesFrames()) return;
  for (const auto& item : visibleItems_) {
    // The active item gets its frame in DrawContent, right before its symbol is drawn on top.
    if (item == active || !item->Selectable()) continue;
    if (const auto& view = item->View()) SymbolLabelFrames::DrawFrame(*view, target);
  }
}

// Caption and frame go down before the symbol so that it lies over them. An item without a view
// still gets its Draw call.
void SymbolScene::DrawSelectedItem(geometry::IDrawingTarget& target, SceneElement& item) {
  if (const auto& view = item.View()) {
    // The caption needs the fonts to measure it; without them the backdrop and symbol still show.
    if (fonts_) SymbolLabelFrames::DrawCaption(*view, *fonts_, target);
    SymbolLabelFrames::DrawFrame(*view, target);
  }
  item.Draw(target);
}

// The frame transform stays on the target when this pass returns, so saving and restoring the
// state is up to the caller. The angle is the scene's own, not one handed to Render.
void SymbolScene::RenderSelection(geometry::IDrawingTarget& target) {
  const auto editor = Editor();
  if (!editor) throw services::NullReferenceError("the selection pass reads and writes the scene editor's flags");
  ApplyFrameTransform(target, std::nullopt);
  if (const auto selected = SelectedElement()) {
    // No layout runs in this pass, so the selected item is prepared here, as a list of one.
    const std::array prepared{selected};
    selected->Prepare(prepared);
    const auto& view = selected->View();
    const bool decorate =
        editor->SelectionDrawn() ? (view && !view->Emphasised() && emphasizeSelection_) : true;
    // If the content pass has decorated a shown view, this is false, and the next content pass,
    // reading it, decorates again. If the content pass did not decorate, this pass does and says
    // so.
    editor->SetOverlayDrawn(decorate);
    if (decorate) DrawSelectedItem(target, *selected);
  } else {
    editor->SetOverlayDrawn(false);
  }
  const ItemList extras = editor->ExtraItems();
  // All extras are prepared, each with the full list, before the first one is drawn.
  for (const auto& item : extras) item->Prepare(extras);
  for (const auto& item : extras) item->Draw(target);
}

// Draws the section figure along the member, scaled by drawn width over length: a width of 400 for
// a length of 8 gives 50 points per unit. The length must be positive, which DrawContent has
// checked before calling.
void SymbolScene::DrawMemberFigure(geometry::IDrawingTarget& target) const {
  if (!designEntry_) return;
  const double x0 = memberStart_.X();
  auto [figure, view] = SymbolFigures::BuildSectionFigure(*designEntry_, style_, diagram_.Outline, curve_, x0,
                                                          memberEnd_.X() - x0, memberStart_.Y() + HalfMemberThickness);
  const auto& renderer = geometry::figures::SectionFigure::Instance();
  // The fit at the band's points per metre makes the figure's depth the member's length.
  const numeric::TransformMatrix m = renderer.ViewTransform(figure, view, ContentWidth() / LengthValue());
  const auto graphics = geometry::GraphicsPlatform::RequireCurrent();
  // Stands in when units_ is absent, since the renderer is handed a preferences object either way.
  const numeric::UnitPreferences noUnits = numeric::UnitPreferences::Create();
  (void)renderer.Draw(*graphics, target, figure, view, m, numberFormat_, units_ ? *units_ : noUnits);
}

// The switches live in the editor, so a scene without one shows no handles. Both sets can show at
// once, the secondary one over the primary.
void SymbolScene::DrawOverlay(geometry::IDrawingTarget& target) {
  const auto editor = Editor();
  if (!editor || editor->OverlaySuppressed()) return;
  if (editor->Highlight() && primaryHandles_) primaryHandles_->Draw(target);
  if (editor->ShowsSecondaryHandles() && secondaryHandles_) secondaryHandles_->Draw(target);
}

}  // namespace ui::symbols
