// KeypadSectionScreen: one page section of a design shown on its own, with the value-entry keypad
// docked at the bottom. The page controller's keypad presenter opens and closes the keypad; while
// it is open the current section is shortened by the keypad's height so that nothing lies under
// the keys.
//
// The section's box is recomputed from the box the section controller gives it on every layout
// pass, so repeated passes (and rotations) shorten it once, never cumulatively, and never below
// zero. Detaching the screen unbinds every channel of the section controller and unhooks the
// keypad presenter, so a detached screen hears nothing.
//
// KeypadSectionPage is the page around it: it owns the page controller, loads the stored design
// its argument names into it when it refreshes, shows the argument's section, binds the section
// channels to the screen while attached and hands keys to the controller.
//
// Main thread only; the deferred relayout of a phone runs on a later turn of the main loop.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/store/DocumentKey.h"
#include "ui/calculation/base/DiagramPageAdapter.h"
#include "ui/calculation/sections/PageSectionController.h"
#include "ui/navigation/binding/PageBases.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/services/PageSubject.h"
#include "ui/sketch/diagrams/PositionValue.h"
#include "ui/screens/routing/KeyCommand.h"
#include "ui/sketch/values/KeypadView.h"

namespace ui::screens {

class KeypadSectionScreen : public calculation::PageSectionController {
 public:
  KeypadSectionScreen() = default;

  // Null before the build.
  [[nodiscard]] const std::shared_ptr<sketch::KeypadView>& Keypad() const { return keypad_; }
  // Whether the screen is bound to the presenter (between attach and detach).
  [[nodiscard]] bool IsAttached() const { return attached_; }

  // A relayout for a keypad that opened or closed: at once on a tablet (device kinds 2 and 4),
  // else on a later turn of the main loop, once the presenter's state has settled.
  void RequestKeypadLayout();
  // The current section's release (when one is current), then an open keypad is closed and its
  // value committed.
  void ReleaseInteractionsAndKeypad(const framework::Element* sender);
  // The page controller's command handling: the keypad presenter first, then the navigation.
  bool HandleCommand(const KeyCommand& command);

  // --- Element ---
  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void LayoutChildren() override;

 protected:
  // The section's box less the keypad's height, never below zero.
  [[nodiscard]] geometry::Box2D SectionFrame(const geometry::Box2D& box) const override;

 private:
  std::shared_ptr<sketch::KeypadView> keypad_;
  double keypadHeight_ = 0.0;
  bool attached_ = false;
};

// What the keypad section page is opened for: the stored design, the section to show and what the
// design is loaded with.
struct KeypadPageArgument {
  // The stored design the page works on.
  services::DocumentKey Route;
  // The page section shown (one of PageSectionKeys).
  std::optional<std::string> SectionKey;
  // The member kind, the page context and the entry's source the design is loaded with.
  std::shared_ptr<const PageSubject> First;
  std::shared_ptr<const void> Second;
  std::shared_ptr<const void> Extra;
  // The design's entry in a project document; none for a design stored on its own.
  std::optional<navigation::DocumentViewRequest> ProjectEntry;
};

class KeypadSectionPage : public navigation::SectionPageBase {
 public:
  // The services the page's own controller is made with (it calculates for itself).
  explicit KeypadSectionPage(navigation::PageControllerServices services);
  ~KeypadSectionPage() override;

  // Registers the page for KeypadPageArgument with the page navigation.
  static void Register(navigation::PageControllerServices services);

  // Null before CreateScreen.
  [[nodiscard]] navigation::PageController* DesignController() const { return controller_.get(); }
  [[nodiscard]] const std::shared_ptr<KeypadSectionScreen>& View() const { return view_; }
  [[nodiscard]] const services::DocumentKey& Route() const { return route_; }

  [[nodiscard]] std::shared_ptr<framework::Element> CreateScreen() override;
  // The stored design becomes the controller's, the page's units its own, and the reference
  // position 0 in the page's length unit; then the argument's section is shown.
  void Refresh() override;
  void OnAttach() override;
  void OnDetach() override;
  // The argument's section, without replaying the stored values into it.
  void ShowArgumentSection();
  bool HandleCommand(const KeyCommand& command);

 private:
  [[nodiscard]] const KeypadPageArgument* PageArgument() const;
  void BindSectionAction();
  // Whether the default was taken.
  bool UseDefaultNumberFormatIfNone();

  navigation::PageControllerServices services_;
  services::DocumentKey route_;
  std::unique_ptr<navigation::PageController> controller_;
  std::shared_ptr<sketch::PositionValue> position_;
  std::shared_ptr<calculation::DiagramPageAdapter> diagramPage_;
  std::shared_ptr<calculation::DiagramPageAdapter> figurePage_;
  std::shared_ptr<KeypadSectionScreen> view_;
};

}  // namespace ui::screens
