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
// Main thread only; the deferred relayout of a phone runs on a later turn of the main loop.
#pragma once

#include <memory>

#include "ui/calculation/sections/PageSectionController.h"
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

}  // namespace ui::screens
