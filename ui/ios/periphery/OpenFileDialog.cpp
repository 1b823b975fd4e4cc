/*
 * Presents the document picker and turns what the user does into one pending answer, kept in a
 * state that the picker's handlers share. A cancel, or the delayed follow-up after the picker has
 * gone, answers with no document. A pick first raises the reading flag, which silences those two,
 * and then reads the file on a worker that answers with the document or the failure. Completing
 * also clears the picker's callback, so a follow-up that comes later finds nothing to run.
 */
#include "ui/ios/periphery/OpenFileDialog.h"

#include <atomic>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/controllers/ViewController.h"
#include "platform/kit/Url.h"
#include "services/core/Scheduler.h"
#include "services/guard/Exceptions.h"
#include "util/base/PathText.h"

namespace ui::ios {

CustomDocumentPicker::CustomDocumentPicker(std::vector<std::optional<std::string>> allowedTypes,
                                           platform::DocumentPickerMode mode)
    : DocumentPicker(std::move(allowedTypes), mode) {}

CustomDocumentPicker::~CustomDocumentPicker() = default;

CustomDocumentPicker::Callback CustomDocumentPicker::DisappearedCallback() const {
  std::lock_guard lock(mutex_);
  return disappeared_;
}

void CustomDocumentPicker::SetDisappearedCallback(Callback callback) {
  std::lock_guard lock(mutex_);
  disappeared_ = std::move(callback);
}

void CustomDocumentPicker::RunDisappeared() {
  // Runs a copy with the mutex free: the callback set by Show ends in SetDisappearedCallback,
  // which locks the same mutex and would deadlock if it were still held.
  if (auto callback = DisappearedCallback()) callback();
}

void CustomDocumentPicker::ViewDidDisappear(bool animated) {
  DocumentPicker::ViewDidDisappear(animated);
  // The follow-up holds the picker: once gone from the screen nothing else may, and a pick nobody
  // answered must still be answered.
  auto self = std::dynamic_pointer_cast<CustomDocumentPicker>(shared_from_this());
  (void)services::Scheduler::RunAfterDelay(kDisappearedDelayMs, [self] { self->RunDisappeared(); });
}

namespace {

using Result = std::optional<PickedFile>;

// One pick: the pending answer, and whether a picked document is being read (the follow-up of
// the picker's going must not answer "nothing" while the read runs).
struct PickState {
  platform::TaskSource<Result> source;
  // Weak because the picker's handlers hold this state; an owning pointer would close a cycle and
  // neither would be freed.
  std::weak_ptr<CustomDocumentPicker> picker;
  // Atomic since the picked handler sets it while the follow-up reads it on a worker.
  std::atomic<bool> reading{false};

  // Completes, then lets go of the picker's callback, so nothing is left to answer later.
  void Complete(const std::function<void(platform::TaskSource<Result>&)>& complete) {
    complete(source);
    if (auto p = picker.lock()) p->SetDisappearedCallback({});
  }
};

}  // namespace

PickedFile NativeIosOpenFileDialog::ReadDocument(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) throw std::runtime_error("the picked document '" + path + "' cannot be read: " + error.message());
  // Checked before any memory is taken. The limit is 64 << 20 = 67108864 bytes: a file of just
  // that size is read, one byte more is refused.
  if (size > kMaxDocumentBytes) {
    throw std::length_error("the picked document '" + path + "' has " + std::to_string(size) +
                            " bytes; at most " + std::to_string(kMaxDocumentBytes) + " are read");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("the picked document '" + path + "' cannot be opened");
  PickedFile file;
  file.Content.resize(static_cast<std::size_t>(size));
  // An empty file skips the read and gives empty content. A file that shrank after its size was
  // taken fails here instead of returning a tail of zeros.
  if (size > 0 && !in.read(reinterpret_cast<char*>(file.Content.data()), static_cast<std::streamsize>(size))) {
    throw std::runtime_error("the picked document '" + path + "' could not be read to its end");
  }
  file.Name = util::PathText::FileName(path);
  file.Title = file.Name;
  return file;
}

platform::AsyncTask<Result> NativeIosOpenFileDialog::Show(const std::shared_ptr<platform::ViewController>& presenter,
                                                          const std::vector<std::string>& typeKeys,
                                                          const DocumentTypeTable& types) {
  // Thrown straight to the caller, unlike a failed read, which arrives through the task.
  if (!presenter) throw services::NullReferenceError("the document picker needs a presenting controller");
  std::vector<std::optional<std::string>> allowed;
  allowed.reserve(typeKeys.size());
  // A key without a type still adds an entry, so the list keeps the length and order of the keys.
  for (const auto& key : typeKeys) allowed.push_back(DocumentTypeFor(types, key));
  auto picker = std::make_shared<CustomDocumentPicker>(std::move(allowed), platform::DocumentPickerMode::Import);
  auto state = std::make_shared<PickState>();
  state->picker = picker;
  auto task = state->source.Task();

  // The flag is never lowered again, so after a pick only the read answers, however long it takes.
  const auto nothing = [state] {
    if (state->reading) return;
    state->Complete([](auto& source) { source.SetResult(Result{}); });
  };
  picker->AddCancelledHandler([nothing](platform::DocumentPicker&) { nothing(); });
  picker->SetDisappearedCallback(nothing);
  picker->AddPickedHandler([state](platform::DocumentPicker&, const std::vector<platform::Url>& urls) {
    // Raised before the read is posted: the follow-up could otherwise run before the worker starts
    // and answer with no document.
    state->reading = true;
    // The read may be slow (a large file, a file on a remote volume): off the main thread.
    (void)services::Scheduler::Post([state, urls] {
      try {
        // Thrown inside the try so that it becomes the task's failure. Of several URLs only the
        // first is read.
        if (urls.empty()) throw std::out_of_range("the picker sent no document URL");
        const auto path = urls.front().FilePath();
        if (!path) throw std::invalid_argument("the picked URL '" + urls.front().Text() + "' is not a file URL");
        auto file = ReadDocument(*path);
        state->Complete([&file](auto& source) { source.SetResult(Result{std::move(file)}); });
      } catch (...) {
        const auto failure = std::current_exception();
        state->Complete([&failure](auto& source) { source.SetFailure(failure); });
      }
    });
  });
  // Presented last, when all handlers are in place, so no event can come before there is someone
  // to answer it.
  presenter->Present(picker, true);
  return task;
}

}  // namespace ui::ios
