// DesignDetail: the chosen design beside the document list: the main calculation screen filling
// the detail, with two square step buttons over its lower corners that move the symbol drawing's
// selection to the previous or the next element (wrapping). It holds no calculation logic: it
// wires the page controller's result, list and editor channels to the screen and to its own
// handlers while attached, and puts the controller's do-nothing defaults back when detached, so
// a detail that is gone is never reached.
//
// What each of the controller's slots does while the detail is attached:
//   CallbackA (a result starts)      the screen's summary is built again when its options changed
//   CallbackB (the result record)    the screen's shape panel and combination strip
//   CallbackD (a result was applied) the input panels show the bound design's values
//   CallbackF (the input was reset)  RefreshPanels
//   CallbackK (the editor changed)   the step buttons' visibility
//   NotifyB (the result's parts)     the compact figures' ratios
//   NotifyC (the result entry)       every diagram and value section
//   NotifyD (a section was chosen)   the diagrams' selection
//   NotifyK (the lists changed)      both lists are bound again
//   NotifyM (the packed result)      the diagrams' selection
//
// The controller's notice slot carries no texts, so the detail leaves it alone (the header's
// failures keep their own message); a page shows a notice through Forward.
//
// The creator sets the controller, the symbol editor and the route before the detail is built.
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/store/DocumentKey.h"
#include "ui/calculation/pages/PageHostLinks.h"
#include "ui/calculation/screen/MainCalculationScreen.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/elements/Element.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/symbols/editor/SymbolSceneEditor.h"

namespace ui::screens {

class DesignDetail : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  static constexpr double kStepSide = 66.0;
  static constexpr double kStepMargin = 15.0;
  // The step buttons sit this far above the bottom edge (a row of 44 below them).
  static constexpr double kStepBottom = 44.0 + kStepSide;
  static constexpr std::string_view kPreviousCaption = "\u2039";
  static constexpr std::string_view kNextCaption = "\u203A";

  DesignDetail() = default;

  [[nodiscard]] navigation::PageController* Controller() const { return controller_; }
  void SetController(navigation::PageController* controller) { controller_ = controller; }
  [[nodiscard]] const std::shared_ptr<symbols::SymbolSceneEditor>& SymbolEditor() const { return editor_; }
  void SetSymbolEditor(std::shared_ptr<symbols::SymbolSceneEditor> editor) { editor_ = std::move(editor); }
  // The stored design the detail shows; handed to the controller at the build.
  [[nodiscard]] const services::DocumentKey& Route() const { return route_; }
  void SetRoute(services::DocumentKey route) { route_ = std::move(route); }

  // Null before the build.
  [[nodiscard]] const std::shared_ptr<calculation::MainCalculationScreen>& Screen() const { return screen_; }
  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& PreviousButton() const { return previous_; }
  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& NextButton() const { return next_; }
  // The detail's notices; made at the build. Forward shows one while the detail is attached.
  [[nodiscard]] const calculation::PageHostLink& HostLink() const { return hostLink_; }
  void Forward(const std::string& title, const std::string& message);

  // A copy of the current theme's default style (services::NullReferenceError without a theme).
  [[nodiscard]] static framework::ControlStyle DefaultStyle();
  // The theme's background behind the screen, and the controller's drawing style set in the
  // editor's scene.
  void ApplyStyle();
  // The input panels, the design's name and description, and the page's notes read the bound
  // design again.
  void RefreshPanels();

  // The step buttons show only while the drawing's selection was made by key or step.
  void UpdateStepButtons();
  void SelectPrevious();
  void SelectNext();
  // Drops the editor's interaction unless the editor itself asks.
  void ReleaseInteractions(const void* sender);
  // ReleaseInteractions, then an open keypad closes and commits its value.
  void ReleaseInteractionsAndKeypad(const void* sender);

  // --- Element ---
  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void OnTreeChanged() override;
  void LayoutChildren() override;

 private:
  services::DocumentKey route_;
  calculation::PageHostLink hostLink_;
  bool hostLinked_ = false;
  navigation::PageController* controller_ = nullptr;
  std::shared_ptr<symbols::SymbolSceneEditor> editor_;
  std::shared_ptr<calculation::MainCalculationScreen> screen_;
  std::shared_ptr<framework::LabeledControl> previous_;
  std::shared_ptr<framework::LabeledControl> next_;
};

}  // namespace ui::screens
