// Typed document reading: a document reference turned into a value of one stored type.
//
// Two ways of reading, chosen when the reader is made: the direct way hands the reference itself
// to the first conversion (the reference is the document); the file way opens the reference
// through the document file access, reads its text (UTF-8, a byte-order mark skipped, at most
// 16 MiB) and hands the text to the second conversion. Both see the reference normalised the same
// way: trimmed of surrounding white space. The stream is closed before the conversion runs, so
// it is released whatever the conversion does; failures of opening, reading and converting reach
// the caller.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/analysis/materials/DocumentFiles.h"

namespace engine::analysis {

class DocumentText {
 public:
  // The reference as both ways see it: without white space at either end.
  [[nodiscard]] static std::string Normalise(std::string_view reference);
  // The stream's whole text, a leading UTF-8 byte-order mark dropped. std::length_error naming the
  // document when it grows past 16 MiB; std::runtime_error when the stream fails.
  [[nodiscard]] static std::string ReadAll(std::istream& stream, std::string_view document);
  // Opens the document through the files (the installed ones when none are given;
  // services::InvalidOperationError when none are installed) and reads it whole; the stream is
  // closed when this returns or throws.
  [[nodiscard]] static std::string ReadDocument(std::string_view reference, const IDocumentFiles* files);
};

template <class T>
class DocumentReader {
 public:
  using DirectConversion = std::function<T(std::string_view reference)>;
  using TextConversion = std::function<T(std::string_view text)>;

  // The files default to the ones installed at start-up, looked up at each read.
  DocumentReader(bool direct, DirectConversion fromReference, TextConversion fromText,
                 std::shared_ptr<const IDocumentFiles> files = nullptr)
      : direct_(direct),
        fromReference_(std::move(fromReference)),
        fromText_(std::move(fromText)),
        files_(std::move(files)) {}

  [[nodiscard]] bool Direct() const { return direct_; }

  [[nodiscard]] T Read(std::string_view reference) const {
    const std::string normalised = DocumentText::Normalise(reference);
    if (direct_) return fromReference_(normalised);
    const std::string text = DocumentText::ReadDocument(normalised, files_.get());
    return fromText_(text);
  }

 private:
  bool direct_;
  DirectConversion fromReference_;
  TextConversion fromText_;
  std::shared_ptr<const IDocumentFiles> files_;
};

}  // namespace engine::analysis
