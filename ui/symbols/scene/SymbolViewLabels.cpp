// The label layers of the point and support views and where their value labels stand.
#include <array>
#include <memory>

#include "geometry/drawing/TextLabel.h"
#include "ui/symbols/scene/SymbolIcons.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/scene/SymbolValueLayer.h"
#include "ui/symbols/scene/SymbolViews.h"
#include "ui/symbols/scene/ViewLabelParts.h"

namespace ui::symbols {

// --- Force ---

ForceSymbolView::ForceSymbolView() {
  // The lambda asks for the arrow whenever it is called. A value or reference taken here would go
  // stale, since ResetArrow replaces the whole arrow object.
  AddValueLayer(1, 1, IconOf(&SymbolIcons::DrawVerticalForce, [this] { return Arrow().StartValue; }));
  // The angle, shown only until the editing side supplies the layer that edits it.
  AddValueLayer(4, 0)->SetTakesTouches(false);
}

void ForceSymbolView::DrawLabels(geometry::ITextMeasurer& measurer, LabelLanes& lanes, double y) {
  LabelPlacement placement;
  placement.X = Arrow().Start.X();
  // The anchor is worked out from the arrow, the sizes and the hidden flag, so Layout has to run
  // before the labels are placed.
  placement.Anchor = LabelAnchor();
  placement.Strip = &lanes;
  placement.Y = y;
  const std::array valueLabels{ValueLabelSpec{EntrySlot(1), LabelLayer(1), true, true}};
  SymbolLabels::Draw(*this, valueLabels, measurer, placement);
}

void ForceSymbolView::DrawSecondLabels(geometry::ITextMeasurer& measurer, LabelLanes& lanes, double y) {
  LabelPlacement placement;
  placement.X = Arrow().Start.X();
  placement.Anchor = LabelAnchor();
  placement.Strip = &lanes;
  placement.Y = y;
  // The angle pairs entry slot 3 with layer 4. Its third field follows the edit state, where the
  // force label above passes a constant true.
  const std::array valueLabels{ValueLabelSpec{EntrySlot(3), LabelLayer(4), IsEditedInScene(), true}};
  SymbolLabels::Draw(*this, valueLabels, measurer, placement);
}

// --- Moment ---

MomentSymbolView::MomentSymbolView() {
  AddValueLayer(2, 1, IconOf(&SymbolIcons::DrawMoment, [this] { return Arrow().StartValue; }));
}

void MomentSymbolView::DrawLabels(geometry::ITextMeasurer& measurer, LabelLanes& lanes, double y) {
  LabelPlacement placement;
  placement.X = Arrow().Start.X();
  // Bounds is normalized, so this is the corner of the circle's box with the smallest x and y, the
  // upper left one.
  placement.Anchor = Bounds().Start();
  placement.Strip = &lanes;
  placement.Y = y;
  placement.FirstAlignment = 1;
  placement.Direction = numeric::DoubleVector::CreateXY(1.0, -1.0);
  const std::array valueLabels{ValueLabelSpec{EntrySlot(1), LabelLayer(2), true, true}};
  SymbolLabels::Draw(*this, valueLabels, measurer, placement);
}

// --- Supports ---

TriangleSupportSymbolView::TriangleSupportSymbolView() {
  // A support's icons take their direction from the shown slots, not from the arrow. Slot 1
  // belongs to layer 6 and slot 2 to layer 5; DrawLabels must use the same pairs, or an icon would
  // point by another reaction than the one its label shows.
  AddValueLayer(6, 0, IconOf(&SymbolIcons::DrawVerticalForce, [this] { return ShownSlot(1).DirectionFactor(); }));
  AddValueLayer(5, 0, IconOf(&SymbolIcons::DrawHorizontalForce, [this] { return ShownSlot(2).DirectionFactor(); }));
}

void TriangleSupportSymbolView::DrawLabels(geometry::ITextMeasurer& measurer, LabelLanes& lanes, double y) {
  const std::array valueLabels{ReactionSpec(*this, 1, 6), ReactionSpec(*this, 2, 5)};
  SymbolLabels::Draw(*this, valueLabels, measurer, SupportPlacement(*this, lanes, y));
}

TwoLineSupportSymbolView::TwoLineSupportSymbolView() {
  AddValueLayer(6, 0, IconOf(&SymbolIcons::DrawVerticalForce, [this] { return ShownSlot(1).DirectionFactor(); }));
}

void TwoLineSupportSymbolView::DrawLabels(geometry::ITextMeasurer& measurer, LabelLanes& lanes, double y) {
  // Only the vertical reaction has a layer here, so shown slots 2 and 3 are not used by this view.
  const std::array valueLabels{ReactionSpec(*this, 1, 6)};
  SymbolLabels::Draw(*this, valueLabels, measurer, SupportPlacement(*this, lanes, y));
}

FixedSupportView::FixedSupportView() {
  AddValueLayer(6, 0, IconOf(&SymbolIcons::DrawVerticalForce, [this] { return ShownSlot(1).DirectionFactor(); }));
  AddValueLayer(5, 0, IconOf(&SymbolIcons::DrawHorizontalForce, [this] { return ShownSlot(2).DirectionFactor(); }));
  AddValueLayer(7, 0, IconOf(&SymbolIcons::DrawMoment, [this] { return ShownSlot(3).DirectionFactor(); }));
}

void FixedSupportView::DrawLabels(geometry::ITextMeasurer& measurer, LabelLanes& lanes, double y) {
  // The moment is handed over first, then the vertical and the horizontal reaction. This order is
  // separate from that of AllLayers, which goes by layer number.
  const std::array valueLabels{ReactionSpec(*this, 3, 7), ReactionSpec(*this, 1, 6), ReactionSpec(*this, 2, 5)};
  SymbolLabels::Draw(*this, valueLabels, measurer, SupportPlacement(*this, lanes, y));
}

}  // namespace ui::symbols
