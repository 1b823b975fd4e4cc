// The classic question box: a title, a message, an optional cancel button and other buttons,
// centred over everything. The buttons are numbered as the platform numbers them: the cancel
// button, when there is one, is 0 and the others follow in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/controllers/DialogController.h"
#include "platform/kit/HandlerList.h"

namespace platform {

class AlertBox : public DialogController {
 public:
  using ClickedHandler = std::function<void(AlertBox& box, std::size_t buttonIndex)>;

  AlertBox(std::string title, std::string message, std::optional<std::string> cancelButton,
           std::vector<std::string> otherButtons);
  ~AlertBox() override;

  [[nodiscard]] const std::string& Message() const { return message_; }
  [[nodiscard]] std::size_t ButtonCount() const { return buttons_.size(); }
  // A number outside the buttons is a std::out_of_range naming it and the count.
  [[nodiscard]] const std::string& ButtonTitle(std::size_t index) const;
  [[nodiscard]] std::optional<std::size_t> CancelButtonIndex() const;

  // The clicked event: told the button's number after the box has gone.
  std::uint64_t AddClickedHandler(ClickedHandler handler) { return clicked_.Add(std::move(handler)); }
  void RemoveClickedHandler(std::uint64_t id) { clicked_.Remove(id); }
  void RaiseClicked(std::size_t buttonIndex);

  // Presents the box, animated, from the key window's topmost controller; with no visible key
  // window holding a controller, a std::logic_error.
  void Show();

 protected:
  [[nodiscard]] std::vector<DialogGroup> Groups() const override;

 private:
  std::string message_;
  bool hasCancel_;
  std::vector<std::string> buttons_;  // in the platform's numbering
  HandlerList<ClickedHandler> clicked_;
};

}  // namespace platform
