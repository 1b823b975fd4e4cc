// IPageEditor: the interactive symbol editor of a page, as the page's controller reaches it. The
// controller creates it through an injected factory, so it does not depend on the editor's
// scene code; the scene editor's adapter implements it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "numeric/UnitPreferences.h"
#include "ui/symbols/scene/DrawingStyleSet.h"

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

class IPageEditor {
 public:
  using Event = std::function<void()>;

  virtual ~IPageEditor() = default;

  // The editor's events: a gesture ended, an element was edited, the scene changed.
  virtual void SetGestureEnded(Event handler) = 0;
  virtual void SetEdited(Event handler) = 0;
  virtual void SetChanged(Event handler) = 0;

  // The style-variant flag (1 draws with the alternate style set) and the scene's style set.
  virtual void SetStyleVariant(std::uint8_t variant) = 0;
  virtual void SetStyleSet(const symbols::DrawingStyleSet& styles) = 0;
  // The scene's unit preferences and its two unit fields (format text and code).
  virtual void SetSceneUnits(const numeric::UnitPreferences& units, const std::optional<std::string>& text,
                             std::int32_t code) = 0;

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
