/*
 * Turns a page's notice or question into an alert box. The configure calls store the texts, and
 * each report or question builds a new box from them, so the matching configure call has to come
 * first. The active flag gates both: an inactive dialog drops a report and answers a question with
 * the cancel number. The source of a question's answer is held in pending_ as well as by the
 * alert's continuation, which lets a later question or a release answer it from outside.
 */
#include "ui/ios/host/HostDialog.h"

#include <utility>

#include "services/guard/Exceptions.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "ui/ios/periphery/AlertMessageBox.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/TextRegistry.h"

namespace ui::ios {

namespace {

// Cancel leaves the switch for the last return, so a value outside the three cases also counts as
// cancel and not as a confirmation.
std::int32_t ChoiceNumber(AlertChoice choice) {
  switch (choice) {
    case AlertChoice::First:
      return HostDialog::kConfirmChoice;
    case AlertChoice::Second:
      return HostDialog::kThirdChoice;
    case AlertChoice::Cancel:
      break;
  }
  return HostDialog::kCancelChoice;
}

}  // namespace

std::shared_ptr<HostDialog> IosPlatformHost::CreateDialog() const { return std::make_shared<HostDialog>(); }

void HostDialog::Configure(std::string title, std::string confirmation) {
  notice_ = Notice{std::move(title), std::move(confirmation)};
}

void HostDialog::ConfigureChoice(std::string first, std::string second, std::optional<std::string> third,
                                 std::string cancel) {
  question_ = Question{std::move(first), std::move(second), std::move(third), std::move(cancel)};
}

void HostDialog::Release() {
  active_ = false;
  // The page that asked is going: its question is answered as cancelled rather than left open.
  if (pending_) {
    // The source is moved out and pending_ emptied before the result is set, so code that runs on
    // completion and calls back finds the dialog inactive and holding no question.
    auto pending = std::move(*pending_);
    pending_.reset();
    pending.SetResult(kCancelChoice);
  }
}

std::string HostDialog::UserMessage(const Payload& payload) {
  if (const auto* message = std::get_if<std::string>(&payload)) return *message;
  // A null exception pointer counts as no failure and ends in the empty text.
  if (const auto* failure = std::get_if<std::exception_ptr>(&payload); failure && *failure) {
    return util::LocalizedText::GetText(util::TextRegistry::Default().GetOrEmpty(std::string(kFailureMessageKey)));
  }
  return {};
}

void HostDialog::Report(const std::string& text, const Payload& payload) {
  // Tested before the active flag, so a missing configuration is reported even while the dialog is
  // inactive.
  if (!notice_) throw services::InvalidOperationError("the dialog is not configured as a notice");
  if (!active_) return;
  const AlertMessageBox box(notice_->Title, notice_->Confirmation);
  // Nobody waits for the notice's button: the task only completes.
  (void)box.Show(text.empty() ? notice_->Title : text, UserMessage(payload));
}

platform::AsyncTask<std::int32_t> HostDialog::ChooseAsync() {
  if (!question_) throw services::InvalidOperationError("the dialog is not configured as a question");
  if (!active_) return platform::AsyncTask<std::int32_t>::FromResult(kCancelChoice);
  // A question still on show is answered as cancelled: only the one the user sees may confirm.
  if (pending_) pending_->SetResult(kCancelChoice);
  // The copies in pending_ and in the continuation complete the same task, the one returned below.
  platform::TaskSource<std::int32_t> source;
  pending_ = source;
  const AlertMessageBox box(question_->First, question_->First, question_->Third, question_->Cancel);
  box.Show(question_->First, question_->Second).Then([source](const platform::AsyncTask<AlertChoice>& shown) mutable {
    if (shown.Failure()) {
      source.SetFailure(shown.Failure());
    } else {
      source.SetResult(ChoiceNumber(shown.Result()));
    }
  });
  return source.Task();
}

}  // namespace ui::ios
