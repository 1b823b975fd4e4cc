// AlertMessageBox: a question with up to two answers and an optional cancel button, asked in the
// platform's alert box; the answer arrives as a task.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/AsyncTask.h"

namespace ui::ios {

enum class AlertChoice : std::int32_t { First = 0, Second = 1, Cancel = 2 };

class AlertMessageBox {
 public:
  // A box with one answer and no cancel button.
  AlertMessageBox(std::optional<std::string> title, std::optional<std::string> firstButton);
  AlertMessageBox(std::optional<std::string> title, std::optional<std::string> firstButton,
                  std::optional<std::string> secondButton, std::optional<std::string> cancelButton);

  [[nodiscard]] const std::optional<std::string>& Title() const { return title_; }
  [[nodiscard]] const std::optional<std::string>& FirstButton() const { return first_; }
  [[nodiscard]] const std::optional<std::string>& SecondButton() const { return second_; }
  [[nodiscard]] const std::optional<std::string>& CancelButton() const { return cancel_; }

  // Shows the box from the key window's topmost controller (main thread) and answers at once; the
  // task completes exactly once, with the pressed button. The title falls back to the box's,
  // then to the empty text; the message to the empty text. The box itself is unchanged and may
  // be shown again.
  [[nodiscard]] platform::AsyncTask<AlertChoice> Show() const { return Show(std::nullopt, std::nullopt); }
  [[nodiscard]] platform::AsyncTask<AlertChoice> Show(const std::optional<std::string>& title,
                                                      const std::optional<std::string>& message) const;

  // The answer for the platform's number of the pressed button (the cancel button, when there is
  // one, is 0; the answers follow). A number past the buttons counts as the second answer.
  [[nodiscard]] AlertChoice ChoiceFor(std::size_t buttonIndex) const;

 private:
  std::optional<std::string> title_;
  std::optional<std::string> first_;
  std::optional<std::string> second_;
  std::optional<std::string> cancel_;
};

}  // namespace ui::ios
