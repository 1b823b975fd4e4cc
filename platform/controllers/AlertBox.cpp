/*
 * Numbers the buttons of a question box, turns them into dialog rows and presents the box over the
 * key window's topmost controller. The constructor fixes the numbering that ButtonTitle,
 * CancelButtonIndex and RaiseClicked share. Groups may show the buttons in a different order, so a
 * row's position is not a button number.
 */
#include "platform/controllers/AlertBox.h"

#include <stdexcept>

#include "platform/runtime/MainThread.h"

namespace platform {

AlertBox::AlertBox(std::string title, std::string message, std::optional<std::string> cancelButton,
                   std::vector<std::string> otherButtons)
    : DialogController(DialogPlacement::Centre, "AlertBox"), message_(std::move(message)), hasCancel_(cancelButton.has_value()) {
  ViewController::SetTitle(std::move(title));
  // Cancel goes in first to get number 0: cancel "No" with "Yes" and "Later" gives 0, 1 and 2.
  // Without a cancel button, "Yes" would be 0.
  if (cancelButton) buttons_.push_back(std::move(*cancelButton));
  for (auto& b : otherButtons) buttons_.push_back(std::move(b));
}

AlertBox::~AlertBox() = default;

const std::string& AlertBox::ButtonTitle(std::size_t index) const {
  if (index >= buttons_.size())
    throw std::out_of_range("AlertBox::ButtonTitle: the button " + std::to_string(index) + " is not one of the " +
                            std::to_string(buttons_.size()) + " buttons of \"" + Title() + "\"");
  return buttons_[index];
}

std::optional<std::size_t> AlertBox::CancelButtonIndex() const {
  return hasCancel_ ? std::optional<std::size_t>(0) : std::nullopt;
}

// ButtonTitle is called only for its range check, so a bad number throws before any handler runs.
void AlertBox::RaiseClicked(std::size_t buttonIndex) {
  PLATFORM_ASSERT_MAIN("AlertBox::RaiseClicked");
  (void)ButtonTitle(buttonIndex);
  clicked_.ForEach([&](const ClickedHandler& handler) { handler(*this, buttonIndex); });
}

void AlertBox::Show() {
  PLATFORM_ASSERT_MAIN("AlertBox::Show");
  auto window = Window::KeyWindow();
  auto top = window ? TopmostController(*window) : nullptr;
  // Covers both a missing key window and one without a controller.
  if (!top) throw std::logic_error("AlertBox::Show: no visible key window holds a controller to show \"" + Title() + "\" over");
  top->Present(Self(), true);
}

std::vector<DialogGroup> AlertBox::Groups() const {
  DialogGroup text;
  text.rows.push_back({DialogRowKind::Title, Title(), nullptr});
  if (!message_.empty()) text.rows.push_back({DialogRowKind::Message, message_, nullptr});
  // Two buttons sit side by side, cancel on the left; more are stacked with cancel at the foot.
  DialogGroup buttons;
  buttons.sideBySide = buttons_.size() == 2;
  // Skips the cancel button, which is placed separately. With cancel at 0, three buttons give the
  // rows 1, 2, 0, while two give 0, 1.
  const std::size_t first = hasCancel_ ? 1 : 0;
  if (buttons.sideBySide && hasCancel_) buttons.rows.push_back({DialogRowKind::Cancel, buttons_[0], nullptr});
  for (std::size_t i = first; i < buttons_.size(); ++i) buttons.rows.push_back({DialogRowKind::Button, buttons_[i], nullptr});
  if (!buttons.sideBySide && hasCancel_) buttons.rows.push_back({DialogRowKind::Cancel, buttons_[0], nullptr});
  std::vector<DialogGroup> groups{std::move(text)};
  // A box without buttons gets the text group alone.
  if (!buttons.rows.empty()) groups.push_back(std::move(buttons));
  return groups;
}

}  // namespace platform
