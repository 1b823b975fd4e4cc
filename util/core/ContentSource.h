// Opens the application's resources (content installed with its code) and files of the device.
//
// Resources are files under one folder, `resources/`, installed beside the executable. Their
// names are paths relative to that folder with '/' separators ("texts/common.json"). The folder
// can be set explicitly (tests point it at the source tree); otherwise it is the `resources`
// folder next to the running executable.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace util {

class IContentSource {
 public:
  virtual ~IContentSource() = default;

  // The resource as a stream; empty when there is no such resource.
  [[nodiscard]] virtual std::unique_ptr<std::istream> OpenResource(std::string_view name) const = 0;
  // The names of all resources, sorted.
  [[nodiscard]] virtual std::vector<std::string> ResourceNames() const = 0;

  // Opens a file for reading; a file that cannot be opened, or a path holding a NUL byte, throws
  // std::filesystem::filesystem_error naming it.
  [[nodiscard]] virtual std::unique_ptr<std::istream> OpenFile(const std::filesystem::path& path) const = 0;
  // The opened file; empty when it does not exist (a path holding a NUL byte names none).
  [[nodiscard]] virtual std::unique_ptr<std::istream> TryOpenFile(const std::filesystem::path& path) const = 0;
  // The paths of the files in the directory, sorted; empty when the directory does not exist.
  [[nodiscard]] virtual std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& directory) const = 0;

  // The whole resource as text; absent when there is no such resource.
  [[nodiscard]] std::optional<std::string> ReadResourceText(std::string_view name) const;
};

class ContentSource : public IContentSource {
 public:
  // Over the given resource folder.
  explicit ContentSource(std::filesystem::path resourceRoot);

  [[nodiscard]] const std::filesystem::path& ResourceRoot() const { return root_; }

  // A name that is absolute, climbs out of the folder or holds a NUL byte names no resource.
  [[nodiscard]] std::unique_ptr<std::istream> OpenResource(std::string_view name) const override;
  [[nodiscard]] std::vector<std::string> ResourceNames() const override;
  [[nodiscard]] std::unique_ptr<std::istream> OpenFile(const std::filesystem::path& path) const override;
  [[nodiscard]] std::unique_ptr<std::istream> TryOpenFile(const std::filesystem::path& path) const override;
  [[nodiscard]] std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& directory) const override;

  // The resource folder used when none is set: the setting, else `resources` beside the
  // executable.
  static std::filesystem::path DefaultResourceRoot();
  // The setting; an empty path clears it.
  static void SetResourceRootSetting(std::filesystem::path root);

  // The process's current content source; made over DefaultResourceRoot() on first use.
  static std::shared_ptr<const IContentSource> Current();
  static void SetCurrent(std::shared_ptr<const IContentSource> source);

 private:
  std::filesystem::path root_;
};

}  // namespace util
