// File access of typed document reading: documents are opened by a path relative to the
// application's data directory and never outside it.
//
// The application installs one RootedDocumentFiles at start-up (IDocumentFiles::SetCurrent);
// tests root one at a temporary directory.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string_view>

namespace util {
class IContentSource;
}

namespace engine::analysis {

class IDocumentFiles {
 public:
  virtual ~IDocumentFiles() = default;

  // The document at the relative path, opened for reading. Failures are exceptions naming the
  // path (see RootedDocumentFiles for which).
  [[nodiscard]] virtual std::unique_ptr<std::istream> Open(std::string_view relativePath) const = 0;

  // The file access installed at start-up; empty until one is installed.
  [[nodiscard]] static std::shared_ptr<const IDocumentFiles> Current();
  static void SetCurrent(std::shared_ptr<const IDocumentFiles> files);
};

class RootedDocumentFiles final : public IDocumentFiles {
 public:
  // Documents under the directory, opened through the content source (the process's current one
  // when none is given).
  explicit RootedDocumentFiles(std::filesystem::path dataDirectory,
                               std::shared_ptr<const util::IContentSource> source = nullptr);

  [[nodiscard]] const std::filesystem::path& DataDirectory() const { return root_; }

  // Refuses with std::invalid_argument an empty path, one holding a NUL byte, an absolute path,
  // one with a ".." part, and one whose canonical form (symbolic links resolved) lies outside
  // the data directory; with std::length_error a file over 16 MiB; with std::runtime_error a
  // path that names no file.
  [[nodiscard]] std::unique_ptr<std::istream> Open(std::string_view relativePath) const override;

  // The canonical path Open would read; the same refusals as Open except the size and existence.
  [[nodiscard]] std::filesystem::path Resolve(std::string_view relativePath) const;

 private:
  std::filesystem::path root_;
  std::shared_ptr<const util::IContentSource> source_;
};

}  // namespace engine::analysis
