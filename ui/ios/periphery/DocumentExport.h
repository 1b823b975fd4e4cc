// Exporting a document: the caller's bytes are written to a file of their own and the platform's
// options menu offers the file to other applications.
//
// Each export writes into a new folder under the application's temporary folder and removes it
// when its menu has gone. Only the final component of the caller's name is used, and only a name
// that is safe as one: an export never writes outside its folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/AsyncTask.h"
#include "ui/ios/periphery/DocumentTypes.h"

namespace platform {
class View;
class ViewController;
}  // namespace platform

namespace ui::ios {

class DocumentExport {
 public:
  // The folder under the temporary folder that holds the exports.
  static constexpr std::string_view kApplicationFolder = "steel-member-design";

  // $XDG_CACHE_HOME (when absolute), else ~/.cache, then kApplicationFolder/exports. Neither set
  // is a std::runtime_error.
  [[nodiscard]] static std::filesystem::path ExportRoot();

  // The name as the one component of a file name (name and extension are checked each on its own). Empty, ".", "..", a separator ('/' or '\'),
  // a control character or more than 255 bytes is a std::invalid_argument naming it.
  [[nodiscard]] static std::string CheckedFileName(std::string_view name);

  // Writes the bytes to a file named name.extension in a new export folder and shows the options
  // menu for it from the anchor's frame (main thread). The type identifier is the table's for the
  // extension (none when it lacks one); the preview presenter answers `previewPresenter`. The task
  // answers whether the user chose an application: false when the menu was closed, and false at
  // once when a later export replaces this one. A refused name, a failed write or a failure to
  // show the menu fails the task. The folder is removed when the menu has gone.
  [[nodiscard]] static platform::AsyncTask<bool> PresentAsync(
      const std::shared_ptr<platform::View>& anchor, std::string_view name, std::string_view extension,
      std::span<const std::uint8_t> bytes, const DocumentTypeTable& types,
      std::function<std::shared_ptr<platform::ViewController>()> previewPresenter = {});

  // PresentAsync with the path's file name up to its first '.', dropping the answer.
  [[nodiscard]] static platform::AsyncTask<void> PresentFromPathAsync(
      const std::shared_ptr<platform::View>& anchor, std::string_view path, std::span<const std::uint8_t> bytes,
      std::string_view extension, const DocumentTypeTable& types,
      std::function<std::shared_ptr<platform::ViewController>()> previewPresenter = {});
};

// Runs a member of a target through the reported invocation (quiet): a failure is reported, not
// rethrown, so a platform callback never sees it.
class ReportedPlatformCall {
 public:
  template <class Target>
  static void Run(Target& target, void (*member)(Target&)) {
    RunAction([&target, member] { member(target); });
  }
  static void RunAction(const std::function<void()>& action) noexcept;
};

}  // namespace ui::ios
