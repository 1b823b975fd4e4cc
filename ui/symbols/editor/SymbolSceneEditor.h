// SymbolSceneEditor: the controller between the touches and commands of a symbol drawing and its
// scene. It turns view coordinates into scene coordinates, hit-tests, runs the touch protocol
// (press, drag, release, cancel), keeps the selection and the element under the finger, removes
// and adds the inputs the elements stand for, and tells its owner through callbacks when the
// selection, the elements or the two views that depend on it must change.
//
// The primary view is the drawing; the secondary view is redrawn for symbols that are not placed
// on the member (a symbol dragged out of the palette or off the member, and falling symbols). A
// change of either is marked on its signal and delivered by the next RaiseViewChanges, primary
// first, each at most once however often it was marked.
//
// Main thread only: a call from another thread fails a debug check.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "numeric/Quantity.h"
#include "services/core/SyncSignal.h"
#include "ui/framework/elements/PointerInput.h"
#include "ui/symbols/editor/SymbolEditing.h"
#include "ui/symbols/scene/SceneHitTest.h"
#include "ui/symbols/scene/SceneParts.h"

namespace geometry {
class ITextMeasurer;
}

namespace services {
class LockedMap;
}

namespace ui::symbols {

class DrawingLayer;
class SymbolAnimator;
class SymbolScene;

// The callbacks through which the editor tells its owner what changed. DragEdited,
// ElementsChanged, Changed, SelectionChanged and Dragged have no default: the owner sets them
// before touches arrive (raising an unset one is a services::NullReferenceError). The others do
// nothing until set; ActiveElementChanged is skipped while unset.
struct SymbolEditorCallbacks {
  using Action = std::function<void()>;

  // A drag step changed the dragged element's input.
  Action DragEdited;
  // An element was removed, duplicated or replaced, or a drag ended.
  Action ElementsChanged;
  // An interaction was cancelled, or a notified selection change happened.
  Action Changed;
  Action SelectionChanged;
  // An editable value label was tapped: the layer and the box to anchor the value editor at.
  std::function<void(const std::shared_ptr<DrawingLayer>&, const geometry::Box2D&)> EditValueRequested;
  // After every drag step.
  Action Dragged;
  Action SecondaryViewChanged;
  Action PrimaryViewChanged;
  // The interaction state was reset or changed.
  Action InteractionChanged;
  Action ActiveElementChanged;
  // The span edit row changed the member's length.
  std::function<void(numeric::Quantity)> SpanLengthEdited;
  // Filters a value typed on the keypad before it is applied; the value itself by default.
  std::function<std::optional<numeric::Quantity>(const numeric::Quantity&)> ValueFilter;
  // The keypad's current value; none by default.
  std::function<std::optional<numeric::Quantity>()> KeypadValue;
};

// Whether SetEnabled ignores its argument, and the value it uses then.
struct EnabledLock {
  bool Locked = false;
  bool Value = false;
};

class SymbolSceneEditor final : public ISceneEditor, public std::enable_shared_from_this<SymbolSceneEditor> {
  struct Passkey {};

 public:
  // The command codes HandleCommand knows.
  static constexpr std::int32_t DeleteCommand = 0;
  static constexpr std::int32_t BackspaceCommand = 1;
  static constexpr std::int32_t NextCommand = 5;
  // How far the box of a tapped value label is grown for the value editor to anchor at.
  static constexpr double EditBoxMargin = 22.0;

  // A scene (fonts from `owner`, may be null) and its editor: the editing binder over the scene,
  // an animator running through `scheduler`, the scene's editor set, and the scene's element
  // palette (with the support templates when offersSupports), support chooser and span
  // dimension. spanEditable becomes the scene's LabelsBelowMember, which also makes the span
  // editable; notifyIdleTap is NotifyIdleTap, lock the enabled lock. Needs the current
  // application theme (the scene's).
  [[nodiscard]] static std::shared_ptr<SymbolSceneEditor> Create(std::shared_ptr<geometry::ITextMeasurer> owner,
                                                                 std::shared_ptr<services::LockedMap> scheduler,
                                                                 bool offersSupports, bool spanEditable,
                                                                 bool notifyIdleTap, EnabledLock lock);
  explicit SymbolSceneEditor(Passkey, std::shared_ptr<SymbolScene> scene);
  ~SymbolSceneEditor() override;
  SymbolSceneEditor(const SymbolSceneEditor&) = delete;
  SymbolSceneEditor& operator=(const SymbolSceneEditor&) = delete;

