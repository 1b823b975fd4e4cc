// Opening a document: the platform's document picker lists the allowed types, the user picks a
// document and the caller receives its name and bytes, or nothing when the user cancelled or the
// picker went away without a pick.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/controllers/DocumentPicker.h"
#include "platform/runtime/AsyncTask.h"
#include "ui/ios/periphery/DocumentTypes.h"

namespace platform {
class ViewController;
}

namespace ui::ios {

struct PickedFile {
  std::string Name;   // the last segment of the document's path
  std::string Title;  // the same
  std::vector<std::uint8_t> Content;
};

// The picker that tells, a while after it has gone, that it went: a swipe away sends no event of
// its own, so the callback completes a pick nobody answered.
class CustomDocumentPicker : public platform::DocumentPicker {
 public:
  using Callback = std::function<void()>;
  // How long after the picker has gone the callback runs.
  static constexpr int kDisappearedDelayMs = 1000;

  CustomDocumentPicker(std::vector<std::optional<std::string>> allowedTypes, platform::DocumentPickerMode mode);
  ~CustomDocumentPicker() override;

  // Any thread: the follow-up runs on a worker.
  [[nodiscard]] Callback DisappearedCallback() const;
  void SetDisappearedCallback(Callback callback);
  // Runs the callback when one is set.
  void RunDisappeared();

  void ViewDidDisappear(bool animated) override;

 private:
  mutable std::mutex mutex_;
  Callback disappeared_;
};

class NativeIosOpenFileDialog {
 public:
  // The largest document a pick reads.
  static constexpr std::uint64_t kMaxDocumentBytes = std::uint64_t{64} << 20;

  // Presents the picker from the controller with the types of the keys, in order (a key the table
  // lacks lists as no type), and answers at once (main thread). The task completes once: with
  // the picked document, with none (cancelled, or gone without a pick), or with the failure of
  // reading the pick (no URL, an unreadable file, one larger than kMaxDocumentBytes).
  [[nodiscard]] static platform::AsyncTask<std::optional<PickedFile>> Show(
      const std::shared_ptr<platform::ViewController>& presenter, const std::vector<std::string>& typeKeys,
      const DocumentTypeTable& types);

  // The document at the path: its name and bytes; a failure names what was wrong.
  [[nodiscard]] static PickedFile ReadDocument(const std::string& path);
};

}  // namespace ui::ios
