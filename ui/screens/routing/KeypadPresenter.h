// KeypadPresenter: shows the value-entry keypad for one edit at a time. It attaches the keypad to
// the value being edited, places it next to the element that asked for it, closes it when asked or
// on the close keys, and tells the requester (its close callback) when the keypad goes away.
//
// Showing for a new edit while one is open ends the open edit first, as a close would (its close
// callback commits it), and only then attaches the keypad to the new target: the keypad never
// carries one edit's typing into another.
//
// Main thread only.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>

#include "geometry/drawing/Box2D.h"
#include "numeric/Quantity.h"
#include "numeric/UnitPreferences.h"
#include "services/core/TextRecord.h"
#include "ui/screens/routing/KeyCommand.h"
#include "ui/sketch/values/IKeypadPresenter.h"

namespace ui::framework {
class DisplayEnvironment;
class Element;
}  // namespace ui::framework
namespace ui::sketch {
class KeypadView;
}
namespace ui::symbols {
class DrawingLayer;
}

namespace ui::screens {

class KeypadPresenter final : public sketch::IKeypadPresenter {
 public:
  using CloseCallback = std::function<void()>;
  // The units the keypad is attached with.
  using ContextCallback = std::function<numeric::UnitPreferences()>;
  // The owner's number format.
  using FormatCallback = std::function<services::TextRecord()>;

  // The display tells the device kind (services::NullReferenceError without one).
  explicit KeypadPresenter(std::shared_ptr<const framework::DisplayEnvironment> display);
  KeypadPresenter(const KeypadPresenter&) = delete;
  KeypadPresenter& operator=(const KeypadPresenter&) = delete;

  // Hooks an owner may replace; never empty after construction (an empty one is the do-nothing
  // default). Replaced: an open keypad goes to a new edit (the new requester's source).
  // PlaceFrame: the frame PlaceAt computed. Done: after every close, and the last step after
  // the keypad is presented.
  std::function<void(const std::any& source)> Replaced;
  std::function<void(const geometry::Box2D& frame)> PlaceFrame;
  std::function<void()> Done;

  [[nodiscard]] const std::shared_ptr<sketch::KeypadView>& View() const { return view_; }
  void SetView(std::shared_ptr<sketch::KeypadView> view) { view_ = std::move(view); }
  [[nodiscard]] const ContextCallback& ContextProvider() const { return contextProvider_; }
  void SetContextProvider(ContextCallback provider) { contextProvider_ = std::move(provider); }
  [[nodiscard]] const FormatCallback& OwnerCallback() const { return ownerCallback_; }
  void SetOwnerCallback(FormatCallback callback) { ownerCallback_ = std::move(callback); }
  [[nodiscard]] const CloseCallback& CloseAction() const { return closeAction_; }

  // Shows the keypad for the target. Over an open edit: Replaced(source), the keypad detached and
  // the open edit's close callback called (once). Then placed at the anchor when one is given
  // (else it stays where it was), opened with the new close callback, attached with the context
  // provider's units and presented. services::NullReferenceError without a keypad view or a
  // context provider.
  void Show(const framework::Element* anchor, const std::optional<geometry::Box2D>& box,
            const std::shared_ptr<symbols::DrawingLayer>& target, const std::any& source, CloseCallback close);
  // Closes an open keypad: detached, the edit's close callback, then Done. Nothing when closed, so
  // an edit is never ended twice.
  void Close() override;
  void CloseIfOpen() { Close(); }
  // The frame at the anchor's frame start plus the box's start, of the box's size (without a box:
  // the anchor's frame), handed to PlaceFrame.
  void PlaceAt(const framework::Element& anchor, const std::optional<geometry::Box2D>& box);
  // Attaches the keypad view to the target with the units, then runs the presented chain: on a
  // tablet the keypad view's keys laid out at once, then Done.
  void Present(const std::shared_ptr<symbols::DrawingLayer>& target, const numeric::UnitPreferences& context);
  // Closed: not handled. Escape or return: closes, handled. Anything else goes to the keypad.
  bool HandleCommand(const KeyCommand& command);

  // --- sketch::IKeypadPresenter ---
  // Show with the owner as anchor, the argument as source and no close callback.
  void Show(framework::Element& owner, const std::optional<geometry::Box2D>& anchor,
            const std::shared_ptr<symbols::DrawingLayer>& target, const std::any& argument) override;
  // None without a keypad view.
  [[nodiscard]] std::optional<numeric::Quantity> GetKeypadValue() override;
  [[nodiscard]] bool IsOpen() const override { return isOpen_; }
  void SetIsOpen(bool open) { isOpen_ = open; }
  // The context provider's units (services::NullReferenceError without one).
  [[nodiscard]] numeric::UnitPreferences Preferences() const override;
  // The owner callback's format; the default format without one.
  [[nodiscard]] services::TextRecord NumberFormat() const override;

 private:
  sketch::KeypadView& RequiredView() const;

  std::shared_ptr<const framework::DisplayEnvironment> display_;
  std::shared_ptr<sketch::KeypadView> view_;
  CloseCallback closeAction_;
  ContextCallback contextProvider_;
  FormatCallback ownerCallback_;
  bool isOpen_ = false;
};

}  // namespace ui::screens
