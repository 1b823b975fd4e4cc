// The two links through which a calculation page reaches the platform's dialogs. Each owns one
// HostDialog that the platform host makes, configures it once with localized texts, and forwards
// the page's lifecycle to it: Activate when the page binds, Detach (the dialog's Release) at
// tear-down. A detached link keeps its dialog, so activating it again shows the same dialog.
//
// PageHostLink is the page's notice: reports (a text and a payload) are shown with the page's
// title and the common confirmation text. PageConfirmLink asks before the page's design is
// rebuilt; only an explicit confirmation rebuilds it.
//
// Main thread only. Using a link before Attach or Init is a services::NullReferenceError.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/AsyncTask.h"
#include "ui/ios/host/HostDialog.h"

namespace ui::calculation {

class PageHostLink {
 public:
  using Payload = ios::HostDialog::Payload;

  // Makes the dialog through the published platform's host and keeps it, then configures it as a
  // notice with the title and the common confirmation text. Without a published platform or host,
  // services::NullReferenceError and no dialog is kept.
  void Attach(const std::string& title);
  void Activate();
  void Detach();
  // Shows the report through the dialog: callers pass the notice text and what to report.
  void Forward(const std::string& text, const Payload& payload);

  // Null until Attach.
  [[nodiscard]] const std::shared_ptr<ios::HostDialog>& Dialog() const { return dialog_; }

 private:
  [[nodiscard]] ios::HostDialog& RequireDialog() const;

  std::shared_ptr<ios::HostDialog> dialog_;
};

class PageConfirmLink {
 public:
  // Whether the page may ask now: the page's lock section answers (false while it is busy).
  using LockQuery = std::function<bool()>;
  // Rebuilds the page's design and schedules its update: the page controller's rebuild step.
  using RebuildAction = std::function<void()>;

  [[nodiscard]] const LockQuery& Lock() const { return lock_; }
  void SetLock(LockQuery lock) { lock_ = std::move(lock); }
  [[nodiscard]] const RebuildAction& Rebuild() const { return rebuild_; }
  void SetRebuild(RebuildAction rebuild) { rebuild_ = std::move(rebuild); }

  // Makes the dialog through the published platform's host and configures the question: the
  // confirm text, its message, no third text and the common cancel text. Returns the link.
  // Without a published platform or host, services::NullReferenceError and no dialog is kept.
  PageConfirmLink& Init();
  void Activate();
  void Detach();
  // When the lock lets it, asks the question and, only when the user confirmed, runs the
  // rebuild. A lock that answers false completes the task at once with nothing asked. A failure
  // (no lock, no rebuild when confirmed, a failing dialog or rebuild) completes the task with
  // that failure.
  [[nodiscard]] platform::AsyncTask<void> ConfirmAsync();

  [[nodiscard]] const std::shared_ptr<ios::HostDialog>& Dialog() const { return dialog_; }

 private:
  [[nodiscard]] ios::HostDialog& RequireDialog() const;

  std::shared_ptr<ios::HostDialog> dialog_;
  LockQuery lock_;
  RebuildAction rebuild_;
};

}  // namespace ui::calculation
