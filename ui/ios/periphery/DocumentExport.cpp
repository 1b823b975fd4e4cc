/*
 * Writes the caller's bytes into a fresh folder, offers the file in the platform's options menu
 * and answers through a task. The export runs in two stages: everything that can fail before the
 * menu exists is prepared in a local record, which then replaces the one kept in a static slot
 * before the menu is presented. The slot keeps the menu alive, while the dismissal handler holds
 * copies of the task source and folder of its own. Whichever way an export ends, by dismissal,
 * replacement or failure, its task is completed and its folder removed.
 */
#include "ui/ios/periphery/DocumentExport.h"

#include <cstdlib>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/controllers/ExportMenu.h"
#include "platform/kit/Url.h"
#include "platform/views/View.h"
#include "services/core/Scheduler.h"
#include "services/guard/Exceptions.h"
#include "util/base/GuidText.h"
#include "util/base/PathText.h"

namespace fs = std::filesystem;

namespace ui::ios {

namespace {

// The export whose menu is shown: its menu stays alive while shown; a new export answers false
// for the one it replaces. Main thread only.
struct ShownExport {
  std::shared_ptr<platform::ExportMenu> menu;
  // Copied into the dismissal handler too, so the menu can answer without going through the slot.
  platform::TaskSource<bool> source;
  // Empty until the export has a folder; the failure path reads this to know whether there is
  // anything to remove.
  fs::path folder;
};

// Null before the first export and after a failed presentation. A dismissed export stays here
// until the next one takes the slot.
std::unique_ptr<ShownExport>& Shown() {
  static std::unique_ptr<ShownExport> shown;
  return shown;
}

// May run twice for one folder, at the dismissal and again at the replacement; the second run
// finds nothing. The error code keeps a failed removal from throwing into a menu callback.
void RemoveFolder(const fs::path& folder) {
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

// Makes control bytes visible in an error text: a line feed (0x0A) gives the digits 0 and a, so it
// shows as \x0a.
std::string Quoted(std::string_view name) {
  std::string out = "'";
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    } else {
      out += c;
    }
  }
  return out + "'";
}

}  // namespace

fs::path DocumentExport::ExportRoot() {
  fs::path cache;
  // A relative value is skipped, not refused, since it would make the folder depend on the working
  // directory; HOME is tried next.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && fs::path(xdg).is_absolute()) {
    cache = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    cache = fs::path(home) / ".cache";
  } else {
    throw std::runtime_error("no folder for exports: neither XDG_CACHE_HOME nor HOME is set");
  }
  return cache / kApplicationFolder / "exports";
}

std::string DocumentExport::CheckedFileName(std::string_view name) {
  const auto refuse = [&name](const char* why) {
    throw std::invalid_argument("the export name " + Quoted(name) + " is refused: " + why +
                                "; a name is one file name of 1 to 255 bytes");
  };
  if (name.empty()) refuse("it is empty");
  if (name == "." || name == "..") refuse("it names a folder");
  if (name.size() > util::PathText::kMaxNameBytes) refuse("it is too long");
  for (const char c : name) {
    // Compared unsigned: where char is signed, the bytes of a UTF-8 letter are negative and would
    // pass for control characters.
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\') refuse("it holds a path separator");
    if (u < 0x20 || u == 0x7F) refuse("it holds a control character");
  }
  return std::string(name);
}

platform::AsyncTask<bool> DocumentExport::PresentAsync(
    const std::shared_ptr<platform::View>& anchor, std::string_view name, std::string_view extension,
    std::span<const std::uint8_t> bytes, const DocumentTypeTable& types,
    std::function<std::shared_ptr<platform::ViewController>()> previewPresenter) {
  auto next = std::make_unique<ShownExport>();
  auto task = next->source.Task();
  // A failure in this block leaves the earlier export alone: its menu, folder and pending answer
  // are touched only further down.
  try {
    // Name and extension each on their own: ".." with an extension would pass as one name.
    const auto fileName = CheckedFileName(CheckedFileName(name) + "." + CheckedFileName(extension));
    if (!anchor) throw services::NullReferenceError("an export needs an anchor view");
    next->folder = ExportRoot() / util::GuidText::NewShortId();
    fs::create_directories(next->folder);
    const auto path = next->folder / fileName;
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      // Closed before the test because buffered bytes may reach the disk only here, so a full disk
      // can show up as late as this.
      out.close();
      if (!out) throw std::runtime_error("the export file '" + path.string() + "' could not be written");
    }
    next->menu = std::make_shared<platform::ExportMenu>(platform::Url::FromFilePath(path.string()));
    next->menu->SetTypeIdentifier(DocumentTypeFor(types, extension));
    if (previewPresenter) next->menu->SetPreviewPresenter(std::move(previewPresenter));
  } catch (...) {
    if (!next->folder.empty()) RemoveFolder(next->folder);
    next->source.SetFailure(std::current_exception());
    return task;
  }

  // The export this one replaces will not be answered by its menu any more.
  if (auto& previous = Shown()) {
    previous->source.SetResult(false);
    RemoveFolder(previous->folder);
  }
  // Taken before the record moves into the slot; the pointer stays good because the slot then owns
  // the menu.
  auto* menu = next->menu.get();
  const auto folder = next->folder;
  // The menu stays held until the next export replaces it: it is the one calling here.
  menu->AddDismissedHandler([source = next->source, folder](platform::ExportMenu&, bool chosen) mutable {
    source.SetResult(chosen);
    RemoveFolder(folder);
  });
  Shown() = std::move(next);
  try {
    const auto superview = anchor->Superview();
    // The anchor's frame is in its superview's coordinates, so the menu needs the superview with
    // it.
    if (!superview) throw services::NullReferenceError("the export's anchor view is in no view");
    menu->PresentOptionsMenu(anchor->Frame(), superview, true);
  } catch (...) {
    // The record is reached through the slot, as next was emptied by the move.
    auto& shown = Shown();
    shown->source.SetFailure(std::current_exception());
    RemoveFolder(shown->folder);
    shown.reset();
  }
  return task;
}

platform::AsyncTask<void> DocumentExport::PresentFromPathAsync(
    const std::shared_ptr<platform::View>& anchor, std::string_view path, std::span<const std::uint8_t> bytes,
    std::string_view extension, const DocumentTypeTable& types,
    std::function<std::shared_ptr<platform::ViewController>()> previewPresenter) {
  const auto fileName = util::PathText::FileName(path);
  // "plan.v2.json" gives "plan"; a name without a dot is kept whole. ".json" gives an empty name,
  // which PresentAsync refuses by failing the task.
  const auto name = fileName.substr(0, fileName.find('.'));
  return PresentAsync(anchor, name, extension, bytes, types, std::move(previewPresenter))
      .Then([](const platform::AsyncTask<bool>& done) { (void)done.Result(); });
}

// Being noexcept, it ends the program if anything escapes the reported invocation.
void ReportedPlatformCall::RunAction(const std::function<void()>& action) noexcept {
  services::Scheduler::InvokeReported(action, true);
}

}  // namespace ui::ios
