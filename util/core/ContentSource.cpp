// Opens the application's resources and files of the device.
#include "util/core/ContentSource.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "services/guard/SharedSlot.h"

namespace util {

namespace {

// Guards the resource-root setting.
std::mutex settingLock;
// Empty means not set.
std::filesystem::path resourceRootSetting;

// A local static is built at the first call, once even when threads race, so the slot can be used
// during the start-up of other static objects.
services::SharedSlot<const IContentSource>& CurrentSlot() {
  static services::SharedSlot<const IContentSource> slot;
  return slot;
}

// The system reads a path only up to its first NUL, so a path holding one would open another
// file than it names.
bool HoldsNul(const std::filesystem::path& path) {
  return path.native().find('\0') != std::filesystem::path::string_type::npos;
}

}  // namespace

// A resource that cannot be found is absent, while an empty one gives an empty text.
std::optional<std::string> IContentSource::ReadResourceText(std::string_view name) const {
  auto stream = OpenResource(name);
  if (!stream) return std::nullopt;
  std::ostringstream text;
  text << stream->rdbuf();
  return text.str();
}

ContentSource::ContentSource(std::filesystem::path resourceRoot) : root_(std::move(resourceRoot)) {}

std::unique_ptr<std::istream> ContentSource::OpenResource(std::string_view name) const {
  // The system would open the part before a NUL: such a name names nothing.
  if (name.find('\0') != std::string_view::npos) return nullptr;
  // Normalising moves any ".." that is left to the front, so testing the first element is enough:
  // "a/../b" becomes "b" and is allowed, "a/../../b" becomes "../b" and is refused. The work is on
  // the text alone and follows no links.
  const std::filesystem::path relative = std::filesystem::path(name).lexically_normal();
  // The empty test must come before the first element is read. An absolute path is refused because
  // joining it to the root would replace the root.
  if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return nullptr;
  return TryOpenFile(root_ / relative);
}

std::vector<std::string> ContentSource::ResourceNames() const {
  std::vector<std::string> names;
  std::error_code error;
  if (!std::filesystem::is_directory(root_, error)) return names;
  for (const auto& item : std::filesystem::recursive_directory_iterator(root_)) {
    // Names are relative to the root with '/' between parts, the form OpenResource takes.
    if (item.is_regular_file()) names.push_back(item.path().lexically_relative(root_).generic_string());
  }
  // Directory iteration has no specified order; sorting makes the list repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

// Never returns null: a file that does not open throws, with the same error code whatever the
// cause.
std::unique_ptr<std::istream> ContentSource::OpenFile(const std::filesystem::path& path) const {
  if (HoldsNul(path)) {
    throw std::filesystem::filesystem_error("a file name must not hold a NUL byte", path,
                                            std::make_error_code(std::errc::invalid_argument));
  }
  auto stream = std::make_unique<std::ifstream>(path, std::ios::binary);
  if (!stream->is_open()) {
    throw std::filesystem::filesystem_error("cannot open file", path,
                                            std::make_error_code(std::errc::no_such_file_or_directory));
  }
  return stream;
}

std::unique_ptr<std::istream> ContentSource::TryOpenFile(const std::filesystem::path& path) const {
  if (HoldsNul(path)) return nullptr;  // no file has such a name
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return nullptr;
  // Null stands only for a name without a regular file. One that exists but cannot be opened still
  // throws from OpenFile.
  return OpenFile(path);
}

std::vector<std::filesystem::path> ContentSource::ListFiles(const std::filesystem::path& directory) const {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  if (!std::filesystem::is_directory(directory, error)) return files;
  // Direct entries only, unlike ResourceNames, and the paths keep the directory in front.
  for (const auto& item : std::filesystem::directory_iterator(directory)) {
    if (item.is_regular_file()) files.push_back(item.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The setting comes first, then the folder beside the executable, then "resources" relative to the
// working directory.
std::filesystem::path ContentSource::DefaultResourceRoot() {
  {
    // The setting is copied out under the lock, which is released before the file system is asked.
    std::lock_guard lock(settingLock);
    if (!resourceRootSetting.empty()) return resourceRootSetting;
  }
  std::error_code error;
  // On Linux this link names the running program: "/opt/app/tool" gives "/opt/app/resources".
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "resources";
  return executable.parent_path() / "resources";
}

// Takes effect for sources made afterwards. A source that Current has already stored keeps the
// root it was built with, so call this before the first Current. An empty path brings back the
// default.
void ContentSource::SetResourceRootSetting(std::filesystem::path root) {
  std::lock_guard lock(settingLock);
  resourceRootSetting = std::move(root);
}

std::shared_ptr<const IContentSource> ContentSource::Current() {
  if (auto source = CurrentSlot().Load()) return source;
  // Made outside the slot's lock; two threads may both make one, the first stored wins.
  return CurrentSlot().StoreIfEmpty(std::make_shared<ContentSource>(DefaultResourceRoot()));
}

// Code that still holds a pointer from Current keeps the earlier source alive and goes on using
// it.
void ContentSource::SetCurrent(std::shared_ptr<const IContentSource> source) {
  CurrentSlot().Store(std::move(source));
}

}  // namespace util
