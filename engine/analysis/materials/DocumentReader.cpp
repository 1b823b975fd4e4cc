// The text side of typed document reading.
#include "engine/analysis/materials/DocumentReader.h"

#include <istream>
#include <stdexcept>

#include "services/guard/Exceptions.h"
#include "util/base/StoredJson.h"
#include "util/base/TextTrim.h"

namespace engine::analysis {

namespace {

// Turns a document reference into its whole text. ReadDocument picks the file access and opens the
// reference, and ReadAll gathers the stream in blocks under the size limit and drops a leading
// byte-order mark.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string DocumentText::Normalise(std::string_view reference) { return std::string(util::TrimWhiteSpace(reference)); }

std::string DocumentText::ReadAll(std::istream& stream, std::string_view document) {
  constexpr std::size_t kLimit = util::StoredJson::kMaxDocumentBytes;
  std::string text;
  char buffer[1 << 16];
  // A short last block makes read fail, and gcount keeps it: 70000 bytes arrive as 65536 and then
  // 4464.
  while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0) {
    const auto count = static_cast<std::size_t>(stream.gcount());
    // Tested before appending, so text never exceeds the limit. A byte-order mark counts towards
    // it.
    if (text.size() + count > kLimit) {
      throw std::length_error("the document \"" + std::string(document) + "\" is over the limit of " +
                              std::to_string(kLimit) + " bytes");
    }
    text.append(buffer, count);
  }
  if (stream.bad()) throw std::runtime_error("the document \"" + std::string(document) + "\" could not be read");
  if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  return text;
}

std::string DocumentText::ReadDocument(std::string_view reference, const IDocumentFiles* files) {
  // Holds a share of the installed files until reading ends, so a SetCurrent in the meantime
  // cannot destroy them.
  std::shared_ptr<const IDocumentFiles> installed;
  if (files == nullptr) {
    installed = IDocumentFiles::Current();
    if (!installed) throw services::InvalidOperationError("no document file access is installed");
    files = installed.get();
  }
  const std::unique_ptr<std::istream> stream = files->Open(reference);
  if (!stream) throw std::runtime_error("no document \"" + std::string(reference) + "\"");
  return ReadAll(*stream, reference);
}

}  // namespace engine::analysis