  // --- Parts and state ---

  [[nodiscard]] SymbolEditing& Editing() { return editing_; }
  [[nodiscard]] const std::shared_ptr<SymbolAnimator>& Animator() const { return animator_; }
  [[nodiscard]] const std::shared_ptr<SymbolScene>& Scene() const { return editing_.Scene(); }
  [[nodiscard]] SymbolEditorCallbacks& Callbacks() { return callbacks_; }
  [[nodiscard]] bool OffersSupports() const { return offersSupports_; }
  [[nodiscard]] bool SpanEditable() const { return spanEditable_; }

  // The handle layer whose value editing was requested last.
  [[nodiscard]] const std::shared_ptr<DrawingLayer>& EditedLayer() const { return editedLayer_; }
  void SetEditedLayer(std::shared_ptr<DrawingLayer> layer) { editedLayer_ = std::move(layer); }
  // The element pressed or hovered (ActiveItem).
  [[nodiscard]] const std::shared_ptr<ITouchTarget>& ActiveElement() const { return activeElement_; }
  void SetActiveElement(std::shared_ptr<ITouchTarget> element) { activeElement_ = std::move(element); }
  // The lower limit of the last design pushed in; read by the span edit row and the value binder.
  [[nodiscard]] const std::optional<numeric::Quantity>& PendingQuantity() const { return pendingQuantity_; }
  void SetPendingQuantity(std::optional<numeric::Quantity> quantity) { pendingQuantity_ = std::move(quantity); }
  // The element being created by a drag out of a template.
  [[nodiscard]] const std::shared_ptr<SceneElement>& PendingElement() const { return pendingElement_; }
  [[nodiscard]] services::SyncSignal& PrimarySignal() { return primarySignal_; }
  [[nodiscard]] services::SyncSignal& SecondarySignal() { return secondarySignal_; }

  [[nodiscard]] bool Enabled() const { return enabled_; }
  [[nodiscard]] bool EnabledInitialised() const { return enabledInitialised_; }
  [[nodiscard]] bool NotifyIdleTap() const { return notifyIdleTap_; }
  void SetNotifyIdleTap(bool value) { notifyIdleTap_ = value; }
  // The scene draws its palette of templates (the primary handles) while set.
  [[nodiscard]] bool Highlighted() const { return highlighted_; }
  [[nodiscard]] bool EnabledLocked() const { return enabledLocked_; }
  void SetEnabledLocked(bool value) { enabledLocked_ = value; }
  [[nodiscard]] bool LockedEnabledValue() const { return lockedEnabledValue_; }
  void SetLockedEnabledValue(bool value) { lockedEnabledValue_ = value; }
  // No creating, dragging or value editing.
  [[nodiscard]] bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value) { readOnly_ = value; }
  [[nodiscard]] bool Dragging() const { return dragging_; }
  void SetDragging(bool value) { dragging_ = value; }
  [[nodiscard]] bool Moved() const { return moved_; }
  [[nodiscard]] bool SelectedByKey() const { return selectedByKey_; }
  void SetSelectedByKey(bool value) { selectedByKey_ = value; }
  // Set by the drawing when a view needs another frame.
  [[nodiscard]] bool PrimaryRedrawRequest() const { return primaryRedrawRequest_; }
  void SetPrimaryRedrawRequest(bool value) { primaryRedrawRequest_ = value; }
  [[nodiscard]] bool SecondaryRedrawRequest() const { return secondaryRedrawRequest_; }
  void SetSecondaryRedrawRequest(bool value) { secondaryRedrawRequest_ = value; }
  // The scene's selected element.
  [[nodiscard]] std::shared_ptr<SceneElement> Selection() const;
  void SetSelectionElement(std::shared_ptr<SceneElement> element);

