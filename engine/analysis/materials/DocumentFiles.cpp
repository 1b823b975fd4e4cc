// Rooted file access for typed document reading.
#include "engine/analysis/materials/DocumentFiles.h"

#include <algorithm>
#include <istream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "services/guard/SharedSlot.h"
#include "util/base/StoredJson.h"
#include "util/core/ContentSource.h"

namespace engine::analysis {

namespace {

// Opens documents by a path relative to one data directory and refuses paths that lead elsewhere.
// Open has Resolve turn the text into a canonical path, then checks the file's kind and size
// before the content source opens it. Resolve tests the text first and the resolved path second,
// because text alone cannot show where a symbolic link leads. The installed file access sits in
// one process-wide slot, made at first use.
services::SharedSlot<const IDocumentFiles>& Slot() {
  static services::SharedSlot<const IDocumentFiles> slot;
  return slot;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

std::shared_ptr<const IDocumentFiles> IDocumentFiles::Current() { return Slot().Load(); }

void IDocumentFiles::SetCurrent(std::shared_ptr<const IDocumentFiles> files) { Slot().Store(std::move(files)); }

// A missing source is replaced here, once, so a current source installed later is not picked up.
// The directory is not touched until Resolve runs.
RootedDocumentFiles::RootedDocumentFiles(std::filesystem::path dataDirectory,
                                         std::shared_ptr<const util::IContentSource> source)
    : root_(std::move(dataDirectory)), source_(source ? std::move(source) : util::ContentSource::Current()) {}

std::filesystem::path RootedDocumentFiles::Resolve(std::string_view relativePath) const {
  if (relativePath.empty()) throw std::invalid_argument("an empty document path names no document");
  if (relativePath.find('\0') != std::string_view::npos) {
    throw std::invalid_argument("the document path " + Quoted(relativePath.substr(0, relativePath.find('\0'))) +
                                " holds a NUL byte");
  }
  const std::filesystem::path relative{std::string(relativePath)};
  // A path can have a root without being absolute, such as "C:x" on Windows, and joining it to the
  // data directory could discard that directory.
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
    throw std::invalid_argument("the document path " + Quoted(relativePath) +
                                " is absolute; documents are named relative to the data directory");
  }
  for (const auto& part : relative) {
    // Whole parts are compared: "a..b" passes, while "a/../b" is refused although it would stay
    // inside.
    if (part == "..") {
      throw std::invalid_argument("the document path " + Quoted(relativePath) + " climbs out of the data directory");
    }
  }
  std::error_code error;
  const std::filesystem::path root = std::filesystem::canonical(root_, error);
  if (error) {
    throw std::runtime_error("the data directory " + Quoted(root_.string()) + " cannot be read: " + error.message());
  }
  // The weak form accepts a path whose last parts do not exist, which leaves reporting a missing
  // file to Open.
  const std::filesystem::path target = std::filesystem::weakly_canonical(root / relative, error);
  if (error) {
    throw std::runtime_error("the document path " + Quoted(relativePath) + " cannot be resolved: " + error.message());
  }
  // Compared part by part, because as text "/data" is also a prefix of "/database/x".
  const auto [rootEnd, targetAt] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
  if (rootEnd != root.end()) {
    throw std::invalid_argument("the document path " + Quoted(relativePath) + " leads outside the data directory");
  }
  return target;
}

std::unique_ptr<std::istream> RootedDocumentFiles::Open(std::string_view relativePath) const {
  const std::filesystem::path target = Resolve(relativePath);
  std::error_code error;
  if (!std::filesystem::is_regular_file(target, error)) {
    throw std::runtime_error("no document " + Quoted(relativePath) + " in the data directory");
  }
  const auto size = std::filesystem::file_size(target, error);
  // A failed size query does not refuse the file here; DocumentText::ReadAll counts the bytes
  // again as it reads.
  if (!error && size > util::StoredJson::kMaxDocumentBytes) {
    throw std::length_error("the document " + Quoted(relativePath) + " of " + std::to_string(size) +
                            " bytes is over the limit of " + std::to_string(util::StoredJson::kMaxDocumentBytes) +
                            " bytes");
  }
  auto stream = source_->TryOpenFile(target);
  if (!stream) throw std::runtime_error("no document " + Quoted(relativePath) + " in the data directory");
  return stream;
}

}  // namespace engine::analysis
