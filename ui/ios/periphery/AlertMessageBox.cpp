#include "ui/ios/periphery/AlertMessageBox.h"

#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "platform/controllers/AlertBox.h"

namespace ui::ios {

AlertMessageBox::AlertMessageBox(std::optional<std::string> title, std::optional<std::string> firstButton)
    : AlertMessageBox(std::move(title), std::move(firstButton), std::nullopt, std::nullopt) {}

AlertMessageBox::AlertMessageBox(std::optional<std::string> title, std::optional<std::string> firstButton,
                                 std::optional<std::string> secondButton, std::optional<std::string> cancelButton)
    : title_(std::move(title)),
      first_(std::move(firstButton)),
      second_(std::move(secondButton)),
      cancel_(std::move(cancelButton)) {}

AlertChoice AlertMessageBox::ChoiceFor(std::size_t buttonIndex) const {
  if (cancel_) {
    if (buttonIndex == 0) return AlertChoice::Cancel;
    --buttonIndex;
  }
  // Only the first answer, when shown, takes the first place after the cancel button.
  if (first_ && buttonIndex == 0) return AlertChoice::First;
  return AlertChoice::Second;
}

platform::AsyncTask<AlertChoice> AlertMessageBox::Show(const std::optional<std::string>& title,
                                                       const std::optional<std::string>& message) const {
  std::vector<std::string> answers;
  if (first_) answers.push_back(*first_);
  if (second_) answers.push_back(*second_);
  auto box = std::make_shared<platform::AlertBox>(title ? *title : title_.value_or(std::string()),
                                                  message.value_or(std::string()), cancel_, std::move(answers));
  platform::TaskSource<AlertChoice> source;
  auto task = source.Task();
  // The handler keeps a copy of this box's texts, so the box may go before the answer comes, and
  // removes itself whatever happens, so the alert does not keep the pending answer alive.
  auto id = std::make_shared<std::uint64_t>(0);
  *id = box->AddClickedHandler([source, self = *this, id](platform::AlertBox& shown, std::size_t index) mutable {
    try {
      source.SetResult(self.ChoiceFor(index));
    } catch (...) {
      source.SetFailure(std::current_exception());
    }
    shown.RemoveClickedHandler(*id);
  });
  box->Show();
  return task;
}

}  // namespace ui::ios