  // --- Touches ---

  // The touch in scene coordinates: the position through the inverse of the view transform
  // (the bounds' middle moved to the origin, turned by minus the scene's angle, moved to the
  // scene's centre or else back to the middle), the velocity through the inverse turn only.
  [[nodiscard]] framework::PointerInput ToSceneCoordinates(const framework::PointerInput& input) const;
  [[nodiscard]] HitResult HitTestTouch(const framework::PointerInput& input) const;
  // Whether the editor takes a touch at the view position instead of the owner scrolling.
  [[nodiscard]] bool ShouldReceiveTouch(const numeric::DoubleVector& position) const;
  void TouchesBegan(const framework::PointerInput& input);
  void TouchesMoved(const framework::PointerInput& input);
  void TouchesEnded(const framework::PointerInput& input);
  void TouchesCancelled();

  // --- Selection ---

  // The selection while it is one of the scene's elements, or while dragging; else null.
  [[nodiscard]] std::shared_ptr<SceneElement> ValidSelection() const;
  [[nodiscard]] bool IsValidSelection(const std::shared_ptr<SceneElement>& element) const;
  [[nodiscard]] std::shared_ptr<SceneElement> SelectedSceneElement() const { return ValidSelection(); }
  [[nodiscard]] bool HasSelection() const { return ValidSelection() != nullptr; }
  [[nodiscard]] std::shared_ptr<IInputValue> SelectedInputItem() const;
  [[nodiscard]] bool SelectionHasId() const;
  // A support is selected and no element is being created: the scene offers the support kinds.
  [[nodiscard]] bool SupportChooserShown() const;
  // Nothing highlighted, nothing with an Id selected, and editable.
  [[nodiscard]] bool IsIdle() const;
  [[nodiscard]] bool IsDragged(const SceneElement& element) const;
  // Resets the interaction; when anything was active tells the owner and answers true.
  bool CancelInteraction();
  // CancelInteraction unless the sender is this editor.
  void CancelForOther(const void* sender);
  // Move the selection along the selectable elements ordered by value (wrapping); nothing while
  // dragging or without a selectable selection.
  void SelectPrevious();
  void SelectNext();
  void SetSelection(std::shared_ptr<SceneElement> element, bool notify);
  void SelectById(std::string_view id, bool notify);

  // --- Commands and inputs ---

  void RemoveById(std::string_view id);
  bool DeleteSelected();
  void RemoveElement(const std::shared_ptr<SceneElement>& element);
  void DuplicateItem(IInputValue& value);
  // A copy of the record with a new Id; another kind of element fails through the strict guard
  // (null when it does not throw).
  [[nodiscard]] static std::shared_ptr<IInputValue> CopyWithNewId(IInputValue& value);
  std::shared_ptr<SceneElement> AddElementFor(const std::shared_ptr<IInputValue>& value);
  // Gives the selected support the kind and rebuilds its symbol.
  void UpdateSelectedItem(std::string_view kind);
  // 0 and 1 delete the selection (answering whether there was one), 5 selects the next element
  // (true); no code and every other code answer false.
  bool HandleCommand(std::optional<std::int32_t> code);
  void ApplyQuantities(std::shared_ptr<const engine::records::IDesignDocument> target, const numeric::Quantity& q,
                       const std::optional<numeric::Quantity>& nq, const InputList* extra);
  void ResetAndApplyQuantities(std::shared_ptr<const engine::records::IDesignDocument> target,
                               const numeric::Quantity& q, const std::optional<numeric::Quantity>& nq);
  void SetEnabled(bool value);
  void RaiseViewChanges();

  // --- What the scene reads and writes (ISceneEditor) ---

