#include "ui/results/lists/LoadList.h"

#include "engine/records/ElementKindTags.h"
#include "numeric/QuantityKindTags.h"
#include "ui/results/entry/TextKeys.h"
#include "ui/results/panels/InputPanel.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/sketch/values/ResultRow.h"
#include "ui/symbols/editor/AngleEditing.h"
#include "ui/symbols/editor/SymbolEditing.h"
#include "ui/symbols/editor/SymbolModel.h"
#include "ui/symbols/editor/SymbolSceneEditor.h"
#include "ui/symbols/scene/IInputValue.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/TextRegistry.h"

namespace ui::results {

namespace {

using numeric::Quantity;
using UnitTags = numeric::QuantityKindTags;

Quantity ZeroIn(const Quantity& like) { return Quantity::FromBaseValueShownIn(like.Unit(), 0.0); }

}  // namespace

// --- LoadPanel ---

std::vector<std::shared_ptr<sketch::ResultRow>> LoadPanel::Rows() const {
  return {position_, endPosition_, angle_, value_, endValue_};
}

void LoadPanel::BuildContent() {
  ItemPanel::BuildContent();
  position_ = MakeRow(UnitTags::Length);
  endPosition_ = MakeRow(UnitTags::Length);
  angle_ = MakeRow(UnitTags::Angle);
  value_ = MakeRow(UnitTags::Force);
  endValue_ = MakeRow(UnitTags::ForcePerLength);
  AddChildren({position_, endPosition_, angle_, value_, endValue_});
}

void LoadPanel::OnAttached() {
  ItemPanel::OnAttached();
  if (Source()) SetSource(ItemEntry{{}, SourceKey(), Source()});
}

void LoadPanel::OnDetached() {
  ItemPanel::OnDetached();
  for (const auto& row : Rows()) {
    if (row) DisconnectRow(*row);
  }
}

void LoadPanel::OnTreeChanged() {
  ItemPanel::OnTreeChanged();
  for (const auto& row : Rows()) {
    if (row) InputPanel::StyleRow(*row, IsReadOnly(), std::nullopt);
  }
}

bool LoadPanel::IsEditing() const {
  for (const auto& row : Rows()) {
    if (row && row->Layer() && row->Layer()->IsEditing()) return true;
  }
  return false;
}

void LoadPanel::SetSource(const ItemEntry& entry) {
  SetSourceElement(entry);
  if (!position_ || !entry.Element) return;
  symbols::IInputValue& element = *entry.Element;
  const double length = MemberLength();
  const auto upper = [&](const Quantity& like) -> std::optional<Quantity> {
    if (!(length > 0.0)) return std::nullopt;
    return Quantity::FromBaseValueShownIn(like.Unit(), length);
  };
  const bool attached = static_cast<bool>(EditStarted());
  const auto connect = [&](sketch::ResultRow& row, std::function<void(symbols::IInputValue&, const Quantity&)> write) {
    if (!attached) return;
    ConnectRow(row, [this, write = std::move(write)](const Quantity& value) {
      (void)EditElement([&](symbols::IInputValue& copy) { write(copy, value); });
    });
  };
  if (const auto* point = element.AsInputValue()) {
    const bool force = point->Kind.value_or(std::string()) == UnitTags::Force;
    ShowRow(*position_, true);
    position_->SetEditState(EditStateOf(*position_, point->Position, ZeroIn(point->Position), upper(point->Position)));
    connect(*position_, [](symbols::IInputValue& copy, const Quantity& q) { copy.AsInputValue()->Position = q; });
    ShowRow(*endPosition_, false);
    ShowRow(*endValue_, false);
    DisconnectRow(*endPosition_);
    DisconnectRow(*endValue_);
    ShowRow(*value_, true);
    value_->SetUnitKind(std::string(force ? UnitTags::Force : UnitTags::Moment));
    value_->SetEditState(EditStateOf(*value_, point->Value));
    connect(*value_, [](symbols::IInputValue& copy, const Quantity& q) { copy.AsInputValue()->Value = q; });
    ShowRow(*angle_, force);
  } else if (const auto* range = element.AsRangeInputValue()) {
    ShowRow(*position_, true);
    position_->SetEditState(
        EditStateOf(*position_, range->StartPosition, ZeroIn(range->StartPosition), upper(range->StartPosition)));
    connect(*position_, [](symbols::IInputValue& copy, const Quantity& q) { copy.AsRangeInputValue()->StartPosition = q; });
    // An end before the start would turn the load round: the start is the end's lower limit.
    ShowRow(*endPosition_, true);
    endPosition_->SetEditState(EditStateOf(*endPosition_, range->EndPosition,
                                           range->StartPosition.WithDisplayUnitChecked(range->EndPosition.Unit()),
                                           upper(range->EndPosition)));
    connect(*endPosition_, [](symbols::IInputValue& copy, const Quantity& q) { copy.AsRangeInputValue()->EndPosition = q; });
    ShowRow(*value_, true);
    value_->SetUnitKind(std::string(UnitTags::ForcePerLength));
    value_->SetEditState(EditStateOf(*value_, range->StartValue));
    connect(*value_, [](symbols::IInputValue& copy, const Quantity& q) { copy.AsRangeInputValue()->StartValue = q; });
    ShowRow(*endValue_, true);
    endValue_->SetEditState(EditStateOf(*endValue_, range->EndValue));
    connect(*endValue_, [](symbols::IInputValue& copy, const Quantity& q) { copy.AsRangeInputValue()->EndValue = q; });
    ShowRow(*angle_, true);
  } else {
    return;
  }
  if (!angle_->Hidden()) {
    angle_->SetEditState(symbols::AngleEditing::CreateAngleRow(element));
    connect(*angle_, [](symbols::IInputValue& copy, const Quantity& q) { symbols::AngleEditing::SetAngle(copy, q); });
  } else {
    DisconnectRow(*angle_);
  }
  for (const auto& row : Rows()) row->Refresh();
  InvalidateLayout();
}

void LoadPanel::LayoutChildren() {
  ItemPanel::LayoutChildren();
  const std::array<std::shared_ptr<framework::Element>, 5> cells = {position_, endPosition_, value_, endValue_,
                                                                    angle_};
  LayoutValueStrip(cells, kWeights, ItemGeometry::HeaderHeight);
}

void LoadPanel::DrawContent(geometry::IDrawingTarget& target) {
  const auto entered = [](const std::shared_ptr<sketch::ResultRow>& row) -> std::optional<double> {
    if (!row || row->Hidden()) return std::nullopt;
    const auto state = row->CurrentEditState();
    if (!state) return std::nullopt;
    const auto quantity = state->GetQuantity();
    return quantity ? std::optional<double>(quantity->BaseValue()) : std::nullopt;
  };
  DrawHeader(target, entered(value_), entered(endValue_), std::nullopt);
}

// --- LoadListView ---

std::string LoadListView::Title() const {
  return util::GetLocalizedText(util::TextRegistry::Default(), SectionText::LoadListTitle);
}

std::shared_ptr<ItemPanel> LoadListView::CreatePanel() const { return std::make_shared<LoadPanel>(); }

std::vector<ItemEntry> LoadListView::Items() const {
  std::vector<ItemEntry> entries;
  if (!Editor()) return entries;
  const auto& model = Editor()->Editing().Model();
  for (const auto& element : model->InputValues()) {
    if (element) entries.push_back(ItemEntry{{}, KeyOf(*element), element});
  }
  for (const auto& element : model->RangeInputValues()) {
    const auto* range = element ? element->AsRangeInputValue() : nullptr;
    if (range && !range->IsSelfWeight) entries.push_back(ItemEntry{{}, KeyOf(*element), element});
  }
  return SortedByPosition(std::move(entries));
}

}  // namespace ui::results
