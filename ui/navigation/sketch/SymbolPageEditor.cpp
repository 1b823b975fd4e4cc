/*
 * Puts a symbol scene editor behind the interface that a page works with. The page's events go
 * into the scene editor's callback slots, while designs, quantities, units and touches are passed
 * down to it and its scene. Selected elements come back up as plain descriptions of kind and
 * position, whose object can be handed to SelectMatching to select the same element again. Apart
 * from the last presentation, the state read here belongs to the scene editor, so calls that need
 * a design do nothing or throw without one.
 */
#include "ui/navigation/sketch/SymbolPageEditor.h"

#include <utility>

#include "engine/records/DesignInput.h"
#include "engine/records/InputValues.h"
#include "numeric/UnitDefinitions.h"
#include "services/core/Animator.h"
#include "services/core/TextRecord.h"
#include "services/guard/Exceptions.h"
#include "ui/screens/services/DesignSource.h"
#include "ui/symbols/editor/SymbolSceneEditor.h"
#include "ui/symbols/scene/IInputValue.h"
#include "ui/symbols/scene/SceneElement.h"
#include "ui/symbols/scene/SymbolScene.h"

namespace ui::navigation {

using symbols::SymbolSceneEditor;

namespace {

// An event slot the owner clears stays quiet.
std::function<void()> OrQuiet(IPageEditor::Event handler) {
  if (handler) return handler;
  return [] {};
}

// A missing design and a design of the wrong type give different exceptions. Both are thrown while
// the arguments are being prepared, so the scene editor is not called with a null document.
std::shared_ptr<const engine::records::IDesignDocument> AsDocument(
    const std::shared_ptr<screens::DesignSource>& design) {
  if (!design) throw services::NullReferenceError("the symbol editor needs a design");
  auto document = std::dynamic_pointer_cast<const engine::records::IDesignDocument>(design);
  if (!document) throw services::InvalidCastError("the symbol editor draws only a design that is a design document");
  return document;
}

// What the page reads of a scene element: its kind by the record it stands for, and its positions.
std::optional<EditorElement> DescribeElement(const std::shared_ptr<symbols::SceneElement>& element) {
  if (!element) return std::nullopt;
  EditorElement described;
  const std::shared_ptr<symbols::IInputValue>& item = element->Item();
  described.Object = item;
  // An element that stands for no record is still described, as a Value with a null object and no
  // positions set here. Only a missing element gives no description.
  if (!item) {
    described.ElementKind = EditorElement::Kind::Value;
    return described;
  }
  // A range input fills both positions, and other inputs fill only the first. A range from 1 to 3
  // in base units becomes a Stretch with First 1 and Second 3; an input at 2 becomes a Position
  // with First 2.
  if (const auto* range = item->AsRangeInputValue()) {
    described.ElementKind = EditorElement::Kind::Stretch;
    described.First = range->StartPosition.BaseValue();
    described.Second = range->EndPosition.BaseValue();
  } else {
    described.ElementKind = EditorElement::Kind::Position;
    described.First = item->Position().BaseValue();
  }
  return described;
}

}  // namespace

SymbolPageEditor::SymbolPageEditor(std::shared_ptr<SymbolSceneEditor> editor) : editor_(std::move(editor)) {
  if (!editor_) throw services::NullReferenceError("the page editor needs a symbol scene editor");
  auto& on = editor_->Callbacks();
  // The scene editor raises these without asking; unset they would fail the first touch.
  for (auto* slot : {&on.DragEdited, &on.ElementsChanged, &on.Changed, &on.SelectionChanged, &on.Dragged}) {
    // Only empty slots are filled, so a handler already set on the scene editor before it was
    // handed over keeps working.
    if (!*slot) *slot = [] {};
  }
}

namespace {

std::shared_ptr<SymbolSceneEditor> NewSceneEditor(const PageEditorOptions& options,
                                                  std::shared_ptr<services::LockedMap> scheduler) {
  // No text measurer of its own: the scene takes its fonts from the theme.
  return SymbolSceneEditor::Create(nullptr, std::move(scheduler), options.OptionA, options.OptionB, options.Flag,
                                   symbols::EnabledLock{});
}

}  // namespace

std::shared_ptr<SymbolPageEditor> SymbolPageEditor::Create(const PageEditorOptions& options,
                                                           std::shared_ptr<services::LockedMap> scheduler) {
  auto page = std::make_shared<SymbolPageEditor>(NewSceneEditor(options, std::move(scheduler)));
  page->SetStyleVariant(static_cast<std::uint8_t>(options.Variant));
  return page;
}

PageEditorFactory SymbolPageEditor::Factory() {
  return [](const PageEditorOptions& options) -> std::unique_ptr<IPageEditor> {
    // Each editor made by the factory gets a scheduler map of its own, whereas Create takes the
    // caller's, which several editors can then share.
    auto page = std::make_unique<SymbolPageEditor>(NewSceneEditor(options, std::make_shared<services::LockedMap>()));
    page->SetStyleVariant(static_cast<std::uint8_t>(options.Variant));
    return page;
  };
}

// The setters' names differ from the slots they fill: the end of a gesture is heard through
// ElementsChanged and an edit through DragEdited. Each slot holds one handler, so setting another
// replaces the first.
void SymbolPageEditor::SetGestureEnded(Event handler) { editor_->Callbacks().ElementsChanged = OrQuiet(handler); }
void SymbolPageEditor::SetEdited(Event handler) { editor_->Callbacks().DragEdited = OrQuiet(handler); }
void SymbolPageEditor::SetChanged(Event handler) { editor_->Callbacks().Changed = OrQuiet(handler); }

void SymbolPageEditor::SetValueFilter(Event handler) {
  // An empty handler removes the filter altogether. OrQuiet does not fit here, because a filter
  // has to return a value.
  if (!handler) {
    editor_->Callbacks().ValueFilter = nullptr;
    return;
  }
  // The handler is only told that a value passes and cannot change or refuse it: a quantity of 3
  // metres runs the handler and comes out as 3 metres.
  editor_->Callbacks().ValueFilter = [handler = std::move(handler)](const numeric::Quantity& value) {
    handler();
    return std::optional<numeric::Quantity>(value);
  };
}

void SymbolPageEditor::SetFirstViewChanged(Event handler) {
  editor_->Callbacks().PrimaryViewChanged = OrQuiet(handler);
}
void SymbolPageEditor::SetSecondViewChanged(Event handler) {
  editor_->Callbacks().SecondaryViewChanged = OrQuiet(handler);
}
void SymbolPageEditor::SetInteraction(Event handler) { editor_->Callbacks().InteractionChanged = OrQuiet(handler); }
void SymbolPageEditor::SetValueSource(ValueSource source) { editor_->Callbacks().KeypadValue = std::move(source); }

void SymbolPageEditor::SetStyleSet(const symbols::DrawingStyleSet& styles) { editor_->Scene()->SetStyle(styles); }

void SymbolPageEditor::SetSceneUnits(const numeric::UnitPreferences& units, const std::optional<std::string>& text,
                                     std::int32_t code) {
  const auto& scene = editor_->Scene();
  // The scene gets its own copy of the units, so a later change to the caller's object does not
  // reach it until this is called again.
  scene->SetUnitPreferences(std::make_shared<const numeric::UnitPreferences>(units));
  scene->SetNumberFormat(services::TextRecord(text.value_or(std::string()), code));
}

void SymbolPageEditor::ApplyPresentation(const EditorPresentation& presentation) {
  presentation_ = presentation;
  // Of the presentation only the lower limit goes to the scene editor, before the refresh.
  // LowerLimit reads it back from there, so it follows the pending quantity and not the stored
  // presentation.
  editor_->SetPendingQuantity(presentation.LowerLimit);
  editor_->Refresh();
}

std::optional<numeric::Quantity> SymbolPageEditor::LowerLimit() const { return editor_->PendingQuantity(); }

void SymbolPageEditor::ApplyQuantities(const std::shared_ptr<screens::DesignSource>& design,
                                       const numeric::Quantity& length,
                                       const std::optional<numeric::Quantity>& direction,
                                       const std::optional<std::vector<double>>& /*context*/) {
  // The context values are the calculation set-up's; the scene draws from the design alone.
  editor_->ApplyQuantities(AsDocument(design), length, direction, nullptr);
}

void SymbolPageEditor::ResetForDesign(const std::shared_ptr<screens::DesignSource>& design,
                                      const std::optional<numeric::Quantity>& first,
                                      const std::optional<numeric::Quantity>& second) {
  presentation_.reset();
  // A missing first quantity becomes a length of 0 metres, since the scene editor is given a
  // length in each case. The second is passed on as it is, even when empty.
  const numeric::Quantity length = first.value_or(numeric::Quantity::Of(numeric::UnitDefinitions::Metre().Key, 0.0));
  editor_->ResetAndApplyQuantities(AsDocument(design), length, second);
}

void SymbolPageEditor::RebuildScene() {
  const auto& design = editor_->Editing().Design();
  const auto& scene = editor_->Scene();
  // The rebuild reuses the design, length and angle that are already set, so before a design and a
  // length were applied there is nothing to bind. This check also guards the dereference of the
  // length below.
  if (!design || !scene->Length()) return;
  editor_->Editing().BindElementEditor(design, *scene->Length(), scene->Angle(), nullptr, nullptr);
  editor_->SecondarySignal().Enter();
  editor_->RaiseViewChanges();
}

void SymbolPageEditor::SelectMatching(const std::shared_ptr<const void>& object, bool notify) {
  // Without this check a null object would match the first element that has no item and select it.
  if (!object) return;
  for (const auto& element : editor_->Scene()->Elements()) {
    // Elements are matched by address, not by equal content. The object must therefore come from
    // an IInputValue pointer, as the one in an element's description does; a pointer to another
    // base of the same record may hold a different address. With no match the selection stays as
    // it was.
    if (element->Item().get() != object.get()) continue;
    editor_->SetSelection(element, notify);
    // The notify flag reaches only SetSelection; the interaction event is raised either way.
    editor_->Callbacks().InteractionChanged();
    editor_->Refresh();
    return;
  }
}

std::optional<EditorElement> SymbolPageEditor::SelectedElementKind() const {
  return DescribeElement(editor_->Selection());
}

std::optional<EditorElement> SymbolPageEditor::ValidSelectedElement() const {
  return DescribeElement(editor_->ValidSelection());
}

bool SymbolPageEditor::HandleCommand(std::optional<framework::KeyKind> command) {
  // The scene editor takes commands as numbers. A missing command is passed on as missing, so that
  // it cannot be mistaken for the key whose number is 0.
  if (!command) return editor_->HandleCommand(std::nullopt);
  return editor_->HandleCommand(static_cast<std::int32_t>(*command));
}

bool SymbolPageEditor::CancelInteraction() { return editor_->CancelInteraction(); }
void SymbolPageEditor::SetHighlight(bool highlight) { editor_->SetHighlight(highlight); }
void SymbolPageEditor::SetEnabled(bool enabled) { editor_->SetEnabled(enabled); }
void SymbolPageEditor::Refresh() { editor_->Refresh(); }

bool SymbolPageEditor::HitsScene(const framework::PointerInput& input) const {
  // Only asks whether something is hit; what was hit is dropped, and the touch itself has to be
  // passed on separately.
  return editor_->HitTestTouch(input).has_value();
}

bool SymbolPageEditor::Busy() const { return editor_->Dragging(); }
void SymbolPageEditor::TouchesBegan(const framework::PointerInput& input) { editor_->TouchesBegan(input); }
void SymbolPageEditor::TouchesMoved(const framework::PointerInput& input) { editor_->TouchesMoved(input); }
void SymbolPageEditor::TouchesEnded(const framework::PointerInput& input) { editor_->TouchesEnded(input); }
void SymbolPageEditor::TouchesCancelled() { editor_->TouchesCancelled(); }
void SymbolPageEditor::SetReadOnly(bool readOnly) { editor_->SetReadOnly(readOnly); }

void SymbolPageEditor::SetValueEntry(ValueEntry entry) {
  // This slot takes two arguments, so OrQuiet cannot fill it; clearing the entry puts in a handler
  // that ignores both, and a request to edit a value then does nothing.
  if (entry) {
    editor_->Callbacks().EditValueRequested = std::move(entry);
  } else {
    editor_->Callbacks().EditValueRequested = [](const std::shared_ptr<symbols::DrawingLayer>&,
                                                 const geometry::Box2D&) {};
  }
}

std::shared_ptr<symbols::SymbolScene> SymbolPageEditor::Scene() const { return editor_->Scene(); }

}  // namespace ui::navigation