  [[nodiscard]] std::shared_ptr<ITouchTarget> ActiveItem() const override { return activeElement_; }
  void SetActiveItem(std::shared_ptr<ITouchTarget> item) override { activeElement_ = std::move(item); }
  [[nodiscard]] std::shared_ptr<ITouchTarget> PressedTarget() const override { return pressedTarget_; }
  void SetPressedTarget(std::shared_ptr<ITouchTarget> target) override { pressedTarget_ = std::move(target); }
  [[nodiscard]] bool Highlight() const override { return highlighted_; }
  // Highlighted = value, then Refresh and InteractionChanged.
  void SetHighlight(bool value) override;
  [[nodiscard]] bool OverlaySuppressed() const override { return overlaySuppressed_; }
  void SetOverlaySuppressed(bool value) override { overlaySuppressed_ = value; }
  [[nodiscard]] bool SelectionDrawn() const override { return selectionDrawn_; }
  void SetSelectionDrawn(bool value) override { selectionDrawn_ = value; }
  [[nodiscard]] bool OverlayDrawn() const override { return overlayDrawn_; }
  void SetOverlayDrawn(bool value) override { overlayDrawn_ = value; }
  // Marks the secondary view too while the selection is not placed, always the primary view,
  // then RaiseViewChanges.
  void Refresh() override;
  void ElementsChanged() override;
  void DragEdited() override;
  [[nodiscard]] bool HighlightsItem(const SceneElement& item) const override;
  // No symbol kind hides the other symbols' frames.
  [[nodiscard]] bool SelectionHidesFrames() const override { return false; }
  [[nodiscard]] bool ShowsSecondaryHandles() const override { return SupportChooserShown(); }
  // The falling symbols.
  [[nodiscard]] std::vector<std::shared_ptr<SceneElement>> ExtraItems() const override;

 private:
  using Step = std::function<void()>;

  void ApplyTouch(const Step& step);
  void Press(const std::shared_ptr<ITouchTarget>& hit, const framework::PointerInput& input);
  void Move(const framework::PointerInput& input);
  void Release(const framework::PointerInput& input);
  bool DropUnplaced(const std::shared_ptr<SceneElement>& element);
  void HandleEmptyTap();
  bool ResetInteraction();
  // (previous, next) of the selection among the selectable elements ordered by value.
  [[nodiscard]] std::optional<std::pair<std::shared_ptr<SceneElement>, std::shared_ptr<SceneElement>>>
  FindNeighbours() const;
  [[nodiscard]] std::shared_ptr<SceneElement> FindById(std::string_view id) const;
  [[nodiscard]] std::shared_ptr<ITouchTarget> HitElement(const numeric::DoubleVector& scenePosition) const;
  static void Raise(const SymbolEditorCallbacks::Action& callback, const char* name);
  static void RequireMainThread();

  SymbolEditing editing_;
  std::shared_ptr<SymbolAnimator> animator_;
  SymbolEditorCallbacks callbacks_;
  std::shared_ptr<DrawingLayer> editedLayer_;
  std::shared_ptr<ITouchTarget> activeElement_;
  std::shared_ptr<ITouchTarget> pressedTarget_;
  std::optional<numeric::Quantity> pendingQuantity_;
  services::SyncSignal primarySignal_;
  services::SyncSignal secondarySignal_;
  std::shared_ptr<SceneElement> pendingElement_;
  bool offersSupports_ = false;
  bool spanEditable_ = false;
  bool enabled_ = false;
  bool notifyIdleTap_ = true;
  bool enabledInitialised_ = false;
  bool highlighted_ = false;
  bool enabledLocked_ = false;
  bool lockedEnabledValue_ = false;
  bool readOnly_ = false;
  bool dragging_ = false;
  bool moved_ = false;
  bool selectedByKey_ = false;
  bool primaryRedrawRequest_ = false;
  bool secondaryRedrawRequest_ = false;
  bool overlaySuppressed_ = false;
  bool selectionDrawn_ = false;
  bool overlayDrawn_ = false;
};

}  // namespace ui::symbols
