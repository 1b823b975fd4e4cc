// The host's document, share and message members: thin forwards to the platform layer's
// services, with the root controller as presenter and the platform view of the caller's anchor.
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "platform/controllers/NavigationStack.h"
#include "platform/kit/Url.h"
#include "platform/views/View.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "ui/ios/periphery/AlertMessageBox.h"
#include "ui/ios/periphery/DocumentExport.h"
#include "ui/ios/periphery/OpenFileDialog.h"
#include "ui/ios/periphery/ShareSheet.h"
#include "util/base/GuidText.h"

namespace ui::ios {

namespace {

// A missing anchor passes through as null, so only an anchor of the wrong kind throws. The members
// returning a task call this inside their try and hand the error over as a failed task.
std::shared_ptr<platform::View> PlatformViewOf(const std::shared_ptr<framework::INativeView>& anchor) {
  if (!anchor) return nullptr;
  auto view = std::dynamic_pointer_cast<platform::View>(anchor);
  if (!view) throw services::InvalidCastError("the anchor is not a platform view");
  return view;
}

// The first field is the negated tablet test: true on a phone, false on a tablet.
ShareDisplay CurrentShareDisplay(double scale) {
  const auto platform = IosPlatform::Current();
  return ShareDisplay{!platform->Metrics()->IsTablet(), scale};
}

}  // namespace

// There is no task here to carry a failure, so an anchor of the wrong kind throws straight to the
// caller, before the sheet is presented.
void IosPlatformHost::Share(const std::string& subject, const std::optional<std::string>& attachmentPath,
                            const std::string& linkText, const std::shared_ptr<framework::INativeView>& anchor) {
  ShareSheet::Present(rootController_, PlatformViewOf(anchor), subject, attachmentPath, linkText,
                      CurrentShareDisplay(DisplayScale()));
}

platform::AsyncTask<std::optional<PickedFile>> IosPlatformHost::OpenFileDialog(const std::optional<std::string>& /*title*/,
                                                                               const std::vector<std::string>& typeKeys) {
  return NativeIosOpenFileDialog::Show(rootController_, typeKeys, DocumentTypeTable());
}

platform::AsyncTask<bool> IosPlatformHost::RunFileOperationAsync(std::span<const std::uint8_t> bytes, const std::string& name,
                                                                 const std::string& extension,
                                                                 const std::shared_ptr<framework::INativeView>& anchor) {
  // The anchor conversion can throw before any task exists. Catching here gives the caller one
  // place to look for errors, the returned task.
  try {
    // The lambda holds its own reference to the controller instead of capturing the host. It stays
    // usable however late it is called, and a later SetRootController does not change the
    // presenter of an export already begun.
    auto presenter = rootController_;
    return DocumentExport::PresentAsync(PlatformViewOf(anchor), name, extension, bytes, DocumentTypeTable(),
                                        [presenter] { return std::static_pointer_cast<platform::ViewController>(presenter); });
  } catch (...) {
    return platform::AsyncTask<bool>::FromFailure(std::current_exception());
  }
}

platform::AsyncTask<void> IosPlatformHost::RunFileOperationAwaited(const std::shared_ptr<framework::INativeView>& anchor,
                                                                   const std::string& path,
                                                                   std::span<const std::uint8_t> bytes,
                                                                   const std::string& extension) {
  try {
    return DocumentExport::PresentFromPathAsync(PlatformViewOf(anchor), path, bytes, extension, DocumentTypeTable());
  } catch (...) {
    return platform::AsyncTask<void>::FromFailure(std::current_exception());
  }
}

platform::AsyncTask<AlertChoice> IosPlatformHost::ShowMessage(const std::optional<std::string>& title,
                                                              const std::optional<std::string>& name,
                                                              const std::optional<std::string>& message,
                                                              const std::shared_ptr<framework::INativeView>& /*anchor*/) {
  // Only an absent name becomes "OK"; an empty one is passed on as it is.
  return AlertMessageBox(title, name.value_or("OK")).Show(title, message);
}

platform::AsyncTask<std::string> IosPlatformHost::ShareFileAsync(const std::optional<std::string>& title,
                                                                 const std::optional<std::string>& /*name*/,
                                                                 std::span<const std::uint8_t> bytes,
                                                                 const std::string& fileName, const std::string& type,
                                                                 const std::shared_ptr<framework::INativeView>& anchor) {
  namespace fs = std::filesystem;
  // Declared outside the try so that the handler can see it. While it is empty, nothing has been
  // created and there is nothing to remove.
  fs::path folder;
  // Nobody reads the file once the sheet has gone; it must not pile up in the cache folder.
  const auto removeFolder = [](const fs::path& written) {
    // The overload with an error code keeps a file-system error from being thrown out of the
    // sheet's callback, or out of the handler below in place of the failure being reported.
    std::error_code ignored;
    fs::remove_all(written, ignored);
  };
  try {
    // The caller's file name may come from a document title: only a plain name is written, and
    // only into a folder of this share's own.
    const auto checked = DocumentExport::CheckedFileName(DocumentExport::CheckedFileName(fileName) + "." +
                                                         DocumentExport::CheckedFileName(type));
    // A new id for each share keeps two shares of the same file name apart, so removing one folder
    // leaves the other's file alone.
    folder = DocumentExport::ExportRoot().parent_path() / "shares" / util::GuidText::NewShortId();
    fs::create_directories(folder);
    const auto path = folder / checked;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing writes out what is still buffered, so the stream is tested only afterwards: a full
    // disk may show up first at this point.
    out.close();
    if (!out) throw std::runtime_error("the shared file '" + path.string() + "' could not be written");
    // The file must be complete before the sheet gets its URL. The callback copies the folder path
    // and the remover because this function's locals are gone by the time the sheet closes.
    ShareSheet::Present(rootController_, PlatformViewOf(anchor), title.value_or(std::string()), path.string(),
                        platform::Url::FromFilePath(path.string()).Text(), CurrentShareDisplay(DisplayScale()),
                        [removeFolder, folder](const std::optional<std::string>&, bool) { removeFolder(folder); });
    // The task is already complete when returned and does not wait for the user's choice. The path
    // in it is good only until the sheet's callback removes the folder.
    return platform::AsyncTask<std::string>::FromResult(path.string());
  } catch (...) {
    // Reached also when the anchor is refused after the file was written, so a failed share leaves
    // no folder behind.
    if (!folder.empty()) removeFolder(folder);
    return platform::AsyncTask<std::string>::FromFailure(std::current_exception());
  }
}

}  // namespace ui::ios
