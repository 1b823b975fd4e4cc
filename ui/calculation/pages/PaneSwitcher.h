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

#include <functional>
#include <memory>

#include "services/core/LockedSection.h"
#include "ui/calculation/pages/ChoicePanes.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/screens/routing/RouteTarget.h"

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
  // The controller's subject to the subject pane's inner view, then
  // RefreshSubjectPane.
  void SetSubject();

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
