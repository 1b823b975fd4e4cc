// The two rows of symbol templates a scene offers above the member: the element palette, whose
// templates are dragged out to add a load or support with default values, and the support
// chooser, whose templates give the selected support another kind when tapped. Both lay their
// templates out side by side, centred across the scene, each at most one row height wide, and
// both are the scene's handle sets, so the scene's hit test finds the templates where they are
// drawn.
#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "numeric/DoubleVector.h"
#include "ui/symbols/scene/SceneParts.h"

namespace ui::symbols {

class IInputValue;
class SceneElement;
class SymbolScene;
class SymbolTemplate;

class SymbolTemplateRow : public IHandleSet {
 public:
  // The height of every template box: the theme's row height.
  static constexpr double ItemHeight = 44.0;
  // The scale the templates draw their symbols at.
  static constexpr double TemplateScale = 0.4;

  ~SymbolTemplateRow() override = default;
  SymbolTemplateRow(const SymbolTemplateRow&) = delete;
  SymbolTemplateRow& operator=(const SymbolTemplateRow&) = delete;

  [[nodiscard]] std::shared_ptr<SymbolScene> Scene() const { return scene_.lock(); }
  [[nodiscard]] const std::vector<std::shared_ptr<SymbolTemplate>>& Templates() const { return templates_; }
  // Empty template places before the first template.
  [[nodiscard]] int LeadingSlots() const { return leadingSlots_; }
  void SetLeadingSlots(int slots) { leadingSlots_ = slots; }
  // Whether the last Layout placed the templates: a row of no templates, or a scene of no width
  // (or a width that is not a number), places none, and then none is drawn or hit.
  [[nodiscard]] bool LaidOut() const { return laidOut_; }

  // min(scene width / n, ItemHeight); 0 without templates. services::NullReferenceError without
  // a scene.
  [[nodiscard]] double ItemWidth() const;
  // Places template i at (left + w (k + i), y - 22), w x 44, at TemplateScale, with
  // left = (W - w (n + k)) / 2.
  void Layout(double y) override;
  void RenderAll(geometry::IDrawingTarget& target) const;

  // --- The scene's handle set ---

  // A hidden row is neither drawn nor hit.
  void Configure(bool show) override { shown_ = show; }
  [[nodiscard]] bool Shown() const { return shown_; }
  void Draw(geometry::IDrawingTarget& target) override;
  // The templates while shown and laid out; none otherwise.
  [[nodiscard]] std::vector<std::shared_ptr<SceneHandle>> Handles() const override;

 protected:
  explicit SymbolTemplateRow(const std::shared_ptr<SymbolScene>& scene) : scene_(scene) {}
  void SetTemplates(std::vector<std::shared_ptr<SymbolTemplate>> templates) { templates_ = std::move(templates); }
  // Gives the templates their pens (and backgrounds) and draws them.
  virtual void Render(geometry::IDrawingTarget& target) = 0;
  [[nodiscard]] SymbolScene& RequireScene() const;

 private:
  std::weak_ptr<SymbolScene> scene_;
  std::vector<std::shared_ptr<SymbolTemplate>> templates_;
  int leadingSlots_ = 0;
  bool shown_ = true;
  bool laidOut_ = false;
};

class ElementPalette final : public SymbolTemplateRow {
 public:
  explicit ElementPalette(const std::shared_ptr<SymbolScene>& scene) : SymbolTemplateRow(scene) {}

  // The force, moment and distributed-load templates, then with offerSupports the pinned, fixed,
  // spring and horizontal-guide supports; each creates its kind's default record when dragged.
  void BuildTemplates(bool offerSupports);

  // The element for a new record: added through the scene's editor, moved to the pointer,
  // committed once without snapping and picked up by the pointer. A record whose element is
  // neither a point nor a span element fails through the strict guard (null when it does not
  // throw). services::NullReferenceError without a scene, its editor or its geometry.
  std::shared_ptr<SceneElement> CreateElement(const std::shared_ptr<IInputValue>& record,
                                              const numeric::DoubleVector& position,
                                              const numeric::DoubleVector& offset);

  // The seven creators: each makes its kind's default record in the scene's units.
  using Pointer = std::pair<numeric::DoubleVector, numeric::DoubleVector>;
  std::shared_ptr<SceneElement> CreateForce(const Pointer& pointer);
  std::shared_ptr<SceneElement> CreateMoment(const Pointer& pointer);
  std::shared_ptr<SceneElement> CreateRangeLoad(const Pointer& pointer);
  std::shared_ptr<SceneElement> CreateSupport4(const Pointer& pointer);
  std::shared_ptr<SceneElement> CreateSupport3(const Pointer& pointer);
  std::shared_ptr<SceneElement> CreateSpring(const Pointer& pointer);
  std::shared_ptr<SceneElement> CreateHorizontalGuide(const Pointer& pointer);

 protected:
  // Loads in the scene's line pen, supports in its faint ink pen, as the placed symbols.
  void Render(geometry::IDrawingTarget& target) override;
};

class SupportChooser final : public SymbolTemplateRow {
 public:
  // The seven support templates, each choosing its kind for the selected support.
  explicit SupportChooser(const std::shared_ptr<SymbolScene>& scene);

  // The scene's editor gives the selected support the kind; nothing without an editor.
  void ChooseSupportKind(std::string_view key);

 protected:
  // Each template on a rounded box: the theme's selected colours for the selected support's kind,
  // white on the muted fill for the others.
  void Render(geometry::IDrawingTarget& target) override;
};

}  // namespace ui::symbols
