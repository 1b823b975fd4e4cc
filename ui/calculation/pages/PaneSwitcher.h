// PaneSwitcher: the calculation page's area of choice panes, the shape,
// material and subject panes filling the same frame, one visible at a time. A
// pane that is not visible is not refreshed when the page changes: it keeps a
// pending flag and refreshes once when it is shown next. Each pane can signal
// that the user is done through the switcher's done action.
//
// Life cycle: construction; the creator sets route, controller and lock section
// (the page's own); BuildContent (all panes hidden, none current),
// OnTreeChanged (theme), OnAttached (the panes' handlers), layout passes,
// OnDetached (the handlers cleared). Building without a lock section is a
// programming error of the creator, refused through the strict guard. Main
// thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/core/LockedSection.h"
#include "ui/calculation/pages/ChoicePanes.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/screens/routing/RouteTarget.h"

namespace engine::codes {
class ParametricShape;
}
namespace engine::records {
struct DesignSettingsBlock;
}
namespace numeric {
class UnitPreferences;
}
namespace ui::navigation {
class PageController;
}

namespace ui::calculation {

class PaneSwitcher : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  using Action = std::function<void()>;

  // The panes' lists and backgrounds take the switcher's background at this
  // share of its alpha.
  static constexpr double kInnerAlpha = 0.9;

  PaneSwitcher() = default;

  // --- Set by the creator ---
  [[nodiscard]] const screens::PageAddress& Route() const { return route_; }
  void SetRoute(screens::PageAddress route) { route_ = std::move(route); }
  [[nodiscard]] navigation::PageController* Controller() const { return controller_; }
  void SetController(navigation::PageController* controller) { controller_ = controller; }
  [[nodiscard]] const std::shared_ptr<services::LockedSection>& LockSection() const { return lockSection_; }
  void SetLockSection(std::shared_ptr<services::LockedSection> section) { lockSection_ = std::move(section); }
  // Run by every pane's done control; nothing when unset.
  [[nodiscard]] const Action& DoneAction() const { return doneAction_; }
  void SetDoneAction(Action action) { doneAction_ = std::move(action); }

  // --- Read ---
  [[nodiscard]] const std::shared_ptr<ShapePane>& Shape() const { return shape_; }
  [[nodiscard]] const std::shared_ptr<MaterialPane>& Material() const { return material_; }
  [[nodiscard]] const std::shared_ptr<SubjectPane>& Subject() const { return subject_; }
  // The visible pane; null before the first Show.
  [[nodiscard]] const framework::Element* Current() const { return current_; }
  [[nodiscard]] bool ShapePending() const { return shapePending_; }
  [[nodiscard]] bool MaterialPending() const { return materialPending_; }
  [[nodiscard]] bool SubjectPending() const { return subjectPending_; }
  // The current theme's default control style: the subject pane's inner view's.
  [[nodiscard]] static framework::ControlStyle Style();

  // --- Pane control ---
  void ShowShapePane();
  void ShowMaterialPane();
  void ShowSubjectPane();
  // Every pane hidden exactly when it is not the current one.
  void UpdateVisibility();
  // Each refreshes its pane now when it is the current one, else marks it
  // pending.
  void RefreshShapePane();
  void RefreshMaterialPane();
  void RefreshSubjectPane();
  // The controller's subject and the display values it keeps for the page (its
  // units, number format and digits, and flag) to the subject pane's inner view,
  // then RefreshSubjectPane.
  void SetSubject();
  // The page's state into the panes (a redraw is asked for as well): the
  // material pane is calculated with the page's design and marks the design's
  // material, the shape editor starts from the design's section kind, and the
  // shape pane shows its properties in the page's units. Hidden panes take it
  // too: it is their content, not a refresh of what they show.
  // services::NullReferenceError without a controller or before the build.
  void Refresh() override;

  // --- The panes' handlers. Each closes the content presented over the page
  // first, then hands the value to the page controller's binders, which write it
  // into the design, store it once and schedule the page's update.
  // services::NullReferenceError without a controller.

  // Display settings taken into the page whole, then the design stored.
  void ApplyValue(const engine::records::DesignSettingsBlock& settings);
  // The subject view's units.
  void BindValue(const numeric::UnitPreferences& units);
  // The subject view's number format and its digits.
  void BindPair(std::optional<std::string> text, std::int32_t code);
  // The subject view's flag, 0 or 1.
  void BindInteger(std::int32_t value);
  // The material pane's choice: its material. Marks the switcher's peer first,
  // as the pages do before their keypad opens.
  void BindStoredValue(const screens::MaterialListItem& choice);
  // The shape pane's catalogue section at its rotation in whole degrees. Marks
  // the peer first.
  void BindValueAndInteger(const screens::SectionItem& section, std::int32_t rotation);
  // The shape editor's parametric shape; nothing changes when the design's section already has
  // its kind.
  void BindSecondValue(const std::shared_ptr<const engine::codes::ParametricShape>& shape);
  // RefreshShapePane, then RefreshMaterialPane: the property groups shown
  // changed, and both panes show properties.
  void RefreshShapeAndMaterialPanes();

  // --- Element ---
  void BuildContent() override;
  void OnTreeChanged() override;
  void OnAttached() override;
  void OnDetached() override;
  void LayoutChildren() override;

 protected:
  // The panes the build makes.
  [[nodiscard]] virtual std::shared_ptr<ShapePane> CreateShapePane() const;
  [[nodiscard]] virtual std::shared_ptr<MaterialPane> CreateMaterialPane() const;
  [[nodiscard]] virtual std::shared_ptr<SubjectPane> CreateSubjectPane() const;

 private:
  void AttachHandlers();
  void DetachHandlers();
  void RunDone() const;
  [[nodiscard]] navigation::PageController& RequireController() const;
  void MarkPeer() const;

  screens::PageAddress route_;
  navigation::PageController* controller_ = nullptr;
  std::shared_ptr<services::LockedSection> lockSection_;
  Action doneAction_;
  std::shared_ptr<ShapePane> shape_;
  std::shared_ptr<MaterialPane> material_;
  std::shared_ptr<SubjectPane> subject_;
  framework::Element* current_ = nullptr;
  bool shapePending_ = false;
  bool materialPending_ = false;
  bool subjectPending_ = false;
  bool attached_ = false;
};

}  // namespace ui::calculation
