/*
 * Turns the supports of the edited scene into panels of value rows and writes edits back. The list
 * collects the scene's supports with their keys and sorts them; a panel takes one such entry in
 * SetSource, which sets the rows' values, limits, handlers and visibility together. The rows must
 * have been built before that, and attaching runs SetSource again to connect the commit handlers.
 * Position and stiffness edits go into a copy of the support through EditElement, while the
 * reactions are fetched from the owning list by the entry's key and are only displayed.
 */
#include "ui/results/lists/SupportList.h"

#include "engine/records/ElementKindTags.h"
#include "numeric/QuantityKindTags.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/results/entry/TextKeys.h"
#include "ui/results/panels/InputPanel.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/sketch/values/ResultRow.h"
#include "ui/symbols/editor/SymbolEditing.h"
#include "ui/symbols/editor/SymbolModel.h"
#include "ui/symbols/editor/SymbolSceneEditor.h"
#include "ui/symbols/scene/IInputValue.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/TextRegistry.h"

namespace ui::results {

namespace {

using numeric::Quantity;
using NodeKinds = engine::records::ElementKindTags;
using UnitTags = numeric::QuantityKindTags;

}  // namespace

Restraints SupportPanel::RestraintsOf(std::string_view kind) {
  if (kind == NodeKinds::Fixed) return {true, true};
  if (kind == NodeKinds::Pinned || kind == NodeKinds::Roller || kind == NodeKinds::Spring) return {true, false};
  if (kind == NodeKinds::FreeEnd) return {false, false};
  // An unrecognised kind counts as holding both movements, so its nonzero reactions are shown and
  // not silently hidden.
  return {true, true};
}

// The comparison is exact, without a tolerance: a reaction of 1e-12 still counts as present and
// keeps its row.
bool SupportPanel::IsZeroOrMissing(const std::optional<Quantity>& value) { return !value || value->BaseValue() == 0.0; }

bool SupportPanel::IsValidStiffness(const Quantity& stiffness) { return stiffness.BaseValue() > 0.0; }

// The pointers are null until BuildContent has run, so a caller that may come earlier has to test
// each one. This order is not the column order of the strip.
std::vector<std::shared_ptr<sketch::ResultRow>> SupportPanel::Rows() const {
  return {position_, stiffness_, firstForce_, secondForce_, moment_, springValue_};
}

void SupportPanel::BuildContent() {
  ItemPanel::BuildContent();
  position_ = MakeRow(UnitTags::Length);
  stiffness_ = MakeRow(UnitTags::ForcePerLength);
  firstForce_ = MakeRow(UnitTags::Force);
  secondForce_ = MakeRow(UnitTags::Force);
  moment_ = MakeRow(UnitTags::Moment);
  springValue_ = MakeRow(UnitTags::Length);
  // The result rows are disabled, which leaves position and stiffness as the two rows that can be
  // edited.
  for (const auto& row : {firstForce_, secondForce_, moment_, springValue_}) row->SetDisabled(true);
  AddChildren({position_, stiffness_, firstForce_, secondForce_, moment_, springValue_});
}

void SupportPanel::OnAttached() {
  ItemPanel::OnAttached();
  // Binding the remembered element again restores the commit handlers that OnDetached removed, and
  // connects them for a panel that was filled before it was attached.
  if (Source()) SetSource(ItemEntry{{}, SourceKey(), Source()});
}

void SupportPanel::OnDetached() {
  ItemPanel::OnDetached();
  // Every handler goes, the commits too: a detached panel reaches neither the page nor its scene.
  for (const auto& row : Rows()) {
    if (row) DisconnectRow(*row);
  }
}

void SupportPanel::OnTreeChanged() {
  ItemPanel::OnTreeChanged();
  // The rows are created together in BuildContent, so testing the first one is enough for all of
  // them.
  if (!position_) return;
  InputPanel::StyleRow(*position_, IsReadOnly(), std::nullopt);
  InputPanel::StyleRow(*stiffness_, IsReadOnly(), std::nullopt);
  for (const auto& row : {firstForce_, secondForce_, moment_, springValue_}) {
    InputPanel::StyleRow(*row, IsReadOnly(), InputPanel::RoundedRowStyle());
  }
}

// Only the two editable rows are asked, since the others are disabled. A row without a layer
// counts as not editing.
bool SupportPanel::IsEditing() const {
  for (const auto& row : {position_, stiffness_}) {
    if (row && row->Layer() && row->Layer()->IsEditing()) return true;
  }
  return false;
}

void SupportPanel::SetSource(const ItemEntry& entry) {
  // The element is recorded before the early return, so a source given before the rows exist is
  // still there for OnAttached to bind.
  SetSourceElement(entry);
  if (!position_ || !entry.Element) return;
  const auto* bound = entry.Element->AsBoundInputValue();
  if (!bound) return;
  const std::string kind = bound->Kind.value_or(std::string());
  // The edit callback tells whether the panel can commit. Without it the rows still get their
  // values, but no commit handlers.
  const bool attached = static_cast<bool>(EditStarted());

  ShowRow(*position_, true);
  // The limits carry the position's own unit: for a 6 m member and a position shown in mm they
  // read 0 and 6000 mm. A member length of 0 or less gives no upper limit, as it would otherwise
  // pin the position to 0.
  const double length = MemberLength();
  position_->SetEditState(EditStateOf(
      *position_, bound->Position, Quantity::FromBaseValueShownIn(bound->Position.Unit(), 0.0),
      length > 0.0 ? std::optional<Quantity>(Quantity::FromBaseValueShownIn(bound->Position.Unit(), length))
                   : std::nullopt));
  if (attached) {
    ConnectRow(*position_, [this](const Quantity& q) {
      (void)EditElement([&](symbols::IInputValue& copy) { copy.AsBoundInputValue()->Position = q; });
    });
  }

  const bool spring = kind == NodeKinds::Spring;
  ShowRow(*stiffness_, spring);
  std::optional<Quantity> stiffness = bound->SpringStiffness;
  // A support without a stored stiffness gets 0 in the page's unit, so that the row has a unit to
  // show and to type in. This is a display value only; it is not written to the support.
  if (!stiffness && Controller()) {
    const auto unit = Controller()->PageUnits().TryGetUnit(UnitTags::ForcePerLength);
    if (unit) stiffness = Quantity::FromBaseValueShownIn(*unit, 0.0);
  }
  auto stiffnessState =
      EditStateOf(*stiffness_, stiffness,
                  stiffness ? std::optional<Quantity>(Quantity::FromBaseValueShownIn(stiffness->Unit(), 0.0))
                            : std::nullopt);
  // The limit is 0 but excludes 0 itself, so the fallback value can be displayed while a typed 0
  // is refused. The validator states the same rule, and the commit handler below tests it once
  // more before changing the scene.
  stiffnessState->SetIsLowerLimitExclusive(true);
  stiffnessState->SetValidator(IsValidStiffness);
  stiffness_->SetEditState(std::move(stiffnessState));
  if (attached && spring) {
    ConnectRow(*stiffness_, [this](const Quantity& q) {
      if (!IsValidStiffness(q)) return;
      (void)EditElement([&](symbols::IInputValue& copy) { copy.AsBoundInputValue()->SpringStiffness = q; });
    });
  } else {
    // SetSource can run repeatedly on one panel, so a handler left from an earlier spring has to
    // go, or it could write a stiffness into a support of another kind.
    DisconnectRow(*stiffness_);
  }

  // Reactions stay absent if the panel has no owning support list, if the list has no source, or
  // if the source knows nothing for this key.
  std::optional<SupportReactions> reactions;
  if (const auto* list = dynamic_cast<SupportListView*>(OwnerList()); list && list->Reactions()) {
    reactions = list->Reactions()(entry.Key);
  }
  // Picks one reaction by member pointer; an absent set of reactions and an absent single reaction
  // both come out as no value.
  const auto value = [&](std::optional<Quantity> SupportReactions::*member) -> std::optional<Quantity> {
    return reactions ? (*reactions).*member : std::nullopt;
  };
  firstForce_->SetEditState(EditStateOf(*firstForce_, value(&SupportReactions::FirstForce)));
  secondForce_->SetEditState(EditStateOf(*secondForce_, value(&SupportReactions::SecondForce)));
  moment_->SetEditState(EditStateOf(*moment_, value(&SupportReactions::Moment)));
  springValue_->SetEditState(EditStateOf(*springValue_, value(&SupportReactions::SpringValue)));
  // A force or moment row needs both a restrained movement and a nonzero value. A pinned support
  // with a first force of 12 kN, a second force of 0 and a moment of 3 kNm shows only the first
  // force.
  const Restraints held = RestraintsOf(kind);
  firstForce_->SetHidden(!held.Translation || IsZeroOrMissing(value(&SupportReactions::FirstForce)));
  secondForce_->SetHidden(!held.Translation || IsZeroOrMissing(value(&SupportReactions::SecondForce)));
  moment_->SetHidden(!held.Rotation || IsZeroOrMissing(value(&SupportReactions::Moment)));
  springValue_->SetHidden(!spring);
  for (const auto& row : Rows()) row->Refresh();
  InvalidateLayout();
}

void SupportPanel::LayoutChildren() {
  ItemPanel::LayoutChildren();
  // The cells are matched to kWeights by index, so both must keep the same order. The second force
  // stands before the first here, unlike in Rows.
  const std::array<std::shared_ptr<framework::Element>, 6> cells = {position_, stiffness_, secondForce_,
                                                                    firstForce_, moment_,    springValue_};
  LayoutValueStrip(cells, kWeights, ItemGeometry::HeaderHeight);
}

void SupportPanel::DrawContent(geometry::IDrawingTarget& target) {
  DrawHeader(target, std::nullopt, std::nullopt, std::nullopt);
}

std::string SupportListView::Title() const {
  return util::GetLocalizedText(util::TextRegistry::Default(), SectionText::SupportListTitle);
}

std::shared_ptr<ItemPanel> SupportListView::CreatePanel() const { return std::make_shared<SupportPanel>(); }

// Without an editor the list is empty, and null elements are skipped. The key stored here is the
// one SetSource later hands to the reaction source, so both must identify supports in the same
// way.
std::vector<ItemEntry> SupportListView::Items() const {
  std::vector<ItemEntry> entries;
  if (!Editor()) return entries;
  for (const auto& element : Editor()->Editing().Model()->BoundInputValues()) {
    if (element) entries.push_back(ItemEntry{{}, KeyOf(*element), element});
  }
  return SortedByPosition(std::move(entries));
}

}  // namespace ui::results
