// IPageEditor: the interactive symbol editor of a page, as the page's controller reaches it. The
// controller creates it through an injected factory, so it does not depend on the editor's
// scene code; the scene editor's adapter implements it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "numeric/Quantity.h"
#include "numeric/UnitPreferences.h"
#include "ui/framework/pages/KeyKind.h"
#include "ui/navigation/binding/SectionPresentation.h"
#include "ui/symbols/scene/DrawingStyleSet.h"

namespace ui::framework {
class FrameworkObject;
}
namespace ui::screens {
class DesignSource;
}

namespace ui::navigation {

// What the editor is created with: the two editor options of the page, the always-set flag and
// the page's editor variant.
struct PageEditorOptions {
  bool OptionA = false;
  bool OptionB = false;
  bool Flag = true;
  std::uint16_t Variant = 0;

  friend bool operator==(const PageEditorOptions&, const PageEditorOptions&) = default;
};

// An element of the editor's scene as the page reads it: what it stands for and its positions
// along the member (SI).
struct EditorElement {
  enum class Kind : std::uint8_t {
    // One position along the member (First).
    Position = 1,
    // A stretch of the member from First to Second.
    Stretch = 2,
    // One value (First).
    Value = 3,
  };
  Kind ElementKind = Kind::Position;
  double First = 0.0;
  double Second = 0.0;
  // The object the element draws; SelectMatching finds an element by it (same object).
  std::shared_ptr<const void> Object;

  friend bool operator==(const EditorElement&, const EditorElement&) = default;
};

// What a computed presentation gives the editor: the result it draws over the member, the lower
// limit of entered lengths (absent: none), the presentation's extra object and its member part.
struct EditorPresentation {
  std::shared_ptr<const PresentationResult> Result;
  std::optional<numeric::Quantity> LowerLimit;
  std::shared_ptr<const void> Extra;
  PresentationMemberPart MemberPart;
};

class IPageEditor {
 public:
  using Event = std::function<void()>;

  virtual ~IPageEditor() = default;

  // What the platform host shows when the editor takes over from presented content (the keypad).
  [[nodiscard]] virtual std::shared_ptr<framework::FrameworkObject> HostContent() = 0;

  // The editor's events: a gesture ended, an element was edited, the scene changed, the user
  // turned to the editor while other content was presented (the value filter), either of its two
  // views changed, an interaction began or ended.
  virtual void SetGestureEnded(Event handler) = 0;
  virtual void SetEdited(Event handler) = 0;
  virtual void SetChanged(Event handler) = 0;
  virtual void SetValueFilter(Event handler) = 0;
  virtual void SetFirstViewChanged(Event handler) = 0;
  virtual void SetSecondViewChanged(Event handler) = 0;
  virtual void SetInteraction(Event handler) = 0;
  // Where the editor reads the value being typed (the keypad's current value; absent when no
  // keypad edit is open).
  using ValueSource = std::function<std::optional<numeric::Quantity>()>;
  virtual void SetValueSource(ValueSource source) = 0;

  // The style-variant flag (1 draws with the alternate style set) and the scene's style set.
  virtual void SetStyleVariant(std::uint8_t variant) = 0;
  virtual void SetStyleSet(const symbols::DrawingStyleSet& styles) = 0;
  // The scene's unit preferences and its two unit fields (format text and code).
  virtual void SetSceneUnits(const numeric::UnitPreferences& units, const std::optional<std::string>& text,
                             std::int32_t code) = 0;

  // Keeps the lower limit and redraws the scene's result overlay from the presentation.
  virtual void ApplyPresentation(const EditorPresentation& presentation) = 0;
  // The lower limit of entered lengths the last presentation gave (absent: none; a design newly
  // set up has none).
  [[nodiscard]] virtual std::optional<numeric::Quantity> LowerLimit() const = 0;
  // Applies the member's length and direction (and the context values, when given) to the
  // selected element, or to the default target without a selection.
  virtual void ApplyQuantities(const std::shared_ptr<screens::DesignSource>& design, const numeric::Quantity& length,
                               const std::optional<numeric::Quantity>& direction,
                               const std::optional<std::vector<double>>& context) = 0;
  // A new empty result overlay, no lower limit, and the scene set up for the design with the
  // member's two end quantities.
  virtual void ResetForDesign(const std::shared_ptr<screens::DesignSource>& design,
                              const std::optional<numeric::Quantity>& first,
                              const std::optional<numeric::Quantity>& second) = 0;
  // Builds the scene's elements afresh from the design and hands them to the secondary view (after
  // the design's element lists changed underneath the scene).
  virtual void RebuildScene() = 0;
  // Selects the first element that draws the object (nothing when none does); with notify the
  // selection callbacks hear of it.
  virtual void SelectMatching(const std::shared_ptr<const void>& object, bool notify) = 0;
  // The selected element; absent when nothing is selected.
  [[nodiscard]] virtual std::optional<EditorElement> SelectedElementKind() const = 0;
  // The selected element while it is still part of the scene; absent otherwise.
  [[nodiscard]] virtual std::optional<EditorElement> ValidSelectedElement() const = 0;
  // A key command (absent: a key no kind describes); whether the editor handled it.
  virtual bool HandleCommand(std::optional<framework::KeyKind> command) = 0;

  // Ends an active interaction; whether there was one.
  virtual bool CancelInteraction() = 0;
  virtual void SetHighlight(bool highlight) = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual void Refresh() = 0;

 protected:
  IPageEditor() = default;
  IPageEditor(const IPageEditor&) = default;
  IPageEditor& operator=(const IPageEditor&) = default;
};

using PageEditorFactory = std::function<std::unique_ptr<IPageEditor>(const PageEditorOptions& options)>;

}  // namespace ui::navigation
