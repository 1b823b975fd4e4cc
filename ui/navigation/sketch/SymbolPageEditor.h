// SymbolPageEditor: the interactive symbol editor of a page (IPageEditor) over the scene editor of
// the symbol layer, and the frame sketch's member editor (IMemberEditor), which adds the touches,
// the scene it draws and the keypad's value entry. Each member forwards to the one scene editor
// it wraps; nothing is kept twice but the last presentation and the host content.
//
// Main thread only, like the scene editor it wraps.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "geometry/drawing/Box2D.h"
#include "ui/framework/elements/PointerInput.h"
#include "ui/navigation/binding/IPageEditor.h"

namespace services {
class LockedMap;
}
namespace ui::symbols {
class DrawingLayer;
class SymbolScene;
class SymbolSceneEditor;
}  // namespace ui::symbols

namespace ui::navigation {

// What the frame sketch asks of one member's symbol editor beyond the page's editor.
class IMemberEditor : public IPageEditor {
 public:
  // An editable value of the scene was tapped: the layer to edit and where to anchor the keypad.
  using ValueEntry = std::function<void(const std::shared_ptr<symbols::DrawingLayer>& layer,
                                        const geometry::Box2D& anchor)>;

  // Whether the touch (view points) lands on something of the scene.
  [[nodiscard]] virtual bool HitsScene(const framework::PointerInput& input) const = 0;
  // A drag of the editor's own is in progress.
  [[nodiscard]] virtual bool Busy() const = 0;
  virtual void TouchesBegan(const framework::PointerInput& input) = 0;
  virtual void TouchesMoved(const framework::PointerInput& input) = 0;
  virtual void TouchesEnded(const framework::PointerInput& input) = 0;
  virtual void TouchesCancelled() = 0;
  // No creating, dragging or value editing.
  virtual void SetReadOnly(bool readOnly) = 0;
  // Unset: a tapped value opens nothing.
  virtual void SetValueEntry(ValueEntry entry) = 0;
  // The scene the sketch draws along the member.
  [[nodiscard]] virtual std::shared_ptr<symbols::SymbolScene> Scene() const = 0;
};

class SymbolPageEditor final : public IMemberEditor {
 public:
  // Events stay silent until set; the scene editor's own notifications that no event stands for
  // do nothing.
  explicit SymbolPageEditor(std::shared_ptr<symbols::SymbolSceneEditor> editor);

  // A new scene editor (fonts from the theme, animations through `scheduler`) with the options:
  // option A offers the support templates, option B makes the span editable, the flag notifies
  // idle taps; the variant is kept as the style variant.
  [[nodiscard]] static std::shared_ptr<SymbolPageEditor> Create(const PageEditorOptions& options,
                                                                std::shared_ptr<services::LockedMap> scheduler);
  // The page controller's editor factory: every editor with an animation map of its own.
  [[nodiscard]] static PageEditorFactory Factory();

  [[nodiscard]] const std::shared_ptr<symbols::SymbolSceneEditor>& Editor() const { return editor_; }
  [[nodiscard]] std::uint8_t StyleVariant() const { return styleVariant_; }
  // The presentation applied last (none before the first, and after a reset for a design).
  [[nodiscard]] const std::optional<EditorPresentation>& Presentation() const { return presentation_; }
  // What HostContent answers; none until the owner sets it.
  void SetHostContent(std::shared_ptr<framework::FrameworkObject> content) { hostContent_ = std::move(content); }

  // ---- IPageEditor.
  [[nodiscard]] std::shared_ptr<framework::FrameworkObject> HostContent() override { return hostContent_; }
  // Gesture ended: the scene's elements changed or a drag ended. Edited: a drag step changed an
  // element. Changed: an interaction was cancelled or a notified selection changed. Value filter:
  // a typed value reaches the scene (the value itself is applied unchanged).
  void SetGestureEnded(Event handler) override;
  void SetEdited(Event handler) override;
  void SetChanged(Event handler) override;
  void SetValueFilter(Event handler) override;
  void SetFirstViewChanged(Event handler) override;
  void SetSecondViewChanged(Event handler) override;
  void SetInteraction(Event handler) override;
  void SetValueSource(ValueSource source) override;
  void SetStyleVariant(std::uint8_t variant) override { styleVariant_ = variant; }
  void SetStyleSet(const symbols::DrawingStyleSet& styles) override;
  void SetSceneUnits(const numeric::UnitPreferences& units, const std::optional<std::string>& text,
                     std::int32_t code) override;
  void ApplyPresentation(const EditorPresentation& presentation) override;
  [[nodiscard]] std::optional<numeric::Quantity> LowerLimit() const override;
  // The design must be a design document as well (every bound design is);
  // services::InvalidCastError otherwise.
  void ApplyQuantities(const std::shared_ptr<screens::DesignSource>& design, const numeric::Quantity& length,
                       const std::optional<numeric::Quantity>& direction,
                       const std::optional<std::vector<double>>& context) override;
  // An absent first quantity binds a member of length zero.
  void ResetForDesign(const std::shared_ptr<screens::DesignSource>& design,
                      const std::optional<numeric::Quantity>& first,
                      const std::optional<numeric::Quantity>& second) override;
  void RebuildScene() override;
  void SelectMatching(const std::shared_ptr<const void>& object, bool notify) override;
  [[nodiscard]] std::optional<EditorElement> SelectedElementKind() const override;
  [[nodiscard]] std::optional<EditorElement> ValidSelectedElement() const override;
  bool HandleCommand(std::optional<framework::KeyKind> command) override;
  bool CancelInteraction() override;
  void SetHighlight(bool highlight) override;
  void SetEnabled(bool enabled) override;
  void Refresh() override;

  // ---- IMemberEditor.
  [[nodiscard]] bool HitsScene(const framework::PointerInput& input) const override;
  [[nodiscard]] bool Busy() const override;
  void TouchesBegan(const framework::PointerInput& input) override;
  void TouchesMoved(const framework::PointerInput& input) override;
  void TouchesEnded(const framework::PointerInput& input) override;
  void TouchesCancelled() override;
  void SetReadOnly(bool readOnly) override;
  void SetValueEntry(ValueEntry entry) override;
  [[nodiscard]] std::shared_ptr<symbols::SymbolScene> Scene() const override;

 private:
  std::shared_ptr<symbols::SymbolSceneEditor> editor_;
  std::shared_ptr<framework::FrameworkObject> hostContent_;
  std::optional<EditorPresentation> presentation_;
  std::uint8_t styleVariant_ = 0;
};

}  // namespace ui::navigation
