// HostDialog: the one dialog object the platform host makes for a page's links. It is a thin
// adapter over the platform's alert box (AlertMessageBox): configured once either as a notice
// (a title and one confirmation button) or as a question (a confirm and a cancel button), then
// shown as often as the page asks while it is active.
//
// Answers of a question: 0 for the confirm button, 1 for a third text's button, 2 for the cancel
// button and for a question that goes without an answer (the dialog released while it is
// shown). Nothing but an explicit confirmation answers 0, so a dismissed question never reads as
// a yes.
//
// A report shows a user's message, never internals: a failure shows the application's error
// text; the failure itself is for the error sink, which the guarded runs report it to before
// they forward it here.
//
// Released, the dialog stays valid: Activate makes it show again. Main thread only.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/runtime/AsyncTask.h"

namespace ui::ios {

class HostDialog {
 public:
  // What a report carries: nothing, a message of the caller's own, or a failure.
  using Payload = std::variant<std::monostate, std::string, std::exception_ptr>;

  static constexpr std::int32_t kConfirmChoice = 0;
  static constexpr std::int32_t kThirdChoice = 1;
  static constexpr std::int32_t kCancelChoice = 2;
  // The registry key of the message a failure is shown with.
  static constexpr std::string_view kFailureMessageKey = "ErrorMessage";

  HostDialog() = default;
  HostDialog(const HostDialog&) = delete;
  HostDialog& operator=(const HostDialog&) = delete;

  // A notice: the alert's title and its one button.
  void Configure(std::string title, std::string confirmation);
  // A question: titled with the first text, the second text its message, a confirm button with
  // the first text (a third text, when given, a second answer) and the cancel button.
  void ConfigureChoice(std::string first, std::string second, std::optional<std::string> third, std::string cancel);

  void Activate() { active_ = true; }
  // Deactivates: shows nothing until activated again; a question on show answers the cancel
  // choice.
  void Release();
  [[nodiscard]] bool IsActive() const { return active_; }

  // While active, shows the notice: the text as title (the configured title when the text is
  // empty) and the payload's user message. services::InvalidOperationError when the dialog is not
  // a notice.
  void Report(const std::string& text, const Payload& payload);
  // While active, asks the question and answers the choice taken; released, answers the cancel
  // choice at once. services::InvalidOperationError when the dialog is not a question.
  [[nodiscard]] platform::AsyncTask<std::int32_t> ChooseAsync();

  // What a report shows for the payload: nothing, the caller's message, or the application's
  // error text for any failure.
  [[nodiscard]] static std::string UserMessage(const Payload& payload);

 private:
  struct Notice {
    std::string Title;
    std::string Confirmation;
  };
  struct Question {
    std::string First;
    std::string Second;
    std::optional<std::string> Third;
    std::string Cancel;
  };

  std::optional<Notice> notice_;
  std::optional<Question> question_;
  bool active_ = false;
  // The answer of the question on show; completed at most once.
  std::optional<platform::TaskSource<std::int32_t>> pending_;
};

}  // namespace ui::ios
