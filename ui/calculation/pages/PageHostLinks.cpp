/*
 * Makes, configures and drives the platform dialogs behind a page's notices and its rebuild
 * question. Both links obtain a dialog from the platform host and then reach it through one null
 * check, so a call made too early fails with the same error in either. The confirmation path runs
 * from the lock query through the dialog's answer to the rebuild step, and its failures travel in
 * the returned task.
 */
#include "ui/calculation/pages/PageHostLinks.h"

#include <exception>
#include <optional>
#include <utility>

#include "services/guard/Exceptions.h"
#include "ui/calculation/pages/PageTexts.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/IosPlatformHost.h"

namespace ui::calculation {

namespace {

std::shared_ptr<ios::HostDialog> CreateHostDialog() {
  const auto host = ios::IosPlatform::Current()->Host();
  if (!host) throw services::NullReferenceError("the platform has no host to make a dialog");
  return host->CreateDialog();
}

ios::HostDialog& RequireLinkDialog(const std::shared_ptr<ios::HostDialog>& dialog) {
  if (!dialog) throw services::NullReferenceError("the page link has no dialog yet");
  return *dialog;
}

}  // namespace

// The dialog is assigned only once it exists, so a failed creation leaves the member as it was. A
// second call replaces the dialog.
void PageHostLink::Attach(const std::string& title) {
  dialog_ = CreateHostDialog();
  dialog_->Configure(title, PageText(CommonTextId::Ok));
}

ios::HostDialog& PageHostLink::RequireDialog() const { return RequireLinkDialog(dialog_); }

void PageHostLink::Activate() { RequireDialog().Activate(); }

void PageHostLink::Detach() { RequireDialog().Release(); }

void PageHostLink::Forward(const std::string& text, const Payload& payload) { RequireDialog().Report(text, payload); }

// The texts are looked up at this moment, so a later language change does not reach a dialog
// already configured.
PageConfirmLink& PageConfirmLink::Init() {
  dialog_ = CreateHostDialog();
  std::string confirm = PageText(ConfirmTextId::Rebuild);
  std::string cancel = PageText(CommonTextId::Cancel);
  std::string message = PageText(ConfirmMessageTextId::Rebuild);
  dialog_->ConfigureChoice(std::move(confirm), std::move(message), std::nullopt, std::move(cancel));
  return *this;
}

ios::HostDialog& PageConfirmLink::RequireDialog() const { return RequireLinkDialog(dialog_); }

void PageConfirmLink::Activate() { RequireDialog().Activate(); }

void PageConfirmLink::Detach() { RequireDialog().Release(); }

// The try block turns errors thrown before the question is up into a failed task, so callers
// handle one kind of failure.
platform::AsyncTask<void> PageConfirmLink::ConfirmAsync() {
  try {
    if (!lock_) throw services::NullReferenceError("the confirmation link has no lock");
    if (!lock_()) return platform::AsyncTask<void>::FromResult();
    // The rebuild the page had when it asked is the one a confirmation runs.
    return RequireDialog().ChooseAsync().Then([rebuild = rebuild_](const platform::AsyncTask<std::int32_t>& chosen) {
      // Any answer other than the confirm choice ends the task normally, before the rebuild step
      // is even checked.
      if (chosen.Result() != ios::HostDialog::kConfirmChoice) return;
      if (!rebuild) throw services::NullReferenceError("the confirmation link has no rebuild step");
      rebuild();
    });
  } catch (...) {
    return platform::AsyncTask<void>::FromFailure(std::current_exception());
  }
}

}  // namespace ui::calculation
