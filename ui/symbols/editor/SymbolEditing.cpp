// The rebuild of a drawing's elements from the member's inputs, and the design binding.
#include "ui/symbols/editor/SymbolEditing.h"

#include <map>
#include <random>

#include "engine/records/CalculationInputs.h"
#include "engine/records/DesignInput.h"
#include "services/guard/Guard.h"
#include "ui/symbols/editor/InputItems.h"
#include "ui/symbols/editor/SpanGeometry.h"
#include "ui/symbols/editor/SymbolModel.h"
#include "ui/symbols/editor/SymbolSceneEditor.h"
#include "ui/symbols/editor/SymbolViewFactory.h"
#include "ui/symbols/scene/IInputValue.h"
#include "ui/symbols/scene/SceneElement.h"
#include "ui/symbols/scene/SymbolScene.h"

namespace ui::symbols {

namespace {

// Elements are matched across builds by their item's Id and symbol kind.
using ElementKey = std::pair<std::string, std::string>;

// One element to be drawn by a bind. The defaults fit a model item or the dragged one. A repeated
// Id clears Selectable, and an extra item clears Selectable and sets Auxiliary, the mark by which
// Rebind finds the extras again.
struct BindEntry {
  std::shared_ptr<IInputValue> Item;
  bool Selectable = true;
  bool Auxiliary = false;
};

// Makes a new wrapper for each record on every call, so an element of the last build can't be
// recognised by its item's address and Bind matches by Id instead. A null set adds nothing.
template <class Record>
void AppendWrapped(InputList& list, const engine::records::ItemSet<Record>* set) {
  if (!set) return;
  const auto contents = set->Snapshot();
  for (const auto& record : *contents) list.push_back(std::make_shared<InputValueElement>(*record));
}

}  // namespace

// The members are initialised in their order of declaration, and each initialiser uses the ones
// before it: the geometry needs the model, and the own-weight element needs the scene and the
// geometry. Keep the declarations in the header in this order.
SymbolEditing::SymbolEditing(std::shared_ptr<SymbolScene> scene)
    : scene_(std::move(scene)),
      model_(std::make_shared<SymbolModel>()),
      geometry_(std::make_shared<SpanGeometry>(model_)),
      selfWeight_(SymbolViewFactory::CreateTemplateElement(scene_, geometry_)) {
  selfWeight_->SetAuxiliary(true);
}

const SymbolMemberContext& SymbolEditing::MemberContext() const { return scene_->MemberContext(); }

void SymbolEditing::SetMemberContext(SymbolMemberContext context) { scene_->SetMemberContext(std::move(context)); }

// The design is stored before Bind runs because BindSelfWeight and ReportDuplicate read it from
// there. A null design leaves the three lists empty, so only the dragged item and the extras are
// drawn.
void SymbolEditing::BindElementEditor(std::shared_ptr<const engine::records::IDesignDocument> target,
                                      const numeric::Quantity& q, const std::optional<numeric::Quantity>& nq,
                                      const InputList* extra, const std::shared_ptr<IInputValue>& dragged) {
  design_ = std::move(target);
  InputList inputs;
  InputList ranges;
  InputList bounds;
  if (design_) {
    AppendWrapped(inputs, design_->GetPointLoads().get());
    AppendWrapped(ranges, design_->GetDistributedLoads().get());
    AppendWrapped(bounds, design_->GetNodes().get());
  }
  Bind(inputs, ranges, bounds, q, nq, extra, dragged);
}

void SymbolEditing::Rebind(const numeric::Quantity& q, const std::optional<numeric::Quantity>& nq,
                           const std::shared_ptr<IInputValue>& dragged) {
  if (!design_) return;
  // The lists are copied: the bind replaces the model's contents.
  const InputList inputs = model_->InputValues();
  const InputList ranges = model_->RangeInputValues();
  const InputList bounds = model_->BoundInputValues();
  InputList extras;
  for (const auto& element : scene_->Elements()) {
    // The model doesn't hold the extras, so they are read back from the scene by their auxiliary
    // mark. The own-weight element carries that mark too but is left out, since Bind appends it
    // itself and it would otherwise be drawn twice.
    if (element->Auxiliary() && element != selfWeight_ && element->Item()) extras.push_back(element->Item());
  }
  Bind(inputs, ranges, bounds, q, nq, &extras, dragged);
}

// Works in passes: index the old elements, refill the model, list the entries in drawing order,
// give each an old or a new element, then hand the whole list to the scene. The three lists must
// not be the model's own, because the model is emptied before they are read.
void SymbolEditing::Bind(const InputList& inputs, const InputList& ranges, const InputList& bounds,
                         const numeric::Quantity& q, const std::optional<numeric::Quantity>& nq,
                         const InputList* extra, const std::shared_ptr<IInputValue>& dragged) {
  scene_->SetLength(q);
  scene_->SetAngle(nq);

  // The elements of the last build by their input's Id and their symbol's kind; a key held twice
  // keeps its first element.
  std::map<ElementKey, std::shared_ptr<SceneElement>> lookup;
  for (const auto& element : scene_->Elements()) {
    // The own-weight element is bound separately, so it must not be offered for reuse by an
    // ordinary item.
    if (element == selfWeight_ || !element->Item()) continue;
    if (auto id = InputItems::IdOf(*element->Item())) {
      const auto made = viewKinds_.find(element.get());
      // The recorded kind goes before the item's present one. If item A was changed in place from
      // fixed to pinned, its element is still filed under A and fixed, the lookup for A and pinned
      // misses, and a new symbol is made. An element with no recorded kind is filed under its
      // item's present kind.
      std::string kind = made != viewKinds_.end() ? made->second : InputItems::KindOf(*element->Item());
      lookup.emplace(ElementKey{std::move(*id), std::move(kind)}, element);
    }
  }

  std::vector<BindEntry> entries;
  entries.reserve(inputs.size() + ranges.size() + bounds.size() + 1 + (extra ? extra->size() : 0));
  // One set serves all three lists, so a node that repeats a point load's Id counts as a duplicate
  // too. Items without an Id are never compared and stay selectable.
  std::set<std::string> modelIds;
  std::vector<std::string> duplicates;
  *model_ = SymbolModel();
  for (const InputList* list : {&inputs, &ranges, &bounds}) {
    for (const auto& item : *list) {
      bool selectable = true;
      if (const auto id = InputItems::IdOf(*item)) {
        // An imported design may hold one Id twice: the first item is the one edited and selected.
        if (!modelIds.insert(*id).second) {
          selectable = false;
          duplicates.push_back(*id);
        }
      }
      if (selectable) model_->Add(item);
      entries.push_back({item, selectable, false});
    }
  }
  // Keeps an item on screen while it is dragged but not yet in the model. With L1 and L2 in the
  // model, a dragged L3 is added as an entry, while a dragged L2 is not, as the model's own L2
  // already stands for it.
  if (dragged) {
    const auto id = InputItems::IdOf(*dragged);
    if (!id || modelIds.count(*id) == 0) entries.push_back({dragged, true, false});
  }
  if (extra) {
    for (const auto& item : *extra) {
      if (item) entries.push_back({item, false, true});
    }
  }

  SymbolScene::ItemList elements;
  elements.reserve(entries.size() + 1);
  std::set<ElementKey> used;
  // The keys are plain addresses, so old ones must go: a later element could be given the address
  // of a freed one and inherit its kind. This has to follow the building of the lookup, which
  // reads the map.
  viewKinds_.clear();
  for (const auto& entry : entries) {
    const std::string kind = InputItems::KindOf(*entry.Item);
    std::shared_ptr<SceneElement> element;
    if (auto id = InputItems::IdOf(*entry.Item)) {
      ElementKey key{std::move(*id), kind};
      const auto found = lookup.find(key);
      // The key is marked as used before the lookup result is tested, so one old element is never
      // handed out twice. Of two force items with Id A, the first takes the old element and the
      // second gets a new one.
      if (used.insert(key).second && found != lookup.end()) element = found->second;
    }
    if (!element) element = SymbolViewFactory::CreateElement(scene_, geometry_, kind);
    // Set on reused elements as well, since they still carry the item and flags of the last build.
    element->SetItem(entry.Item);
    element->SetSelectable(entry.Selectable);
    element->SetAuxiliary(entry.Auxiliary);
    viewKinds_[element.get()] = kind;
    elements.push_back(std::move(element));
  }
  BindSelfWeight();
  if (selfWeight_->Item()) elements.push_back(selfWeight_);
  scene_->SetElements(std::move(elements));
  // Reported once the elements stand, so that a guard that throws leaves a whole drawing.
  for (const auto& id : duplicates) ReportDuplicate(id);
}

void SymbolEditing::BindSelfWeight() {
  std::shared_ptr<IInputValue> item;
  // A design without a section or a member model has no weight to draw.
  if (design_ && design_->GetSummary() && design_->GetModel()) {
    // No length is given, so the load spans the design's own length.
    const auto inputs = engine::records::CalculationInputs::Collect(*design_, std::nullopt, std::nullopt);
    if (auto load = engine::records::SelfWeightLoad::FromInput(inputs, scene_->UnitPreferences().get())) {
      item = std::make_shared<InputValueElement>(std::move(*load));
    }
  }
  // A null item is set as well, which clears the weight left by an earlier design; Bind then
  // leaves the element out of the scene.
  selfWeight_->SetItem(std::move(item));
}

// Designs are told apart by Id, not by object, so a new document with the same Id doesn't repeat
// its reports. Only the last design is remembered: going from A to B and back to A reports A's
// duplicates again.
void SymbolEditing::ReportDuplicate(const std::string& id) {
  const std::optional<std::string> design = design_ ? design_->GetId() : std::nullopt;
  if (design != reportedDesign_) {
    reportedDesign_ = design;
    reportedIds_.clear();
  }
  // The Id is stored before the guard is called, so it counts as reported even when the guard
  // throws.
  if (!reportedIds_.insert(id).second) return;
  services::Guard::Fail(services::Guard::Soft(),
                        "the design holds more than one input with the Id " + id +
                            "; the first is edited, the others are drawn only");
}

// The kind is recorded so that the next bind can match the element. The model refuses an item
// whose Id its list already holds, but the element is appended to the scene all the same.
void SymbolEditing::AddElement(const std::shared_ptr<SceneElement>& element) {
  SymbolScene::ItemList elements = scene_->Elements();
  elements.push_back(element);
  scene_->SetElements(std::move(elements));
  if (element->Item()) {
    viewKinds_[element.get()] = InputItems::KindOf(*element->Item());
    model_->Add(element->Item());
  }
}

void SymbolEditing::ScatterElements(std::optional<std::uint64_t> seed) {
  std::mt19937_64 generator(seed ? *seed : std::random_device{}());
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  for (const auto& element : scene_->Elements()) {
    element->SetPlaced(false);
    // The two draws are separate statements because the order in which function arguments are
    // evaluated is not fixed; this way the first draw is x on every platform and a seed gives the
    // same kicks.
    const double r0 = uniform(generator);
    const double r1 = uniform(generator);
    // ((r - (0.5, 0)) x (2, -1)) x (1.2, 1) + (0, -0.8), component by component.
    const double x = (r0 - 0.5) * 2.0 * 1.2 + 0.0;
    // For example, draws of 0.75 and 0.5 give x = 0.25 * 2 * 1.2 = 0.6 and y = -0.5 - 0.8 = -1.3.
    const double y = (r1 - 0.0) * -1.0 * 1.0 + -0.8;
    element->SetKick(numeric::DoubleVector::CreateXY(x, y));
  }
}

// --- SymbolDesignBinding ---

void SymbolDesignBinding::ApplyDesign(SymbolSceneEditor& editor, std::shared_ptr<const SupportTable> table,
                                      std::shared_ptr<const void> firstDetail,
                                      std::optional<std::array<double, 2>> extent,
                                      std::shared_ptr<const void> secondDetail, std::optional<numeric::Quantity> p,
                                      const InputList* fallback,
                                      std::shared_ptr<const engine::records::IDesignDocument> design,
                                      const numeric::Quantity& q, const std::optional<numeric::Quantity>& nq) {
  editor.SetPendingQuantity(std::move(p));
  // Passed only during a drag. Otherwise a selected item that the new design no longer holds would
  // be drawn again.
  const std::shared_ptr<IInputValue> dragged = editor.Dragging() ? editor.SelectedInputItem() : nullptr;
  ApplyDesignContext(std::move(design), editor.Editing(), std::move(table), std::move(firstDetail), extent,
                     std::move(secondDetail), fallback, q, nq, dragged);
}

void SymbolDesignBinding::ApplyDesignContext(std::shared_ptr<const engine::records::IDesignDocument> design,
                                             SymbolEditing& editing, std::shared_ptr<const SupportTable> table,
                                             std::shared_ptr<const void> firstDetail,
                                             std::optional<std::array<double, 2>> extent,
                                             std::shared_ptr<const void> secondDetail, const InputList* fallback,
                                             const numeric::Quantity& q, const std::optional<numeric::Quantity>& nq,
                                             const std::shared_ptr<IInputValue>& dragged) {
  // The table is copied here, not moved, because it is still read below for the extras.
  editing.SetMemberContext({std::move(firstDetail), std::move(secondDetail), table, extent});
  // A table takes the place of the fallback even when it is empty, in which case there are no
  // extras.
  if (table) {
    InputList extras;
    for (const auto& entry : *table) {
      for (const auto& item : entry.Items) extras.push_back(item);
    }
    editing.BindElementEditor(std::move(design), q, nq, &extras, dragged);
  } else {
    editing.BindElementEditor(std::move(design), q, nq, fallback, dragged);
  }
}

}  // namespace ui::symbols
